#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "lookandfeel/AniButton.h"
#include "lookandfeel/KvCLAF_CircleButton.h"
#include "lookandfeel/KvGuiBase.h"

#include <array>
#include <functional>
#include <memory>

/** The four scale snapshot buttons "A".."D" of the scale editor, over a hidden slider bound to the
    snapshot parameter: a click selects that snapshot through the parameter, and every change of the
    parameter (host automation, undo) lights the matching button and tells the editor, except in the
    first 500 ms after construction. Message thread only. */
class SclSnpButton
    : public KvGuiBase
    , public juce::Slider::Listener
    , public juce::Button::Listener
    , public juce::Value::Listener
    , public juce::AsyncUpdater
    , private juce::Timer
{
public:
    SclSnpButton();
    ~SclSnpButton() override;

    /** Binds the hidden slider to the parameter and lights its current snapshot. */
    void setAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);

    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void valueChanged (juce::Value& value) override;
    void handleAsyncUpdate() override;

    static constexpr int numButtons = 4;
    static constexpr int radioGroup = 1000;
    static constexpr int startUpQuietMs = 500;
    static constexpr const char* tooltipText = "Selects the active snapshot of scale setting";

    /** Called when the snapshot changed after the start-up quiet time. */
    std::function<void()> onSnapshotChange;

    std::array<AniButton, numButtons> buttons;
    juce::Slider slider { "dir" };
    int currentIndex = 0;
    int previousIndex = 0;
    bool startingUp = true;

private:
    void timerCallback() override;

    juce::SharedResourcePointer<KvCLAF_CircleButton> style;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SclSnpButton)
};
