#include "MyScrollBar.h"

MyScrollBar::MyScrollBar (bool isVertical) : juce::ScrollBar (isVertical) {}

void MyScrollBar::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Whole steps, at least one per wheel event, whatever the device's resolution; the vertical wheel
    // drives horizontal bars as well.
    auto steps = 10.0 * (double) wheel.deltaY;

    if (steps < 0.0)
        steps = juce::jmin (steps, -1.0);
    else if (steps > 0.0)
        steps = juce::jmax (steps, 1.0);

    const auto range = getCurrentRange() - steps * getSingleStepSize();
    setCurrentRange ({ range.getStart(), juce::jmax (range.getStart(), range.getEnd()) }, juce::sendNotificationAsync);
}
