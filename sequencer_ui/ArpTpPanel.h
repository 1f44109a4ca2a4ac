#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "lookandfeel/AniStepSlider.h"
#include "lookandfeel/KvCLAF_ArpTpBox.h"
#include "lookandfeel/KvGuiBase.h"

#include <array>
#include <memory>

/** The arpeggio transpose lane of a block column: one small box knob per step, bound to the step's
    transpose parameter (0..24, 12 = none). The knobs take the mouse themselves. Message thread only. */
class ArpTpPanel : public KvGuiBase
{
    // Before the knobs, which use it until they are gone.
    juce::SharedResourcePointer<KvCLAF_ArpTpBox> boxStyle;

public:
    static constexpr int numSteps = 8;

    explicit ArpTpPanel (int block);
    ~ArpTpPanel() override;

    /** Binds knob s to parameter prefix + s ("A_y" binds A_y0..A_y7), replacing earlier bindings. */
    void setAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& prefix);

    /** Shows knobs 0..n (n clamped to 0..7) across the lane. */
    void setLastStep (int n);

    /** Lights knob s under the playhead (-1: none) and releases the one lit before. */
    void setPlayingStep (int s);

    void setColour (juce::Colour colour);

    void resized() override;

    const int blockIndex;
    std::array<AniStepSlider, numSteps> knobs;
    int lastStep = 3;
    int playingStep = -1;
    juce::Colour stepColour;

private:
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, numSteps> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArpTpPanel)
};
