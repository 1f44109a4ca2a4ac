/*
 * Paints a framed button in two passes: the background pass draws the frame, the text pass draws
 * the caption. The caption is text or an icon looked up by that text in a fixed table, and an
 * optional marker first takes its share of the caption width. Flags and font size come from the
 * button's properties at each paint.
 */
#include "KvCLAF_CnrButton.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"
#include "OrvexoIcons.h"

namespace
{
// Links a button caption to the icon drawn in its place. The text has to match exactly, including
// case.
struct CaptionIcon
{
    const char* text;
    OrvexoIcons::Id icon;
    float inset; // of the caption area, on each side
};

// Searched from the top, and the first match wins. An inset of 0.25 leaves half the width and
// height for the icon, 0.05 leaves 0.9.
const CaptionIcon captionIcons[] = {
    { ">", OrvexoIcons::chevronRight, 0.25f }, { "<", OrvexoIcons::chevronLeft, 0.25f },
    { "Menu", OrvexoIcons::menuWide, 0.25f },  { "Edit", OrvexoIcons::pencil, 0.05f },
    { "power", OrvexoIcons::powerB, 0.05f },   { "pop", OrvexoIcons::popOut, 0.05f },
    { "Trash", OrvexoIcons::trash, 0.05f },
};
} // namespace

KvCLAF_CnrButton::KvCLAF_CnrButton() = default;

KvCLAF_CnrButton::~KvCLAF_CnrButton() = default;

void KvCLAF_CnrButton::drawButtonBackground (juce::Graphics& g,
                                             juce::Button& button,
                                             const juce::Colour&,
                                             bool shouldDrawButtonAsHighlighted,
                                             bool)
{
    KvStylePaint::paintButtonFrame (g, button, 2.0f, shouldDrawButtonAsHighlighted);
}

void KvCLAF_CnrButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // A disabled button keeps its frame but shows no caption, icon or marker.
    if (! button.isEnabled())
        return;

    // Set before the marker, icon and text, which are all drawn without naming a colour
    // themselves.
    g.setColour (KvStylePaint::captionColour (button));

    const auto h = button.getHeight();
    // The margin is 8% of the height, truncated: a 100 by 30 button gives m = 2 and a caption area
    // of 96 by 26.
    const auto m = (int) ((float) h * 0.08f);
    auto captionW = juce::jmax (button.getWidth() - 2 * m, 0);
    const auto captionH = juce::jmax (h - 2 * m, 0);

    const auto svgFlag = KvComponentProps::getFlag (button, "svgflag", 0);
    const auto arrowFlag = KvComponentProps::getFlag (button, "arwflag", 0);

    if (arrowFlag > 0)
    {
        // The dropdown marker takes the right end; the caption keeps clear of it.
        const auto a = juce::jmin (captionW, (int) ((float) captionW * 0.15f));
        // With that 96 by 26 area, a = 14, so the marker starts at x = 84 and takes the middle
        // half of the height, from y = 8.5 for 13 px.
        KvStylePaint::fillIcon (
            g,
            OrvexoIcons::load (OrvexoIcons::upDownChevrons),
            { (float) (m + captionW - a), (float) m + 0.25f * (float) captionH, (float) a, 0.5f * (float) captionH });
        // Reduced only after the marker is placed, because its position needs the full width. Icon
        // and text below then use what is left, 82 in the example.
        captionW -= a;
    }

    const auto text = button.getButtonText();

    // Only the value 1 selects icons; other values fall through to text. A caption not found in
    // the table draws nothing, as the return below is reached either way.
    if (svgFlag == 1)
    {
        for (const auto& entry : captionIcons)
        {
            if (text == entry.text)
            {
                // The inset applies to width and height separately: 0.25 of 82 by 26 gives an area
                // of 41 by 13, starting 20.5 and 6.5 px in from the margin.
                const auto u = entry.inset;
                const auto fw = (float) captionW;
                const auto fh = (float) captionH;
                KvStylePaint::fillIcon (g,
                                        OrvexoIcons::load (entry.icon),
                                        { (float) m + fw * u,
                                          (float) m + fh * u,
                                          juce::jmax (fw - 2.0f * fw * u, 0.0f),
                                          juce::jmax (fh - 2.0f * fh * u, 0.0f) });
                break;
            }
        }
        return;
    }

    const auto fontSize = (float) KvComponentProps::getNumber (button, "fontsize", 0.65);
    // The font height is a share of the caption area and is not rounded: 26 at 0.65 gives 16.9.
    g.setFont (KvStylePaint::weightFont ("Regular", (float) captionH * fontSize));
    // Stays on one line and may be squeezed to 0.3 of its width before it is shortened.
    g.drawFittedText (text, m, m, captionW, captionH, juce::Justification::centred, 1, 0.3f);
}
