#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "lookandfeel/Orvexo_ColorTheme.h"
#include "lookandfeel/WindowScaleSource.h"

class OrvexoAudioProcessor;

/** The plug-in window. */
class OrvexoAudioProcessorEditor
    : public juce::AudioProcessorEditor
    , public WindowScaleSource
{
public:
    OrvexoAudioProcessorEditor (OrvexoAudioProcessor& processor,
                                juce::Value presetNameValue,
                                juce::UndoManager* undoManager);
    ~OrvexoAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void handleCommandMessage (int commandId) override;

    /** The user's scale from the settings, for the widgets inside. */
    float getWindowScale() const override;

    OrvexoAudioProcessor& processorRef;
    juce::Value presetName;
    juce::UndoManager* undo;

private:
    juce::SharedResourcePointer<Orvexo_ColorTheme> theme;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvexoAudioProcessorEditor)
};
