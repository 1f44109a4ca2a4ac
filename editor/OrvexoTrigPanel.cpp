/*
 * Shows the MIDI trigger controls: a title, a mode switch tied to parameter "Z_i" and a caption
 * with a note name. The switch reports each applied index through a callback that shows the
 * caption for anything but 0. The caption's shape comes from the stored note text in resized(), so
 * updateTrigNote() calls that after changing the text.
 */
#include "OrvexoTrigPanel.h"

#include "ModePanelLayout.h"
#include "processor/PluginSettingState.h"

OrvexoTrigPanel::OrvexoTrigPanel (EditorContext& contextToUse) : context (contextToUse), model (context.model)
{
    for (auto* path : { &titlePath, &captionPath })
    {
        addAndMakeVisible (*path);
        path->setFill (theme->extraColours[0]);
    }

    // Set before the attachment is made, so that a value applied while attaching already reaches
    // the caption.
    modeSwitch.onValueApplied = [this] (int index) { setCaptionVisible (index != 0); };
    addAndMakeVisible (modeSwitch);
    modeSwitch.setAttachment (context.parameters, "Z_i");

    // The settings are read once the panel sits in its editor.
    juce::Timer::callAfterDelay (500,
                                 [safe = juce::Component::SafePointer<OrvexoTrigPanel> (this)]
                                 {
                                     // The panel may have been deleted during the delay.
                                     if (safe == nullptr)
                                         return;

                                     safe->updateTrigNote();
                                     safe->setCaptionVisible (safe->modeSwitch.selectedIndex != 0);
                                 });
}

OrvexoTrigPanel::~OrvexoTrigPanel() = default;

void OrvexoTrigPanel::resized()
{
    const ModePanelLayout layout (getWidth(), getHeight(), titleFactor);
    titlePath.setPath (layout.titlePath ("MIDI TRIG", theme->uiScale));
    modeSwitch.setBounds (layout.switchBounds());
    captionPath.setPath (layout.captionPath (noteText, theme->uiScale));
}

// Its delayed work runs through callAfterDelay; no timer id is in use yet.
void OrvexoTrigPanel::timerCallback (int) {}

void OrvexoTrigPanel::updateTrigNote()
{
    // Clamped to 0 to 127, so a stored -1 names note 0.
    noteText = sharedTable->getNoteName (juce::jlimit (0, 127, context.settings.midiTrigNote));
    resized();
}

void OrvexoTrigPanel::setCaptionVisible (bool shouldBeVisible) { captionPath.setVisible (shouldBeVisible); }
