#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/SharedTable.h"
#include "lookandfeel/AniButton.h"
#include "lookandfeel/AniSlider.h"
#include "lookandfeel/KvCLAF_FxKnob.h"
#include "lookandfeel/KvCLAF_KeyButton.h"
#include "midifx_ui/MidiFxPanelBase.h"

#include <memory>

class MasterData;

/** The TRANSP unit (id 2): one transpose knob (-12..+12) and, in the step-sequencer mode, the "Key"
    switch that lets the 25 MIDI keys from the transpose base note set the transposition; the range of
    those keys is shown beside the switch while it is on. */
class FxTpPanel : public MidiFxPanelBase
{
    // Before the knob and the button, which use them until they are gone.
    juce::SharedResourcePointer<KvCLAF_FxKnob> knobStyle;
    juce::SharedResourcePointer<KvCLAF_KeyButton> keyStyle;

public:
    explicit FxTpPanel (EditorContext& context);
    ~FxTpPanel() override;

    void resized() override;
    void initialize() override;
    void setUnitColour (juce::uint32 colour) override;
    void updateMidiTransposeNote() override;
    void updateMainMode() override;
    void updatePowerState() override;

    /** Binds Power to "J_B_a", the knob to "J_B_b" and "Key" to "J_B_c". */
    void setAttachment (juce::AudioProcessorValueTreeState& state);

    AniSlider transposeKnob;
    AniButton keyButton;

    /** The key range, "----" until the base note is known. */
    juce::String rangeText { "----" };
    juce::DrawablePath rangeDrawable;

    static constexpr juce::uint32 rangeShown = 0xffa0a0a0;

private:
    void showRange (bool shown);

    juce::SharedResourcePointer<SharedTable> sharedTable;
    std::unique_ptr<juce::SliderParameterAttachment> knobAttachment;
    std::unique_ptr<juce::ButtonParameterAttachment> keyAttachment;

    /** The "Key" switch shows only in the step-sequencer mode. */
    bool keyModeShown = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxTpPanel)
};
