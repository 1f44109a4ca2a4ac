#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Holds the place of a panel that is not built yet, at that panel's bounds: its component ID is the
    class name of the panel it stands for, and it draws only a faint outline, so layouts and
    screenshots show where the panel goes. It takes no clicks. */
class PlaceholderPanel : public juce::Component
{
public:
    explicit PlaceholderPanel (const juce::String& standsFor);
    ~PlaceholderPanel() override;

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlaceholderPanel)
};
