/*
 * Draws a number box from a fixed bracket shape that is built once and fitted to each slider's
 * size. The brackets go through a stroke cache, then come the hover frame and the value text.
 * Colours are looked up at every paint and set on the graphics context, outside the shape being
 * cached.
 */
#include "KvCLAF_SizeBox.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"

namespace
{
// Every bracket runs from one arm's end through the corner to the other, so the corner is a real
// join that the mitred stroke can sharpen. The subpaths stay open; closing them would add a
// diagonal.
juce::Path makeCornerBrackets()
{
    juce::Path brackets;
    auto bracket = [&brackets] (float x1, float y1, float x2, float y2, float x3, float y3)
    {
        brackets.startNewSubPath (x1, y1);
        brackets.lineTo (x2, y2);
        brackets.lineTo (x3, y3);
    };

    bracket (15.0f, 0.0f, 0.0f, 0.0f, 0.0f, 15.0f);
    bracket (15.0f, 60.0f, 0.0f, 60.0f, 0.0f, 45.0f);
    bracket (165.0f, 0.0f, 180.0f, 0.0f, 180.0f, 15.0f);
    bracket (165.0f, 60.0f, 180.0f, 60.0f, 180.0f, 45.0f);
    return brackets;
}
} // namespace

KvCLAF_SizeBox::KvCLAF_SizeBox() : cornerBrackets (makeCornerBrackets()) {}

KvCLAF_SizeBox::~KvCLAF_SizeBox() = default;

void KvCLAF_SizeBox::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    const auto w = (float) slider.getWidth();
    const auto h = (float) slider.getHeight();
    const auto outline = KvComponentProps::findColour (slider, KvPropIds::textBoxOutlineColour);

    g.setColour (outline);
    // The shape built here must depend on the size alone, because its stroke is kept per size.
    // Anything else that altered it could leave an outdated outline in use.
    bracketStrokes.stroke (
        g,
        { w, h },
        [&]
        {
            // Works on a copy, since the design path is const and serves every size.
            auto brackets = cornerBrackets;
            // Scaling happens on the path before it is stroked, so the arms scale but the line
            // width does not. A width of 91 gives a factor of 0.5: the arms become 7.5 px long and
            // the right edge lies at 90.5.
            brackets.applyTransform (
                juce::AffineTransform::scale ((w - 1.0f) / 180.0f, (h - 0.7f) / 60.0f).translated (0.5f, 0.5f));
            return brackets;
        });

    // The hover frame is invisible at rest.
    if (const auto hover = KvStylePaint::withFadeAlpha (outline.brighter (0.1f),
                                                        KvComponentProps::getNumber (slider, KvPropIds::fade, 0.0));
        ! hover.isTransparent())
    {
        g.setColour (hover);
        g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, w, h), 1.0f);
    }

    if (! slider.isEnabled())
        return;

    // The slider's own conversion makes the text, so its decimals and suffix apply here.
    drawTextAsPath (g,
                    slider.getTextFromValue (slider.getValue()),
                    "Regular",
                    { 1.0f, 1.0f, juce::jmax (0.0f, w - 2.0f), juce::jmax (0.0f, h - 2.2f) },
                    (float) KvComponentProps::getNumber (slider, "fnth", 16.0),
                    KvComponentProps::findColour (slider, KvPropIds::sliderTextBoxText),
                    juce::Justification::centred,
                    0.95f);
}
