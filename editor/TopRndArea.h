#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** An empty, transparent host for the block randomizer's call-out box: it takes no clicks itself, so
    the panels under it stay usable, while the box inside it does. */
class TopRndArea : public juce::Component
{
public:
    TopRndArea();
    ~TopRndArea() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TopRndArea)
};
