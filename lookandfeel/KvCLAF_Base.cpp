/*
 * Draws the parts that styles share, as overrides that JUCE calls while it lays out and paints its
 * components. Menu items and labels send their text through drawTextAsPath, which turns it into
 * one outline path, fills it and applies textScale on the way. Fonts that JUCE uses by itself take
 * another route and get their face from getTypefaceForFont. Bubbles and call-out boxes take their
 * colours from the component, while menus and the slider use the constants written here. The
 * methods that create a label, a button or a graphics context hand the new object over to their
 * caller.
 */
#include "KvCLAF_Base.h"

#include "KvSoftwareRenderer.h"
#include "KvStylePaint.h"
#include "KvStyleTools.h"
#include "LookAndFeel_V4_DocumentWindowButton.h"
#include "OrvexoFonts.h"
#include "OrvexoIcons.h"

KvCLAF_Base::KvCLAF_Base() = default;

KvCLAF_Base::~KvCLAF_Base() = default;

void KvCLAF_Base::drawTextAsPath (juce::Graphics& g,
                                  const juce::String& text,
                                  const juce::String& fontName,
                                  juce::Rectangle<float> area,
                                  float fontSize,
                                  juce::Colour colour,
                                  juce::Justification justification,
                                  float minimumHorizontalScale) const
{
    // Returning here also leaves the current colour of g as it was.
    if (text.isEmpty())
        return;

    // The face is taken straight from the weight word rather than through the default look-and-feel,
    // so a style draws in the embedded fonts whichever look-and-feel is the default.
    const auto path =
        KvStyleTools::textPath (text, fontName, area, fontSize * textScale, justification, minimumHorizontalScale);
    // The colour stays set on g after the call, so a caller that goes on drawing must not count on
    // the one it had set before.
    g.setColour (colour);
    g.fillPath (path);
}

std::unique_ptr<juce::LowLevelGraphicsContext>
    KvCLAF_Base::createGraphicsContext (const juce::Image& imageToRenderOn,
                                        juce::Point<int> origin,
                                        const juce::RectangleList<int>& initialClip)
{
    return std::make_unique<KvSoftwareRenderer> (imageToRenderOn, origin, initialClip);
}

bool KvCLAF_Base::isComponentHovered (const juce::Component& component) const { return component.isMouseOver(); }

juce::Typeface::Ptr KvCLAF_Base::getTypefaceForFont (const juce::Font& font)
{
    // Only the typeface name is passed on, so a bold or italic flag on the font plays no part in
    // the choice of face.
    return OrvexoFonts::getTypefaceForName (font.getTypefaceName());
}

void KvCLAF_Base::drawBubble (juce::Graphics& g,
                              juce::BubbleComponent& bubble,
                              const juce::Point<float>& tip,
                              const juce::Rectangle<float>& body)
{
    // addBubble grows an arrow only towards a tip that lies inside the maximum area, so that area
    // is the body extended to the tip. The 1 by 1 size matters because a union with an empty
    // rectangle would ignore the point.
    const juce::Rectangle<float> tipArea (tip.x, tip.y, 1.0f, 1.0f);
    const auto maximumArea = (body.getWidth() > 0.0f && body.getHeight() > 0.0f) ? body.getUnion (tipArea) : tipArea;
    // The arrow's base is at most 15 wide and at most 15 % of either side: a body of 200 by 40
    // gives jmin (15, 30, 6) = 6.
    const auto arrowBaseWidth = juce::jmin (15.0f, body.getWidth() * 0.15f, body.getHeight() * 0.15f);

    juce::Path path;
    path.addBubble (body, maximumArea, tip, 1.0f, arrowBaseWidth);

    g.setColour (bubble.findColour (juce::BubbleComponent::backgroundColourId));
    g.fillPath (path);
    g.setColour (bubble.findColour (juce::BubbleComponent::outlineColourId));
    g.strokePath (path, juce::PathStrokeType (1.0f));
}

void KvCLAF_Base::drawPopupMenuBackgroundWithOptions (juce::Graphics& g,
                                                      int width,
                                                      int height,
                                                      const juce::PopupMenu::Options&)
{
    g.setColour (juce::Colour (0xff40434a));
    g.fillRect (0, 0, width, height);
}

