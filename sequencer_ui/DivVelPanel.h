#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "lookandfeel/KeptLabelComboBox.h"
#include "lookandfeel/KvCLAF_SmallMenu.h"
#include "lookandfeel/KvGuiBase.h"

#include <array>
#include <memory>

/** The divide-velocity lane of a block column: one small menu per step choosing the velocity slope of
    the step's divisions, "Flat", "Up" or "Down" (item id = parameter value + 1). The menus take the
    mouse themselves; the lane shows no playhead. Message thread only. */
class DivVelPanel
    : public KvGuiBase
    , public juce::SettableTooltipClient
{
    // Before the menus, which use it until they are gone.
    juce::SharedResourcePointer<KvCLAF_SmallMenu> menuStyle;

public:
    static constexpr int numSteps = 8;

    explicit DivVelPanel (int block);
    ~DivVelPanel() override;

    /** Binds menu s to parameter prefix + s ("B_w" binds B_w0..B_w7), replacing earlier bindings. */
    void setAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& prefix);

    /** Shows menus 0..n (n clamped to 0..7) across the lane. */
    void setLastStep (int n);

    void setColour (juce::Colour colour);

    void resized() override;

    const int blockIndex;
    std::array<KeptLabelComboBox, numSteps> menus;
    int lastStep = 3;
    juce::Colour stepColour;

private:
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment>, numSteps> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DivVelPanel)
};
