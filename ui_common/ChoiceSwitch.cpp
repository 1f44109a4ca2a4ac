/*
 * Turns a click on one of a row of radio buttons into a parameter change, and a parameter change
 * back into the lit button. A click writes the hidden slider, whose attachment passes the value to
 * the parameter. The slider's value object then reports the change, and a pending update relights
 * the row and calls valueApplied. The buttons must be built before setAttachment, which clamps the
 * starting index to them.
 */
#include "ChoiceSwitch.h"

#include "lookandfeel/KvStyleTools.h"

ChoiceSwitch::ChoiceSwitch()
{
    hiddenSlider.setName ("dir");
    hiddenSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
}

ChoiceSwitch::~ChoiceSwitch()
{
    // Drops the pending refresh and the value listener first, so nothing calls back while the
    // attachment and the slider go.
    cancelPendingUpdate();
    hiddenSlider.getValueObject().removeListener (this);
    attachment.reset();
}

void ChoiceSwitch::buildButtons (const std::vector<ButtonText>& texts, juce::LookAndFeel& style, const Look& look)
{
    for (const auto& text : texts)
    {
        // The button joins the vector only at the end of the pass, so the current size is its
        // index: 0 for the first text, 1 for the second.
        auto button = createButton ((int) buttons.size());
        addAndMakeVisible (*button);
        button->setButtonText (text.text);
        // JUCE applies a radio group among siblings only, so several switches can share this id
        // without turning each other's buttons off.
        button->setRadioGroupId (1000);
        button->setLookAndFeel (&style);
        button->setClickingTogglesState (true);
        button->setTooltip (text.tooltip);

        auto& props = button->getProperties();
        if (look.fontSize >= 0.0)
            props.set ("fontsize", look.fontSize);
        if (look.fontHeight >= 0.0)
            props.set ("fnth", look.fontHeight);
        props.set ("cornerfactor", look.cornerFactor);

        colourButton (*button, look);
        button->addListener (this);
        button->onBrighten = 0.2f;
        button->offBrighten = 0.09f;

        buttons.push_back (std::move (button));
    }
}

// A null look makes each button inherit its parent's again, so none still refers to the subclass's
// look when that is destroyed.
void ChoiceSwitch::releaseLook()
{
    for (auto& button : buttons)
        button->setLookAndFeel (nullptr);
}

ChoiceSwitch::Look ChoiceSwitch::shadedLook (juce::Colour on, juce::Colour base, double fontSize)
{
    return { on,
             KvStyleTools::scaled (base, 2.0f / 7.0f),
             KvStyleTools::scaled (base, 1.0f / 3.0f),
             KvStyleTools::scaled (base, 2.0f / 3.0f),
             fontSize,
             -1.0,
             0.0 };
}

void ChoiceSwitch::applyColours (const Look& look)
{
    for (auto& button : buttons)
        colourButton (*button, look);
}

void ChoiceSwitch::colourButton (AniButton& button, const Look& look)
{
    button.setColour (juce::TextButton::buttonOnColourId, look.on);
    button.setColour (juce::TextButton::buttonColourId, look.off);
    button.setColour (juce::TextButton::textColourOnId, look.textOn);
    button.setColour (juce::TextButton::textColourOffId, look.textOff);
    button.baseOnColour = look.on;
    button.baseOffColour = look.off;
}

void ChoiceSwitch::setAttachment (juce::AudioProcessorValueTreeState& state, juce::String parameterId)
{
    auto* parameter = state.getParameter (parameterId);
    jassert (parameter != nullptr);

    if (parameter == nullptr)
        return;

    // The old attachment must go before the new one sets the slider's range and value, or it would
    // pass them on to the old parameter.
    attachment.reset();
    attachment = std::make_unique<juce::SliderParameterAttachment> (*parameter, hiddenSlider, state.undoManager);
    attachedParameter = parameter;

    auto& value = hiddenSlider.getValueObject();
    value.removeListener (this);
    value.addListener (this);

    const auto index = juce::jlimit (0, getNumButtons() - 1, (int) hiddenSlider.getValue());
    setSelectedIndex (index);
    lightButton (index);

    attached();
}

void ChoiceSwitch::resized()
{
    const auto count = getNumButtons();

    if (count == 0)
        return;

    // One pixel stays free at each side, and what the rounding leaves over is split between the
    // ends. With width 100 and three buttons, w is 98 and c is 32, so the buttons start at 2, 34
    // and 66.
    const auto w = juce::jmax (getWidth() - 2, 0);
    const auto c = count == 2 ? (int) ((float) w * 0.5f) : (int) ((float) w * 0.3333f);
    auto x = 1 + (w - count * c) / 2;

    for (auto& button : buttons)
    {
        button->setBounds (x, 0, c, getHeight());
        x += c;
    }
}

void ChoiceSwitch::buttonClicked (juce::Button*)
{
    // The radio group has already switched the toggle states, so the lit button gives the new
    // value whichever button sent the click.
    for (int i = 0; i < getNumButtons(); ++i)
    {
        if (buttons[(size_t) i]->getToggleState())
        {
            // A click is a complete gesture for the host; the lit button clicked again sends nothing.
            const auto changes = (int) hiddenSlider.getValue() != i && attachedParameter != nullptr;

            if (changes)
                attachedParameter->beginChangeGesture();

            // Synchronous, so the attachment writes the parameter between the begin and end of the
            // gesture.
            hiddenSlider.setValue (i, juce::sendNotificationSync);

            if (changes)
                attachedParameter->endChangeGesture();

            // Set at once, so code that runs before the asynchronous refresh already sees the new
            // index.
            setSelectedIndex (i);
            return;
        }
    }
}

void ChoiceSwitch::sliderValueChanged (juce::Slider*)
{
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

// The value is read only in handleAsyncUpdate, so a burst of 1, 2, 0 shows just 0.
void ChoiceSwitch::valueChanged (juce::Value&)
{
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void ChoiceSwitch::handleAsyncUpdate()
{
    const auto index = (int) hiddenSlider.getValue();

    if (index == -1)
        return;

    lightButton (index);
    setSelectedIndex (index);
    valueApplied (index);
}

// Sends no notification, so relighting never comes back as a click that would set the slider
// again.
void ChoiceSwitch::lightButton (int index)
{
    for (int i = 0; i < getNumButtons(); ++i)
        buttons[(size_t) i]->setToggleState (i == index, juce::dontSendNotification);
}

std::unique_ptr<AniButton> ChoiceSwitch::createButton (int) { return std::make_unique<AniButton>(); }

void ChoiceSwitch::setSelectedIndex (int index) { selectedIndex = index; }

void ChoiceSwitch::valueApplied (int) {}

void ChoiceSwitch::attached() {}
