#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "sequencer_ui/MsliderSlider.h"
#include "sequencer_ui/StepEditGesture.h"

#include <array>

/** The mouse side of a strip of eight step sliders that takes every mouse event itself: it finds the step
    under the pointer, moves the "mouseover" and "mousedown" marks and the enter and exit events with it,
    and hands presses, drags (across steps: each step reached is pressed in turn), releases and wheel
    turns to that step in its own coordinates. A press and its drag are one undo step of the strip's
    gesture. The strip keeps what differs between strips: where a drag is read, how it hovers, double
    clicks. Message thread. */
class StepStripRouter
{
public:
    static constexpr int numSteps = 8;

    explicit StepStripRouter (std::array<MsliderSlider, numSteps>& stepsToRoute) : steps (stepsToRoute) {}

    /** What a step under the pointer that is hidden does: nothing (skip), or it takes the hover from the
        current step without getting it (a pitch step that shows its chord panel). */
    enum class HiddenSteps
    {
        skip,
        takeHover
    };

    /** The first step whose bounds hold the point (strip coordinates): the current step loses its hover
        (and, when another is found, its press and the pointer), the found one gets them. Null for none. */
    MsliderSlider* hitTest (juce::Point<float> point, const juce::MouseEvent& event, HiddenSteps hidden);

    /** A press: the current step is released, the one under the point pressed unless it is a right click.
        beginsUndoStep false joins the undo step that is open (the second press of a double click). */
    void press (juce::Point<float> point, const juce::MouseEvent& event, HiddenSteps hidden, bool beginsUndoStep);

    /** A drag read at the point: the step under it gets the drag, or, when it is another step, is pressed
        in place of the current one. Right-button drags do nothing. */
    void drag (juce::Point<float> point, const juce::MouseEvent& event, HiddenSteps hidden, bool beginsUndoStep);

    /** The release of the current step; it also loses its hover when the pointer left the strip. */
    void release (const juce::MouseEvent& event, bool pointerInStrip);

    /** The pointer left the strip: every step is released and loses its marks. */
    void exitAll (const juce::MouseEvent& event);

    /** One wheel turn on the step, an undo step of its own; nothing while the step or the strip is
        disabled. */
    void turnWheel (MsliderSlider& step,
                    const juce::MouseEvent& event,
                    const juce::MouseWheelDetails& wheel,
                    bool stripEnabled);

    /** The line a drag is read on: y, and x limited to left..right (right below left counts as left). */
    void setDragLine (int y, int left, int right) noexcept;
    juce::Point<float> onDragLine (juce::Point<float> point) const noexcept;

    void setState (juce::AudioProcessorValueTreeState* state) noexcept { gesture.setState (state); }
    void setCommands (PatternCommands* commands) noexcept { gesture.setCommands (commands); }
    void openGesture (bool beginsUndoStep);
    void endGesture();

    /** Commits the edits made since the undo step began into it, leaving the gesture open. */
    void commitUndoStep() { gesture.end(); }

    static void setFlag (MsliderSlider& step, const juce::Identifier& name, int value);
    static juce::MouseEvent forStep (MsliderSlider& step, const juce::MouseEvent& event);

    /** The step the pointer is on or that is pressed; null for none. */
    MsliderSlider* current = nullptr;

    /** A move found the step under the pointer: a step that a release left hovered without being
        current loses its hover now, unless it is the step found. */
    void handOverHover (const MsliderSlider* found, const juce::MouseEvent& event);

private:
    // Released with the pointer still on it: hovered, though no step is current until the next move.
    MsliderSlider* released = nullptr;

    std::array<MsliderSlider, numSteps>& steps;
    StepEditGesture gesture;
    bool gestureOpen = false;
    int dragY = 0, dragLeft = 0, dragRight = 0;
};
