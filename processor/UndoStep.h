#pragma once

class OperationHost;

namespace juce
{
class UndoManager;
}

/** Makes one processor operation one undo step.

    JUCE records a parameter change in the undo history only when the parameter state writes it into its
    tree, which it does on its own timer; so the outermost step writes pending parameter changes into the
    history before it starts its transaction (they belong to the step before) and again when it ends
    (they are its own). Steps opened inside another operation, on the same thread, add nothing: a block
    drop that switches snapshots stays one step.
*/
class UndoStep
{
public:
    enum class Kind
    {
        newTransaction,
        joinCurrent
    };

    explicit UndoStep (OperationHost& processorToUse, Kind kind = Kind::newTransaction);
    ~UndoStep();

    /** The processor's undo manager, or none while it is undoing or redoing, or while a restore applies
        the switches queued before it. */
    static juce::UndoManager* undoManagerFor (OperationHost& processor);

private:
    void commitParameterEdits();

    OperationHost& processor;
    const bool outermost;

    UndoStep (const UndoStep&) = delete;
    UndoStep& operator= (const UndoStep&) = delete;
};
