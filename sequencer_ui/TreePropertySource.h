#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include "processor/ParamAttacherLink.h"

/** A juce::Value source on one property of a value-tree node: a control whose value object refers to it
    writes the property at once, through the tree owner's undo manager and under its lock, and hears of
    changes made elsewhere on a later pass of the message loop. */
class TreePropertySource
    : public juce::Value::ValueSource
    , private juce::ValueTree::Listener
{
public:
    TreePropertySource (juce::ValueTree node, juce::Identifier property, ParamAttacherLink::TreeOwner::Ptr owner);
    ~TreePropertySource() override;

    juce::var getValue() const override;
    void setValue (const juce::var& newValue) override;

private:
    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& changedProperty) override;

    juce::ValueTree node;
    const juce::Identifier property;
    const ParamAttacherLink::TreeOwner::Ptr owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TreePropertySource)
};
