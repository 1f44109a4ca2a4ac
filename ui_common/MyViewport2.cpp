/*
 * Installs MyScrollBar bars in a viewport and turns their moves into whole-pixel view positions.
 */
#include "MyViewport2.h"

#include "MyScrollBar.h"

// Base construction cannot reach the override below, so the bars are made again here.
MyViewport2::MyViewport2() { recreateScrollbars(); }

juce::ScrollBar* MyViewport2::createScrollBarComponent (bool isVertical) { return new MyScrollBar (isVertical); }

// Each bar changes its own axis and keeps the other.
void MyViewport2::scrollBarMoved (juce::ScrollBar* bar, double newRangeStart)
{
    const auto position = juce::roundToInt (newRangeStart);

    if (bar == &getHorizontalScrollBar())
        setViewPosition (position, getViewPositionY());
    else if (bar == &getVerticalScrollBar())
        setViewPosition (getViewPositionX(), position);
}
