#pragma once

#include "KvCLAF_Base.h"
#include "KvStrokeCache.h"

#include <array>

/** The style of the step-mode toggles: a flat cell with a dark outline, lightened by the hover "fade",
    and the icon that "svgname" names ("onoff", "slur", "scale", "lock", "chord", "chrd"). The whole
    button is drawn in the background pass. */
class KvCLAF_MButton : public KvCLAF_Base
{
public:
    KvCLAF_MButton();
    ~KvCLAF_MButton() override;

    void drawButtonBackground (juce::Graphics& g,
                               juce::Button& button,
                               const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics& g,
                         juce::TextButton& button,
                         bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    /** Three note icons side by side in a 99 × 50 box. */
    juce::Path chordIcon;

private:
    // Loaded once: the toggles repaint at every playhead and hover frame.
    juce::Path powerIcon, slurIcon, scaleIcon, lockClosedIcon, lockOpenIcon;
    KvStrokeCache cellOutlines { juce::PathStrokeType (1.0f) };

    /** The icon fitted into its box, kept for the few boxes the toggles have: fitting copies and
        transforms the whole outline. */
    const juce::Path& fitted (const juce::Path& icon, juce::Rectangle<float> box);

    struct FittedIcon
    {
        const juce::Path* icon = nullptr;
        juce::Rectangle<float> box;
        juce::Path path;
    };
    std::array<FittedIcon, 16> fittedIcons;
    size_t nextFitted = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_MButton)
};
