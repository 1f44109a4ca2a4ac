#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A plain viewport with the editor's scroll bars. */
class MyViewport2 : public juce::Viewport
{
public:
    MyViewport2();

    void scrollBarMoved (juce::ScrollBar* bar, double newRangeStart) override;

protected:
    juce::ScrollBar* createScrollBarComponent (bool isVertical) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyViewport2)
};
