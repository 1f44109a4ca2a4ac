#pragma once

#include "KvCLAF_Base.h"

/** The flat button style: a hover underlay whose alpha is "fade", then either the icon that "svgname"
    names ("pwr", "left", "top", "loop"), scaled by "scale", or a solid fill with the button text at
    "fnth" points. The whole button is drawn in the background pass. */
class KvCLAF_FlatButton : public KvCLAF_Base
{
public:
    KvCLAF_FlatButton();
    ~KvCLAF_FlatButton() override;

    void drawButtonBackground (juce::Graphics& g,
                               juce::Button& button,
                               const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics& g,
                         juce::TextButton& button,
                         bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    /** What the two flat styles share; the second one fills under its icons and mirrors "loop". */
    struct Variant
    {
        bool fillUnderIcon;
        bool mirrorLoop;
    };

    static void
        drawFlat (KvCLAF_Base& style, juce::Graphics& g, juce::Button& button, bool highlighted, Variant variant);

    /** The frame rectangle (0.5, 0.5, w − 1, h − 1) and the content area inside it of a w × h button. */
    static juce::Rectangle<float> frameArea (const juce::Component& c) noexcept;
    static juce::Rectangle<float> contentArea (const juce::Component& c) noexcept;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_FlatButton)
};
