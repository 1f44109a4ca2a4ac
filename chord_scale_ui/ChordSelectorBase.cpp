/*
 * Keeps radio buttons, a slider and selectedIndex in agreement. A click goes to the slider first,
 * and the value the slider kept then decides the index at once. A change coming from the slider's
 * side is deferred to handleAsyncUpdate, which sets the buttons without notification, so nothing
 * is written back. An option's position in the vector is its slider value. Outside changes are
 * followed once setAttachment has run.
 */
#include "ChordSelectorBase.h"

namespace
{
// JUCE radio groups act among the children of one parent, so several selectors can share this id.
constexpr int optionRadioGroup = 1000;

// The clamp comes before the narrowing: 300 becomes 255 instead of wrapping to 44.
juce::uint8 channel (float x) { return (juce::uint8) juce::jlimit (0, 255, (int) x); }
} // namespace

juce::Colour ChordSelectorBase::scaled (juce::Colour c, float factor)
{
    return juce::Colour (channel ((float) c.getRed() * factor),
                         channel ((float) c.getGreen() * factor),
                         channel ((float) c.getBlue() * factor),
                         c.getAlpha());
}

juce::Colour ChordSelectorBase::lightened (juce::Colour c, float factor)
{
    // With x = 125 and factor 0.5 this is 255 - 130 * 0.5 = 190.
    const auto up = [factor] (juce::uint8 x) { return channel (255.0f - (255.0f - (float) x) * factor); };
    return juce::Colour (up (c.getRed()), up (c.getGreen()), up (c.getBlue()), c.getAlpha());
}

ChordSelectorBase::ChordSelectorBase (const juce::StringArray& texts, juce::Colour onColour, double fontHeight)
{
    const auto c = theme->extraColours[1];
    const auto offColour = scaled (c, 2.0f / 7.0f);

    for (const auto& text : texts)
    {
        auto button = std::make_unique<AniButton>();
        button->setButtonText (text);
        button->setLookAndFeel (&buttonStyle.get());
        button->setRadioGroupId (optionRadioGroup);
        button->setClickingTogglesState (true);
        button->setColour (juce::TextButton::buttonOnColourId, onColour);
        button->setColour (juce::TextButton::buttonColourId, offColour);
        button->setColour (juce::TextButton::textColourOnId, scaled (c, 1.0f / 3.0f));
        button->setColour (juce::TextButton::textColourOffId, lightened (c, 10.0f / 13.0f));
        button->baseOnColour = onColour;
        button->baseOffColour = offColour;
        button->onBrighten = 0.2f;
        button->offBrighten = 0.09f;
        button->addListener (this);
        addAndMakeVisible (*button);
        optionButtons.push_back (std::move (button));
    }
    setFontHeight (fontHeight);

    // Unbound, the slider still holds every option; a parameter attachment gives it the parameter's range.
    valueSlider.setRange (0.0, (double) juce::jmax (0, texts.size() - 1), 1.0);
}

ChordSelectorBase::~ChordSelectorBase()
{
    cancelPendingUpdate();
    valueSlider.getValueObject().removeListener (this);
    valueSlider.removeListener (this);
    sliderAttachment.reset();
    // buttonStyle is declared after the buttons and so is released before them; they must drop the
    // look-and-feel first.
    for (auto& button : optionButtons)
        button->setLookAndFeel (nullptr);
}

void ChordSelectorBase::setFontHeight (double fontHeight)
{
    for (auto& button : optionButtons)
        button->getProperties().set ("fnth", fontHeight);
}

int ChordSelectorBase::clampedSliderIndex() const
{
    // Needs at least one option, otherwise the upper limit would be -1.
    return juce::jlimit (0, getNumOptions() - 1, (int) valueSlider.getValue());
}

void ChordSelectorBase::setAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
{
    // The old attachment goes before the new one is made, so two never drive the slider together.
    sliderAttachment.reset();
    if (state.getParameter (parameterId) != nullptr)
        sliderAttachment =
            std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, parameterId, valueSlider);
    valueSlider.getValueObject().addListener (this);

    // Read directly, because the deferred path would leave the index stale until a later message.
    selectedIndex = clampedSliderIndex();
    optionButtons[(size_t) selectedIndex]->setToggleState (true, juce::dontSendNotification);
}

void ChordSelectorBase::buttonClicked (juce::Button*)
{
    for (int i = 0; i < getNumOptions(); ++i)
    {
        // The group also reports a click for the button it switches off; no button is on at that
        // moment, so the loop ends without effect.
        if (! optionButtons[(size_t) i]->getToggleState())
            continue;

        valueSlider.setValue (i, juce::sendNotificationSync);
        // The slider holds the parameter's range: an option past it lands on the last value, and the
        // buttons and the tiles follow what the parameter took.
        const auto taken = clampedSliderIndex();
        // With eleven buttons on a parameter ending at 9, a click on option 10 is kept as 9 and
        // button 9 lights up.
        if (taken != i)
            showIndex (taken);
        selectedIndex = taken;
        return;
    }
}

void ChordSelectorBase::sliderValueChanged (juce::Slider*) { triggerAsyncUpdate(); }

void ChordSelectorBase::valueChanged (juce::Value&) { triggerAsyncUpdate(); }

void ChordSelectorBase::handleAsyncUpdate()
{
    const auto v = (int) valueSlider.getValue();
    // A value of -1 leaves buttons and index as they were instead of being clamped to option 0.
    if (v == -1)
        return;
    showIndex (juce::jlimit (0, getNumOptions() - 1, v));
}

void ChordSelectorBase::showIndex (int index)
{
    for (int b = 0; b < getNumOptions(); ++b)
        optionButtons[(size_t) b]->setToggleState (b == index, juce::dontSendNotification);
    selectedIndex = index;
}
