/*
 * Keeps four radio buttons, a hidden slider and a plugin parameter in step. A click goes from the
 * lit button into the slider and, through the attachment, on to the parameter. Slider changes from
 * either side come back as one asynchronous update, which lights the button, records the old and
 * new index and then calls onSnapshotChange. Until setAttachment has run, clicks reach no
 * parameter.
 */
#include "chord_scale_ui/SclSnpButton.h"

SclSnpButton::SclSnpButton()
{
    static const char* const texts[numButtons] = { "A", "B", "C", "D" };

    for (int i = 0; i < numButtons; ++i)
    {
        auto& b = buttons[(size_t) i];
        b.setButtonText (texts[i]);
        b.setClickingTogglesState (true);
        b.setRadioGroupId (radioGroup);
        b.setLookAndFeel (&style.get());
        b.getProperties().set ("fontsize", 0.99);
        b.getProperties().set ("cornerfactor", 2.0);
        b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc8c8c8));
        b.setColour (juce::TextButton::buttonColourId, juce::Colour (0x00181818));
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff202020));
        b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff656565));
        b.baseOnColour = juce::Colour (0xffc8c8c8);
        b.baseOffColour = juce::Colour (0x00181818);
        b.onBrighten = 0.2f;
        b.offBrighten = 0.09f;
        b.setTooltip (tooltipText);
        b.addListener (this);
        addAndMakeVisible (b);
    }

    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    addChildComponent (slider);

    // A restored state sets the parameter right after the editor opens; that is no user's switch.
    startTimer (startUpQuietMs);
}

SclSnpButton::~SclSnpButton()
{
    cancelPendingUpdate();
    slider.removeListener (this);
    slider.getValueObject().removeListener (this);
    attachment.reset();

    // The shared style is declared after the buttons and so is destroyed before them; they must
    // let go of it here.
    for (auto& b : buttons)
        b.setLookAndFeel (nullptr);
}

void SclSnpButton::setAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
{
    attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, parameterId, slider);
    slider.addListener (this);
    slider.getValueObject().addListener (this);

    currentIndex = previousIndex = juce::jlimit (0, numButtons - 1, (int) slider.getValue());
    buttons[(size_t) currentIndex].setToggleState (true, juce::dontSendNotification);
}

void SclSnpButton::resized()
{
    auto inner = getLocalBounds().reduced (1).reduced (2);
    inner.setSize (juce::jmax (0, inner.getWidth()), juce::jmax (0, inner.getHeight()));
    // Whole-pixel slots: a height of 107 leaves 101 inside the margins, so each slot is 25 and one
    // pixel stays free at the bottom.
    const int slot = inner.getHeight() / numButtons;

    for (int i = 0; i < numButtons; ++i)
    {
        const auto area =
            juce::Rectangle<int> (inner.getX(), inner.getY() + i * slot, inner.getWidth(), slot).reduced (2);
        buttons[(size_t) i].setBounds (area.withX (5));
    }
}

void SclSnpButton::buttonClicked (juce::Button*)
{
    for (int i = 0; i < numButtons; ++i)
    {
        // The toggle state decides, not the argument: with "C" lit the slider gets 2.
        if (buttons[(size_t) i].getToggleState())
        {
            slider.setValue (i, juce::sendNotificationSync);
            return;
        }
    }
}

void SclSnpButton::sliderValueChanged (juce::Slider*) { triggerAsyncUpdate(); }

void SclSnpButton::valueChanged (juce::Value&) { triggerAsyncUpdate(); }

void SclSnpButton::handleAsyncUpdate()
{
    const int i = (int) slider.getValue();

    if (i < 0 || i >= numButtons)
        return;

    // Silent, so that lighting a button does not run buttonClicked and write the parameter again.
    for (int b = 0; b < numButtons; ++b)
        buttons[(size_t) b].setToggleState (b == i, juce::dontSendNotification);

    if (i != currentIndex)
    {
        previousIndex = currentIndex;
        currentIndex = i;
    }

    // Runs after the indices are set, so a move from A to C is seen as previous 0, current 2. It
    // is also called when the index ended up unchanged.
    if (! startingUp && onSnapshotChange)
        onSnapshotChange();

    // The first update with a valid index ends the quiet time, even before the timer fires.
    startingUp = false;
}

void SclSnpButton::timerCallback()
{
    stopTimer();
    startingUp = false;
}
