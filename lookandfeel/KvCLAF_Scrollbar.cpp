/*
 * Paints a scroll bar in layers: the track, the thumb's body, then the grip marks over the body.
 * All grip positions derive from the thumb rectangle, so the grip moves with the thumb, and the
 * dots take their share of the width before the bars are centred in the rest.
 */
#include "KvCLAF_Scrollbar.h"

KvCLAF_Scrollbar::KvCLAF_Scrollbar() = default;

KvCLAF_Scrollbar::~KvCLAF_Scrollbar() = default;

void KvCLAF_Scrollbar::drawScrollbar (juce::Graphics& g,
                                      juce::ScrollBar& scrollbar,
                                      int x,
                                      int y,
                                      int width,
                                      int height,
                                      bool isScrollbarVertical,
                                      int thumbStartPosition,
                                      int thumbSize,
                                      bool isMouseOver,
                                      bool isMouseDown)
{
    g.setColour (juce::Colour (0xff282828));
    // Placed by the component's own size, not by the area passed in: a height of 16 puts the track
    // on rows 7 and 8.
    g.fillRect (0, scrollbar.getHeight() / 2 - 1, scrollbar.getWidth(), 2);

    // The start and size apply along the scroll direction; the other axis takes the full area
    // passed in.
    const auto thumb = isScrollbarVertical ? juce::Rectangle<int> (x, thumbStartPosition, width, thumbSize)
                                           : juce::Rectangle<int> (thumbStartPosition, y, thumbSize, height);
    const auto tx = (float) thumb.getX();
    const auto ty = (float) thumb.getY();
    const auto tw = (float) thumb.getWidth();
    const auto th = (float) thumb.getHeight();

    auto colour = scrollbar.findColour (juce::ScrollBar::thumbColourId);
    if (isMouseOver || isMouseDown)
        colour = colour.brighter (0.25f);

    g.setColour (colour);
    // The body is 3 px short at top and bottom, so a thumb 6 px high or less has no body.
    g.fillRoundedRectangle ({ tx, ty + 3.0f, juce::jmax (0.0f, tw), juce::jmax (0.0f, th - 6.0f) }, 4.0f);

    // The grip runs along the thumb's width, squares of the thumb's height at both ends.
    const auto s = th;
    // The left square is served first and the right one gets what remains. A thumb 100 by 16 gives
    // 16 and 16 with 68 between them, while one 20 wide gives 16 and 4.
    const auto leftSide = juce::jmin (tw, s);
    const auto remaining = tw - leftSide;
    const auto rightSide = juce::jmin (remaining, s);

    g.setColour (juce::Colour (0xff181818));

    // Cutting 0.36 of the height from each side leaves a dot 0.28 of it across, about 4.5 px at
    // 16. A square narrowed below 0.72 of the height shows no dot.
    auto dot = [&g, s] (juce::Rectangle<float> square) { g.fillEllipse (square.reduced (0.36f * s)); };
    dot ({ tx, ty, leftSide, s });
    dot ({ tx + tw - rightSide, ty, rightSide, s });

    const auto middle = remaining - rightSide;
    const auto cx = tx + leftSide + middle / 2.0f;
    const auto k = (float) (int) (0.31f * s);
    const auto barHeight = juce::jmax (0.0f, s - 2.0f * k);

    // The offsets are left edges of 2 px bars, so their centres lie at -17, 0 and 17 around cx.
    // This spacing is fixed and does not shrink with the thumb.
    for (auto offset : { -18.0f, -1.0f, 16.0f })
        g.fillRect (juce::Rectangle<float> (cx + offset, ty + k, 2.0f, barHeight));
}
