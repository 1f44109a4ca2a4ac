#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "lookandfeel/AniSlider.h"
#include "lookandfeel/KvCLAF_SizeBox2.h"
#include "midifx_ui/MidiFxPanelBase.h"

#include <array>
#include <memory>

/** The COMPRESSOR unit: threshold ("J_H_b"), ratio ("J_H_c") and input gain ("J_H_d") as value bars,
    the gain's from the centre. Power is "J_H_a". Every value lives in the parameters. */
class FxCompPanel : public MidiFxPanelBase
{
public:
    explicit FxCompPanel (EditorContext& context);
    ~FxCompPanel() override;

    void resized() override;

    void initialize() override;
    void setUnitColour (juce::uint32 argb) override;
    void updatePowerState() override;

    void setAttachment (juce::AudioProcessorValueTreeState& parameters);

    static constexpr float unitWidthFactor = 0.6f;
    static constexpr int numControls = 3;

    /** Threshold, ratio, input gain: parameter, caption, tooltip. */
    struct ControlInfo
    {
        const char* parameterId;
        const char* caption;
        const char* tooltip;
    };
    static const std::array<ControlInfo, numControls> controlTable;

    juce::SharedResourcePointer<KvCLAF_SizeBox2> boxStyle;
    juce::DrawablePath captions;
    std::array<AniSlider, numControls> controls;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, numControls> attachments;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxCompPanel)
};
