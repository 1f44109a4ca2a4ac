#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <unordered_map>
#include <vector>

/** One listener on a value-tree node for every control bound to one of its properties: a change of a
    property reaches only the bindings of that property. With a listener per binding, every change of
    "mastertree" (the chain grid alone binds 384 of its properties) would call each of them, and a
    snapshot switch writes thousands.

    Bindings are added and removed on the message thread; a change may be reported on any thread (a
    state restore), so the table is locked while it is read or changed. */
class TreePropertyFanOut
    : public juce::ReferenceCountedObject
    , private juce::ValueTree::Listener
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<TreePropertyFanOut>;
    using Callback = std::function<void()>;

    /** The fan-out of this node, made when no binding of it exists yet. Message thread. */
    static Ptr forNode (const juce::ValueTree& node);

    ~TreePropertyFanOut() override;

    /** Calls callback (from the thread that changed the tree) whenever the property of the node changes,
        until remove is called with the same key. */
    void add (const juce::Identifier& property, const void* key, Callback callback);
    void remove (const juce::Identifier& property, const void* key);

private:
    explicit TreePropertyFanOut (const juce::ValueTree& node);

    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property) override;

    struct IdentifierHash
    {
        size_t operator() (const juce::Identifier& id) const noexcept
        {
            // Identifiers are pooled: equal names share their characters.
            return std::hash<const void*>() (id.getCharPointer().getAddress());
        }
    };
    struct Binding
    {
        const void* key;
        Callback callback;
    };

    juce::ValueTree node;
    juce::CriticalSection lock;
    std::unordered_map<juce::Identifier, std::vector<Binding>, IdentifierHash> bindings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TreePropertyFanOut)
};
