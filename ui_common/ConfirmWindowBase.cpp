/*
 * Styles the buttons of a confirm window and carries out their press. The operands travel as
 * properties on the target component, followed by a posted command that tells it to read them.
 */
#include "ConfirmWindowBase.h"

ConfirmWindowBase::ConfirmWindowBase (ConfirmOperands operandsToUse,
                                      juce::Component& targetComponent,
                                      juce::String messageText,
                                      ConfirmColours coloursToUse)
    : operands (operandsToUse), message (std::move (messageText)), colours (coloursToUse), target (&targetComponent)
{
}

ConfirmWindowBase::~ConfirmWindowBase() = default;

void ConfirmWindowBase::setUpButton (AniButton& button,
                                     const juce::String& text,
                                     bool confirming,
                                     double fontHeight,
                                     bool hoverBrightens)
{
    addAndMakeVisible (button);
    button.setButtonText (text);
    button.setLookAndFeel (&style.get());
    button.getProperties().set ("fnth", fontHeight);

    // A confirming button takes the fixed colour in place of colours.button; its lit and text
    // colours are the same as the others'.
    const auto off = confirming ? juce::Colour (ConfirmWindowTools::confirmingButtonColour) : colours.button;
    button.setColour (juce::TextButton::buttonOnColourId, colours.buttonOn);
    button.setColour (juce::TextButton::buttonColourId, off);
    button.setColour (juce::TextButton::textColourOffId, colours.buttonText);
    button.setColour (juce::TextButton::textColourOnId, colours.buttonTextOn);
    button.baseOnColour = colours.buttonOn;
    button.baseOffColour = off;

    if (hoverBrightens)
    {
        button.onBrighten = 0.2f;
        button.offBrighten = 0.09f;
    }
}

void ConfirmWindowBase::confirm (int commandId)
{
    const auto& o = operands;
    // Copying block 2, snapshot 1 to block 2, snapshot 3 counts as different; with both pairs
    // equal the window just closes.
    const auto differs = o.srcSnapshot != o.tarSnapshot || o.srcTrack != o.tarTrack;

    if (auto* t = target.getComponent(); differs && t != nullptr)
    {
        // The properties are written before the command is posted, because the target handles it
        // later, when this window may be gone.
        auto& props = t->getProperties();
        props.set ("srctrk", o.srcTrack);
        props.set ("srcsnp", o.srcSnapshot);
        props.set ("tarsnp", o.tarSnapshot);
        t->postCommandMessage (commandId);
    }

    dismiss();
}

void ConfirmWindowBase::dismiss()
{
    // The box closes through a posted message, so the button's click handler returns before the
    // window is deleted.
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}
