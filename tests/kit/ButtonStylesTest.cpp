/*
 * Paints JUCE text buttons through eight look-and-feel styles and checks the resulting pixels. A
 * test makes a button bound to one of the fixture's styles, sets its properties, text, toggle and
 * mouse state, renders it, and compares single pixels, the bounds of the drawn ink or a reference
 * drawing. Properties and states stay on a button between renders, so the steps within a test
 * depend on their order. The last test puts many style and state combinations on one picture and
 * checks that its file gets written.
 */
#include "lookandfeel/KvCLAF_ArpTypButton.h"
#include "lookandfeel/KvCLAF_CircleButton.h"
#include "lookandfeel/KvCLAF_CnrButton.h"
#include "lookandfeel/KvCLAF_KeyButton.h"
#include "lookandfeel/KvCLAF_MfxPwrButton.h"
#include "lookandfeel/KvCLAF_MwScrlButton.h"
#include "lookandfeel/KvCLAF_ScaleNoteButton.h"
#include "lookandfeel/KvCLAF_SclPstButton.h"
#include "lookandfeel/OrvexoIcons.h"
#include "support/StyleProbe.h"

using namespace StyleProbe;

namespace
{
// Transparent black serves two ends: as a fill that leaves no ink, and as the expected value of a
// pixel nothing was drawn on.
const juce::Colour clear { 0x00000000 };

// Only the caption or icon leaves ink: every fill is transparent.
void onlyCaption (juce::TextButton& button)
{
    // Both ids are cleared because a toggled or held button takes its fill from the second; with
    // just the first cleared, the fill would come back once a test switches the button on.
    for (auto id : { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId })
        button.setColour (id, clear);
    // The property holds a hex colour as text, and "0" has zero alpha. Leaving it unset is not the
    // same: the MwScrl style then paints opaque black behind its frame.
    button.getProperties().set ("bgcolor", "0");
}

// The styles are members so that they stay alive for the whole test body, while the buttons made
// there refer to them. GoogleTest builds a new fixture per test, so no style state carries over
// from one test to the next.
class ButtonStyles : public StyleTest
{
protected:
    KvCLAF_MwScrlButton mwScrl;
    KvCLAF_ArpTypButton arpTyp;
    KvCLAF_SclPstButton sclPst;
    KvCLAF_CnrButton cnr;
    KvCLAF_CircleButton circle;
    KvCLAF_KeyButton key;
    KvCLAF_ScaleNoteButton scaleNote;
    KvCLAF_MfxPwrButton mfxPwr;
};

struct FramedCase
{
    const char* name;
    // Points at a member of the running fixture and owns nothing.
    KvCLAF_Base* style;
    juce::Colour restingTopEdge; // pixel (w / 2, 0) of a resting button
    juce::Colour hoverTopEdge; // the same pixel with the hover ring
};
} // namespace

