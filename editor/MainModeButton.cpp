/*
 * Builds a two-way switch on top of ChoiceSwitch and has the editor re-apply its play mode after
 * an applied value and once more shortly after attaching. Until setContext has run the context is
 * null and a refresh does nothing.
 */
#include "MainModeButton.h"

#include "ui_common/EditorContext.h"
#include "ui_common/EditorServices.h"

MainModeButton::MainModeButton()
{
    const juce::SharedResourcePointer<Orvexo_ColorTheme> colours;
    buildButtons ({ { "SEQ", "Sequencer mode" }, { "ARP", "Arpeggiator mode" } },
                  *style,
                  { colours->baseColours[3],
                    juce::Colour (0xff363636),
                    juce::Colour (0xff404040),
                    juce::Colour (0xffa0a0a0),
                    1.05,
                    14.0,
                    0.0 });

    getButton (0).setConnectedEdges (juce::Button::ConnectedOnRight);
    getButton (1).setConnectedEdges (juce::Button::ConnectedOnLeft);
}

// The style member is destroyed after this body, so it still exists while releaseLook runs.
MainModeButton::~MainModeButton() { releaseLook(); }

void MainModeButton::setContext (EditorContext& contextToUse) { context = &contextToUse; }

void MainModeButton::attached()
{
    // The switch may be deleted within the 300 ms, so the callback holds a SafePointer instead of
    // a bare this.
    juce::Timer::callAfterDelay (300,
                                 [safe = juce::Component::SafePointer<MainModeButton> (this)]
                                 {
                                     if (safe != nullptr)
                                         safe->refreshEditorPlayMode();
                                 });
}

void MainModeButton::valueApplied (int) { refreshEditorPlayMode(); }

void MainModeButton::refreshEditorPlayMode()
{
    if (context != nullptr)
        context->editor.applyPlayMode();
}
