/*
 * Paints a title-bar button in three layers of decision: the background comes from the enclosing
 * window's colour scheme, the shape's colour from the button's state, and the outline from its
 * toggle state. All of it is worked out afresh at each paint, so changes to the public colour and
 * shapes show at the next repaint.
 */
#include "LookAndFeel_V4_DocumentWindowButton.h"

#include "KvCLAF_Base.h"

LookAndFeel_V4_DocumentWindowButton::LookAndFeel_V4_DocumentWindowButton (const juce::String& name,
                                                                          juce::Colour c,
                                                                          const juce::Path& normal,
                                                                          const juce::Path& toggled)
    : juce::Button (name), colour (c), normalShape (normal), toggledShape (toggled)
{
}

void LookAndFeel_V4_DocumentWindowButton::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    // This grey stays when no ResizableWindow encloses the button or its look-and-feel is not a
    // LookAndFeel_V4.
    auto background = juce::Colour (0xff808080);

    if (auto* window = findParentComponentOfClass<juce::ResizableWindow>())
        if (auto* v4 = dynamic_cast<juce::LookAndFeel_V4*> (&window->getLookAndFeel()))
            background =
                v4->getCurrentColourScheme().getUIColour (juce::LookAndFeel_V4::ColourScheme::widgetBackground);

    g.fillAll (background);

    // The faded colour for a held or disabled button; 0x99 is 60% opacity and replaces the
    // colour's own alpha.
    auto shapeColour = colour.withAlpha ((juce::uint8) 0x99);

    if (isEnabled() && ! shouldDrawButtonAsDown)
    {
        auto* style = dynamic_cast<const KvCLAF_Base*> (&getLookAndFeel());
        const auto hovered = style != nullptr ? style->isComponentHovered (*this) : isMouseOver();
        // While hovered, each channel keeps two thirds of its distance to white: 0 rises to about
        // 85 and 255 stays. Otherwise f is 1 and the colour is unchanged.
        const auto f = hovered ? 1.0f / 1.5f : 1.0f;
        auto towardsWhite = [f] (juce::uint8 c) { return (juce::uint8) (255.0f - (255.0f - (float) c) * f); };

        shapeColour = juce::Colour (towardsWhite (colour.getRed()),
                                    towardsWhite (colour.getGreen()),
                                    towardsWhite (colour.getBlue()),
                                    colour.getAlpha());
    }

    g.setColour (shapeColour);

    auto& shape = getToggleState() ? toggledShape : normalShape;
    const auto side = (float) getHeight();
    // The shape is fitted with its proportions kept into a centred square, so a wide button does
    // not stretch it. A height of 30 leaves a 24 by 24 target.
    auto square = juce::Rectangle<float> (side, side).withCentre (getLocalBounds().toFloat().getCentre());
    auto target = square.reduced (side * 0.1f);

    if (! shape.isEmpty() && ! target.isEmpty())
        g.fillPath (shape, shape.getTransformToScaleToFit (target, true));
}