//==============================================================================
// Framed buttons: fill by state, no caption and no ring while disabled, the ring on the frame's path.
TEST_F (ButtonStyles, FramedFillRingAndDisabledLook)
{
    // The ring derives from the on fill, although the button that shows it below is hovered with
    // its toggle off.
    const auto ring = onFill.brighter (0.1f);
    // The expected values follow from a ring 1 px wide centred on the frame's edge. With the edge
    // at 0.5 it spans 0 to 1 and fills row 0; at 1 it spans 0.5 to 1.5 and gives row 0 half its
    // alpha, 128 of 255; at 0 its outer half falls outside the image. The same inset explains the
    // resting colours: half a pixel of fill over black is an even mix.
    const FramedCase cases[] = {
        // The frame is inset half a pixel over an opaque black "bgcolor": the ring covers row 0 fully.
        { "MwScrl", &mwScrl, juce::Colours::black.interpolatedWith (offFill, 0.5f), ring },
        // Inset one pixel: row 0 holds half of the ring and nothing else.
        { "ArpTyp", &arpTyp, clear, ring.withAlpha ((juce::uint8) 128) },
        // Edge to edge: half the ring over the fill.
        { "SclPst", &sclPst, offFill, offFill.interpolatedWith (ring, 0.5f) },
        { "Cnr", &cnr, offFill, offFill.interpolatedWith (ring, 0.5f) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto button = makeButton (*c.style, "Probe", 80, 24);
        // The first point sits near the left edge at mid-height, clear of the centred caption, so
        // it shows plain fill. The second is the middle of the top row, away from the rounded
        // corners.
        const juce::Point<int> inside (3, 12), topEdge (40, 0);

        auto image = render (*button);
        EXPECT_TRUE (near (image.getPixelAt (inside.x, inside.y), offFill));
        // Edge pixels are blends of two colours, so they get a tolerance of 3 to absorb rounding.
        EXPECT_TRUE (near (image.getPixelAt (topEdge.x, topEdge.y), c.restingTopEdge, 3));
        EXPECT_GT (maxAlpha (image, { 20, 8, 40, 8 }), 0); // a caption

        button->setToggleState (true, juce::dontSendNotification);
        EXPECT_TRUE (near (render (*button).getPixelAt (inside.x, inside.y), onFill));

        // The toggle goes off first, so the on fill seen next can come from the held state alone.
        button->setToggleState (false, juce::dontSendNotification);
        button->setState (juce::Button::buttonDown); // held down counts as on
        EXPECT_TRUE (near (render (*button).getPixelAt (inside.x, inside.y), onFill));

        // Hovering replaces the held state, so the fill must fall back to the off colour while the
        // ring appears.
        button->setState (juce::Button::buttonOver);
        image = render (*button);
        EXPECT_TRUE (near (image.getPixelAt (topEdge.x, topEdge.y), c.hoverTopEdge, 3));
        EXPECT_TRUE (near (image.getPixelAt (inside.x, inside.y), offFill));

        // Disabled: the off fill even when on, no ring, no caption.
        button->setToggleState (true, juce::dontSendNotification);
        // The toggle was just switched on, so an off fill here shows that being disabled outranks
        // it.
        button->setEnabled (false);
        image = render (*button);
        EXPECT_TRUE (near (image.getPixelAt (inside.x, inside.y), offFill));
        EXPECT_TRUE (near (image.getPixelAt (topEdge.x, topEdge.y), c.restingTopEdge, 3));
        // Clearing the text and rendering again must change nothing, which proves the disabled
        // picture held no caption. The first image has to be taken before the text goes.
        button->setButtonText ({});
        EXPECT_EQ (maxDifference (image, render (*button)), 0);
    }
}

// The captions are empty here, so differences between two renders come from the frame: first from
// its outline colour, then from how its corners are cut.
TEST_F (ButtonStyles, FramedOutlineColourAndConnectedCorners)
{
    // The list type is spelled out because the four addresses have different pointer types, from
    // which a plain braced list could not deduce a common one.
    for (auto* style : std::initializer_list<KvCLAF_Base*> { &mwScrl, &arpTyp, &sclPst, &cnr })
    {
        auto button = makeButton (*style, {}, 60, 20);
        const auto before = render (*button);
        button->getProperties().set ("outlinecolor", "0xffff0000");
        const auto after = render (*button);

        // Only the edges change: the absent outline was transparent.
        EXPECT_EQ (before.getPixelAt (30, 10), after.getPixelAt (30, 10));
        // ArpTyp's frame is inset one pixel, so its outline is read in row 1, where it is stronger
        // than in row 0. Its earlier value still comes from row 0, which was transparent and so
        // has no red. The other styles compare row 0 with itself.
        EXPECT_GT (after.getPixelAt (30, style == &arpTyp ? 1 : 0).getRed(), before.getPixelAt (30, 0).getRed() + 60);
    }

    // Corner size "curvefactor": the pixel at (1, 1) lies inside a square corner, is cut by a corner of 2
    // and cut deeper by one of 3.
    auto button = makeButton (mwScrl, {}, 60, 20);
    // With the default black behind the frame, the corner pixel would be opaque whatever the
    // curve. A clear background makes its alpha a measure of how much the frame covers.
    button->getProperties().set ("bgcolor", "0");
    // Sets both the curve and the edges on the shared button at each call, so a result does not
    // depend on the calls before it.
    auto cornerAlpha = [&] (double curve, int edges)
    {
        button->getProperties().set ("curvefactor", curve);
        button->setConnectedEdges (edges);
        return (int) render (*button).getPixelAt (1, 1).getAlpha();
    };

    EXPECT_EQ (cornerAlpha (0.0, 0), 255);
    // The frame starts at 0.5, so a corner of 3 turns about (3.5, 3.5), and the pixel's outer
    // point (1, 1) lies about 3.5 away, well outside the arc. A corner of 2 turns about (2.5,
    // 2.5), which puts that point about 2.1 away, just outside, so more of the pixel stays
    // covered.
    const auto two = cornerAlpha (2.0, 0), three = cornerAlpha (3.0, 0);
    EXPECT_LT (three, 230);
    EXPECT_GT (two, three + 30);
    // Pixel (1, 1) belongs to the top-left corner, which turns square as soon as either of its two
    // sides is connected. Connecting right and bottom leaves it alone, so the last check expects
    // the same alpha as with no connected edge.
    EXPECT_EQ (cornerAlpha (3.0, juce::Button::ConnectedOnLeft), 255);
    EXPECT_EQ (cornerAlpha (3.0, juce::Button::ConnectedOnTop), 255);
    EXPECT_EQ (cornerAlpha (3.0, juce::Button::ConnectedOnRight | juce::Button::ConnectedOnBottom), three);

    // The play-order buttons keep four round corners whatever their edges.
    auto arp = makeButton (arpTyp, {}, 60, 20);
    const auto round = render (*arp);
    arp->setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnTop);
    // The whole image is compared, so a change at one of the other corners would show as well.
    EXPECT_EQ (maxDifference (round, render (*arp)), 0);
}

