/*
 * Gives a step slider its pressed mark and its end snaps. The mouse handlers set or clear the mark
 * at once, while a value change only queues a pass that makes the mark equal to the hover flag, so
 * a burst of changes costs one pass and at most one repaint.
 */
#include "MsliderSlider.h"

#include "lookandfeel/KvComponentProps.h"

MsliderSlider::MsliderSlider() = default;

// Drops a pass still queued, so that none reaches a step being destroyed.
MsliderSlider::~MsliderSlider() { cancelPendingUpdate(); }

void MsliderSlider::valueChanged() { triggerAsyncUpdate(); }

void MsliderSlider::mouseDown (const juce::MouseEvent& event)
{
    KvComponentProps::setFlag (*this, KvPropIds::mousedown, 1);
    AniStepSlider::mouseDown (event);
}

void MsliderSlider::mouseUp (const juce::MouseEvent& event)
{
    KvComponentProps::setFlag (*this, KvPropIds::mousedown, 0);
    AniStepSlider::mouseUp (event);
}

void MsliderSlider::handleAsyncUpdate()
{
    const auto editing = KvComponentProps::getFlag (*this, KvPropIds::mouseover, 0) == 1 ? 1 : 0;

    if (KvComponentProps::getFlag (*this, KvPropIds::mousedown, 0) != editing)
    {
        KvComponentProps::setFlag (*this, KvPropIds::mousedown, editing);
        repaint();
    }
}

double MsliderSlider::snapOctave (double value) noexcept
{
    if (value < 0.7)
        return 0.0;
    return value > 3.1 ? 4.0 : value;
}

// The test for 5 comes first because a value such as 4.2 also passes the test for 4.
double MsliderSlider::snapArpKey (double value) noexcept
{
    if (value < 0.7)
        return 0.0;
    if (value > 4.1)
        return 5.0;
    return value > 3.1 ? 4.0 : value;
}

double MsliderSlider::snapValue (double attemptedValue, juce::Slider::DragMode)
{
    if (arpKeySnap)
        return snapArpKey (attemptedValue);
    if (octaveSnap)
        return snapOctave (attemptedValue);
    return attemptedValue;
}
