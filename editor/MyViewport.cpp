#include "MyViewport.h"

#include "MyScrollBar.h"

MyViewport::MyViewport() : juce::Viewport (juce::String())
{
    // The base class made its scroll bars before this class existed.
    recreateScrollbars();
}

MyViewport::~MyViewport() { stopTimer(); }

juce::ScrollBar* MyViewport::createScrollBarComponent (bool isVertical) { return new MyScrollBar (isVertical); }

void MyViewport::visibleAreaChanged (const juce::Rectangle<int>& newVisibleArea)
{
    // Our own move reports back here; it must not start another snap.
    if (movingView)
        return;

    if (snapToRows)
        snapVertically (newVisibleArea);
    else
        snapHorizontally (newVisibleArea);
}

void MyViewport::snapVertically (const juce::Rectangle<int>& area)
{
    if (getVerticalScrollBar().isMouseButtonDown() || snapPending || isCurrentlyScrollingOnDrag())
        return;

    snapPending = true;

    const auto y = area.getY();
    const auto r = y % rowHeight;
    const auto target = r < rowHeight / 2 ? y - r : y - r + rowHeight;

    {
        const juce::ScopedValueSetter<bool> moving (movingView, true);
        setViewPosition (0, target);
    }

    startTimer (settleMs);

    // Wheel and arrow steps would fight the snap while it settles.
    if (! isSingleStep (0, 0))
        setSingleStepSizes (0, 0);
}

void MyViewport::snapHorizontally (const juce::Rectangle<int>& area)
{
    if (getHorizontalScrollBar().isMouseButtonDown() || isCurrentlyScrollingOnDrag())
        return;

    const auto r = area.getX() % pageWidth;
    auto target = r < pageWidth / 2 ? pageWidth : 1;

    // The view cannot go further than the content allows; aiming at the reachable place keeps a narrow
    // content from flipping between its two ends.
    if (auto* content = getViewedComponent())
        target = juce::jmin (target, juce::jmax (0, content->getWidth() - getMaximumVisibleWidth()));

    if (target == getViewPositionX() && getViewPositionY() == 0)
        return;

    const juce::ScopedValueSetter<bool> moving (movingView, true);
    setViewPosition (target, 0);
}

void MyViewport::timerCallback()
{
    stopTimer();
    snapPending = false;

    if (snapToRows && ! isSingleStep (0, rowHeight))
        setSingleStepSizes (0, rowHeight);
}

bool MyViewport::isSingleStep (int x, int y)
{
    return getHorizontalScrollBar().getSingleStepSize() == (double) x
           && getVerticalScrollBar().getSingleStepSize() == (double) y;
}
