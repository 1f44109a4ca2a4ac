#include "StepEditGesture.h"

#include "processor/KvParamBase.h"

#include <optional>

void StepEditGesture::begin() { commitPendingEdits (true); }

void StepEditGesture::end() { commitPendingEdits (false); }

void StepEditGesture::commitPendingEdits (bool thenBegin)
{
    if (state == nullptr || state->undoManager == nullptr)
        return;

    std::optional<StateLock::Scope> scope;
    if (auto* base = dynamic_cast<KvParamBase*> (&state->processor))
        scope.emplace (base->processorLock);

    auto& undo = *state->undoManager;
    if (undo.isPerformingUndoRedo())
        return;

    // The parameter state writes changed values into its tree (and so into the undo history) on its own
    // timer; copying the state is the public way to make it write them now.
    juce::ignoreUnused (state->copyState());

    if (thenBegin)
        undo.beginNewTransaction();
}
