/*
 * A button that stores its colour in its own look settings and edits it through a pop-up picker. A
 * click opens a picker preset to that colour; each change notice from it recolours the button
 * first and then posts a command to the parent, which can read the new colour from the button.
 */
#include "ColourChangeButton.h"

ColourChangeButton::ColourChangeButton() : juce::TextButton ("")
{
    // The height has to be set first, as the width is fitted to the text for that height.
    setSize (10, 24);
    changeWidthToFitText();
}

ColourChangeButton::~ColourChangeButton()
{
    if (openSelector != nullptr)
        openSelector->removeChangeListener (this);
}

// For example, red 255 becomes 134 and green 200 becomes 105.
juce::Colour ColourChangeButton::darkened (juce::Colour colour)
{
    constexpr float factor = 0.5263158f;
    return juce::Colour ((juce::uint8) ((float) colour.getRed() * factor),
                         (juce::uint8) ((float) colour.getGreen() * factor),
                         (juce::uint8) ((float) colour.getBlue() * factor),
                         colour.getAlpha());
}

void ColourChangeButton::setButtonColour (juce::Colour colour)
{
    setColour (juce::TextButton::buttonColourId, colour);
    setColour (juce::TextButton::buttonOnColourId, darkened (colour));
}

void ColourChangeButton::clicked()
{
    auto selector = std::make_unique<juce::ColourSelector> (juce::ColourSelector::showColourAtTop
                                                            | juce::ColourSelector::editableColour
                                                            | juce::ColourSelector::showColourspace);
    selector->setName ("background");
    selector->setCurrentColour (findColour (juce::TextButton::buttonColourId));
    // Added after the starting colour is set, so opening the picker does not count as a change.
    selector->addChangeListener (this);
    selector->setColour (juce::ColourSelector::backgroundColourId, juce::Colour (0x00000000));
    selector->setSize (300, 300);

    // An earlier picker may still be open; detaching it leaves only the newest one in control of
    // this button.
    if (openSelector != nullptr)
        openSelector->removeChangeListener (this);
    openSelector = selector.get();

    auto& box = juce::CallOutBox::launchAsynchronously (std::move (selector), getScreenBounds(), nullptr);
    box.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xff1d1d1d));
    box.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xffa0a0a0));
}

void ColourChangeButton::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* selector = dynamic_cast<juce::ColourSelector*> (source);
    if (selector == nullptr)
        return;

    // The picker shows no alpha, so every stored colour is opaque.
    setButtonColour (selector->getCurrentColour().withAlpha ((juce::uint8) 0xff));

    // Posted, so the parent handles it later from the message loop, not inside this callback.
    if (auto* parent = getParentComponent())
        parent->postCommandMessage (coloursChangedCommand);
}
