/*
 * Passes the mouse events of a strip on to the step under the pointer and groups the resulting
 * edits into undo steps. press, drag and release work around current, the step being pressed,
 * while gestureOpen tells whether an undo gesture awaits its end. After a release inside the
 * strip, released remembers the step still lit by hover, so that the next hit can clear it.
 */
#include "StepStripRouter.h"

#include "lookandfeel/KvComponentProps.h"

#include <utility>

void StepStripRouter::setFlag (MsliderSlider& step, const juce::Identifier& name, int value)
{
    KvComponentProps::setFlag (step, name, value);
}

juce::MouseEvent StepStripRouter::forStep (MsliderSlider& step, const juce::MouseEvent& event)
{
    // The step reads the pointer in its own coordinates.
    return event.getEventRelativeTo (&step);
}

// Besides finding the step, this moves the hover to it: the old current gets its exit and the
// found step its enter. It leaves current itself unchanged, so callers assign it when they need
// to.
MsliderSlider* StepStripRouter::hitTest (juce::Point<float> point, const juce::MouseEvent& event, HiddenSteps hidden)
{
    for (auto& step : steps)
    {
        if (! step.getBounds().toFloat().contains (point))
            continue;

        const auto visible = step.isVisible();
        if (! visible && hidden == HiddenSteps::skip)
            continue;

        handOverHover (&step, event);

        if (current != nullptr)
        {
            setFlag (*current, KvPropIds::mouseover, 0);

            if (current != &step)
            {
                setFlag (*current, KvPropIds::mousedown, 0);
                current->mouseExit (forStep (*current, event));
                current->repaint();
            }
        }

        // A hidden step that was not skipped ends the old hover but is never returned.
        if (! visible)
            continue;

        setFlag (step, KvPropIds::mouseover, 1);
        step.mouseEnter (forStep (step, event));
        return &step;
    }

    return nullptr;
}

void StepStripRouter::openGesture (bool beginsUndoStep)
{
    if (gestureOpen)
        return;

    // Set even when no undo step is begun, so endGesture still commits the edits. Later calls
    // return early, which keeps a drag over five steps one undo step.
    gestureOpen = true;

    if (beginsUndoStep)
        gesture.begin();
}

void StepStripRouter::endGesture()
{
    if (! gestureOpen)
        return;

    gestureOpen = false;
    gesture.end();
}

void StepStripRouter::press (juce::Point<float> point,
                             const juce::MouseEvent& event,
                             HiddenSteps hidden,
                             bool beginsUndoStep)
{
    // A press still held is finished first, and its mouseUp comes before endGesture so that
    // anything it sets belongs to the old gesture.
    if (current != nullptr)
        current->mouseUp (forStep (*current, event));
    endGesture();

    current = hitTest (point, event, hidden);

    if (current == nullptr || event.mods.isRightButtonDown())
        return;

    // The gesture opens before the step sees the press, since mouseDown may already set the value.
    openGesture (beginsUndoStep);
    current->mouseDown (forStep (*current, event));
}

void StepStripRouter::drag (juce::Point<float> point,
                            const juce::MouseEvent& event,
                            HiddenSteps hidden,
                            bool beginsUndoStep)
{
    if (event.mods.isRightButtonDown())
        return;

    auto* previous = current;
    auto* step = hitTest (point, event, hidden);
    // Off the steps, current stays as it is, so the drag resumes when the pointer returns.
    if (step == nullptr)
        return;

    if (step == previous)
    {
        step->mouseDrag (forStep (*step, event));
        return;
    }

    // Painting the lane: each step the pointer reaches is set as if it had been pressed.
    if (previous != nullptr)
    {
        setFlag (*previous, KvPropIds::mousedown, 0);
        previous->mouseUp (forStep (*previous, event));
    }

    // Does nothing if the press opened the gesture already; it matters when the press hit no step
    // and the drag reaches the first one.
    openGesture (beginsUndoStep);
    step->mouseDown (forStep (*step, event));
    current = step;
}

void StepStripRouter::release (const juce::MouseEvent& event, bool pointerInStrip)
{
    if (auto* step = current)
    {
        setFlag (*step, KvPropIds::mousedown, 0);
        step->mouseUp (forStep (*step, event));

        if (! pointerInStrip)
        {
            setFlag (*step, KvPropIds::mouseover, 0);
            step->mouseExit (forStep (*step, event));
        }
        else
        {
            // current is cleared below, so without this nothing would know which step to send the
            // exit to.
            released = step;
        }

        step->repaint();
        current = nullptr;
    }

    endGesture();
}

void StepStripRouter::handOverHover (const MsliderSlider* found, const juce::MouseEvent& event)
{
    auto* step = std::exchange (released, nullptr);

    // The step found again keeps its hover, and hitTest itself sends the exit to current.
    if (step == nullptr || step == found || step == current)
        return;

    setFlag (*step, KvPropIds::mouseover, 0);
    step->mouseExit (forStep (*step, event));
    step->repaint();
}

void StepStripRouter::exitAll (const juce::MouseEvent& event)
{
    released = nullptr;

    if (auto* step = current)
    {
        setFlag (*step, KvPropIds::mouseover, 0);
        setFlag (*step, KvPropIds::mousedown, 0);
        step->mouseExit (forStep (*step, event));
        current = nullptr;
    }

    for (auto& step : steps)
    {
        setFlag (step, KvPropIds::mouseover, 0);
        setFlag (step, KvPropIds::mousedown, 0);
        step.mouseUp (forStep (step, event));
        step.mouseExit (forStep (step, event));
    }

    // Comes last so that edits made by the mouseUp calls above still fall into the open gesture.
    endGesture();
}

void StepStripRouter::turnWheel (MsliderSlider& step,
                                 const juce::MouseEvent& event,
                                 const juce::MouseWheelDetails& wheel,
                                 bool stripEnabled)
{
    // Returning before begin() keeps a disabled step from starting an empty undo step.
    if (! step.isEnabled() || ! stripEnabled)
        return;

    // Each turn is an undo step of its own, as a gesture on a single control would be.
    gesture.begin();
    step.mouseWheelMove (forStep (step, event), wheel);
    gesture.end();
}

void StepStripRouter::setDragLine (int y, int left, int right) noexcept
{
    dragY = y;
    dragLeft = left;
    dragRight = right;
}

juce::Point<float> StepStripRouter::onDragLine (juce::Point<float> point) const noexcept
{
    // Pins the pointer to the line so that a drag above or below the strip still hits steps. With
    // y = 40 and a span of 0..300, (350, -20) becomes (300, 40). jmax keeps the limits in order
    // when right is less than left.
    return { juce::jlimit ((float) dragLeft, (float) juce::jmax (dragLeft, dragRight), point.x), (float) dragY };
}
