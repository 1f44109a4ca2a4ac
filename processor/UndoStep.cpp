#include "processor/UndoStep.h"

#include "processor/OperationHost.h"

UndoStep::UndoStep (OperationHost& processorToUse, Kind kind)
    : processor (processorToUse), outermost (processorToUse.undoStepDepth++ == 0)
{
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

    --processor.undoStepDepth;
}

juce::UndoManager* UndoStep::undoManagerFor (OperationHost& p)
{
    return p.undoManager.isPerformingUndoRedo() || p.undoSuspended ? nullptr : &p.undoManager;
}

void UndoStep::commitParameterEdits()
{
    // Copying the parameter state is the public way to make it write its pending values.
    if (! processor.undoManager.isPerformingUndoRedo())
        juce::ignoreUnused (processor.parameters.copyState());
}
