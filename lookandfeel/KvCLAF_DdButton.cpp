/*
 * Paints a button completely in the background pass, in layers: a hover tint, a plain or striped
 * body, an outline and the icon on top. The button text is never written; it only selects the
 * body, which is why drawButtonText is empty. The icon and the shape caches are members shared by
 * the buttons that use this style, while colours and the fade are read from the button at each
 * paint.
 */
#include "KvCLAF_DdButton.h"

#include "KvCLAF_FlatButton.h"
#include "KvComponentProps.h"
#include "KvStylePaint.h"
#include "KvStyleTools.h"
#include "OrvexoIcons.h"

KvCLAF_DdButton::KvCLAF_DdButton() : moveArrows (OrvexoIcons::load (OrvexoIcons::moveArrows)) {}

KvCLAF_DdButton::~KvCLAF_DdButton() = default;

void KvCLAF_DdButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    const auto frame = KvCLAF_FlatButton::frameArea (button);
    const auto w1 = frame.getWidth();
    const auto h1 = frame.getHeight();
    const auto buttonColour = KvComponentProps::findColour (button, KvPropIds::buttonColour);

    // The hover layer is invisible at rest.
    if (const auto hover =
            KvStylePaint::withFadeAlpha (buttonColour, KvComponentProps::getNumber (button, KvPropIds::fade, 0.0));
        ! hover.isTransparent())
    {
        g.setColour (hover);
        frames.fillRoundedRectangle (g, frame, 2.0f);
    }

    // The item that stands for every block shows all eight block colours.
    if (button.getButtonText().getIntValue() == 8)
    {
        auto x = 0.5f;

        for (int i = 0; i < 8; ++i)
        {
            // The last stripe takes at most what is left of the frame, so rounding in the running
            // x cannot push it past the right edge. A frame 80 wide gives stripes of 10 at 0.5,
            // 10.5 and so on up to 70.5.
            const auto stripeWidth = juce::jmin (w1 - (x - 0.5f), w1 / 8.0f);
            g.setColour (KvComponentProps::getColour (button, KvPropIds::blockColour (i), juce::String ("0xffffffff")));
            g.fillRect (juce::Rectangle<float> (x, 0.5f, stripeWidth, h1));
            x += stripeWidth;
        }

        g.setColour (juce::Colour (0xff000000));
        outlines.strokeRoundedRectangle (g, frame, 2.0f);
    }
    else
    {
        // The on state changes the fill only; the outline is derived from the off colour in both
        // states.
        g.setColour (KvStylePaint::isOn (button) ? KvComponentProps::findColour (button, KvPropIds::buttonOnColour)
                                                 : buttonColour);
        frames.fillRoundedRectangle (g, frame, 2.0f);
        g.setColour (KvStyleTools::scaled (buttonColour, 0.33333334f));
        outlines.strokeRoundedRectangle (g, frame, 2.0f);
    }

    g.setColour (juce::Colour (0xff101010));
    // The margin is 0.29 of the frame height on both axes. A frame of 40 by 20 gives an icon area
    // of 28.4 by 8.4 at (6.3, 6.3); one narrower than 0.58 of its height is clamped to zero width.
    fittedIcons.fill (g,
                      moveArrows,
                      { 0.5f + 0.29f * h1,
                        0.5f + 0.29f * h1,
                        juce::jmax (w1 - 0.58f * h1, 0.0f),
                        juce::jmax (h1 - 0.58f * h1, 0.0f) });
}

void KvCLAF_DdButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
