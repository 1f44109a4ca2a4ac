#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "lookandfeel/AniButton.h"
#include "lookandfeel/BoxlessSlider.h"
#include "lookandfeel/KvGuiBase.h"

#include <memory>
#include <vector>

/** A row of toggle buttons that shows and sets one discrete host parameter, one button per value,
    exactly one lit.

    The value lives in a hidden slider bound to the parameter; the buttons are only its view. A click
    sets the slider (and so the parameter); any change of the slider's value, from a click, the host,
    undo or a preset, relights the buttons through one asynchronous update, so a burst of changes gives
    one refresh. Message thread only.
*/
class ChoiceSwitch
    : public KvGuiBase
    , public juce::Slider::Listener
    , public juce::Button::Listener
    , public juce::Value::Listener
    , public juce::AsyncUpdater
{
public:
    ~ChoiceSwitch() override;

    /** Binds the hidden slider to the parameter (replacing any earlier binding), starts listening to its
        value and lights the button of the current value, clamped to the buttons. */
    void setAttachment (juce::AudioProcessorValueTreeState& state, juce::String parameterId);

    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void valueChanged (juce::Value& value) override;
    void handleAsyncUpdate() override;

    int getNumButtons() const noexcept { return (int) buttons.size(); }
    AniButton& getButton (int index) { return *buttons[(size_t) index]; }

    /** The index of the lit button; 0 until a value arrives. */
    int selectedIndex = 0;

    /** Carries the parameter value; never shown. */
    BoxlessSlider hiddenSlider;

protected:
    struct ButtonText
    {
        const char* text;
        const char* tooltip;
    };

    struct Look
    {
        juce::Colour on, off, textOn, textOff;
        double fontSize; // "fontsize"; below 0: not set
        double fontHeight; // "fnth"; below 0: not set
        double cornerFactor;
    };

    ChoiceSwitch();

    /** Builds the buttons; called once from the subclass constructor, after its look exists. */
    void buildButtons (const std::vector<ButtonText>& texts, juce::LookAndFeel& style, const Look& look);

    /** Takes the look off the buttons; subclasses call it in their destructor, before their look goes. */
    void releaseLook();

    /** Makes the button of one value; buildButtons sets it up. A plain AniButton here. */
    virtual std::unique_ptr<AniButton> createButton (int index);

    /** A look from two colours: on as given; off, text on and text off from base scaled by 2/7, 1/3 and
        2/3; fontSize, no font height, square corners. */
    static Look shadedLook (juce::Colour on, juce::Colour base, double fontSize);

    /** Sets a look's four colours on every button, and the colours their hover brightens from. */
    void applyColours (const Look& look);

    /** Sets selectedIndex; the one place that does, so subclasses can mirror it. */
    virtual void setSelectedIndex (int index);

    /** What the subclass does after the lit button follows a new value. */
    virtual void valueApplied (int index);

    /** What the subclass does right after it was attached. */
    virtual void attached();

    std::vector<std::unique_ptr<AniButton>> buttons;
    std::unique_ptr<juce::SliderParameterAttachment> attachment;

private:
    juce::RangedAudioParameter* attachedParameter = nullptr;

    void lightButton (int index);
    static void colourButton (AniButton& button, const Look& look);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChoiceSwitch)
};
