#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class OrvexoAudioProcessor;

/** How a processor gets its editor, which lives in the layers above it. A program that shows the editor
    (the plug-in's entry point, the editor's tests and benches) installs it through installOrvexoEditor
    before it builds its first processor; a processor built without it has no editor.
*/
class EditorFactory
{
public:
    /** The editor of a processor, owned by the caller (the host's wrapper). Message thread. */
    using Create = juce::AudioProcessorEditor* (*) (OrvexoAudioProcessor&);

    /** What a processor keeps for as long as it lives: the editor's shared resources (the colour theme),
        so a window opened again finds them built. */
    using HoldResources = std::shared_ptr<void> (*)();

    /** The same values each time; any thread. */
    static void install (Create create, HoldResources holdResources) noexcept;

    static bool isInstalled() noexcept;

    /** nullptr when nothing is installed. */
    static juce::AudioProcessorEditor* createEditor (OrvexoAudioProcessor& processor);

    /** Empty when nothing is installed. */
    static std::shared_ptr<void> holdResources();
};

/** Installs the editor's factory and the settings' default colours. Defined by the editor's library
    (editor/EditorInstall.cpp), never called by the processor's own code. */
void installOrvexoEditor();