// Paints from back to front: the highlight, then the tick or arrow at the right, then the text in
// what is left of the row. The shortcut text, icon and custom text colour are unnamed parameters
// and do not affect the result.
void KvCLAF_Base::drawPopupMenuItem (juce::Graphics& g,
                                     const juce::Rectangle<int>& area,
                                     bool isSeparator,
                                     bool isActive,
                                     bool isHighlighted,
                                     bool isTicked,
                                     bool hasSubMenu,
                                     const juce::String& text,
                                     const juce::String&,
                                     const juce::Drawable*,
                                     const juce::Colour*)
{
    // Negative sizes become 0 first, because jlimit (0, h, ...) below needs an upper bound that is
    // not under its lower one.
    auto r = area.withSize (juce::jmax (0, area.getWidth()), juce::jmax (0, area.getHeight()));

    if (isSeparator)
    {
        // An engraved line: a dark pixel row with a light one directly under it.
        juce::Rectangle<int> line (r.getX() + 5, r.getY(), juce::jmax (0, r.getWidth() - 10), r.getHeight());
        const auto h = r.getHeight();
        // With a height of 10, four rows are skipped and the two lines fall on rows 4 and 5. With
        // a height of 1, h / 2 - 1 is -1 and is raised to 0, so the dark line takes the only row
        // and the light one is empty.
        line.removeFromTop (juce::jlimit (0, h, h / 2 - 1));

        g.setColour (juce::Colour (0x33000000));
        g.fillRect (line.removeFromTop (1));
        g.setColour (juce::Colour (0x40ffffff));
        g.fillRect (line.removeFromTop (1));
        return;
    }

    if (isHighlighted)
    {
        g.setColour (juce::Colour (0x14dce8ff));
        g.fillRect (r);
    }

    // Each cut is limited to the width still left. A row 200 wide loses 16 at both ends and 20 for
    // the icon box, so the text keeps 148; a row 30 wide loses 16, then 14, and nothing remains.
    r.removeFromLeft (juce::jmin (16, r.getWidth()));
    r.removeFromRight (juce::jmin (16, r.getWidth()));
    auto iconBox = r.removeFromRight (juce::jmin (20, r.getWidth())).toFloat();

    if (isTicked)
    {
        // Takes 4 off each side, so the full 20-wide box leaves 12 for the tick.
        iconBox = iconBox.reduced (4.0f);
        auto tick = OrvexoIcons::load (OrvexoIcons::tick);

        if (KvStylePaint::fitIcon (tick, iconBox))
        {
            g.setColour (juce::Colour (0xb2ffffff));
            g.fillPath (tick);
        }
    }

    if (hasSubMenu)
    {
        auto arrow = OrvexoIcons::load (OrvexoIcons::subMenuArrow);

        if (KvStylePaint::fitIcon (arrow, iconBox.reduced (8.0f)))
        {
            g.setColour (juce::Colour (0xb2ffffff));
            // The arrow is stroked as a line, unlike the tick, which is filled as a closed shape.
            g.strokePath (arrow, juce::PathStrokeType (1.0f));
        }
    }

    // The cast selects the withAlpha overload that counts from 0 to 255; the float overload
    // expects 0 to 1. 178 is 0xb2, the same alpha as the tick and the arrow, and 64 is about a
    // quarter.
    const auto textColour = juce::Colours::white.withAlpha ((juce::uint8) (isActive ? 178 : 64));
    drawTextAsPath (g, text, "Regular", r.toFloat(), 15.0f, textColour, juce::Justification::centredLeft, 0.65f);
}

void KvCLAF_Base::getIdealPopupMenuItemSize (const juce::String& text,
                                             bool isSeparator,
                                             int standardMenuItemHeight,
                                             int& idealWidth,
                                             int& idealHeight)
{
    if (isSeparator)
    {
        // A separator takes half the standard height, for example 10 for 20, and also 10 when no
        // standard height is given.
        idealWidth = 50;
        idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight / 2 : 10;
        return;
    }

    auto font = getPopupMenuFont();

    // Shrinking the font affects only the measured width, since the height below is fixed. A
    // standard height of 20 limits the font to about 15.4.
    if (standardMenuItemHeight > 0 && font.getHeight() > (float) standardMenuItemHeight / 1.3f)
        font.setHeight ((float) standardMenuItemHeight / 1.3f);

    idealHeight = 38;
    // A text 100.2 wide is rounded up to 101 and gives 101 + 76 = 177, of which drawPopupMenuItem
    // uses 52 for its margins and icon box. The width stops at 340, so a longer text relies on the
    // squeeze down to 0.65 when it is drawn.
    idealWidth = juce::jmin ((int) std::ceil (font.getStringWidthFloat (text)) + 2 * 38, 340);
}

