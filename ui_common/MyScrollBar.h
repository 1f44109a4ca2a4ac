#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The scroll bar of the editor's viewports: the mouse wheel moves it by whole single steps, at least
    one per wheel event, and a horizontal bar follows the vertical wheel. */
class MyScrollBar : public juce::ScrollBar
{
public:
    explicit MyScrollBar (bool isVertical);

    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyScrollBar)
};
