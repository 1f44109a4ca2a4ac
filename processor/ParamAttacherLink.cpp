/*
 * Links a tree node to the undo manager and lock of the processor that entered its root.
 * findTreeOwner returns a counted owner that a caller may keep after the entry is gone; detach
 * clears its pointers, and later edits go straight to the tree. Locks are taken in the order
 * ownersLock, detachLock, processor lock.
 */
#include "processor/ParamAttacherLink.h"

#include "processor/StateLock.h"

ParamAttacherLink::TreeOwner::TreeOwner (juce::ValueTree rootTree, juce::UndoManager* undo, StateLock* lockToUse)
    : root (std::move (rootTree)), undoManager (undo), lock (lockToUse)
{
}

void ParamAttacherLink::TreeOwner::setProperty (juce::ValueTree& node,
                                                const juce::Identifier& property,
                                                const juce::var& value,
                                                bool withUndo)
{
    // Held for the whole write, so detach cannot clear the pointers while they are in use.
    const juce::ScopedLock stillAttached (detachLock);

    if (lock == nullptr)
    {
        node.setProperty (property, value, nullptr);
        return;
    }

    const StateLock::Scope scope (*lock);
    // A null undo manager makes the change without recording it.
    node.setProperty (property, value, withUndo ? undoManager : nullptr);
}

bool ParamAttacherLink::TreeOwner::tryRead (const std::function<void()>& read)
{
    const juce::ScopedLock stillAttached (detachLock);

    if (lock == nullptr)
    {
        read();
        return true;
    }

    const StateLock::TryScope scope (*lock);
    if (! scope.isLocked())
        return false;

    read();
    return true;
}

bool ParamAttacherLink::TreeOwner::isAttached() const
{
    const juce::ScopedLock sl (detachLock);
    return lock != nullptr;
}

void ParamAttacherLink::TreeOwner::detach()
{
    // Waits for an edit in progress; after it, nothing reaches the processor's undo manager or lock.
    const juce::ScopedLock sl (detachLock);
    undoManager = nullptr;
    lock = nullptr;
}

// Owners can outlive this list through their reference counts, so they must let go of the
// processor's objects here.
ParamAttacherLink::~ParamAttacherLink()
{
    for (auto* owner : owners)
        owner->detach();
}

void ParamAttacherLink::addTreeOwner (juce::ValueTree root, juce::UndoManager& undoManager, StateLock& lock)
{
    if (! root.isValid())
        return;

    removeTreeOwner (root);

    const juce::ScopedLock sl (ownersLock);
    owners.add (new TreeOwner (std::move (root), &undoManager, &lock));
}

void ParamAttacherLink::removeTreeOwner (const juce::ValueTree& root)
{
    const juce::ScopedLock sl (ownersLock);

    // Runs backwards so that removing an entry does not shift those still to be checked.
    for (int i = owners.size(); --i >= 0;)
    {
        // ValueTree equality means the same underlying node, not equal contents.
        if (owners.getUnchecked (i)->root == root)
        {
            owners.getUnchecked (i)->detach();
            owners.remove (i);
        }
    }
}

ParamAttacherLink::TreeOwner::Ptr ParamAttacherLink::findTreeOwner (const juce::ValueTree& node) const
{
    if (! node.isValid())
        return {};

    const auto root = node.getRoot();
    const juce::ScopedLock sl (ownersLock);

    for (auto* owner : owners)
        if (owner->root == root)
            return owner;

    return {};
}
