/*
 * Paints buttons whose caption becomes a small step pattern when the text names a play order, and
 * fitted text otherwise. The constructor builds the patterns once as paths, so painting only looks
 * up the name and fills a finished path. JUCE calls the background method before the text method,
 * which puts the caption over the frame.
 */
#include "KvCLAF_ArpTypButton.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"

namespace
{
// The row of each column, per play order (row 0 is the bottom one).
constexpr int playOrderRows[KvCLAF_ArpTypButton::numPlayOrders][8] = {
    { 0, 1, 2, 3, 0, 1, 2, 3 }, // up
    { 3, 2, 1, 0, 3, 2, 1, 0 }, // down
    { 0, 1, 2, 3, 2, 1, 0, 1 }, // updown1
    { 0, 1, 2, 3, 3, 2, 1, 0 }, // updown2
    { 3, 2, 1, 0, 1, 2, 3, 2 }, // downup1
    { 3, 2, 1, 0, 0, 1, 2, 3 }, // downup2
    { 0, 3, 1, 2, 0, 3, 1, 2 }, // converge
    { 2, 1, 3, 0, 2, 1, 3, 0 }, // diverge
};
} // namespace

// The order must match the rows of playOrderRows: a name's index here also picks its pattern.
const std::array<const char*, KvCLAF_ArpTypButton::numPlayOrders> KvCLAF_ArpTypButton::playOrderNames = {
    "up", "down", "updown1", "updown2", "downup1", "downup2", "converge", "diverge"
};

// Cells are 6.25 × 4.25 with a gap of 1 between them. Row 0 has y = 16.25 and row 3 has y = 0.5,
// so higher rows sit higher up.
juce::Rectangle<float> KvCLAF_ArpTypButton::cellBounds (int column, int row) noexcept
{
    return { 7.25f * (float) column + 0.5f, 15.75f - 5.25f * (float) row + 0.5f, 6.25f, 4.25f };
}

KvCLAF_ArpTypButton::KvCLAF_ArpTypButton()
{
    // Every pattern uses all eight columns and all four rows, so the icons share the same bounds,
    // 0.5..57.5 by 0.5..20.5.
    for (int order = 0; order < numPlayOrders; ++order)
        for (int column = 0; column < 8; ++column)
            playOrderIcons[(size_t) order].addRectangle (cellBounds (column, playOrderRows[order][column]));
}

KvCLAF_ArpTypButton::~KvCLAF_ArpTypButton() = default;

void KvCLAF_ArpTypButton::drawButtonBackground (juce::Graphics& g,
                                                juce::Button& button,
                                                const juce::Colour&,
                                                bool shouldDrawButtonAsHighlighted,
                                                bool)
{
    const juce::Rectangle<float> frameArea (1.0f,
                                            1.0f,
                                            (float) juce::jmax (button.getWidth() - 2, 0),
                                            (float) juce::jmax (button.getHeight() - 2, 0));

    // The selector's buttons sit in a row but keep four round corners each.
    juce::Path frame;
    frame.addRoundedRectangle (frameArea, 2.0f);

    KvStylePaint::paintFrame (g,
                              frame,
                              button,
                              KvComponentProps::getColour (button, "outlinecolor", juce::String ("0")),
                              shouldDrawButtonAsHighlighted);
}

void KvCLAF_ArpTypButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // A disabled button shows its frame alone, without icon or text.
    if (! button.isEnabled())
        return;

    g.setColour (KvStylePaint::captionColour (button));

    const juce::Rectangle<int> caption (6,
                                        3,
                                        juce::jmax (button.getWidth() - 12, 0),
                                        juce::jmax (button.getHeight() - 6, 0));
    const auto text = button.getButtonText();

    for (int order = 0; order < numPlayOrders; ++order)
    {
        // The match is exact and case-sensitive; any other caption falls through to the text
        // below.
        if (text == playOrderNames[(size_t) order])
        {
            KvStylePaint::fillIcon (g, playOrderIcons[(size_t) order], caption.toFloat());
            return;
        }
    }

    // The property is a fraction of the caption height: a button 26 high has a caption of 20, and
    // 0.65 makes that 13.
    const auto fontSize = (float) KvComponentProps::getNumber (button, "fontsize", 0.65);
    g.setFont (KvStylePaint::weightFont ("Medium", (float) caption.getHeight() * fontSize));
    g.drawFittedText (text, caption, juce::Justification::centred, 1, 0.3f);
}
