#pragma once

#include "KvCLAF_Base.h"
#include "KvFittedIcons.h"
#include "KvPathCache.h"
#include "KvStrokeCache.h"

/** The style of the step-mode toggles: a flat cell with a dark outline, lightened by the hover "fade",
    and the icon that "svgname" names ("onoff", "slur", "scale", "lock", "chord", "chrd"). The whole
    button is drawn in the background pass. */
class KvCLAF_MButton : public KvCLAF_Base
{
public:
    KvCLAF_MButton();
    ~KvCLAF_MButton() override;

    void drawButtonBackground (juce::Graphics& g,
                               juce::Button& button,
                               const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics& g,
                         juce::TextButton& button,
                         bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    /** Three note icons side by side in a 99 × 50 box. */
    juce::Path chordIcon;

private:
    // Loaded once: the toggles repaint at every playhead and hover frame.
    juce::Path powerIcon, slurIcon, scaleIcon, lockClosedIcon, lockOpenIcon;
    KvPathCache cellShapes;
    KvStrokeCache cellOutlines { juce::PathStrokeType (1.0f) };

    KvFittedIcons fittedIcons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_MButton)
};