TEST_F (ButtonStyles, MwScrlBackgroundAndOnOffCaption)
{
    auto button = makeButton (mwScrl, "--", 90, 26);
    EXPECT_TRUE (near (render (*button).getPixelAt (0, 0), juce::Colours::black)); // "bgcolor" absent: opaque black

    // Eight hex digits give alpha, red, green and blue; no prefix is needed. The corner pixel is
    // read because the background covers the full bounds and shows there beside the frame.
    button->getProperties().set ("bgcolor", "ff232e38");
    EXPECT_TRUE (near (render (*button).getPixelAt (0, 0), juce::Colour (0xff232e38)));

    // A button 1 px high shows the "bgcolor" fill alone.
    button->setSize (90, 1);
    auto thin = render (*button);
    for (int x = 0; x < 90; ++x)
        EXPECT_TRUE (near (thin.getPixelAt (x, 0), juce::Colour (0xff232e38))) << x;

    // The caption: "SemiBold" outlines at 14 points in the margin-reduced area; "onoff" reads ON or OFF.
    button->setSize (90, 26);
    onlyCaption (*button);
    // The product is 2.08, cut to 2. Taking 2 from each side of 90 × 26 leaves 86 × 22.
    const juce::Rectangle<float> caption (2.0f, 2.0f, 86.0f, 22.0f); // margin (int) (26 × 0.08) = 2
    // Draws the reference with the style's own text routine, so the comparison pins the font,
    // size, area, colour and spacing the button passes to it, not the shapes of the glyphs. It
    // draws on a transparent ground, which is why the button's fills had to be cleared first.
    auto expected = [&] (const char* text, juce::Colour colour)
    {
        return render (
            90,
            26,
            [&] (juce::Graphics& g) {
                mwScrl
                    .drawTextAsPath (g, text, "SemiBold", caption, 14.0f, colour, juce::Justification::centred, 0.95f);
            });
    };

    EXPECT_LE (maxDifference (render (*button), expected ("--", textOff)), 1);
    // This text works as a keyword: the button shows a word for its state in place of it. A held
    // button with its toggle off reads ON too, in the on colour, just as it takes the on fill.
    button->setButtonText ("onoff");
    EXPECT_LE (maxDifference (render (*button), expected ("OFF", textOff)), 1);
    button->setToggleState (true, juce::dontSendNotification);
    EXPECT_LE (maxDifference (render (*button), expected ("ON", textOn)), 1);
    button->setToggleState (false, juce::dontSendNotification);
    button->setState (juce::Button::buttonDown);
    EXPECT_LE (maxDifference (render (*button), expected ("ON", textOn)), 1);
}

