/*
 * Leaves the frame to the shared painter and adds the caption in the second pass. The caption's
 * size is derived from the button's height less a margin, so it grows with the button.
 */
#include "KvCLAF_SclPstButton.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"

KvCLAF_SclPstButton::KvCLAF_SclPstButton() = default;

KvCLAF_SclPstButton::~KvCLAF_SclPstButton() = default;

void KvCLAF_SclPstButton::drawButtonBackground (juce::Graphics& g,
                                                juce::Button& button,
                                                const juce::Colour&,
                                                bool shouldDrawButtonAsHighlighted,
                                                bool)
{
    KvStylePaint::paintButtonFrame (g, button, 2.0f, shouldDrawButtonAsHighlighted);
}

void KvCLAF_SclPstButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // The frame has already been painted by now, so a disabled button remains visible without its
    // caption.
    if (! button.isEnabled())
        return;

    g.setColour (KvStylePaint::captionColour (button));

    const auto h = button.getHeight();
    // Truncated to whole pixels: a height of 30 gives a margin of 2 and a caption height of 26, so
    // the default 0.65 makes the font 16.9 high.
    const auto m = (int) ((float) h * 0.08f);
    const auto captionW = juce::jmax (button.getWidth() - 2 * m, 0);
    const auto captionH = juce::jmax (h - 2 * m, 0);
    const auto fontSize = (float) KvComponentProps::getNumber (button, "fontsize", 0.65);

    g.setFont (KvStylePaint::weightFont ("Medium", (float) captionH * fontSize));
    g.drawFittedText (button.getButtonText(), m, m, captionW, captionH, juce::Justification::centred, 1, 0.3f);
}
