#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "lookandfeel/AniStepButton.h"
#include "lookandfeel/KvCLAF_MButton.h"
#include "lookandfeel/Orvexo_ColorTheme.h"
#include "sequencer_ui/StepEditGesture.h"
#include "sequencer_ui/StepLaneColumn.h"

#include <array>
#include <memory>

/** An on/off lane of a block column: eight step toggles handled as one control. A press toggles the
    step under the pointer, and a drag across the row paints that new state onto every step the pointer
    reaches; a press and its drag are one undo step. A click of a step makes the column refresh its
    dimming (the chord lane instead switches that step between pitch slider and chord panel). Message
    thread. */
struct EditorContext;

class Mbutton
    : public juce::Component
    , public juce::SettableTooltipClient
{
public:
    explicit Mbutton (int block);
    ~Mbutton() override;

    static constexpr int numSteps = 8;

    /** The row's gestures then edit the state through the context's commands. */
    void setContext (EditorContext& context);

    /** Step i follows parameter prefix + i; the number is not used. On the chord lane the pitch strip
        is brought in line with the stored switches 300 ms later. */
    void setAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& prefix, int unused = 0);

    /** Makes this the chord lane; call before setAttachment. */
    void setChrdBtnFlag();
    bool isChordLane() const noexcept { return chordFlag; }

    /** Shows steps 0..n (n limited to 0..7) across the whole width; the others are hidden and disabled. */
    void setLastStep (int n);
    int getLastStep() const noexcept { return lastStep; }

    /** Lights step s (-1 or any step outside 0..7: none) and releases the one lit before. */
    void setPlayingStep (int s);
    int getPlayingStep() const noexcept { return playingStep; }

    /** The row's colours from the block colour B. */
    void setColour (juce::Colour blockColour);
    using juce::Component::setColour;

    StepFlags getStepStates() const;
    void setStepIcon (const juce::String& iconName);
    void setStepDimming (const StepFlags& on);

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void resized() override;

    /** The enabled, visible step under a point of the row, or null. */
    AniStepButton* buttonAt (juce::Point<int> point);

    juce::SharedResourcePointer<Orvexo_ColorTheme> theme;
    juce::SharedResourcePointer<KvCLAF_MButton> look;

    std::array<AniStepButton, numSteps> buttons;

private:
    void stepClicked (int step);
    void syncChordSteps();
    static int indexOf (const juce::Component& button);
    juce::MouseEvent forButton (AniStepButton& button, const juce::MouseEvent& event) const;

    const int blockIndex;
    int lastStep = 3;
    int playingStep = -1;
    AniStepButton* currentButton = nullptr;
    bool paintState = false;
    int lastPressedIndex = 0;
    bool chordFlag = false;
    int middleHeight = 0;

    std::array<std::unique_ptr<juce::ButtonParameterAttachment>, numSteps> attachments;
    StepEditGesture gesture;
    bool gestureOpen = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mbutton)
};