// One button is reused throughout: first with the marker beside its caption, then with an icon in
// place of the caption, so flags set for one part must be removed before the next.
TEST_F (ButtonStyles, CnrMarkerTextAndIcons)
{
    // 100 × 20: margin 1, caption 98 × 18; the marker takes 14 px at the right, the text what is left.
    auto button = makeButton (cnr, "Preset", 100, 20);
    onlyCaption (*button);
    button->getProperties().set ("arwflag", 1);
    button->getProperties().set ("fontsize", 0.84);
    const auto image = render (*button);

    // The caption area ends at 1 + 98 = 99, so a marker 14 wide starts at 85. Its box is half the
    // caption height, 9, and centred: 1 + (18 - 9) / 2 = 5.5. Limiting the ink search to the
    // columns from 84 on keeps the caption's letters from widening the measured bounds.
    const auto marker = fittedBounds (OrvexoIcons::load (OrvexoIcons::upDownChevrons), { 85.0f, 5.5f, 14.0f, 9.0f });
    EXPECT_TRUE (inkMatches (inkBounds (image, { 84, 0, 16, 20 }), marker));

    // The text keeps 98 - 14 = 84 px of width. "fontsize" is a factor of the caption height, not a
    // point size: 18 × 0.84 gives a font height of 15.12.
    const auto text = render (100,
                              20,
                              [] (juce::Graphics& g)
                              {
                                  g.setColour (textOff);
                                  g.setFont (juce::Font ("Regular", 18.0f * 0.84f, juce::Font::bold));
                                  g.drawFittedText ("Preset", 1, 1, 84, 18, juce::Justification::centred, 1, 0.3f);
                              });
    EXPECT_LE (maxDifference (crop (image, { 0, 0, 84, 20 }), text), 3);

    // "svgflag" 1: the icon the text names, inset by its fraction of the caption area; any other text
    // leaves the frame empty.
    button->getProperties().remove ("arwflag");
    button->getProperties().set ("svgflag", 1);
    const struct
    {
        const char* text;
        OrvexoIcons::Id icon;
        float inset;
    } icons[] = { { "Edit", OrvexoIcons::pencil, 0.05f },   { ">", OrvexoIcons::chevronRight, 0.25f },
                  { "Menu", OrvexoIcons::menuWide, 0.25f }, { "Trash", OrvexoIcons::trash, 0.05f },
                  { "pop", OrvexoIcons::popOut, 0.05f },    { "power", OrvexoIcons::powerB, 0.05f } };

    for (const auto& c : icons)
    {
        button->setButtonText (c.text);
        // The inset is taken off each side in proportion to that side. For ">" at 0.25 this
        // removes 24.5 and 4.5 px, leaving 49 × 9 at (25.5, 5.5).
        const auto box = juce::Rectangle<float> (1.0f, 1.0f, 98.0f, 18.0f).reduced (98.0f * c.inset, 18.0f * c.inset);
        EXPECT_TRUE (inkMatches (inkBounds (render (*button)), fittedBounds (OrvexoIcons::load (c.icon), box)))
            << c.text;
    }

    // "Init" names no icon, so in icon mode it must leave no ink, not fall back to being drawn as
    // text.
    button->setButtonText ("Init");
    EXPECT_EQ (maxAlpha (render (*button)), 0);
    button->getProperties().set ("svgflag", 2); // only exactly 1 switches to icons
    EXPECT_GT (maxAlpha (render (*button)), 0);
}

