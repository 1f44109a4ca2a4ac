#pragma once

#include "engine/MasterData.h"
#include "processor/KvParamBase.h"
#include "processor/MessageThreadMark.h"
#include "processor/ParameterEditLog.h"

#include <atomic>

/** What the processor lends its pattern operations (snapshots, drop, randomizer, unit reset, the snapshot
    switch handler): parameters by index, the trees and the undo history, the pattern model, the lock of
    the switches and the parameter layer's timers. The operations see no more of the processor than this,
    and keep their own working state themselves. Message thread.
*/
class OperationHost
{
public:
    OperationHost (KvParamBase& parameterLayer, MasterData& patternModel);

    void getParameterValue (float& out, int index) const { layer.getParameterValue (out, index); }
    void setParameterValue (int index, float value) { layer.setParameterValue (index, value); }

    /** Tree writes hold processorLock and go through the undo manager, except while it undoes or redoes
        or a restore has the history suspended. */
    void setTreeProperty (juce::ValueTree tree, const juce::String& name, int value);
    void setTreeProperty (juce::ValueTree tree, const juce::Identifier& name, int value);
    void setTreeProperty (juce::ValueTree tree, const juce::Identifier& name, float value);
    void setTreeProperty (juce::ValueTree tree, const juce::String& name, float value);
    void setTreeProperty (juce::ValueTree tree, const juce::String& name, const juce::String& value);

    /** Any thread, never blocks: a parameter has taken a new value, which the next undo step boundary
        writes into the history. */
    void noteParameterEdit (const juce::String& parameterId) noexcept { parameterEdits.noteEdit (parameterId); }

    /** Writes the edits noted since the last undo step boundary into the current step; the caller holds
        processorLock. */
    void commitParameterEdits() { parameterEdits.commit(); }

    /** A tree write whose value the pattern model is handed directly, once, whether or not the property
        already held it: the processor's tree listener leaves the write alone, so the model neither
        hears it twice nor waits for the value to be read back from the tree. */
    void setTreePropertyFeedingModel (juce::ValueTree tree, const juce::Identifier& name, float value);

    /** Whether the tree write in progress on this thread is one of those. */
    bool writerFeedsModel() const noexcept
    {
        return modelFeeder.load (std::memory_order_relaxed) == juce::Thread::getCurrentThreadId();
    }

    /** The parameter layer's multi-timer; the processor's timer callback dispatches the ids. */
    void startTimer (int timerId, int intervalMs) { layer.startTimer (timerId, intervalMs); }
    void stopTimer (int timerId) { layer.stopTimer (timerId); }

    const Orvexo_PrmProf& paramProfile;
    const juce::StringArray& paramIds;
    juce::AudioProcessorValueTreeState& parameters;
    juce::UndoManager& undoManager;
    juce::ValueTree& masterTree;
    MasterData& model;
    StateLock& processorLock;

    // Which thread runs the timers, for the listeners that run on any thread.
    MessageThreadMark messageThread;

    // Set by a restore while it applies the switches queued before it: the history is cleared at its
    // end, and off the message thread nothing but the parameter state's own lock may touch the history.
    bool undoSuspended = false;

private:
    friend class UndoStep;

    KvParamBase& layer;

    // Depth of the operations running; only the outermost is an undo step.
    int undoStepDepth = 0;

    ParameterEditLog parameterEdits;

    // The thread of a write in setTreePropertyFeedingModel, which holds processorLock.
    std::atomic<juce::Thread::ThreadID> modelFeeder { nullptr };

    JUCE_DECLARE_NON_COPYABLE (OperationHost)
};
