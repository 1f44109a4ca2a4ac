#include "StepEditGesture.h"

#include "processor/PatternCommands.h"

void StepEditGesture::setState (juce::AudioProcessorValueTreeState* stateToUse) noexcept
{
    state = stateToUse;
    stateCommands = state != nullptr ? dynamic_cast<PatternCommands*> (&state->processor) : nullptr;
}

void StepEditGesture::begin() { commitPendingEdits (true); }

void StepEditGesture::end() { commitPendingEdits (false); }

void StepEditGesture::commitPendingEdits (bool thenBegin)
{
    if (state == nullptr || state->undoManager == nullptr)
        return;

    // Two captures, so the edit's std::function keeps them without allocating.
    const auto commit = [this, thenBegin]
    {
        auto* target = commandTarget();
        auto& undo = *state->undoManager;
        if (undo.isPerformingUndoRedo())
            return;

        // The processor writes just the parameters changed since the last boundary, and nothing when
        // none did; its parameter state alone would write every pending value, and only when copied.
        if (target != nullptr)
            target->commitParameterEdits();
        else
            juce::ignoreUnused (state->copyState());

        if (thenBegin)
            undo.beginNewTransaction();
    };

    if (auto* target = commandTarget())
        target->editState (commit);
    else
        commit();
}