TEST_F (ButtonStyles, SclPstAndArpTypCaptions)
{
    auto scl = makeButton (sclPst, "Major", 80, 25);
    onlyCaption (*scl);
    // Two pixels off each side of 80 × 25 leave 76 × 21, and the font height is 21 × 0.65 = 13.65.
    // No "fontsize" is set, so this checks the factor used by default.
    const auto sclText = render (80,
                                 25,
                                 [] (juce::Graphics& g)
                                 {
                                     g.setColour (textOff);
                                     g.setFont (juce::Font ("Medium", 21.0f * 0.65f, juce::Font::bold));
                                     g.drawFittedText ("Major", 2, 2, 76, 21, juce::Justification::centred, 1, 0.3f);
                                 });
    EXPECT_LE (maxDifference (render (*scl), sclText), 1);

    // A text without an icon: bold "Medium" at 0.65 of the caption height, in (6, 3, w - 12, h - 6).
    auto arp = makeButton (arpTyp, "Chord", 70, 26);
    onlyCaption (*arp);
    const auto arpText = render (70,
                                 26,
                                 [] (juce::Graphics& g)
                                 {
                                     g.setColour (textOff);
                                     g.setFont (juce::Font ("Medium", 20.0f * 0.65f, juce::Font::bold));
                                     g.drawFittedText ("Chord", 6, 3, 58, 20, juce::Justification::centred, 1, 0.3f);
                                 });
    EXPECT_LE (maxDifference (render (*arp), arpText), 1);

    // "converge" draws its icon: in each of the eight columns only the cell of its row is lit.
    arp->setButtonText ("converge");
    const auto image = render (*arp);
    // The index is the column and the value its lit row: the pattern goes from the outer rows
    // inwards, 0, 3, 1, 2, and then repeats.
    const int rows[] = { 0, 3, 1, 2, 0, 3, 1, 2 };

    // Every cell of the grid, to find where the icon's cells land when it is fitted into the caption.
    juce::Path all;
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 4; ++r)
            all.addRectangle (KvCLAF_ArpTypButton::cellBounds (c, r));
    // The fit depends on the bounds of what is fitted. The icon lights cells in the first and last
    // columns and rows, so its bounds equal those of the full grid, and the full grid's transform
    // maps its cells correctly. An icon that left an outer row or column dark would need another
    // transform.
    const auto toButton = all.getTransformToScaleToFit ({ 6.0f, 3.0f, 58.0f, 20.0f }, true);

    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 4; ++r)
        {
            // Cell centres are sampled because the edges of a scaled cell are antialiased;
            // truncating the coordinates gives the pixel that contains the point.
            auto centre = KvCLAF_ArpTypButton::cellBounds (c, r).getCentre().transformedBy (toButton);
            const auto alpha = image.getPixelAt ((int) centre.x, (int) centre.y).getAlpha();
            if (r == rows[c])
                EXPECT_TRUE (near (image.getPixelAt ((int) centre.x, (int) centre.y), textOff)) << c << " " << r;
            else
                EXPECT_EQ (alpha, 0) << c << " " << r;
        }
}

//==============================================================================
TEST_F (ButtonStyles, CircleButtonPadCaptionAndFadeOutline)
{
    auto button = makeButton (circle, {}, 40, 20);
    auto image = render (*button);
    // The pad is a square of the height less 1 px at top and bottom, 20 - 2 = 18, centred across
    // the width: (40 - 18) / 2 = 11. Finding the same bounds for the fill and for the ink shows
    // that nothing is drawn outside it.
    EXPECT_EQ (colourBounds (image, offFill), juce::Rectangle<int> (11, 1, 18, 18));
    EXPECT_EQ (inkBounds (image), juce::Rectangle<int> (11, 1, 18, 18)); // fade 0: no outline

    // The outline straddles the pad's edge: half of its alpha shows outside the pad.
    button->getProperties().set ("fade", 0.5);
    image = render (*button);
    // Column 10 is just left of the pad and catches half of the outline: 255 × 0.5 × 0.5 is about
    // 64. A "fade" of 3 gives 128, half of full alpha, so values above 1 count as 1.
    EXPECT_TRUE (near (image.getPixelAt (10, 10), juce::Colour (0xffa0a0a0).withAlpha ((juce::uint8) 64), 3));
    button->getProperties().set ("fade", 3.0);
    EXPECT_TRUE (
        near (render (*button).getPixelAt (10, 10), juce::Colour (0xffa0a0a0).withAlpha ((juce::uint8) 128), 3));

    // Held down with the toggle off is drawn on; hovering alone changes nothing.
    button->getProperties().set ("fade", 0.0);
    button->setButtonText ("A");
    const auto resting = render (*button);
    button->setState (juce::Button::buttonOver);
    EXPECT_EQ (maxDifference (resting, render (*button)), 0);

    button->setState (juce::Button::buttonDown);
    image = render (*button);
    EXPECT_TRUE (near (image.getPixelAt (12, 2), onFill));
    // The pad colour is painted under the reference caption because the antialiased letter edges
    // blend with it; on a transparent ground they would differ.
    const auto caption = render (40,
                                 20,
                                 [this] (juce::Graphics& g)
                                 {
                                     g.setColour (onFill);
                                     g.fillRect (11, 1, 18, 18);
                                     circle.drawTextAsPath (g,
                                                            "A",
                                                            "Medium",
                                                            { 11.0f, 1.0f, 18.0f, 18.0f },
                                                            13.0f,
                                                            textOn,
                                                            juce::Justification::centred,
                                                            0.95f);
                                 });
    EXPECT_LE (maxDifference (image, caption), 1);
}