juce::Component* KvCLAF_Base::getParentComponentForMenuOptions (const juce::PopupMenu::Options& options)
{
    // With a null parent JUCE opens the menu as a desktop window of its own.
    return options.getParentComponent();
}

juce::Label* KvCLAF_Base::createComboBoxTextBox (juce::ComboBox&)
{
    // Clicks on the text go through to the combo box.
    auto* label = new juce::Label();
    // The second false extends this to child components of the label. The combo box that asked for
    // the label becomes its owner.
    label->setInterceptsMouseClicks (false, false);
    return label;
}

void KvCLAF_Base::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // withAlpha replaces the alpha of the colour found, so a translucent label colour is drawn
    // opaque while the label is enabled and at 97 / 255, about 38 %, while it is disabled.
    const auto colour = KvComponentProps::findColour (label, KvPropIds::labelText)
                            .withAlpha ((juce::uint8) (label.isEnabled() ? 255 : 97));
    // Only the size is taken from the label's font, in points because that is the unit
    // drawTextAsPath works in. The face comes from the fallback name passed below.
    const auto size = label.getFont().getHeightInPoints();

    drawTextAsPath (g,
                    label.getText(),
                    juce::Font::getFallbackFontName(),
                    juce::Rectangle<float> ((float) label.getWidth(), (float) label.getHeight()),
                    size,
                    colour,
                    label.getJustificationType(),
                    0.95f);
}

