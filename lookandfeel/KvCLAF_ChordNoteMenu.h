#pragma once

#include "KvCLAF_Base.h"

/** The combo-box style of the chord-note pickers: a flat box with an outline, lightened by the hover
    "fade", and the item text at 0.9 of the box height over the whole box. */
class KvCLAF_ChordNoteMenu : public KvCLAF_Base
{
public:
    KvCLAF_ChordNoteMenu();
    ~KvCLAF_ChordNoteMenu() override;

    void drawComboBox (juce::Graphics& g,
                       int width,
                       int height,
                       bool isButtonDown,
                       int buttonX,
                       int buttonY,
                       int buttonW,
                       int buttonH,
                       juce::ComboBox& box) override;
    juce::Font getComboBoxFont (juce::ComboBox& box) override;
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

    /** The box font for a box height and "fontsize": bold "Medium" at round(height × fontsize). */
    static juce::Font chordNoteFont (int boxHeight, double fontSize);

    /** Fills and outlines the flat box; shared with the picker style that adds an arrow. */
    static void drawChordNoteBox (juce::Graphics& g, int width, int height, juce::ComboBox& box);

    /** Draws the label text fitted at 0.9 of the label height. */
    static void drawChordNoteLabel (juce::Graphics& g, juce::Label& label);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_ChordNoteMenu)
};