TEST_F (ButtonStyles, KeyButtonIconColoursAndHoverLayer)
{
    auto button = makeButton (key, "Key", 60, 30);
    button->getProperties().set ("svgname", "Key");
    button->getProperties().set ("scale", 0.99);

    // The framed keyboard fitted into the pad less 1 % of its height, then made 1 % smaller about the
    // same centre.
    const juce::Rectangle<float> inner (0.5f + 0.29f, 0.5f + 0.29f, 59.0f - 0.58f, 29.0f - 0.58f);
    auto icon = fittedBounds (OrvexoIcons::load (OrvexoIcons::pianoFramed), inner);
    icon = icon.withSizeKeepingCentre (icon.getWidth() * 0.99f, icon.getHeight() * 0.99f);

    auto image = render (*button);
    // The ink bounds equal the icon's just because "fade" is still unset and the pad is not filled
    // in icon mode. Once "fade" rises, the hover layer would count as ink, so this check has to
    // come first.
    EXPECT_TRUE (inkMatches (inkBounds (image), icon));
    // The icon's thin shapes leave many blended pixels, so the colour checks ask for a minimum
    // number of matching pixels and not for one at a fixed place.
    EXPECT_GT (countNear (image, textOff), 20);
    EXPECT_EQ (image.getPixelAt (1, 15).getAlpha(), 0); // fade 0: the hover layer is clear

    button->getProperties().set ("fade", 1.0);
    EXPECT_TRUE (near (render (*button).getPixelAt (1, 15), offFill));

    // The hover layer is cleared again so that the following counts see the icon's colours on an
    // empty ground.
    button->getProperties().set ("fade", 0.0);
    button->setToggleState (true, juce::dontSendNotification);
    EXPECT_GT (countNear (render (*button), textOn), 20);

    button->setState (juce::Button::buttonOver);
    EXPECT_GT (countNear (render (*button), textOn.brighter (0.75f)), 20);

    // Hover is ended before disabling, so the off text colour is checked without the brightening
    // seen just above.
    button->setState (juce::Button::buttonNormal);
    button->setEnabled (false); // disabled and on: the off text colour
    image = render (*button);
    EXPECT_GT (countNear (image, textOff), 20);
    EXPECT_EQ (countNear (image, textOn), 0);

    // Without "svgname": the pad in its on or off colour over the hover layer, and the caption.
    auto plain = makeButton (key, "Key", 60, 30);
    EXPECT_TRUE (near (render (*plain).getPixelAt (2, 15), offFill));
    plain->setToggleState (true, juce::dontSendNotification);
    image = render (*plain);
    EXPECT_TRUE (near (image.getPixelAt (2, 15), onFill));
    EXPECT_GT (countNear (image, textOn), 5);
}

