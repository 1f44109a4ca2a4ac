#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>
#include <vector>

/** Which parameters have taken a new value since their last write into the undo history, so that an
    undo step writes just those.

    JUCE's parameter state writes changed values into its tree (and so the history) on its own timer, or
    when it is copied; a copy is a deep one of every parameter. The commit instead writes each noted
    parameter into its child of the state's tree through the undo manager, as the parameter state's own
    write would: the same value, recorded only when it differs, and its own write later finds nothing
    left to record.
*/
class ParameterEditLog
{
public:
    ParameterEditLog (juce::AudioProcessorValueTreeState& stateToUse, juce::UndoManager& undoManagerToUse);

    /** Any thread, never blocks or allocates: called by the listener of every parameter. */
    void noteEdit (const juce::String& parameterId) noexcept;

    /** Writes the noted values into the history. Under the processor lock; off the message thread, where
        the parameter state's timer may write its tree too, it has the state copied instead. */
    void commit();

private:
    void refreshChildren();
    bool write (int index);

    juce::AudioProcessorValueTreeState& state;
    juce::UndoManager& undoManager;
    const int numParameters;

    std::unique_ptr<std::atomic<bool>[]> edited;
    std::atomic<bool> anyEdited { false };

    // An edit of a parameter the log cannot place: the next commit copies the state.
    std::atomic<bool> unplacedEdit { false };

    // Each parameter's child of the state's tree, found again once a restore has replaced the tree, and
    // the parameter state's value of it (which never moves), found with the first children.
    juce::ValueTree childrenOf;
    std::vector<juce::ValueTree> children;
    std::vector<std::atomic<float>*> values;

    JUCE_DECLARE_NON_COPYABLE (ParameterEditLog)
};
