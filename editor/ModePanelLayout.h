#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The layout the three small mode panels of the side panel share: a title at the left, a control in
    the middle and, for the trig and repeat panels, a two-line note caption at the right. All sizes in
    design units; negative sizes become 0. */
struct ModePanelLayout
{
    /** titleFactor: the title's share of the width (0.22 trig and latch, 0.24 repeat). */
    ModePanelLayout (int width, int height, float titleFactor);

    /** The trig panel's mode switch. */
    juce::Rectangle<int> switchBounds() const;

    /** The latch and repeat panels' power button: the left 40 % of the middle piece, reduced. */
    juce::Rectangle<int> powerButtonBounds() const;

    /** The title's glyph outlines, left-aligned and vertically centred in the title area. */
    juce::Path titlePath (const juce::String& title, float fontScale) const;

    /** "TRIG NOTE" over the note text, centred in the caption area. */
    juce::Path captionPath (const juce::String& noteText, float fontScale) const;

    int width, height;
    int titleWidth;
    int rest; // the width right of the title and its gap
    int piece; // the middle piece that holds the control
};

class AniButton;

/** The power button of the latch and repeat panels: a toggling "pwr" icon button, child of parent. */
void setUpModePowerButton (AniButton& button, juce::LookAndFeel& style, juce::Component& parent);
