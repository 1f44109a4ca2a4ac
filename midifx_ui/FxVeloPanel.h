#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "lookandfeel/AniSlider.h"
#include "lookandfeel/KvCLAF_CnrButton.h"
#include "lookandfeel/KvCLAF_FxKnob.h"
#include "midifx_ui/MidiFxPanelBase.h"
#include "midifx_ui/ShapeEditPanel.h"

#include <memory>

/** The VELOCITY unit: the velocity curve editor, the "Rnd" knob (random amount, "J_E_b") and the
    "Init" button that puts the curve back to the diagonal. Power is "J_E_a". */
class FxVeloPanel : public MidiFxPanelBase
{
public:
    explicit FxVeloPanel (EditorContext& context);
    ~FxVeloPanel() override;

    void resized() override;

    void loadState (juce::ValueTree tree) override;
    void initialize() override;
    void setUnitColour (juce::uint32 argb) override;
    void updatePowerState() override;

    void setAttachment (juce::AudioProcessorValueTreeState& parameters);

    static constexpr float unitWidthFactor = 1.45f;

    juce::SharedResourcePointer<KvCLAF_FxKnob> knobStyle;
    juce::SharedResourcePointer<KvCLAF_CnrButton> buttonStyle;
    AniSlider randomKnob;
    juce::TextButton initButton;
    ShapeEditPanel shapeEditor;
    // Last, so it goes first: before the knob it watches.
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> randomAttachment;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxVeloPanel)
};
