#pragma once

#include "KvCLAF_Base.h"

#include <array>

/** The combo-box style of the note pickers of the chord-note edit window: the chord-note box with a
    small down triangle at its right, in the arrow colour (faded while disabled). */
class KvCLAF_ChordNoteMenu2 : public KvCLAF_Base
{
public:
    KvCLAF_ChordNoteMenu2();
    ~KvCLAF_ChordNoteMenu2() override;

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

    /** The down triangle of a box width × height for an "arrowsize": top-left, top-right, apex. */
    static std::array<juce::Point<float>, 3> arrowCorners (int width, int height, double arrowSize) noexcept;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_ChordNoteMenu2)
};
