/*
 * Paints a button as a row of eight bars read from its component properties, with barArea turning
 * each weight into a rectangle and a frame drawn last, over the bars, on hover.
 */
#include "KvClafBlkPrbBtn.h"

#include "KvComponentProps.h"

KvClafBlkPrbBtn::KvClafBlkPrbBtn() = default;

KvClafBlkPrbBtn::~KvClafBlkPrbBtn() = default;

// Every bar stands on the same line, h - 1, and grows upwards. For w = 90, h = 45, i = 2 and v =
// 0.25: d = 10, range = 40 and base = 4, so the bar starts at x = 25.5, y = 34 and is 9 wide and
// 10 high. The last pixel of d is the gap to the next bar.
juce::Rectangle<float> KvClafBlkPrbBtn::barArea (float w, float h, int i, double v) noexcept
{
    const auto d = juce::jmax (w - 10.0f, 0.0f) * 0.125f;
    const auto usable = juce::jmax (h - 2.0f, 0.0f);
    const auto margin = juce::jmin (usable, 3.0f);
    const auto range = usable - margin;
    const auto base = margin + 1.0f;
    const auto weight = (float) v;

    return { 5.5f + (float) i * d,
             (1.0f - weight) * range + base,
             juce::jmax (d - 1.0f, 0.0f),
             juce::jmax (weight * range, 0.0f) };
}

void KvClafBlkPrbBtn::drawButtonBackground (juce::Graphics& g,
                                            juce::Button& button,
                                            const juce::Colour&,
                                            bool shouldDrawButtonAsHighlighted,
                                            bool)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();

    for (int i = 0; i < 8; ++i)
    {
        const auto index = juce::String (i);
        // A button without these properties shows full-height white bars.
        g.setColour (KvComponentProps::getColour (button, "col" + index, juce::String ("0xffffffff")));
        g.fillRect (barArea (w, h, i, KvComponentProps::getNumber (button, "val" + index, 1.0)));
    }

    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (juce::Colour (0xffdddddd));
        g.drawRect (juce::Rectangle<float> (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f)),
                    1.0f);
    }
}

// Left empty so that the button's text is not painted over the bars.
void KvClafBlkPrbBtn::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