TEST_F (ButtonStyles, ScaleNoteButtonOutlineFillAndRing)
{
    auto button = makeButton (scaleNote, {}, 30, 40);
    auto image = render (*button);
    EXPECT_TRUE (near (image.getPixelAt (0, 20), offFill)); // the 1-px outline on the pad's edge
    // The centre pixel tells outline from fill: an off button is a hollow shape, and just the on
    // state closes it.
    EXPECT_EQ (image.getPixelAt (15, 20).getAlpha(), 0); // off: not filled

    button->setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (near (render (*button).getPixelAt (15, 20), onFill));

    // Hover adds a 1.5-px ring in the on colour brightened by 0.5, on top of the off outline.
    button->setToggleState (false, juce::dontSendNotification);
    button->setState (juce::Button::buttonOver);
    image = render (*button);
    EXPECT_TRUE (near (image.getPixelAt (0, 20), onFill.brighter (0.5f)));
    EXPECT_EQ (image.getPixelAt (15, 20).getAlpha(), 0);

    // Caption: "Medium" at 12 points, in the area less 10 % of the height.
    auto note = makeButton (scaleNote, "C#", 30, 40);
    // The resting outline takes this colour, as the first check of this test shows, so clearing it
    // leaves the caption as the sole ink. The on colour can stay, because this button is not
    // switched on.
    note->setColour (juce::TextButton::buttonColourId, clear);
    // The area is the pad of 29 × 39 at 0.5, less 3.9 on each side: it starts at 0.5 + 3.9 = 4.4
    // and measures 29 - 7.8 = 21.2 by 39 - 7.8 = 31.2.
    const auto expected = render (30,
                                  40,
                                  [this] (juce::Graphics& g)
                                  {
                                      scaleNote.drawTextAsPath (g,
                                                                "C#",
                                                                "Medium",
                                                                { 4.4f, 4.4f, 21.2f, 31.2f },
                                                                12.0f,
                                                                textOff,
                                                                juce::Justification::centred,
                                                                0.8f);
                                  });
    EXPECT_LE (maxDifference (render (*note), expected), 1);
}

// This style draws its icon in the button's fill colours, not its text colours, and leaves the
// rest of the button transparent, so the ink bounds are those of the icon.
TEST_F (ButtonStyles, MfxPowerIconColours)
{
    auto button = makeButton (mfxPwr, "Power", 24, 24);
    auto image = render (*button);
    EXPECT_TRUE (inkMatches (inkBounds (image),
                             fittedBounds (OrvexoIcons::load (OrvexoIcons::powerA), { 0.5f, 0.5f, 23.0f, 23.0f })));
    EXPECT_GT (countNear (image, offFill), 10);

    button->setToggleState (true, juce::dontSendNotification);
    EXPECT_GT (countNear (render (*button), onFill), 10);

    // Held down with the toggle off: still the off colour, brightened as a held button is highlighted.
    button->setToggleState (false, juce::dontSendNotification);
    button->setState (juce::Button::buttonDown);
    image = render (*button);
    EXPECT_GT (countNear (image, offFill.brighter (0.3f)), 10);
    // Here holding the button does not count as on, unlike in the framed styles, so no pixel may
    // have the on colour.
    EXPECT_EQ (countNear (image, onFill), 0);
    button->setState (juce::Button::buttonOver);
    EXPECT_GT (countNear (render (*button), offFill.brighter (0.3f)), 10);
}

