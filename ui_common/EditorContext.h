#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class EditorServices;
class MasterData;
class PatternCommands;
class PluginSettingState;
class ScaleKeyBroadcaster;

/** What a panel uses of the plug-in, handed to it when the editor builds it: the parameter state, the
    state tree with its undo manager, the pattern model (read on the message thread), the processor's
    commands, the user settings, the window's own services and the scale-key broadcast. The editor owns
    it and outlives every panel that holds it. */
struct EditorContext
{
    juce::AudioProcessorValueTreeState& parameters;
    juce::ValueTree stateTree;
    juce::UndoManager& undoManager;
    MasterData& model;
    PatternCommands& commands;
    PluginSettingState& settings;
    EditorServices& editor;
    ScaleKeyBroadcaster& scaleKeys;
};
