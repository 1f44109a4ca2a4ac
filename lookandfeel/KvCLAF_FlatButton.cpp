/*
 * Paints a flat button from its properties, in one pass that covers hover tint, fill and either
 * text or icon. The work is in the static drawFlat, which takes the drawing style and a Variant so
 * that another style can reuse it without inheriting from this class. frameArea gives the outer
 * rectangle and contentArea derives the text and icon area from it. drawButtonText is empty
 * because drawFlat has already drawn the text.
 */
#include "KvCLAF_FlatButton.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"
#include "KvStyleTools.h"
#include "OrvexoIcons.h"

KvCLAF_FlatButton::KvCLAF_FlatButton() = default;

KvCLAF_FlatButton::~KvCLAF_FlatButton() = default;

juce::Rectangle<float> KvCLAF_FlatButton::frameArea (const juce::Component& c) noexcept
{
    // Half a pixel on each side lets a one pixel outline along this frame stay within the
    // component. A component of 41 by 21 gives 40 by 20, and sizes below one pixel are clamped to
    // zero.
    return { 0.5f,
             0.5f,
             juce::jmax ((float) c.getWidth() - 1.0f, 0.0f),
             juce::jmax ((float) c.getHeight() - 1.0f, 0.0f) };
}

juce::Rectangle<float> KvCLAF_FlatButton::contentArea (const juce::Component& c) noexcept
{
    const auto frame = frameArea (c);
    // The margin is one percent of the frame height on both axes: a frame of 100 by 20 gives an
    // area of 99.6 by 19.6 starting at 0.7.
    const auto start = 0.5f + 0.01f * frame.getHeight();
    return { start,
             start,
             juce::jmax (frame.getWidth() - 0.02f * frame.getHeight(), 0.0f),
             juce::jmax (0.98f * frame.getHeight(), 0.0f) };
}

void KvCLAF_FlatButton::drawFlat (KvCLAF_Base& style,
                                  juce::Graphics& g,
                                  juce::Button& button,
                                  bool highlighted,
                                  Variant variant)
{
    const auto frame = frameArea (button);
    const auto area = contentArea (button);
    const auto on = KvStylePaint::isOn (button);
    const auto enabled = button.isEnabled();
    // The fill follows the on state alone, while the on text colour also needs an enabled button.
    // A disabled button that is on thus shows the on fill with the off text colour.
    const auto fill = button.findColour (on ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId);
    const auto textColour =
        button.findColour (on && enabled ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);

    // The hover layer is invisible at rest.
    if (const auto hover = KvStylePaint::withFadeAlpha (button.findColour (juce::TextButton::buttonColourId),
                                                        KvComponentProps::getNumber (button, "fade", 0.0));
        ! hover.isTransparent())
    {
        g.setColour (hover);
        g.fillRoundedRectangle (frame, 2.0f);
    }

    const auto name = KvComponentProps::getWord (button, "svgname", {});

    // Without an icon name the button is a text button: it is always filled, whatever the variant
    // says, and returns before any icon step.
    if (name.isEmpty())
    {
        g.setColour (fill);
        g.fillRoundedRectangle (frame, 2.0f);
        style.drawTextAsPath (g,
                              button.getButtonText(),
                              KvComponentProps::getWord (button, "fontface", "Regular"),
                              area,
                              (float) KvComponentProps::getNumber (button, "fnth", 14.0),
                              textColour,
                              juce::Justification::centred,
                              0.95f);
        return;
    }

    if (variant.fillUnderIcon)
    {
        g.setColour (fill);
        g.fillRoundedRectangle (frame, 2.0f);
    }

    // A name other than the four below leaves this path empty.
    juce::Path icon;
    auto iconArea = area;

    if (name == "pwr")
        icon = OrvexoIcons::load (OrvexoIcons::powerB);
    else if (name == "left")
        icon = OrvexoIcons::load (OrvexoIcons::dottedFrameBar);
    else if (name == "top")
    {
        icon = OrvexoIcons::load (OrvexoIcons::dottedFrameBar);
        // The turn is about the origin and moves the path away; that does no harm because the fit
        // below places it afterwards. It has to stay before the fit.
        icon.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::halfPi));
    }
    else if (name == "loop")
    {
        icon = OrvexoIcons::load (OrvexoIcons::loopArrow);

        if (variant.mirrorLoop)
        {
            icon = KvStyleTools::mirroredHorizontally (icon);
            // The area shrinks evenly, so its centre, which the scaling below uses, does not move.
            iconArea = iconArea.reduced (2.0f);
        }
    }

    if (! KvStylePaint::fitIcon (icon, iconArea))
        return;

    const auto scale = (float) KvComponentProps::getNumber (button, "scale", 1.0);
    // Scaling comes after the fit and keeps the area's centre fixed: 0.5 halves the icon in place,
    // and a value above 1 can carry it beyond the area.
    icon.applyTransform (juce::AffineTransform::scale (scale, scale, iconArea.getCentreX(), iconArea.getCentreY()));

    // Only icons brighten on hover, since the text branch has already returned.
    g.setColour (highlighted ? textColour.brighter (0.75f) : textColour);
    g.fillPath (icon);
}

void KvCLAF_FlatButton::drawButtonBackground (juce::Graphics& g,
                                              juce::Button& button,
                                              const juce::Colour&,
                                              bool shouldDrawButtonAsHighlighted,
                                              bool)
{
    drawFlat (*this, g, button, shouldDrawButtonAsHighlighted, { false, false });
}

void KvCLAF_FlatButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
