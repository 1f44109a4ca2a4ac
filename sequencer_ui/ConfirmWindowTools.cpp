/*
 * Holds the steps the confirm windows share, from opening the call-out box to handing the answer
 * over. The operands travel as properties on the target component, followed by a posted command;
 * the target reads them back with readIntProperty when that command arrives.
 */
#include "ConfirmWindowTools.h"

namespace ConfirmWindowTools
{
void setUpButton (AniButton& button,
                  const juce::String& text,
                  bool confirming,
                  double fontHeight,
                  bool hoverBrightens,
                  const ConfirmColours& colours,
                  juce::LookAndFeel& style,
                  juce::Component& window)
{
    window.addAndMakeVisible (button);
    button.setButtonText (text);
    button.setLookAndFeel (&style);
    button.getProperties().set ("fnth", fontHeight);

    const auto off = confirming ? juce::Colour (confirmingButtonColour) : colours.button;
    button.setColour (juce::TextButton::buttonOnColourId, colours.buttonOn);
    button.setColour (juce::TextButton::buttonColourId, off);
    button.setColour (juce::TextButton::textColourOffId, colours.buttonText);
    button.setColour (juce::TextButton::textColourOnId, colours.buttonTextOn);
    // The base colours repeat the on and off colours set above, so the two pairs must be changed
    // together.
    button.baseOnColour = colours.buttonOn;
    button.baseOffColour = off;

    if (hoverBrightens)
    {
        button.onBrighten = 0.2f;
        button.offBrighten = 0.09f;
    }
}

void sendConfirmation (juce::Component& window, juce::Component* target, const ConfirmOperands& o, int commandId)
{
    const auto differs = o.srcSnapshot != o.tarSnapshot || o.srcTrack != o.tarTrack;

    if (differs && target != nullptr)
    {
        auto& props = target->getProperties();
        // Written before the command is posted, because the target handles it later and reads them
        // then. The target block is not sent.
        props.set ("srctrk", o.srcTrack);
        props.set ("srcsnp", o.srcSnapshot);
        props.set ("tarsnp", o.tarSnapshot);
        target->postCommandMessage (commandId);
    }

    // Also reached when nothing was sent, so the window closes on every press.
    dismissBox (window);
}

int readIntProperty (const juce::Component* component, const juce::Identifier& name)
{
    if (component == nullptr)
        return -1;

    const auto* value = component->getProperties().getVarPointer (name);
    // Going through text accepts both the number 3 and the string "3"; text that does not start
    // with a number gives 0, not -1.
    return value != nullptr ? value->toString().getIntValue() : -1;
}

void dismissBox (juce::Component& window)
{
    if (auto* box = window.findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

juce::CallOutBox& launch (std::unique_ptr<juce::Component> window,
                          juce::Component& target,
                          juce::Component& editor,
                          juce::Colour boxBackground)
{
    // The box becomes a child of the editor, so the area it points at has to be in the editor's
    // coordinates.
    const auto area = editor.getLocalArea (&target, target.getLocalBounds());
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (window), area, &editor);
    box.setColour (juce::BubbleComponent::backgroundColourId, boxBackground);
    box.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xff808080));
    box.setAlwaysOnTop (true);
    return box;
}
} // namespace ConfirmWindowTools
