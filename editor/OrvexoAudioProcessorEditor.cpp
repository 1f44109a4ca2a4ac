#include "OrvexoAudioProcessorEditor.h"

#include "processor/OrvexoAudioProcessor.h"

OrvexoAudioProcessorEditor::OrvexoAudioProcessorEditor (OrvexoAudioProcessor& owner,
                                                        juce::Value presetNameValue,
                                                        juce::UndoManager* undoManager)
    : juce::AudioProcessorEditor (owner), processorRef (owner), presetName (presetNameValue), undo (undoManager)
{
    const auto scale = owner.scaleFactor;
    const auto width = owner.windowWidth > 0 ? owner.windowWidth : owner.defaultWidth;
    const auto height = owner.windowHeight > 0 ? owner.windowHeight : owner.defaultHeight;
    setSize (juce::roundToInt ((float) width * scale), juce::roundToInt ((float) height * scale));
}

OrvexoAudioProcessorEditor::~OrvexoAudioProcessorEditor() = default;

float OrvexoAudioProcessorEditor::getWindowScale() const { return processorRef.scaleFactor; }

void OrvexoAudioProcessorEditor::paint (juce::Graphics& g) { g.fillAll (theme->baseColours[0]); }

void OrvexoAudioProcessorEditor::handleCommandMessage (int) {}
