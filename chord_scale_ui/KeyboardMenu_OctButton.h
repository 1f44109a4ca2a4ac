/*
 * Declares an octave row whose buttons, slider and plain octave field hold the same number from 0
 * to 10, and which reports clicks to the popup around it.
 */
#pragma once

#include "lookandfeel/AniButton.h"
#include "lookandfeel/KvCLAF_DirButton.h"
#include "lookandfeel/KvGuiBase.h"

#include <array>

/** The picker's octave row: eleven radio buttons over an unshown slider that carries the octave, with
    the caption "Octave" above. */
class KeyboardMenu_OctButton
    : public KvGuiBase
    , public juce::Slider::Listener
    , public juce::Button::Listener
    , public juce::Value::Listener
    , public juce::AsyncUpdater
{
public:
    explicit KeyboardMenu_OctButton (int colourIndex);
    ~KeyboardMenu_OctButton() override;

    void setButtonColours (juce::Colour c);
    void resized() override;

    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider*) override;
    void valueChanged (juce::Value&) override {}
    void handleAsyncUpdate() override;

    static constexpr int numOctaves = 11;

    int colourIndex = 0;
    /* The MIDI note divided by 12, not the number on the label. Code that sets it directly must
       also set octaveValue and the matching button. */
    int octave = 0;
    juce::DrawablePath caption;
    juce::Slider octaveValue;
    std::array<AniButton, numOctaves> buttons;

private:
    juce::SharedResourcePointer<KvCLAF_DirButton> buttonStyle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyboardMenu_OctButton)
};
