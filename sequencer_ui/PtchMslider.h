#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/MasterData.h"
#include "lookandfeel/KvCLAF_MSlider.h"
#include "lookandfeel/KvCLAF_MSliderPch.h"
#include "lookandfeel/Orvexo_ColorTheme.h"
#include "sequencer_ui/MsliderSlider.h"
#include "sequencer_ui/StepChordPanel.h"
#include "sequencer_ui/StepLaneColumn.h"
#include "sequencer_ui/StepStripRouter.h"

#include <array>
#include <memory>
#include <vector>

/** The pitch lane of a block column: eight step sliders (pitch 0..12) handled as one control, each with a
    step chord panel in the same place that shows instead while the step's chord switch is on. The strip
    takes every mouse event and hands it to the step under the pointer, so a press sets one step and a
    drag paints the steps it crosses; a double click resets a step, the wheel moves it. Holding Ctrl or
    Alt while pressing drags relatively (velocity mode) instead of jumping to the pointer.

    A press and its drag, a double click and a wheel turn are one undo step each, however many steps
    they set.

    The strip is also where chord tiles are dropped: the description "chord" + note numbers names the
    notes for the step under the drop point, which the column switches to chord mode. Message thread
    only.
*/
struct EditorContext;

class PtchMslider
    : public juce::Component
    , public juce::DragAndDropTarget
    , public juce::SettableTooltipClient
    , public juce::MultiTimer
{
public:
    static constexpr int numSteps = 8;
    static constexpr int captionTimer = 0;

    PtchMslider (int block, MasterData& model);
    ~PtchMslider() override;

    /** The strip's gestures then edit the state through the context's commands, and each chord panel
        built from then on gets the context. */
    void setContext (EditorContext& context);

    /** Binds step slider s to parameter prefix + s ("A_d" binds A_d0..A_d7), replacing earlier ones, and
        each chord panel to its step's chord notes. */
    void setAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& prefix);

    /** The pitch-lane look, and the column's captions rebuilt 20 ms after any step value changes. */
    void setPitchFlag();

    void setColour (juce::Colour colour);

    /** Shows steps 0..n (n clamped to 0..7) across the strip, each as its slider or, while the column's
        chord switch of the step is on, as its chord panel. */
    void setLastStep (int n);

    /** The strip's side of a step's chord switch: with chord on the step shows its chord panel in place
        of its slider, with chord off its slider; the column's captions are rebuilt 50 ms later. A step
        beyond the last visible one shows neither; a step outside 0..7 is ignored. */
    void setStepChordMode (int step, bool chord);

    /** Lights step s under the playhead (-1, or any step outside 0..7: none). */
    void setPlayingStep (int s);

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

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails&) override {}
    void itemDragExit (const SourceDetails&) override {}
    void itemDropped (const SourceDetails& details) override;

    void timerCallback (int timerId) override;

    /** The note numbers of a chord drag description: the text after its five-character prefix, split at
        spaces, line feeds, carriage returns and tabs; a token that is empty or not a number counts 0.
        Nothing after the prefix gives no numbers. */
    static std::vector<int> chordDropNotes (const juce::String& description);

    /** The step whose slider holds the point (strip coordinates), hidden ones included; -1 for none. */
    int stepAt (juce::Point<int> point) const;

    MsliderSlider* getCurrentSlider() const noexcept { return router.current; }

    /** Step s's chord panel (s clamped to 0..7). A panel is built the first time its step needs it, bound,
        coloured and placed like its slider: most steps never show one, and a column has forty pickers. */
    StepChordPanel& chordPanel (int step);

    /** The step's chord panel if it has been built, else null. */
    StepChordPanel* findChordPanel (int step) const;

    // Lookups first: the members below use them from construction to destruction.
    juce::SharedResourcePointer<Orvexo_ColorTheme> theme;
    juce::SharedResourcePointer<KvCLAF_MSlider> sliderStyle;
    juce::SharedResourcePointer<KvCLAF_MSliderPch> pitchStyle;

    const int blockIndex;
    std::array<MsliderSlider, numSteps> sliders;
    int lastStep = 3;
    int playingStep = -1;
    juce::Colour stepColour;

private:
    MsliderSlider* hitTestStep (juce::Point<float> point, const juce::MouseEvent& event);
    void showStep (int step);

    MasterData& model;
    EditorContext* context = nullptr;
    StepStripRouter router;
    juce::String tooltipText { "    Sets the value of this step. Double click to reset." };
    StepFlags chordOn {}; // as last read from the column, or set through setStepChordMode
    std::array<std::unique_ptr<StepChordPanel>, numSteps> chordPanels;
    juce::AudioProcessorValueTreeState* boundState = nullptr;

    std::array<std::unique_ptr<juce::SliderParameterAttachment>, numSteps> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PtchMslider)
};
