#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "lookandfeel/AniSlider.h"
#include "lookandfeel/KvCLAF_SizeBox2.h"
#include "midifx_ui/MidiFxPanelBase.h"
#include "midifx_ui/MidiKeyPanel.h"

#include <array>
#include <memory>

/** The CHANCE unit: the chance of a note to survive ("J_F_b"), the target note and velocity ranges
    ("J_F_c".."J_F_f") and the target keys ("J_F_g0".."J_F_g11"). Power is "J_F_a". Every value lives in
    the parameters. */
class FxChncPanel : public MidiFxPanelBase
{
public:
    explicit FxChncPanel (EditorContext& context);
    ~FxChncPanel() override;

    void resized() override;

    void initialize() override;
    void setUnitColour (juce::uint32 argb) override;
    void updatePowerState() override;

    void setAttachment (juce::AudioProcessorValueTreeState& parameters);

    static constexpr float unitWidthFactor = 1.1f;

    enum Control
    {
        chanceControl = 0,
        noteLowControl,
        noteHighControl,
        velocityLowControl,
        velocityHighControl,
        numControls
    };

    /** The parameter of each control, in control order. */
    static const std::array<const char*, numControls> parameterIds;

    juce::SharedResourcePointer<KvCLAF_SizeBox2> boxStyle;
    juce::DrawablePath captions;
    MidiKeyPanel keyPanel;
    std::array<AniSlider, numControls> controls;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, numControls> attachments;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxChncPanel)
};
