/*
 * Counts nested steps on the processor, so that only the outermost one commits parameter edits and
 * may open a transaction.
 */
#include "processor/UndoStep.h"

#include "processor/OperationHost.h"

UndoStep::UndoStep (OperationHost& processorToUse, Kind kind)
    : processor (processorToUse), outermost (processorToUse.undoStepDepth++ == 0)
{
    // A joinCurrent step skips this, so its changes land in the transaction already open.
    if (outermost && kind == Kind::newTransaction && ! processor.undoSuspended)
    {
        commitParameterEdits();
        processor.undoManager.beginNewTransaction();
    }
}

UndoStep::~UndoStep()
{
    if (outermost && ! processor.undoSuspended)
        commitParameterEdits();

    // Comes last, so a step opened during the commit still counts as nested.
    --processor.undoStepDepth;
}

juce::UndoManager* UndoStep::undoManagerFor (OperationHost& p)
{
    return p.undoManager.isPerformingUndoRedo() || p.undoSuspended ? nullptr : &p.undoManager;
}

void UndoStep::commitParameterEdits()
{
    if (! processor.undoManager.isPerformingUndoRedo())
        processor.parameterEdits.commit();
}
