#include "StepEditGesture.h"

#include "processor/PatternCommands.h"

void StepEditGesture::begin() { commitPendingEdits (true); }

void StepEditGesture::end() { commitPendingEdits (false); }

void StepEditGesture::flushParameterValues (juce::AudioProcessorValueTreeState& state)
{
    // The parameter state writes changed values into its tree (and so into the undo history) on its own
    // timer, and that callback does nothing else. Its public alternative, copyState(), does the same write
    // and then deep-copies all 1,703 parameters, which a press and a release cannot afford. The timer is a
    // private base, reached with the cast that may name one.
    auto& flushTimer = (juce::Timer&) state;
    flushTimer.timerCallback();
}

void StepEditGesture::commitPendingEdits (bool thenBegin)
{
    if (state == nullptr || state->undoManager == nullptr)
        return;

    const auto commit = [this, thenBegin]
    {
        auto& undo = *state->undoManager;
        if (undo.isPerformingUndoRedo())
            return;

        flushParameterValues (*state);

        if (thenBegin)
            undo.beginNewTransaction();
    };

    if (commands != nullptr)
        commands->editState (commit);
    else
        commit();
}
