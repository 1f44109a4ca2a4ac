#pragma once

#include "KvCLAF_Base.h"

/** The style of the keys of the note pickers: a filled key (dark grey while disabled, the button-on
    colour while toggled on), a hover ring on top, and the note name "dispnote" in the square at the
    key's lower end. */
class KvCLAF_ScaleKeyButton : public KvCLAF_Base
{
public:
    KvCLAF_ScaleKeyButton();
    ~KvCLAF_ScaleKeyButton() override;

    void drawButtonBackground (juce::Graphics& g,
                               juce::Button& button,
                               const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics& g,
                         juce::TextButton& button,
                         bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    /** The square at the lower end of a w × h key that holds the note name. */
    static juce::Rectangle<int> noteArea (float w, float h) noexcept;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_ScaleKeyButton)
};
