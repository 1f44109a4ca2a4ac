#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A floating window's title-bar button: a shape in the button's colour on the window's widget
    background, brighter while the mouse is over it and faded while held or disabled. */
class LookAndFeel_V4_DocumentWindowButton : public juce::Button
{
public:
    LookAndFeel_V4_DocumentWindowButton (const juce::String& name,
                                         juce::Colour colour,
                                         const juce::Path& normalShape,
                                         const juce::Path& toggledShape);

    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    juce::Colour colour;
    juce::Path normalShape;
    juce::Path toggledShape;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeel_V4_DocumentWindowButton)
};
