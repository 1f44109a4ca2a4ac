#pragma once

#include "KvCLAF_Base.h"

/** The style of the randomize-target tick boxes (juce::ToggleButton): a rounded box always outlined in
    the disabled tick colour, JUCE's tick stretched inside it while ticked, and the text to its right. */
class KvTickButton : public KvCLAF_Base
{
public:
    KvTickButton();
    ~KvTickButton() override;

    void drawToggleButton (juce::Graphics& g,
                           juce::ToggleButton& button,
                           bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;
    void changeToggleButtonWidthToFitText (juce::ToggleButton& button) override;
    void drawTickBox (juce::Graphics& g,
                      juce::Component& component,
                      float x,
                      float y,
                      float w,
                      float h,
                      bool ticked,
                      bool isEnabled,
                      bool shouldDrawButtonAsHighlighted,
                      bool shouldDrawButtonAsDown) override;

    /** Where the tick goes in a box: 4 px in from the sides and 5 px from top and bottom; empty when the
        box is too small for it, so it is never drawn turned inside out. */
    static juce::Rectangle<float> tickArea (juce::Rectangle<float> box) noexcept;

    /** The width that fits a button's text at its height: text width + tick width + 14. */
    static int widthToFitText (const juce::String& text, int height);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvTickButton)
};
