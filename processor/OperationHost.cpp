/*
 * Binds references to the parameter layer's state and writes tree properties for the pattern
 * operations. The setTreeProperty overloads end in a write under processorLock, with the undo
 * manager UndoStep gives for that moment. setTreePropertyFeedingModel marks its thread around such
 * a write, then passes the value to the model itself.
 */
#include "processor/OperationHost.h"

#include "processor/UndoStep.h"

OperationHost::OperationHost (KvParamBase& parameterLayer, MasterData& patternModel)
    : paramProfile (parameterLayer.paramProfile)
    , paramIds (parameterLayer.paramIds)
    , parameters (parameterLayer.parameters)
    , undoManager (parameterLayer.undoManager)
    , masterTree (parameterLayer.masterTree)
    , model (patternModel)
    , processorLock (parameterLayer.processorLock)
    , layer (parameterLayer)
    , parameterEdits (parameterLayer.parameters, parameterLayer.undoManager)
{
}

void OperationHost::setTreeProperty (juce::ValueTree tree, const juce::String& name, int value)
{
    setTreeProperty (tree, juce::Identifier (name), value);
}

void OperationHost::setTreeProperty (juce::ValueTree tree, const juce::Identifier& name, int value)
{
    const StateLock::Scope lock (processorLock);
    if (tree.isValid())
        tree.setProperty (name, value, UndoStep::undoManagerFor (*this));
}

void OperationHost::setTreeProperty (juce::ValueTree tree, const juce::Identifier& name, float value)
{
    const StateLock::Scope lock (processorLock);
    // A juce::var has no float type, so the value is stored as a double: 0.5f stays exactly 0.5,
    // while 0.23f keeps its float rounding.
    if (tree.isValid())
        tree.setProperty (name, (double) value, UndoStep::undoManagerFor (*this));
}

void OperationHost::setTreeProperty (juce::ValueTree tree, const juce::String& name, float value)
{
    setTreeProperty (tree, juce::Identifier (name), value);
}

void OperationHost::setTreeProperty (juce::ValueTree tree, const juce::String& name, const juce::String& value)
{
    const StateLock::Scope lock (processorLock);
    if (tree.isValid())
        tree.setProperty (name, value, UndoStep::undoManagerFor (*this));
}

void OperationHost::setTreePropertyFeedingModel (juce::ValueTree tree, const juce::Identifier& name, float value)
{
    const StateLock::Scope lock (processorLock);
    // The earlier mark is put back after the write, so a nested call on this thread leaves the
    // outer one marked.
    const auto previous = modelFeeder.exchange (juce::Thread::getCurrentThreadId(), std::memory_order_relaxed);
    setTreeProperty (tree, name, value);
    modelFeeder.store (previous, std::memory_order_relaxed);

    // Still under the lock; an invalid tree skips the write above, yet the model gets the value.
    model.parameterChanged (name.toString(), value);
}
