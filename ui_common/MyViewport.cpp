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
    const auto x = area.getX();
    const auto from = lastX;
    lastX = x;

    if (getHorizontalScrollBar().isMouseButtonDown() || isCurrentlyScrollingOnDrag())
        return;

    // A move turns to the page in its direction: right to the second page, left to the first. Within
    // half a page of a page this is the flip by the remainder (x mod 1072 below 536 goes to 1072, else
    // to 1); it differs where the remainder would send the view against the move: to the second page
    // from a move left of the first one or a long move back, and to the first page from a move right of
    // a point past the middle. A change that moves nothing sideways (a resize) leaves the view.
    if (x == from)
        return;

    auto target = x > from ? pageWidth : 1;

    // The view cannot go further than the content allows; aiming at the reachable place keeps a narrow
    // content from flipping between its two ends.
    if (auto* content = getViewedComponent())
        target = juce::jmin (target, juce::jmax (0, content->getWidth() - getMaximumVisibleWidth()));

    if (target == getViewPositionX() && getViewPositionY() == 0)
        return;

    const juce::ScopedValueSetter<bool> moving (movingView, true);
    setViewPosition (target, 0);
    lastX = getViewPositionX();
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
