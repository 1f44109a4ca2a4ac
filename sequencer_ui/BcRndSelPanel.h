#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "lookandfeel/KvCLAF_IconButton.h"
#include "lookandfeel/KvGuiBase.h"
#include "lookandfeel/KvTickButton.h"
#include "ui_common/KvParamAttacher.h"

#include <array>

/** The popup in which the user ticks which lanes of its block a chain step randomizes: fifteen tick
    boxes bound to the tree properties prefix + 10 .. prefix + 24 and a close button. Every tick and the
    close button tell the grid row that opened it (command 1000 + column), while that row is still in
    the window. Message thread. */
class BcRndSelPanel : public KvGuiBase
{
public:
    BcRndSelPanel (juce::ValueTree tree, juce::String prefix, int column, juce::Component& owner);
    ~BcRndSelPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    static constexpr int numTargets = 15;
    static constexpr int firstSuffix = 10;
    static const char* const targetNames[numTargets];

    juce::SharedResourcePointer<KvParamAttacher> attacher;
    juce::SharedResourcePointer<KvTickButton> tickStyle;
    juce::SharedResourcePointer<KvCLAF_IconButton> iconStyle;
    const int column;
    std::array<juce::ToggleButton, numTargets> targets;
    juce::TextButton closeButton;

private:
    void notifyOwner();

    juce::Component::SafePointer<juce::Component> owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BcRndSelPanel)
};
