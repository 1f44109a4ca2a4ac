/*
 * Shares one tree listener among all bindings of a node. Lookup goes through a list of live
 * instances, which the constructor joins and the destructor leaves, and a change is passed on
 * through a table keyed by property.
 */
#include "TreePropertyFanOut.h"

namespace
{
/** The fan-outs that exist, one per bound node; a handful at any time. Message thread. */
juce::Array<TreePropertyFanOut*>& liveFanOuts()
{
    // Raw pointers, so the list keeps nothing alive; the holders of a Ptr do.
    static juce::Array<TreePropertyFanOut*> fanOuts;
    return fanOuts;
}
} // namespace

TreePropertyFanOut::Ptr TreePropertyFanOut::forNode (const juce::ValueTree& node)
{
    // ValueTree equality means the same underlying node, not equal contents.
    for (auto* fanOut : liveFanOuts())
        if (fanOut->node == node)
            return fanOut;

    return new TreePropertyFanOut (node);
}

TreePropertyFanOut::TreePropertyFanOut (const juce::ValueTree& nodeToUse) : node (nodeToUse)
{
    liveFanOuts().add (this);
    // JUCE ties a listener to the ValueTree object it was added to, hence the member copy.
    node.addListener (this);
}

TreePropertyFanOut::~TreePropertyFanOut()
{
    node.removeListener (this);
    liveFanOuts().removeFirstMatchingValue (this);
}

void TreePropertyFanOut::add (const juce::Identifier& property, const void* key, Callback callback)
{
    const juce::ScopedLock sl (lock);
    bindings[property].push_back ({ key, std::move (callback) });
}

void TreePropertyFanOut::remove (const juce::Identifier& property, const void* key)
{
    const juce::ScopedLock sl (lock);
    const auto found = bindings.find (property);
    if (found == bindings.end())
        return;

    auto& list = found->second;
    // Drops every binding with this key, including repeated adds.
    list.erase (std::remove_if (list.begin(), list.end(), [key] (const Binding& b) { return b.key == key; }),
                list.end());
    if (list.empty())
        bindings.erase (found);
}

void TreePropertyFanOut::valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property)
{
    // A listener hears the node's descendants too; those are other bindings' business.
    if (changed != node)
        return;

    // Held while the callbacks run, so a remove on another thread waits for them. The lock is
    // re-entrant, so a callback must not add or remove bindings of this property: that would
    // disturb the loop.
    const juce::ScopedLock sl (lock);
    if (const auto found = bindings.find (property); found != bindings.end())
        for (auto& binding : found->second)
            binding.callback();
}
