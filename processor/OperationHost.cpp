#include "processor/OperationHost.h"

OperationHost::OperationHost (KvParamBase& parameterLayer, MasterData& patternModel, juce::CriticalSection& switchLock)
    : paramProfile (parameterLayer.paramProfile)
    , paramIds (parameterLayer.paramIds)
    , parameters (parameterLayer.parameters)
    , undoManager (parameterLayer.undoManager)
    , masterTree (parameterLayer.masterTree)
    , model (patternModel)
    , processorLock (switchLock)
    , layer (parameterLayer)
{
}

void OperationHost::setTreeProperty (juce::ValueTree tree, const juce::String& name, int value)
{
    if (tree.isValid())
        tree.setProperty (name, value, undoManager.isPerformingUndoRedo() ? nullptr : &undoManager);
}

void OperationHost::setTreeProperty (juce::ValueTree tree, const juce::Identifier& name, float value)
{
    if (tree.isValid())
        tree.setProperty (name, (double) value, undoManager.isPerformingUndoRedo() ? nullptr : &undoManager);
}

void OperationHost::setTreeProperty (juce::ValueTree tree, const juce::String& name, float value)
{
    setTreeProperty (tree, juce::Identifier (name), value);
}

void OperationHost::setTreeProperty (juce::ValueTree tree, const juce::String& name, const juce::String& value)
{
    if (tree.isValid())
        tree.setProperty (name, value, undoManager.isPerformingUndoRedo() ? nullptr : &undoManager);
}
