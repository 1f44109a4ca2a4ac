#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Keeps a curve point's centre inside an allowed rectangle while it is dragged; the end points keep
    the x they were loaded with. */
class MyConstrainer : public juce::ComponentBoundsConstrainer
{
public:
    MyConstrainer() = default;

    void checkBounds (juce::Rectangle<int>& bounds,
                      const juce::Rectangle<int>& previousBounds,
                      const juce::Rectangle<int>& limitsOfParent,
                      bool isStretchingTop,
                      bool isStretchingLeft,
                      bool isStretchingBottom,
                      bool isStretchingRight) override;

    /** Where the point's centre may go, in the editor's pixels. */
    juce::Rectangle<int> limits;
    bool lockFirstX = false;
    bool lockLastX = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyConstrainer)
};
