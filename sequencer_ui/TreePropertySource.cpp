#include "TreePropertySource.h"

TreePropertySource::TreePropertySource (juce::ValueTree nodeToUse,
                                        juce::Identifier propertyToUse,
                                        ParamAttacherLink::TreeOwner::Ptr ownerToUse)
    : node (std::move (nodeToUse))
    , property (std::move (propertyToUse))
    , owner (std::move (ownerToUse))
    , fanOut (TreePropertyFanOut::forNode (node))
{
    // The tree may change on a host's thread (a state restore); the control hears of it on the message
    // thread, later.
    fanOut->add (property, this, [this] { sendChangeMessage (false); });
}

TreePropertySource::~TreePropertySource() { fanOut->remove (property, this); }

juce::var TreePropertySource::getValue() const { return node[property]; }

void TreePropertySource::setValue (const juce::var& newValue)
{
    // An equal value records nothing; the tree itself would say the same, but only after the lock.
    if (node[property] == newValue && node.hasProperty (property))
        return;

    if (owner != nullptr)
        owner->setProperty (node, property, newValue, true);
    else
        node.setProperty (property, newValue, nullptr);
}
