#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

/** One colour of the colour editor: its colour is its button colour, its on colour the same darkened.
    A click opens a colour picker in a call-out box; every change in the picker recolours the button
    and tells the parent (the colour editor) with command 1000. */
class ColourChangeButton
    : public juce::TextButton
    , public juce::ChangeListener
{
public:
    ColourChangeButton();
    ~ColourChangeButton() override;

    using juce::TextButton::clicked;
    void clicked() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    /** Sets the button colour and its darkened on colour. */
    void setButtonColour (juce::Colour colour);

    /** Red, green and blue multiplied by 0.5263158 and truncated, alpha kept. */
    static juce::Colour darkened (juce::Colour colour);

    static constexpr int coloursChangedCommand = 1000;

private:
    // The picker may outlive the button (its call-out box belongs to the desktop).
    juce::Component::SafePointer<juce::ColourSelector> openSelector;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColourChangeButton)
};
