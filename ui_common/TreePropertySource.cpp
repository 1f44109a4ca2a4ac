#include "TreePropertySource.h"

TreePropertySource::TreePropertySource (juce::ValueTree nodeToUse,
                                        juce::Identifier propertyToUse,
                                        juce::var defaultToUse,
                                        ParamAttacherLink::TreeOwner::Ptr ownerToUse)
    : node (std::move (nodeToUse))
    , property (std::move (propertyToUse))
    , defaultValue (std::move (defaultToUse))
    , owner (std::move (ownerToUse))
    , fanOut (TreePropertyFanOut::forNode (node))
{
    // The tree may change on a host's thread (a state restore); the control hears of it on the message
    // thread, later.
    fanOut->add (property, this, [this] { sendChangeMessage (false); });
    lastRead = defaultValue;
    getValue();
}

TreePropertySource::~TreePropertySource()
{
    retry.stopTimer();
    fanOut->remove (property, this);
}

juce::var TreePropertySource::getValue() const
{
    if (owner == nullptr)
        return node.getProperty (property, defaultValue);

    if (owner->tryRead ([this] { lastRead = node.getProperty (property, defaultValue); }))
    {
        if (retry.isTimerRunning())
            retry.stopTimer();
    }
    else if (! retry.isTimerRunning())
        retry.startTimer (retryMs);

    return lastRead;
}

void TreePropertySource::Retry::timerCallback()
{
    stopTimer();
    source.sendChangeMessage (true);
}

void TreePropertySource::setValue (const juce::var& newValue)
{
    // An equal value records nothing; the tree itself would say the same, but only after the lock. A
    // missing property that reads as the default is not written by a control that shows that default.
    if (getValue() == newValue)
        return;

    if (owner != nullptr)
        owner->setProperty (node, property, newValue, true);
    else
        node.setProperty (property, newValue, nullptr);
}
