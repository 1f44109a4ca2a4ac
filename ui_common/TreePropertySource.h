#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include "processor/ParamAttacherLink.h"
#include "ui_common/TreePropertyFanOut.h"

/** A juce::Value source on one property of a value-tree node: a control whose value object refers to it
    writes the property at once, through the tree owner's undo manager and under its lock, and hears of
    changes made elsewhere on a later pass of the message loop.

    A property that goes missing (a restored state without it, an undo that removes it) reads as the
    binding's default, which is what the model plays then; a control that only repeats what it read
    writes nothing, so a restore or an undo never leaves an undo step of its own behind.

    Reads take the owner's lock only when it is free: while a state call on another thread holds it, the
    value read last stands and the control is told to read again a moment later. */
class TreePropertySource : public juce::Value::ValueSource
{
public:
    TreePropertySource (juce::ValueTree node,
                        juce::Identifier property,
                        juce::var defaultValue,
                        ParamAttacherLink::TreeOwner::Ptr owner);
    ~TreePropertySource() override;

    juce::var getValue() const override;
    void setValue (const juce::var& newValue) override;

private:
    static constexpr int retryMs = 20;

    struct Retry : public juce::Timer
    {
        explicit Retry (TreePropertySource& sourceToUse) : source (sourceToUse) {}
        void timerCallback() override;
        TreePropertySource& source;
    };

    juce::ValueTree node;
    const juce::Identifier property;
    const juce::var defaultValue;
    const ParamAttacherLink::TreeOwner::Ptr owner;
    const TreePropertyFanOut::Ptr fanOut;
    mutable juce::var lastRead;
    mutable Retry retry { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TreePropertySource)
};
