#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A viewport that snaps: in vertical mode (snapToRows) to whole rows of 311, in horizontal mode between
    two pages at x 1 and 1072, turning to the page in the direction of the move. */
class MyViewport
    : public juce::Viewport
    , public juce::Timer
{
public:
    MyViewport();
    ~MyViewport() override;

    void visibleAreaChanged (const juce::Rectangle<int>& newVisibleArea) override;
    void timerCallback() override;

    static constexpr int rowHeight = 311;
    static constexpr int pageWidth = 1072;
    static constexpr int settleMs = 60;

    bool snapToRows = false;
    bool snapPending = false;

protected:
    juce::ScrollBar* createScrollBarComponent (bool isVertical) override;

private:
    void snapVertically (const juce::Rectangle<int>& area);
    void snapHorizontally (const juce::Rectangle<int>& area);
    bool isSingleStep (int x, int y);

    bool movingView = false; // true while our own snap moves the view
    int lastX = 0; // the view's left edge at the last change, to tell which way a move went

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyViewport)
};
