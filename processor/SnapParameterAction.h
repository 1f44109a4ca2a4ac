#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The undo record of a snapshot parameter whose change started a snapshot switch.

    JUCE records a parameter change only after its listeners have returned, so the change that started
    a switch would land in whatever undo step is current when the parameter state next writes its tree.
    This action puts it first in the switch's own step instead: undoing the step sets the parameter back
    after the switch's other changes, redoing sets it before them. It writes the parameter state's tree
    without the undo manager, so the parameter follows and nothing is recorded twice.
*/
class SnapParameterAction : public juce::UndoableAction
{
public:
    SnapParameterAction (juce::AudioProcessorValueTreeState& state,
                         const juce::String& parameterId,
                         float from,
                         float to);

    /** Brings the parameter state's tree up to the value the parameter already holds, so that its own
        write of that change finds nothing left to record. Call before the switch's undo step begins. */
    static void syncTree (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, float value);

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 1; }

private:
    static void writeTree (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, float value);

    juce::AudioProcessorValueTreeState& parameterState;
    const juce::String id;
    const float oldValue, newValue;
    bool performed = false;
};
