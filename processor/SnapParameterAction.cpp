/*
 * Keeps the parameter state's tree in step with a snapshot parameter through undo and redo. Both
 * syncTree and the action end in writeTree, which writes past the undo manager. The action holds
 * the value before and after the switch, and undo and redo write one or the other.
 */
#include "processor/SnapParameterAction.h"

namespace
{
const juce::Identifier idProperty ("id");
const juce::Identifier valueProperty ("value");
} // namespace

SnapParameterAction::SnapParameterAction (juce::AudioProcessorValueTreeState& state,
                                          const juce::String& parameterId,
                                          float from,
                                          float to)
    : parameterState (state), id (parameterId), oldValue (from), newValue (to)
{
}

void SnapParameterAction::syncTree (juce::AudioProcessorValueTreeState& state,
                                    const juce::String& parameterId,
                                    float value)
{
    // Only when the parameter holds that value: otherwise the write would move the parameter.
    if (auto* raw = state.getRawParameterValue (parameterId))
        if (raw->load() == value)
            writeTree (state, parameterId, value);
}

bool SnapParameterAction::perform()
{
    // The first call records a change that has already happened; later calls are redos.
    if (performed)
        writeTree (parameterState, id, newValue);

    // UndoManager::perform calls this once on recording, so the flag is set there and the next
    // call is a redo.
    performed = true;
    return true;
}

bool SnapParameterAction::undo()
{
    writeTree (parameterState, id, oldValue);
    return true;
}

void SnapParameterAction::writeTree (juce::AudioProcessorValueTreeState& state,
                                     const juce::String& parameterId,
                                     float value)
{
    auto child = state.state.getChildWithProperty (idProperty, parameterId);

    // The fallback value + 1 differs from value, so a missing property is written too. An unknown
    // id gives an invalid child and nothing happens.
    if (child.isValid() && (float) child.getProperty (valueProperty, value + 1.0f) != value)
        child.setProperty (valueProperty, value, nullptr);
}
