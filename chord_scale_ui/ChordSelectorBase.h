#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "lookandfeel/AniButton.h"
#include "lookandfeel/KvCLAF_DirButton.h"
#include "lookandfeel/KvGuiBase.h"

#include <memory>
#include <vector>

/** What the chord pool's three selectors share: radio option buttons over a slider that is never shown
    and carries the host parameter. A click writes the clicked index into the slider; a change of the
    slider (host, undo, preset) switches on the matching button shortly after, on the message thread.

    The current index is what the chord tiles build on. It always follows the slider's value after a
    click, so an option beyond the parameter's range selects the parameter's last value instead. */
class ChordSelectorBase
    : public KvGuiBase
    , public juce::Slider::Listener
    , public juce::Button::Listener
    , public juce::Value::Listener
    , public juce::AsyncUpdater
{
public:
    ~ChordSelectorBase() override;

    /** Binds the slider to the parameter (nothing when the state has no such parameter) and shows its
        value. */
    void setAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);

    int getSelectedIndex() const noexcept { return selectedIndex; }
    int getNumOptions() const noexcept { return (int) optionButtons.size(); }
    AniButton& getOptionButton (int index) { return *optionButtons[(size_t) index]; }

    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override {}
    void sliderDragEnded (juce::Slider*) override {}
    void buttonClicked (juce::Button* button) override;
    void buttonStateChanged (juce::Button*) override {}
    void valueChanged (juce::Value&) override;
    void handleAsyncUpdate() override;

    /** c × factor on red, green and blue, each truncated; alpha kept. */
    static juce::Colour scaled (juce::Colour c, float factor);
    /** Each of red, green and blue moved towards 255: 255 − (255 − x) × factor, truncated; alpha kept. */
    static juce::Colour lightened (juce::Colour c, float factor);

    juce::Slider valueSlider;

protected:
    /** Builds the buttons with their texts; onColour is the toggled colour, fontHeight the initial "fnth". */
    ChordSelectorBase (const juce::StringArray& texts, juce::Colour onColour, double fontHeight);

    void setFontHeight (double fontHeight);

    int selectedIndex = 0;
    std::vector<std::unique_ptr<AniButton>> optionButtons;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> sliderAttachment;
    juce::SharedResourcePointer<KvCLAF_DirButton> buttonStyle;

private:
    void showIndex (int index);
    int clampedSliderIndex() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChordSelectorBase)
};
