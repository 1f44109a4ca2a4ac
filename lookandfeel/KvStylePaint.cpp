/*
 * Turns a component's state into geometry and colours and draws them with JUCE's Graphics.
 * Geometry and painting are kept apart: framePath(), cellLaneArea(), cellFromTop() and
 * knobLayout() only compute, and a style hands frames, cells and layouts on to the paint methods.
 * Colours that belong to a component are looked up on it through KvColourIds and KvComponentProps
 * at each paint, so a changed colour shows at the next repaint. Nothing is remembered here between
 * calls; kept outlines live in the KvStrokeCache that the caller owns. The paint methods set the
 * context's colour and do not restore it.
 */
#include "KvStylePaint.h"

#include "KvColourIds.h"
#include "KvComponentProps.h"
#include "KvStrokeCache.h"
#include "OrvexoFonts.h"

bool KvStylePaint::fitIcon (juce::Path& icon, juce::Rectangle<float> box)
{
    // Written as "not greater than zero" so that a NaN size is turned away along with zero and
    // negative ones.
    if (icon.isEmpty() || ! (box.getWidth() > 0.0f) || ! (box.getHeight() > 0.0f))
        return false;

    icon.applyTransform (icon.getTransformToScaleToFit (box, true, juce::Justification::centred));
    return true;
}

void KvStylePaint::fillIcon (juce::Graphics& g, juce::Path icon, juce::Rectangle<float> box)
{
    // The icon comes in by value, so the scaling changes this copy and leaves the caller's path as
    // it was.
    if (fitIcon (icon, box))
        g.fillPath (icon);
}

juce::Font KvStylePaint::weightFont (const juce::String& weightWord, float height)
{
    // A negative height, as a layout without room may give, is raised to zero before it reaches
    // the font.
    return juce::Font (OrvexoFonts::getTypefaceForName (weightWord)).withHeight (juce::jmax (0.0f, height));
}

juce::Colour KvStylePaint::withFadeAlpha (juce::Colour colour, double fade)
{
    // The negated test sends a NaN fade here too, so it never reaches the rounding below.
    if (! (fade > 0.0))
        return colour.withAlpha ((juce::uint8) 0);

    if (fade >= 1.0)
        return colour.withAlpha ((juce::uint8) 255);

    // The fade lies strictly between 0 and 1 by now, so the product fits the 8-bit alpha: 0.25
    // gives 63.75, which rounds to 64.
    return colour.withAlpha ((juce::uint8) juce::roundToInt (fade * 255.0));
}

bool KvStylePaint::isOn (const juce::Button& button) { return button.getToggleState() || button.isDown(); }

juce::Path KvStylePaint::framePath (juce::Rectangle<float> frame, float cornerSize, const juce::Button& button)
{
    const auto left = button.isConnectedOnLeft();
    const auto right = button.isConnectedOnRight();
    const auto top = button.isConnectedOnTop();
    const auto bottom = button.isConnectedOnBottom();

    juce::Path path;
    // The four flags run top left, top right, bottom left, bottom right, and true means rounded. A
    // corner is rounded only if neither of its two sides is connected: with just the left side
    // connected, both left corners are square and both right ones round.
    path.addRoundedRectangle (frame.getX(),
                              frame.getY(),
                              frame.getWidth(),
                              frame.getHeight(),
                              cornerSize,
                              cornerSize,
                              ! (left || top),
                              ! (right || top),
                              ! (left || bottom),
                              ! (right || bottom));
    return path;
}

void KvStylePaint::paintFrame (juce::Graphics& g,
                               const juce::Path& frame,
                               const juce::Button& button,
                               juce::Colour outlineColour,
                               bool highlighted)
{
    const auto enabled = button.isEnabled();
    const auto onColour = KvColourIds::find (button, juce::TextButton::buttonOnColourId);

    // A disabled button takes the off colour even while it is toggled on.
    g.setColour (enabled && isOn (button) ? onColour : KvColourIds::find (button, juce::TextButton::buttonColourId));
    g.fillPath (frame);

    g.setColour (outlineColour);
    g.strokePath (frame, juce::PathStrokeType (0.8f));

    // The ring follows the same path as the outline and is wider, so it has to be drawn last to
    // lie over it.
    if (enabled && highlighted)
    {
        g.setColour (onColour.brighter (0.1f));
        g.strokePath (frame, juce::PathStrokeType (1.0f));
    }
}

void KvStylePaint::paintOutlinedFrame (juce::Graphics& g,
                                       const juce::Path& frame,
                                       const juce::Button& button,
                                       bool highlighted)
{
    paintFrame (g,
                frame,
                button,
                KvComponentProps::getColour (button, "outlinecolor", juce::String ("0")),
                highlighted);
}

