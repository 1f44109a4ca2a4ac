#pragma once

#include "processor/OrvexoAudioProcessor.h"
#include "ui_common/EditorContext.h"
#include "ui_common/EditorServices.h"
#include "ui_common/ScaleKeyBroadcaster.h"

/** The context a panel gets from the editor, for a panel built on its own outside the plug-in window:
    the processor's state, commands and settings, a broadcaster of its own and window services that
    record what a panel asks of them. */
struct EditorContextFixture
{
    struct Services : EditorServices
    {
        float getWindowScale() const override { return windowScale; }
        void showMessage (const juce::String& text) override { messages.add (text); }

        float windowScale = 1.0f;
        juce::StringArray messages;
    };

    explicit EditorContextFixture (OrvexoAudioProcessor& processor)
        : context { processor.parameters,
                    processor.masterTree,
                    processor.undoManager,
                    processor.model,
                    processor,
                    processor.getSettings(),
                    services,
                    scaleKeys }
    {
    }

    Services services;
    ScaleKeyBroadcaster scaleKeys;
    EditorContext context;
};
