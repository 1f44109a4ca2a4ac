#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "lookandfeel/KvCLAF_MSlider.h"
#include "lookandfeel/KvCLAF_MSlider3.h"
#include "lookandfeel/KvCLAF_MSliderArp.h"
#include "lookandfeel/KvCLAF_MSliderOct.h"
#include "lookandfeel/KvCLAF_MSliderPch.h"
#include "lookandfeel/Orvexo_ColorTheme.h"
#include "sequencer_ui/MsliderSlider.h"
#include "sequencer_ui/StepLaneColumn.h"
#include "sequencer_ui/StepStripRouter.h"
#include "ui_common/KvParamAttacher.h"

#include <array>
#include <memory>

/** A value lane of a block column: eight step sliders that the user handles as one control. The strip
    takes every mouse event and hands it to the step under the pointer, so a press on one step and a
    drag across the strip sets step after step; a double click resets the step under the pointer and the
    wheel changes it. Bound to host parameters, a press and its drag are one undo step (so is a wheel
    turn); bound to tree properties, edits join the current undo step, as every tree binding does. It
    also shows the playhead, dims the steps that are off and binds its steps to host parameters or to
    value-tree properties.

    style 0..7 is the block of the column; 8 is the block chainer's probability style (fixed step
    pitch, white). Message thread. */
struct EditorContext;

class Mslider
    : public juce::Component
    , public juce::SettableTooltipClient
{
public:
    explicit Mslider (int style);
    ~Mslider() override;

    static constexpr int numSteps = 8;
    static constexpr int chainerStyle = 8;

    /** The strip's gestures then edit the state through the context's commands. */
    void setContext (EditorContext& context);

    /** Step i follows parameter prefix + i, with the parameter's default and value text. */
    void setAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& prefix);

    /** Step i follows property baseId + i of the tree (default and range as given), its text reading
        the value × 100, floored. */
    void setAttachment (juce::ValueTree tree,
                        const juce::String& baseId,
                        float defaultValue,
                        juce::NormalisableRange<double> range);

    /** Shows steps 0..n (n limited to 0..7) across the whole width; the others are hidden. */
    void setLastStep (int n);
    int getLastStep() const noexcept { return lastStep; }

    void setStripColour (juce::Colour c);
    juce::Colour getStripColour() const noexcept { return colour; }

    /** Lights step s (-1 or any step outside 0..7: none) and releases the one lit before. */
    void setPlayingStep (int s);
    int getPlayingStep() const noexcept { return litStep; }

    /** Full opacity for the steps that are on, 0.3 for those that are off. */
    void dimSteps (const StepFlags& on);

    /** Draws every step from the middle up or down. */
    void setBiFlag();

    void setStepColours (const std::array<juce::Colour, numSteps>& colours);

    /** The octave lane's look and end snap (0..4), and the arpeggiator key lane's (0..5). */
    void setOctaveLane();
    void setArpKeyLane();

    void setTooltip (const juce::String& text) override;
    juce::String getTooltip() override;

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void resized() override;

    /** The step under a point of the strip: the first visible one whose bounds hold it, or null. */
    MsliderSlider* stepAt (juce::Point<int> point);

    juce::SharedResourcePointer<Orvexo_ColorTheme> theme;
    juce::SharedResourcePointer<KvCLAF_MSlider> mSliderLook;
    juce::SharedResourcePointer<KvCLAF_MSliderOct> octaveLook;
    juce::SharedResourcePointer<KvCLAF_MSliderArp> arpKeyLook; // six labelled key cells
    juce::SharedResourcePointer<KvCLAF_MSliderPch> pitchLook;
    juce::SharedResourcePointer<KvCLAF_MSlider3> chainerLook; // the block probability bars
    juce::SharedResourcePointer<KvParamAttacher> attacher;

    std::array<MsliderSlider, numSteps> steps;

private:
    MsliderSlider* findStepAt (juce::Point<int> point, const juce::MouseEvent& event);
    juce::Point<int> dragPoint (const juce::MouseEvent& event) const;
    void applyColours (MsliderSlider& step) const;

    const int style;
    StepStripRouter router;
    int lastStep = 3;
    juce::Colour colour, thumbColour;
    juce::String tooltipText { "    Sets the value of this step. Double click to reset." };
    int litStep = -1;

    std::array<std::unique_ptr<juce::SliderParameterAttachment>, numSteps> attachments;
    std::array<juce::RangedAudioParameter*, numSteps> parameters {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mslider)
};
