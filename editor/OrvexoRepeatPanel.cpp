/*
 * Shows the MIDI repeat controls: a drawn title, a power button tied to parameter "Z_p" and a
 * caption with a note name. The button's toggle state decides whether the caption is visible,
 * while its shape is built in resized() from the stored note text. A changed note therefore goes
 * through updateRepeatNote(), which stores the new name and lays the panel out again.
 */
#include "OrvexoRepeatPanel.h"

#include "ModePanelLayout.h"
#include "processor/PluginSettingState.h"

OrvexoRepeatPanel::OrvexoRepeatPanel (EditorContext& contextToUse) : context (contextToUse), model (context.model)
{
    auto& state = context.parameters;

    for (auto* path : { &titlePath, &captionPath })
    {
        addAndMakeVisible (*path);
        path->setFill (theme->extraColours[0]);
    }

    setUpModePowerButton (powerButton, *powerStyle, *this);
    // Also runs when the host changes the parameter: the attachment toggles the button with a click.
    powerButton.onClick = [this] { captionPath.setVisible (powerButton.getToggleState()); };

    // An unknown parameter ID gives null; the button then works without a parameter behind it.
    if (auto* parameter = state.getParameter ("Z_p"))
        attachment = std::make_unique<juce::ButtonParameterAttachment> (*parameter, powerButton, state.undoManager);

    powerButton.setTooltip ("When the trig note is held down, the block chainer repeat the current step.");

    // The safe pointer turns null when the panel is deleted within the 500 ms, so the late call
    // does nothing.
    juce::Timer::callAfterDelay (500,
                                 [safe = juce::Component::SafePointer<OrvexoRepeatPanel> (this)]
                                 {
                                     if (safe == nullptr)
                                         return;

                                     safe->updateRepeatNote();
                                     safe->captionPath.setVisible (safe->powerButton.getToggleState());
                                 });
}

OrvexoRepeatPanel::~OrvexoRepeatPanel()
{
    // The attachment refers to the button, so it goes first.
    attachment.reset();
    powerButton.setLookAndFeel (nullptr);
}

void OrvexoRepeatPanel::resized()
{
    const ModePanelLayout layout (getWidth(), getHeight(), titleFactor);
    titlePath.setPath (layout.titlePath ("MIDI REPEAT", theme->uiScale));
    powerButton.setBounds (layout.powerButtonBounds());
    captionPath.setPath (layout.captionPath (noteText, theme->uiScale));
}

// Its delayed work runs through callAfterDelay; no timer id is in use yet.
void OrvexoRepeatPanel::timerCallback (int) {}

void OrvexoRepeatPanel::updateRepeatNote()
{
    // Out-of-range settings are clamped to a MIDI note, so 140 reads as 127. The size has not
    // changed, so resized() is called directly to redraw the caption.
    noteText = sharedTable->getNoteName (juce::jlimit (0, 127, context.settings.midiRptNote));
    resized();
}