void KvStylePaint::paintButtonFrame (juce::Graphics& g, const juce::Button& button, float cornerSize, bool highlighted)
{
    const auto w = button.getWidth();
    const auto h = button.getHeight();

    if (w <= 0 || h <= 0)
        return;

    // The frame runs along the bounds themselves, so half the width of each stroke falls outside
    // them.
    paintOutlinedFrame (g, framePath ({ 0.0f, 0.0f, (float) w, (float) h }, cornerSize, button), button, highlighted);
}

void KvStylePaint::paintPopupSeparator (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour)
{
    auto r = area.reduced (5, 0);
    // Drops the rows above the line: of a height of 9 it removes 4, which leaves the fifth row,
    // the middle one, for the fill.
    r.removeFromTop (juce::roundToInt ((float) r.getHeight() * 0.5f - 0.5f));

    g.setColour (colour);
    g.fillRect (r.removeFromTop (1));
}

juce::Rectangle<int> KvStylePaint::paintPopupItemFrame (juce::Graphics& g,
                                                        juce::LookAndFeel_V4& style,
                                                        juce::Rectangle<int> area,
                                                        bool isActive,
                                                        bool isHighlighted,
                                                        bool isTicked,
                                                        bool hasSubMenu,
                                                        const juce::Drawable* icon,
                                                        const juce::Colour* textColour,
                                                        juce::Font& font)
{
    // A colour given for the item wins over the style's text colour, but not over the highlighted
    // text colour set below.
    const auto colour = textColour != nullptr ? *textColour : style.findColour (juce::PopupMenu::textColourId);
    auto r = area.reduced (1);

    if (isHighlighted && isActive)
    {
        g.setColour (style.findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (r);
        g.setColour (style.findColour (juce::PopupMenu::highlightedTextColourId));
    }
    else
    {
        // An inactive item comes here even while highlighted: it gets no background, and its text,
        // tick and arrow go to half alpha.
        g.setColour (colour.withMultipliedAlpha (isActive ? 1.0f : 0.5f));
    }

    // The side margin grows with the full item width up to 5 px: a width of 60 gives 3, and 100 or
    // more gives 5.
    r.reduce (juce::jmin (5, area.getWidth() / 20), 0);

    font = style.getPopupMenuFont();
    // Caps the font by the height left after the 1 px margin: an item 28 high leaves 26, so the
    // font is at most 20 high. The icon column below is sized from this cap, not from the font, so
    // it is the same for a small font.
    const auto maxFontHeight = (float) r.getHeight() / 1.3f;

    if (font.getHeight() > maxFontHeight)
        font.setHeight (maxFontHeight);

    // The column is taken off whether or not there is anything to draw in it, so ticked and plain
    // items start their text at the same x. An icon pushes the text on by another half column:
    // with a cap of 20, the text starts 30 px in rather than 20.
    const auto iconArea = r.removeFromLeft (juce::roundToInt (maxFontHeight)).toFloat();

    if (icon != nullptr)
    {
        icon->drawWithin (g,
                          iconArea,
                          juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                          1.0f);
        r.removeFromLeft (juce::roundToInt (maxFontHeight * 0.5f));
    }
    else if (isTicked)
    {
        // The tick leaves a fifth of the column free at each side, so a column 20 wide gives it
        // 12.
        const auto tick = style.getTickShape (1.0f);
        g.fillPath (tick, tick.getTransformToScaleToFit (iconArea.reduced (iconArea.getWidth() / 5.0f, 0.0f), true));
    }

    if (hasSubMenu)
    {
        // The arrow is sized from the menu font before the cap, so a low item does not shrink it.
        // With an ascent of 10 it is 6 high and 3.6 wide, at the left of a 6 px strip that is cut
        // from the text's area.
        const auto arrowH = 0.6f * style.getPopupMenuFont().getAscent();
        const auto x = (float) r.removeFromRight ((int) arrowH).getX();
        const auto halfH = (float) r.getCentreY();

        juce::Path path;
        path.startNewSubPath (x, halfH - arrowH * 0.5f);
        path.lineTo (x + arrowH * 0.6f, halfH);
        path.lineTo (x, halfH + arrowH * 0.5f);
        g.strokePath (path, juce::PathStrokeType (2.0f));
    }

    // Keeps the text 3 px clear of the item's right margin or of the arrow's strip.
    r.removeFromRight (3);
    return r;
}

juce::Colour KvStylePaint::captionColour (const juce::Button& button)
{
    // Unlike the fill in paintFrame(), this choice does not look at whether the button is enabled.
    return KvColourIds::find (button,
                              isOn (button) ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
}

void KvStylePaint::placeComboText (juce::Label& label,
                                   juce::Rectangle<int> bounds,
                                   const juce::Font& font,
                                   juce::Justification justification)
{
    label.setBounds (bounds);
    label.setFont (font);
    label.setJustificationType (justification);
    label.setMinimumHorizontalScale (0.1f);
}

juce::Path KvStylePaint::cornerBoxPath (const juce::ComboBox& box, int width, int height)
{
    // A flag that is not set reads as 0, so a box without these properties is rounded all round.
    auto square = [&box] (const char* name) { return KvComponentProps::getFlag (box, name, 0) == 1; };
    const auto left = square ("corner_l");
    const auto right = square ("corner_r");
    const auto top = square ("corner_t");
    const auto bottom = square ("corner_b");

    juce::Path body;
    // The flags go in the same order as in framePath(): with left and top set, only the bottom
    // right corner stays round. A width of 20 puts the sides at 0.5 and 19.5, so a 1 px stroke
    // along them fills whole pixels.
    body.addRoundedRectangle (0.5f,
                              0.5f,
                              (float) (width - 1),
                              (float) (height - 1),
                              2.0f,
                              2.0f,
                              ! (left || top),
                              ! (right || top),
                              ! (left || bottom),
                              ! (right || bottom));
    return body;
}

juce::Colour KvStylePaint::comboArrowColour (const juce::ComboBox& box)
{
    return KvColourIds::find (box, juce::ComboBox::arrowColourId).withMultipliedAlpha (box.isEnabled() ? 1.0f : 0.4f);
}

void KvStylePaint::fillDownArrow (juce::Graphics& g, const juce::ComboBox& box, juce::Rectangle<float> area)
{
    const auto ax = area.getX();
    const auto h = area.getHeight();
    // An area narrower than 2 px gives a base of zero, not a negative one. Of the area's position
    // only x is used, so the area has to start at y 0 for the arrow to lie in it. An area 12 wide
    // and 20 high gives a base of 10 at y 7.8 and an apex at y 12.2.
    const auto b = area.getWidth() - juce::jmin (area.getWidth(), 2.0f);
    const auto top = 0.39f * h;

    juce::Path arrow;
    arrow.addTriangle (ax, top, ax + b, top, ax + b / 2.0f, top + juce::jmax (0.0f, h - 0.78f * h));

    g.setColour (comboArrowColour (box));
    g.fillPath (arrow);
}

void KvStylePaint::fillStepBackground (juce::Graphics& g, const juce::Slider& slider, juce::Rectangle<float> area)
{
    // Unset, it is transparent and would blend to nothing.
    if (const auto colour = KvComponentProps::getColour (slider, KvPropIds::bgc, juce::String());
        ! colour.isTransparent())
    {
        g.setColour (colour);
        g.fillRect (area);
    }
}

juce::Rectangle<float> KvStylePaint::cellLaneArea (const juce::Slider& slider)
{
    const auto w = (float) slider.getWidth();
    const auto h = (float) slider.getHeight();
    // A slider of 24 by 47 gives a strip of 20 by 40; one smaller than the margins gives an empty
    // strip rather than a negative size.
    return { 2.0f, 3.5f, juce::jmax (0.0f, w - 4.0f), juce::jmax (0.0f, h - 7.0f) };
}

int KvStylePaint::cellFromTop (double value, int count) noexcept
{
    // The fraction is cut off first: with 8 cells, 2.9 counts as 2 and lights cell 5, while 0
    // lights cell 7 and 9 is limited to cell 0. The count must be at least 1, or the limits cross,
    // and the value must fit an int, as the cast comes before the limit.
    return juce::jlimit (0, count - 1, count - 1 - (int) value);
}

juce::Rectangle<float> KvStylePaint::paintCells (juce::Graphics& g,
                                                 juce::Rectangle<float> area,
                                                 int numCells,
                                                 float cellHeight,
                                                 float inset,
                                                 juce::Colour barColour,
                                                 KvStrokeCache* outlines)
{
    // The cells gather in one path, so the whole stack takes one fill and one stroke.
    juce::Path cells;
    auto rest = area;
    juce::Rectangle<float> lastCell;

    for (int i = 0; i < numCells; ++i)
    {
        // No more is removed than is left: five cells of 9 in a height of 40 come out as four of 9
        // and one of 4. With no cells the returned rectangle stays empty.
        lastCell = rest.removeFromTop (cellHeight);
        cells.addRectangle (lastCell.reduced (inset));
    }

    g.setColour (barColour.withAlpha ((juce::uint8) 31));
    g.fillPath (cells);
    g.setColour (juce::Colour (0xff303030));

    // The key holds every number the cells' path depends on, and fills all seven slots. Anything
    // new that shapes the path has to enter the key too, or a stale outline would be filled.
    // Capturing the path by reference is fine because stroke() calls the lambda before it returns.
    if (outlines != nullptr)
        outlines->stroke (
            g,
            { area.getX(), area.getY(), area.getWidth(), area.getHeight(), (float) numCells, cellHeight, inset },
            [&cells] { return cells; });
    else
        g.strokePath (cells, juce::PathStrokeType (1.0f));
    return lastCell;
}

void KvStylePaint::paintLitCell (juce::Graphics& g,
                                 juce::Rectangle<float> cell,
                                 juce::Colour barColour,
                                 bool enabled,
                                 KvStrokeCache& outlines)
{
    juce::Path lit;
    lit.addRoundedRectangle (cell, 1.0f);

    if (enabled)
    {
        // withAlpha() comes last and replaces the alpha, so the bar colour's own alpha has no
        // effect on the lit cell.
        g.setColour (barColour.brighter (0.3f).withAlpha ((juce::uint8) 204));
        g.fillPath (lit);
        g.setColour (barColour.darker (2.5f).withAlpha ((juce::uint8) 204));
        outlines.strokeRoundedRectangle (g, cell, 1.0f);
    }
    else
    {
        g.setColour (juce::Colour (0xff373a40));
        g.fillPath (lit);
    }
}

KvStylePaint::KnobLayout
    KvStylePaint::knobLayout (const juce::Slider& slider, float position, float startAngle, float endAngle)
{
    // The circle takes the smaller of the width and the zone above the name band. A slider of 42
    // by 62 gives 40 by 60, a band of 15 and a zone of 45, so the width decides: radius 19, centre
    // at 21, 20.9. One of 82 by 42 gives a band of 10 and a zone of 30, which decides instead:
    // radius 14, centre at 41, 16. The limits at zero keep a tiny slider from giving negative
    // sizes.
    KnobLayout knob;
    knob.width = juce::jmax (0, slider.getWidth() - 2);
    knob.height = juce::jmax (0, slider.getHeight() - 2);
    knob.nameBand = juce::jmin (knob.height, (int) (0.25f * (float) knob.height));

    const auto zone = knob.height - knob.nameBand;
    const auto square = zone >= knob.width;
    const auto side = (float) (square ? knob.width : zone);
    const auto offset = square ? 0.02f * (float) zone : 1.0f;

    knob.radius = juce::jmax (0.0f, side - 2.0f) / 2.0f;
    knob.centreX = (float) (knob.width / 2 + 1);
    knob.centreY = offset + 1.0f + knob.radius;
    knob.textWidth = juce::jmax (0.0f, (float) juce::jmax (0, knob.width - 2) - 0.2f * knob.radius);
    // Linear from startAngle at position 0 to endAngle at position 1; the position is not limited
    // here.
    knob.angle = startAngle + position * (endAngle - startAngle);
    knob.active = slider.isEnabled() && slider.getName() != "----";
    return knob;
}

void KvStylePaint::paintKnobArcs (juce::Graphics& g, const juce::Slider& slider, const KnobLayout& knob, float position)
{
    // Angles run clockwise from twelve o'clock, so the track sweeps 270 degrees from lower left to
    // lower right, and 2 pi is the top again. The value's angle comes from the caller's start and
    // end angles, which must match these for the value arc to stay on the track.
    constexpr auto pi = juce::MathConstants<float>::pi;
    constexpr auto trackStart = 1.25f * pi;
    constexpr auto trackEnd = 2.75f * pi;
    constexpr auto top = 2.0f * pi;

    if (knob.radius <= 0.0f)
        return;

    auto fillArc = [&] (float from, float to)
    {
        juce::Path arc;
        arc.addCentredArc (knob.centreX, knob.centreY, knob.radius, knob.radius, 0.0f, from, to, true);
        // The arc is replaced by the outline of its own stroke, which is why it is then filled.
        juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
            .createStrokedPath (arc, arc);
        g.fillPath (arc);
    };

    g.setColour (KvColourIds::find (slider, juce::Slider::rotarySliderOutlineColourId)
                     .withAlpha ((juce::uint8) (knob.active ? 0xff : 0x80)));
    fillArc (trackStart, trackEnd);

    if (! knob.active)
        return;

    g.setColour (KvColourIds::find (slider, juce::Slider::trackColourId));

    // The centred arc runs from the smaller angle to the larger on either side of the top; at
    // exactly 0.5 no value arc is drawn.
    if (KvComponentProps::getFlag (slider, "iscent", 0) == 0)
        fillArc (trackStart, knob.angle);
    else if (position < 0.5f)
        fillArc (knob.angle, top);
    else if (position > 0.5f)
        fillArc (top, knob.angle);
}
