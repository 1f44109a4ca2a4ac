#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A label that shows the tooltip of whatever is under the mouse pointer, polled about eight times a
    second. With a touch screen as the main input it never changes. */
class TooltipComponent
    : public juce::Label
    , public juce::Timer
{
public:
    TooltipComponent();
    ~TooltipComponent() override;

    void timerCallback() override;

    /** The text to show for a component: empty for none, for one without a tooltip and for one that a
        modal component blocks. */
    virtual juce::String getTipFor (juce::Component* component);

    static constexpr int pollIntervalMs = 123;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TooltipComponent)
};