// A size of zero makes the widths and heights the styles compute from zero or negative. The paint
// code has to get through that without leaving a visible mark.
TEST_F (ButtonStyles, EmptyButtonsDrawNothingVisible)
{
    for (auto* style : std::initializer_list<KvCLAF_Base*> { &sclPst, &cnr, &circle, &key, &scaleNote, &mfxPwr })
    {
        auto button = makeButton (*style, "X", 0, 0);
        // The button has no area to render at its own size, so it is painted into a small image
        // that starts out cleared; whatever alpha is found afterwards came from the button. The
        // software image type keeps the pixels independent of the platform's native renderer.
        juce::Image image (juce::Image::ARGB, 4, 4, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        button->paintEntireComponent (g, true);
        // Applied to the object, not the pointer, typeid gives the concrete style, so a failure
        // names the one that drew something.
        EXPECT_EQ (maxAlpha (image), 0) << typeid (*style).name();
    }
}

//==============================================================================
TEST_F (ButtonStyles, ContactSheet)
{
    ContactSheet sheet ("Buttons: framed and single-pass styles", 6);

    struct Entry
    {
        const char* name;
        juce::LookAndFeel* style;
        const char* text;
        int w, h;
        // Runs before the state is applied and sets the properties that stay the same across the
        // states of an entry.
        std::function<void (juce::TextButton&)> setUp;
    };

    const Entry entries[] = {
        { "MwScrl",
          &mwScrl,
          "C3",
          90,
          26,
          [] (juce::TextButton& b)
          {
              b.getProperties().set ("bgcolor", "ff232e38");
              b.getProperties().set ("curvefactor", 3.0);
              b.getProperties().set ("outlinecolor", "ff5a6a7a");
          } },
        { "MwScrl onoff", &mwScrl, "onoff", 90, 26, [] (juce::TextButton&) {} },
        { "ArpTyp up", &arpTyp, "up", 70, 26, [] (juce::TextButton& b) { b.getProperties().set ("fontsize", 0.85); } },
        { "ArpTyp converge", &arpTyp, "converge", 70, 26, [] (juce::TextButton&) {} },
        { "ArpTyp Chord",
          &arpTyp,
          "Chord",
          70,
          26,
          [] (juce::TextButton& b) { b.getProperties().set ("fontsize", 0.85); } },
        { "SclPst", &sclPst, "Major", 80, 26, [] (juce::TextButton&) {} },
        { "Cnr arrow",
          &cnr,
          "Preset",
          110,
          24,
          [] (juce::TextButton& b)
          {
              b.getProperties().set ("arwflag", 1);
              b.getProperties().set ("fontsize", 0.84);
          } },
        { "Cnr Menu", &cnr, "Menu", 40, 24, [] (juce::TextButton& b) { b.getProperties().set ("svgflag", 1); } },
        { "Cnr <", &cnr, "<", 40, 24, [] (juce::TextButton& b) { b.getProperties().set ("svgflag", 1); } },
        { "Cnr Trash",
          &cnr,
          "Trash",
          40,
          24,
          [] (juce::TextButton& b)
          {
              b.getProperties().set ("svgflag", 1);
              b.getProperties().set ("fontsize", 0.8);
          } },
        { "Cnr pop", &cnr, "pop", 40, 24, [] (juce::TextButton& b) { b.getProperties().set ("svgflag", 1); } },
        { "Cnr Init", &cnr, "Init", 60, 24, [] (juce::TextButton& b) { b.getProperties().set ("fontsize", 0.9); } },
        { "Circle A", &circle, "A", 40, 30, [] (juce::TextButton&) {} },
        { "Circle fade .6", &circle, "B", 40, 30, [] (juce::TextButton& b) { b.getProperties().set ("fade", 0.6); } },
        { "Key icon",
          &key,
          "Key",
          60,
          30,
          [] (juce::TextButton& b)
          {
              b.getProperties().set ("svgname", "Key");
              b.getProperties().set ("scale", 0.99);
              b.getProperties().set ("fade", 0.5);
          } },
        { "Key text", &key, "Key", 60, 30, [] (juce::TextButton&) {} },
        { "ScaleNote", &scaleNote, "C#", 30, 40, [] (juce::TextButton&) {} },
        { "MfxPwr", &mfxPwr, "Power", 26, 26, [] (juce::TextButton&) {} },
    };

    const struct
    {
        const char* name;
        std::function<void (juce::TextButton&)> apply;
    } states[] = {
        { "", [] (juce::TextButton&) {} },
        { "hover", [] (juce::TextButton& b) { b.setState (juce::Button::buttonOver); } },
        { "on", [] (juce::TextButton& b) { b.setToggleState (true, juce::dontSendNotification); } },
        { "down", [] (juce::TextButton& b) { b.setState (juce::Button::buttonDown); } },
        { "disabled on",
          [] (juce::TextButton& b)
          {
              // Shows the toggle being overruled: the framed and key styles draw this combination
              // in their off colours.
              b.setToggleState (true, juce::dontSendNotification);
              b.setEnabled (false);
          } },
    };

    for (const auto& e : entries)
        for (const auto& s : states)
        {
            // A fresh button per picture keeps a state such as disabled from leaking into the next
            // one. With 18 entries and 5 states the sheet gets 90 pictures.
            auto button = makeButton (*e.style, e.text, e.w, e.h);
            e.setUp (*button);
            s.apply (*button);
            sheet.add (juce::String (e.name) + " " + s.name, *button);
        }

    // The drawings are not compared with anything here; the sheet is meant for the eye. The checks
    // confirm that the file exists and, by a size above 1000 bytes, that it is not empty or a mere
    // stub.
    const auto file = sheet.write ("ButtonStyles.png");
    EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();
    EXPECT_GT (file.getSize(), 1000);
}
