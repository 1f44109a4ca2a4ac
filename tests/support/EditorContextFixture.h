#pragma once

#include "processor/OrvexoAudioProcessor.h"
#include "ui_common/EditorContext.h"
#include "ui_common/EditorServices.h"
#include "ui_common/ScaleKeyBroadcaster.h"

#include <map>
#include <string>
#include <vector>

/** The context a panel gets from the editor, for a panel built on its own outside the plug-in window:
    the processor's state, commands and settings, a broadcaster of its own and window services that
    record what a panel asks of them. */
struct EditorContextFixture
{
    struct Services : EditorServices
    {
        float getWindowScale() const override { return windowScale; }
        void showMessage (const juce::String& text) override { messages.add (text); }

        // No main panel: a panel built here opens its menus and call-outs in the stand-in window.
        juce::Component& getWindowComponent() override { return window; }
        juce::Component* getMainPanelComponent() override { return nullptr; }
        int getRandomizerPlacement() override { return 0; }
        int getModeSwitchIndex() override { return 0; }
        juce::Component& getBlockRandomizerHost (int, bool) override { return window; }

        float windowScale = 1.0f;
        juce::StringArray messages;

        // The editor's own panels: what they ask is counted; the window is a plain component.
        int getMainMode() override { return mainMode; }
        void applyPlayMode() override { ++asked["applyPlayMode"]; }
        void applyLayoutWidth() override { ++asked["applyLayoutWidth"]; }
        void closeChordPool() override { ++asked["closeChordPool"]; }
        void closeColourEditor() override { ++asked["closeColourEditor"]; }
        void closeMessage() override { ++asked["closeMessage"]; }
        void applyUserColours() override { ++asked["applyUserColours"]; }
        void refreshKeyNotes() override { ++asked["refreshKeyNotes"]; }
        void openPluginMenu (juce::Button&) override { ++asked["openPluginMenu"]; }
        void openPresetMenuAt (juce::Button&) override { ++asked["openPresetMenuAt"]; }
        void stepToPreset (bool) override { ++asked["stepToPreset"]; }
        void runMenuCommand (int id) override { menuCommands.push_back (id); }
        void writePendingEdits (bool) override { ++asked["writePendingEdits"]; }
        void followUndoStep (bool) override { ++asked["followUndoStep"]; }

        juce::Component window;
        int mainMode = 0;
        std::map<std::string, int> asked;
        std::vector<int> menuCommands;
    };

    explicit EditorContextFixture (OrvexoAudioProcessor& processor)
        : context { processor.getParameterState(),
                    processor.getMasterTree(),
                    processor.getUndoManager(),
                    processor.getModel(),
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