// Draws a horizontal track whatever slider style is passed, in layers: the dark track, the value
// part over it and the thumb on top. A disabled slider stops after the dark track and so shows no
// value.
void KvCLAF_Base::drawLinearSlider (juce::Graphics& g,
                                    int x,
                                    int y,
                                    int width,
                                    int height,
                                    float sliderPos,
                                    float,
                                    float,
                                    juce::Slider::SliderStyle,
                                    juce::Slider& slider)
{
    // All sizes follow from the height: 20 gives a track 4 thick and, further down, a thumb 9.4
    // across. The rounded caps reach half the thickness beyond both ends of the line.
    const auto thickness = (float) height * 0.2f;
    const auto cy = (float) y + (float) height * 0.5f;
    const juce::PathStrokeType stroke (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path track;
    track.startNewSubPath ((float) x, cy);
    track.lineTo ((float) (x + width), cy);
    g.setColour (juce::Colour (0xff090909));
    g.strokePath (track, stroke);

    if (! slider.isEnabled())
        return;

    // The thumb never reaches the very ends, so it stays whole at the minimum and the maximum.
    const auto sliderWidth = (float) slider.getWidth();
    // The limits are fractions of the whole component's width, not of the width parameter: at 200
    // the thumb's centre stays between 14 and 186. The value track ends at the same p, so the two
    // always meet.
    const auto p = juce::jlimit (0.07f * sliderWidth, 0.93f * sliderWidth, sliderPos);

    juce::Path valueTrack;
    valueTrack.startNewSubPath ((float) x, cy);
    valueTrack.lineTo (p, cy);
    g.setColour (juce::Colour (0xff707070));
    g.strokePath (valueTrack, stroke);

    const auto d = thickness * 2.35f;
    const juce::Rectangle<float> thumb (p - d / 2.0f, cy - d / 2.0f, d, d);
    g.setColour (juce::Colour (0xffd0d0d0));
    g.fillEllipse (thumb);
    g.setColour (juce::Colour (0x90292929));
    g.drawEllipse (thumb, 1.0f);
}

// The empty body replaces the inherited drawing of the corner.
void KvCLAF_Base::drawCornerResizer (juce::Graphics&, int, int, bool, bool) {}

// Makes a new button for one of the three DocumentWindow types and leaves its ownership to the
// caller. The type is compared as a whole, so a combination of flags matches none of them and
// gives nullptr.
juce::Button* KvCLAF_Base::createDocumentWindowButton (int buttonType)
{
    constexpr auto thickness = 0.15f;

    if (buttonType == juce::DocumentWindow::closeButton)
    {
        const auto shape = OrvexoIcons::load (OrvexoIcons::closeDisc);
        return new LookAndFeel_V4_DocumentWindowButton ("close", juce::Colour (0xfff45551), shape, shape);
    }

    if (buttonType == juce::DocumentWindow::minimiseButton)
    {
        juce::Path shape;
        // The shape is built in a unit square, so the thickness is 0.15 of its side.
        shape.addLineSegment ({ 0.0f, 0.5f, 1.0f, 0.5f }, thickness);
        return new LookAndFeel_V4_DocumentWindowButton ("minimise", juce::Colour (0xffaa8811), shape, shape);
    }

    if (buttonType == juce::DocumentWindow::maximiseButton)
    {
        juce::Path shape;
        shape.addLineSegment ({ 0.5f, 0.0f, 0.5f, 1.0f }, thickness);
        shape.addLineSegment ({ 0.0f, 0.5f, 1.0f, 0.5f }, thickness);

        juce::Path fullscreenShape;
        fullscreenShape.startNewSubPath (45.0f, 100.0f);
        fullscreenShape.lineTo (0.0f, 100.0f);
        fullscreenShape.lineTo (0.0f, 0.0f);
        fullscreenShape.lineTo (100.0f, 0.0f);
        fullscreenShape.lineTo (100.0f, 45.0f);
        fullscreenShape.addRectangle (45.0f, 45.0f, 100.0f, 100.0f);
        // Turns the open corner and the square in front of it into the outline of a 30-wide
        // stroke. JUCE allows the source and the destination to be the same path.
        juce::PathStrokeType (30.0f).createStrokedPath (fullscreenShape, fullscreenShape);

        return new LookAndFeel_V4_DocumentWindowButton ("maximise", juce::Colour (0xff0a830a), shape, fullscreenShape);
    }

    return nullptr;
}

void KvCLAF_Base::positionDocumentWindowButtons (juce::DocumentWindow&,
                                                 int titleBarX,
                                                 int titleBarY,
                                                 int titleBarW,
                                                 int titleBarH,
                                                 juce::Button* minimiseButton,
                                                 juce::Button* maximiseButton,
                                                 juce::Button* closeButton,
                                                 bool positionTitleBarButtonsOnLeft)
{
    // A title bar that starts below 0 loses that offset from its button height: for a height of 30
    // at y = 2 the buttons are 28 high and 33 wide.
    const auto h = juce::jmin (titleBarH, titleBarH - titleBarY);
    const auto buttonW = (int) ((float) h * 1.2f);
    const auto step = positionTitleBarButtonsOnLeft ? buttonW : -buttonW;
    auto x = positionTitleBarButtonsOnLeft ? titleBarX : titleBarX + titleBarW - buttonW;

    auto place = [&] (juce::Button* button)
    {
        // x moves on only after a button is placed, so a missing button leaves no gap.
        if (button != nullptr)
        {
            button->setBounds (x, titleBarY, buttonW, h);
            x += step;
        }
    };

    // The close button goes first and so takes the outer edge. On the right the steps run
    // leftwards, so the row reads minimise, maximise, close; on the left it reads close, minimise,
    // maximise.
    place (closeButton);

    if (positionTitleBarButtonsOnLeft)
    {
        place (minimiseButton);
        place (maximiseButton);
    }
    else
    {
        place (maximiseButton);
        place (minimiseButton);
    }
}

void KvCLAF_Base::drawCallOutBoxBackground (juce::CallOutBox& box,
                                            juce::Graphics& g,
                                            const juce::Path& path,
                                            juce::Image&)
{
    // Uses the same two colour ids as drawBubble, looked up on the box, so call-outs and bubbles
    // can be coloured alike.
    g.setColour (box.findColour (juce::BubbleComponent::backgroundColourId));
    g.fillPath (path);
    g.setColour (box.findColour (juce::BubbleComponent::outlineColourId));
    g.strokePath (path, juce::PathStrokeType (1.0f));
}
