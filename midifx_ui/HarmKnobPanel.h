#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "lookandfeel/AniSlider.h"
#include "lookandfeel/KvCLAF_HarmKnob.h"
#include "lookandfeel/KvCLAF_SizeBox.h"
#include "lookandfeel/KvGuiBase.h"

#include <memory>

/** One HARMONIZER voice: a transpose knob (0..72, 36 = voice off) above a velocity box (0..2). */
class HarmKnobPanel : public KvGuiBase
{
public:
    explicit HarmKnobPanel (int voice);
    ~HarmKnobPanel() override;

    void resized() override;

    /** Binds the knob to "J_D_" + letter voice and the box to letter voice + 6 of "b".."m", replacing
        earlier bindings. */
    void setAttachment (juce::AudioProcessorValueTreeState& state);

    /** Both controls back to their parameters' defaults, through the parameters. */
    void resetToDefaults();

    /** Track and value-text colour of the transpose knob. */
    void setKnobColour (juce::Colour colour);

    static juce::String transposeId (int voice);
    static juce::String velocityId (int voice);

    const int voice;
    AniSlider transposeKnob, velocityKnob;

private:
    juce::SharedResourcePointer<KvCLAF_HarmKnob> knobStyle;
    juce::SharedResourcePointer<KvCLAF_SizeBox> boxStyle;
    std::unique_ptr<juce::SliderParameterAttachment> transposeAttachment, velocityAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HarmKnobPanel)
};
