#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

class StateLock;

/** The list of value trees whose edits belong to a processor, one shared instance
    (juce::SharedResourcePointer) that every processor and the editor's parameter attacher hold. Each processor enters its "mastertree" with its own undo manager and
    lock when it is built and takes it out again when it goes, so a control bound to a node of one
    instance's tree edits through that instance's undo history and lock, whatever other instances the
    host has loaded.
*/
class ParamAttacherLink
{
public:
    /** The undo manager and lock that edits of one root tree (and every node under it) use. Its edit
        calls stay safe after the processor has gone: they then write without undo or lock. */
    class TreeOwner : public juce::ReferenceCountedObject
    {
    public:
        using Ptr = juce::ReferenceCountedObjectPtr<TreeOwner>;

        TreeOwner (juce::ValueTree rootTree, juce::UndoManager* undo, StateLock* lockToUse);

        /** Sets the property under the owner's lock, through its undo manager when withUndo is set.
            Message thread. */
        void setProperty (juce::ValueTree& node,
                          const juce::Identifier& property,
                          const juce::var& value,
                          bool withUndo);

        /** Runs read under the owner's lock if it can be had without waiting, or without the lock once the
            processor has gone, and says whether it ran. A state call on another thread (a restore) writes
            the tree under that lock for as long as it takes; a reader on the message thread does not wait
            for it (it may hold locks that rank below it) but reads again on a later pass. */
        bool tryRead (const std::function<void()>& read);

        /** True while the processor that entered the tree is there. */
        bool isAttached() const;

        const juce::ValueTree root;

    private:
        friend class ParamAttacherLink;
        void detach();

        juce::CriticalSection detachLock; // outside the processor's lock: nothing takes it the other way
        juce::UndoManager* undoManager;
        StateLock* lock;
    };

    /** Edits of root and of the nodes under it go through this undo manager, under this lock. Entering a
        root again replaces the earlier entry. Any thread. */
    void addTreeOwner (juce::ValueTree root, juce::UndoManager& undoManager, StateLock& lock);

    /** Takes the root out: bindings made to it write without undo or lock from now on. Any thread. */
    void removeTreeOwner (const juce::ValueTree& root);

    /** The owner of the tree the node belongs to, or null when no processor entered its root. */
    TreeOwner::Ptr findTreeOwner (const juce::ValueTree& node) const;

    ParamAttacherLink() = default;
    ~ParamAttacherLink();

private:
    juce::CriticalSection ownersLock;
    juce::ReferenceCountedArray<TreeOwner> owners;

    JUCE_DECLARE_NON_COPYABLE (ParamAttacherLink)
};
