/*
 * Renders buttons off screen under the look-and-feel classes and checks the pixels against the
 * fill, outline, text and icon that each state should give. A test makes a button with a look,
 * sets its text, colours, state or string-keyed properties, renders it, and then probes single
 * pixels or compares the picture with a reference. References come from the helpers, which draw
 * one icon, text or rectangle into an area worked out by hand and stack such pictures. Within a
 * test the same button is reused, so state and properties carry over from step to step. The last
 * test puts samples of the looks on one contact sheet and writes it to disk.
 */
#include "lookandfeel/KvCLAF_CloseButton.h"
#include "lookandfeel/KvCLAF_DdButton.h"
#include "lookandfeel/KvCLAF_DirButton.h"
#include "lookandfeel/KvCLAF_EditModeButton.h"
#include "lookandfeel/KvCLAF_FlatButton.h"
#include "lookandfeel/KvCLAF_FlatButton2.h"
#include "lookandfeel/KvCLAF_IconButton.h"
#include "lookandfeel/KvCLAF_MButton.h"
#include "lookandfeel/KvCLAF_MenuButton.h"
#include "lookandfeel/KvCLAF_ModSelButton.h"
#include "lookandfeel/KvCLAF_PresetButton.h"
#include "lookandfeel/KvCLAF_RndButton.h"
#include "lookandfeel/KvCLAF_RsButton.h"
#include "lookandfeel/KvCLAF_ScaleKeyButton.h"
#include "lookandfeel/KvClafBlkPrbBtn.h"
#include "lookandfeel/KvTickButton.h"
#include "lookandfeel/OrvexoIcons.h"
#include "support/StyleProbe.h"

using namespace StyleProbe;

// The looks of the other text and icon buttons, with helpers of their own.
namespace ButtonLooksTests
{
namespace
{
    const juce::Colour clear { 0x00000000 };

    // Only text and icons leave ink.
    void noFills (juce::Button& button)
    {
        // Both fill colours go, so the result holds for the off and the on state alike. A test
        // that needs one of them afterwards has to set it again, as the tool button test does with
        // the button-on colour.
        button.setColour (juce::TextButton::buttonColourId, clear);
        button.setColour (juce::TextButton::buttonOnColourId, clear);
    }

    // What an icon filled (or stroked) into an area looks like on its own.
    juce::Image
        iconAlone (int w, int h, juce::Path icon, juce::Rectangle<float> area, juce::Colour colour, float stroke = 0.0f)
    {
        return render (w,
                       h,
                       [&] (juce::Graphics& g)
                       {
                           // Scaling keeps the proportions and centres the icon, so a square icon
                           // in the area (2, 2, 56, 26) comes out 26 × 26 at x 17. The lambda
                           // transforms this function's own copy of the path, and the caller's
                           // path stays as it was.
                           icon.applyTransform (icon.getTransformToScaleToFit (area, true));
                           g.setColour (colour);
                           // The path is already fitted here, so the stroke width is in final
                           // pixels and is not scaled with the icon. Half of the stroke lies
                           // outside the outline.
                           if (stroke > 0.0f)
                               g.strokePath (icon, juce::PathStrokeType (stroke));
                           else
                               g.fillPath (icon);
                       });
    }

    juce::Image textAlone (KvCLAF_Base& style,
                           int w,
                           int h,
                           const juce::String& text,
                           const juce::String& weight,
                           juce::Rectangle<float> area,
                           float size,
                           juce::Colour colour)
    {
        // The reference goes through the style's own text drawing. A comparison therefore tests
        // which face, size, area and colour the button picks, not the shape of the letters.
        return render (
            w,
            h,
            [&] (juce::Graphics& g)
            { style.drawTextAsPath (g, text, weight, area, size, colour, juce::Justification::centred, 0.95f); });
    }

    // The pictures painted one over the other, in order.
    juce::Image layered (std::initializer_list<juce::Image> pictures)
    {
        // The first picture sets the size, so the list must not be empty. The image starts out
        // cleared, because the pictures are blended on top of what is there.
        juce::Image result (juce::Image::ARGB,
                            pictures.begin()->getWidth(),
                            pictures.begin()->getHeight(),
                            true,
                            juce::SoftwareImageType());
        juce::Graphics g (result);
        // The first picture ends up at the bottom. Callers pass the background or cell first and
        // the icon after it; swapping them would change the result wherever the two overlap.
        for (const auto& picture : pictures)
            g.drawImageAt (picture, 0, 0);
        return result;
    }

    juce::Image filled (int w, int h, juce::Rectangle<float> area, juce::Colour colour, float outlineThickness = 0.0f)
    {
        return render (w,
                       h,
                       [&] (juce::Graphics& g)
                       {
                           g.setColour (colour);
                           // An outline lies inside the area, so a 1 px frame around (0, 0, 30,
                           // 30) covers the outermost row and column of pixels on each side.
                           if (outlineThickness > 0.0f)
                               g.drawRect (area, outlineThickness);
                           else
                               g.fillRect (area);
                       });
    }

    juce::Path turned (juce::Path path)
    {
        // The turn is about the origin and moves the path away from where it was. That does no
        // harm, because iconAlone fits the path into its area afterwards.
        path.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::halfPi));
        return path;
    }

    juce::Path mirrored (juce::Path path)
    {
        // This leaves the path at negative x positions, which the later fitting corrects as well.
        // Used without that fitting, the icon could fall outside the picture.
        path.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f));
        return path;
    }

    // GoogleTest builds a new fixture for each test, so no look carries anything over from one
    // test to the next. The looks are members and the buttons are locals of the test bodies, which
    // means a look outlives the buttons that use it.
    class ButtonLooks : public StyleTest
    {
    protected:
        KvCLAF_DirButton dir;
        KvCLAF_MButton mButton;
        KvCLAF_FlatButton flat;
        KvCLAF_FlatButton2 flat2;
        KvCLAF_DdButton dd;
        KvCLAF_PresetButton preset;
        KvCLAF_MenuButton menu;
        KvCLAF_IconButton iconButton;
        KvCLAF_CloseButton closeButton;
        KvCLAF_RndButton rnd;
        KvCLAF_RsButton rs;
        KvCLAF_EditModeButton editMode;
        KvCLAF_ModSelButton modSel;
        // This look draws juce::ToggleButton objects, which the tests create by hand and attach to
        // it, while the looks around it are used through makeButton.
        KvTickButton tick;
        KvCLAF_ScaleKeyButton scaleKey;
        KvClafBlkPrbBtn blkPrb;
    };
} // namespace

//==============================================================================
TEST_F (ButtonLooks, DirButtonBackgroundStatesAndCorners)
{
    auto button = makeButton (dir, "Hold", 60, 30);
    // A point near the left edge at half height shows the fill, away from the rounded corners and
    // from the centred text.
    const juce::Point<int> inside (3, 15);

    EXPECT_TRUE (near (render (*button).getPixelAt (inside.x, inside.y), offFill));
    button->setState (juce::Button::buttonOver); // hovering changes nothing
    EXPECT_TRUE (near (render (*button).getPixelAt (inside.x, inside.y), offFill));
    button->setState (juce::Button::buttonDown);
    EXPECT_TRUE (near (render (*button).getPixelAt (inside.x, inside.y), onFill));
    button->setState (juce::Button::buttonNormal);
    button->setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (near (render (*button).getPixelAt (inside.x, inside.y), onFill));

    // Disabled: the button colour even when on, and neither text nor icon.
    button->setEnabled (false);
    // The button is still toggled on from the step before, so the off fill found here comes from
    // the disabled state and not from the toggle.
    const auto disabled = render (*button);
    EXPECT_TRUE (near (disabled.getPixelAt (inside.x, inside.y), offFill));
    // If taking the text away changes no pixel, the text was not drawn before either. Both
    // pictures come from the same drawing code, so the allowed difference can be 0.
    button->setButtonText ({});
    EXPECT_EQ (maxDifference (disabled, render (*button)), 0);

    // Corners of "cornerfactor" (default 2), square on connected edges.
    button->setEnabled (true);
    button->setToggleState (false, juce::dontSendNotification);
    // The frame starts at 0.5: a square corner covers a quarter of pixel (0, 0), a round one next to none.
    const auto roundAlpha = render (*button).getPixelAt (0, 0).getAlpha();
    // Kept as a bound and not as an exact value; the right-hand corner is compared with this
    // measured alpha further down.
    EXPECT_LT (roundAlpha, 30);
    button->setConnectedEdges (juce::Button::ConnectedOnLeft);
    // Connecting the left edge squares both left corners: the frame covers 0.5 × 0.5 of the pixel,
    // and 0.25 × 255 gives 64. The upper right corner has to keep the alpha it had when no edge
    // was connected.
    auto image = render (*button);
    EXPECT_NEAR (image.getPixelAt (0, 0).getAlpha(), 64, 3);
    EXPECT_NEAR (image.getPixelAt (0, 29).getAlpha(), 64, 3);
    EXPECT_EQ (image.getPixelAt (59, 0).getAlpha(), roundAlpha);
    button->setConnectedEdges (0);
    // The connected edges are cleared first, since a square corner would hide the effect of the
    // factor. With a radius of 8 the arc is centred on (8.5, 8.5), and even the near corner of
    // pixel (1, 1) is 9.2 away from it, so the pixel stays empty.
    button->getProperties().set ("cornerfactor", 8.0);
    EXPECT_LT (render (*button).getPixelAt (1, 1).getAlpha(), 10);

    // A button 1 px wide or high draws nothing.
    button->setSize (1, 30);
    EXPECT_EQ (maxAlpha (render (*button)), 0);
    button->setSize (60, 1);
    EXPECT_EQ (maxAlpha (render (*button)), 0);
}

TEST_F (ButtonLooks, DirButtonTextAndIcons)
{
    auto button = makeButton (dir, "Hold", 60, 30);
    noFills (*button);
    // 0.08 × 30 = 2.4 is cut to 2, and taking 2 from each side leaves 60 - 4 = 56 by 30 - 4 = 26.
    // The expected areas below are built from these three numbers.
    const float m = 2, w1 = 56, h1 = 26; // margin (int) (0.08 × 30)

    // Text: "fontface" (default "Regular") at "fnth" (default 16) in the inner area, state colour.
    EXPECT_LE (
        maxDifference (render (*button), textAlone (dir, 60, 30, "Hold", "Regular", { m, m, w1, h1 }, 16, textOff)),
        2);
    // The properties and the toggle state change together, so one comparison covers the size, the
    // face and the text-on colour.
    button->setToggleState (true, juce::dontSendNotification);
    button->getProperties().set ("fnth", 11.0);
    button->getProperties().set ("fontface", "Bold");
    EXPECT_LE (maxDifference (render (*button), textAlone (dir, 60, 30, "Hold", "Bold", { m, m, w1, h1 }, 11, textOn)),
               2);
    // Back to the defaults, because the same button goes on to the icons. A leftover "fnth" would
    // also resize the digit of "><1", which has a default of its own.
    button->setToggleState (false, juce::dontSendNotification);
    button->getProperties().remove ("fnth");
    button->getProperties().remove ("fontface");

    // "svgflag" 1 takes the icon branch, where a text that names no icon draws nothing.
    button->getProperties().set ("svgflag", 1);
    EXPECT_EQ (maxAlpha (render (*button)), 0);
    // With 2 the text is drawn again, so the flag has to be exactly 1 to force the icon branch.
    button->getProperties().set ("svgflag", 2);
    EXPECT_GT (maxAlpha (render (*button)), 0);
    // The cases below work without the flag: a text that names an icon selects the icon branch by
    // itself.
    button->getProperties().remove ("svgflag");

    // Takes the fraction f of the width off the left and right and the fraction f of the height
    // off the top and bottom. For f = 0.22 on 56 × 26 the result is (14.32, 7.72, 31.36, 14.56).
    auto inset = [&] (float f, float iw, float ih)
    { return juce::Rectangle<float> (m + f * iw, m + f * ih, iw - 2 * f * iw, ih - 2 * f * ih); };

    // One button text, the path it should show and the inset fraction for that path. The path is
    // stored already turned or mirrored.
    struct Case
    {
        const char* text;
        juce::Path icon;
        float f;
    };

    // The single and double arrows differ in kind: the single ones are two separate icons, while
    // the double ones come from one icon given a quarter turn, which is then mirrored for ">>".
    const Case cases[] = {
        { ">", OrvexoIcons::load (OrvexoIcons::chevronRight), 0.22f },
        { "<", OrvexoIcons::load (OrvexoIcons::chevronLeft), 0.22f },
        { ">>", mirrored (turned (OrvexoIcons::load (OrvexoIcons::hookArrow))), 0.1f },
        { "<<", turned (OrvexoIcons::load (OrvexoIcons::hookArrow)), 0.1f },
        { "?", OrvexoIcons::load (OrvexoIcons::questionMark), 0.18f },
        { "Menu", OrvexoIcons::load (OrvexoIcons::menuNarrow), 0.22f },
        { "pwr", OrvexoIcons::load (OrvexoIcons::powerB), 0.1f },
    };

    for (const auto& c : cases)
    {
        // Names the failing text in the test output, since the cases share one assertion.
        SCOPED_TRACE (c.text);
        button->setButtonText (c.text);
        EXPECT_LE (maxDifference (render (*button), iconAlone (60, 30, c.icon, inset (c.f, w1, h1), textOff)), 3);
    }

    // "??": two question marks at inset 0.14 with a 1 px gap on the centre line.
    button->setButtonText ("??");
    // The box is (9.84, 5.64, 40.32, 18.72) and half its width is 20.16. The left mark gets x 9.84
    // to 29.5 and the right one 30.5 to 50.16, which leaves the gap around x 30.
    auto image = render (*button);
    const auto box = inset (0.14f, w1, h1);
    const auto half = box.getWidth() * 0.5f;
    const auto mark = OrvexoIcons::load (OrvexoIcons::questionMark);
    const auto left = iconAlone (60, 30, mark, box.withWidth (half - 0.5f), textOff);
    const auto right = iconAlone (60, 30, mark, box.withX (box.getX() + half + 0.5f).withWidth (half - 0.5f), textOff);
    // The cut at x 30 runs through the gap, so each half of the picture can be compared with a
    // single mark.
    EXPECT_LE (maxDifference (crop (image, { 0, 0, 30, 30 }), crop (left, { 0, 0, 30, 30 })), 3);
    EXPECT_LE (maxDifference (crop (image, { 30, 0, 30, 30 }), crop (right, { 30, 0, 30, 30 })), 3);

    // "><1": the digit at "fnth" (default 14) in the right 30 %, 10 px down; the arrows in the rest.
    button->setButtonText ("><1");
    image = render (*button);
    // With w1 = 56 the digit gets (41.2, 12, 16.8, 16).
    const auto digit =
        textAlone (dir, 60, 30, "1", "Regular", { m + w1 - 0.3f * w1, m + 10, 0.3f * w1, h1 - 10 }, 14, textOff);
    // The arrows are fitted into 0.7 × 56 = 39.2 by 26 - 2 = 24, less 0.05 on each side, which
    // gives (3.96, 3.2, 35.28, 21.6).
    const auto arrows =
        iconAlone (60, 30, OrvexoIcons::load (OrvexoIcons::opposedArrows), inset (0.05f, 0.7f * w1, h1 - 2), textOff);
    // The digit and the arrows are drawn separately and then combined. Their areas do not meet, as
    // the arrows end at x 39.24 and the digit's area starts at 41.2.
    juce::Image both (juce::Image::ARGB, 60, 30, true, juce::SoftwareImageType());
    {
        juce::Graphics g (both);
        g.drawImageAt (arrows, 0, 0);
        g.drawImageAt (digit, 0, 0);
    }
    EXPECT_LE (maxDifference (image, both), 3);

    // A low button (no margin, inner height 10): the arrows keep to the left 70 %, 2 px less high.
    button->setSize (60, 10);
    // (int) (0.08 × 10) is 0, so the inner area is the whole 60 × 10. The arrows then get 42 × 8,
    // less 0.05 on each side: (2.1, 0.4, 37.8, 7.2).
    const juce::Rectangle<float> lowArrows (0.05f * 42, 0.05f * 8, 0.9f * 42, 0.9f * 8);
    // The comparison stops at x 42, where the digit's part begins. This keeps the digit out of a
    // check that is about the arrows.
    EXPECT_LE (
        maxDifference (crop (render (*button), { 0, 0, 42, 10 }),
                       crop (iconAlone (60, 10, OrvexoIcons::load (OrvexoIcons::opposedArrows), lowArrows, textOff),
                             { 0, 0, 42, 10 })),
        3);
}

TEST_F (ButtonLooks, MButtonCellColoursAndIcons)
{
    auto button = makeButton (mButton, {}, 30, 30);
    const auto outline = [] (juce::Colour c) { return c.darker (0.9f); }; // × 1 / 1.9

    // Column 0 is empty and column 1 has half alpha, so the outer edge of the outline runs down
    // the middle of column 1. A change to the cell's margin by half a pixel shows up here.
    auto image = render (*button);
    EXPECT_TRUE (near (image.getPixelAt (15, 15), offFill));
    EXPECT_TRUE (near (image.getPixelAt (1, 15), outline (offFill).withAlpha ((juce::uint8) 128), 3));
    EXPECT_EQ (image.getPixelAt (0, 15).getAlpha(), 0);

    button->setToggleState (true, juce::dontSendNotification);
    image = render (*button);
    EXPECT_TRUE (near (image.getPixelAt (15, 15), onFill));
    EXPECT_TRUE (
        near (image.getPixelAt (1, 15), outline (offFill).withAlpha ((juce::uint8) 128), 3)); // still the off outline

    // "fade" lightens the fill towards white, and by a different amount for each toggle state: an
    // on fill has its distance to white divided by 1.5, an off fill by 1.1.
    button->getProperties().set ("fade", 1.0);
    EXPECT_TRUE (near (render (*button).getPixelAt (15, 15), onFill.brighter (0.5f)));
    button->setToggleState (false, juce::dontSendNotification);
    EXPECT_TRUE (near (render (*button).getPixelAt (15, 15), offFill.brighter (0.1f)));
    // Set back to 0, or the disabled fills below would be compared with lightened ones.
    button->getProperties().set ("fade", 0.0);

    // Disabled: alpha 0.3 (on) and 0.38 (off), and no icon.
    button->getProperties().set ("svgname", "onoff");
    // 0.38 × 255 = 96.9 gives 97, and 0.3 × 255 = 76.5 is cut to 76. The colour itself stays that
    // of the toggle state.
    button->setEnabled (false);
    EXPECT_TRUE (near (render (*button).getPixelAt (15, 15), offFill.withAlpha ((juce::uint8) 97)));
    button->setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (near (render (*button).getPixelAt (15, 15), onFill.withAlpha ((juce::uint8) 76)));
    // Rendered with and without the icon word. Equal pictures prove that the word has no effect
    // while the button is disabled.
    const auto disabledOn = render (*button);
    button->getProperties().remove ("svgname");
    EXPECT_EQ (maxDifference (disabledOn, render (*button)), 0);
    button->setEnabled (true);
    button->setToggleState (false, juce::dontSendNotification);

    // The icons, each in (2, top, 26, 26 - k); off: the text-off colour / 1.1; on: text-on.
    juce::Path chord;
    // The chord is three notes side by side, each fitted into a cell of 33 × 50. The group is
    // scaled as a whole later, so just the proportions of the cells matter.
    for (float x : { 0.0f, 33.0f, 66.0f })
    {
        auto note = OrvexoIcons::load (OrvexoIcons::musicNote);
        note.applyTransform (note.getTransformToScaleToFit ({ x, 0, 33, 50 }, true));
        chord.addPath (note);
    }

    const auto dimmedOff = textOff.darker (0.1f); // × 1 / 1.1
    // The expected area is (2, top, 26, 26 - k). In the cases below top is 2 + k / 2, which keeps
    // the area centred on y 15: k = 13 gives top 8.5 and a height of 13.
    struct Case
    {
        const char* name;
        juce::Path icon;
        float top, k;
        bool on;
    };

    // "lock" is listed twice because the toggle state picks the open or the closed padlock.
    // "chord" and "chrd" share one drawing and differ in height, 20 against 13.
    const Case cases[] = {
        { "onoff", OrvexoIcons::load (OrvexoIcons::powerB), 4.5f, 5, false },
        { "slur", OrvexoIcons::load (OrvexoIcons::turnArrow), 4.5f, 5, true },
        { "scale", OrvexoIcons::load (OrvexoIcons::balanceScale), 4, 4, false },
        { "lock", OrvexoIcons::load (OrvexoIcons::padlockOpenOutline), 4.5f, 5, false },
        { "lock", OrvexoIcons::load (OrvexoIcons::padlockClosedOutline), 4.5f, 5, true },
        { "chord", chord, 5, 6, false },
        { "chrd", chord, 8.5f, 13, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + (c.on ? " on" : " off"));
        // The word from the previous pass has to go before the bare cell is rendered, or the
        // reference would already contain an icon.
        button->getProperties().remove ("svgname");
        button->setToggleState (c.on, juce::dontSendNotification);
        // Taken after the toggle state is set, so that the reference has the fill belonging to
        // this case beneath the icon.
        const auto cell = render (*button);
        button->getProperties().set ("svgname", c.name);
        EXPECT_LE (
            maxDifference (
                render (*button),
                layered ({ cell, iconAlone (30, 30, c.icon, { 2, c.top, 26, 26 - c.k }, c.on ? textOn : dimmedOff) })),
            3);
    }

    // Highlighted: lightened by 0.75; an unknown word or no word: no icon.
    button->setToggleState (false, juce::dontSendNotification);
    button->setState (juce::Button::buttonOver);
    button->getProperties().remove ("svgname");
    // The bare cell is rendered again under the hover state, so the reference has the hovered
    // background whether or not hovering changes it.
    const auto cell = render (*button);
    button->getProperties().set ("svgname", "onoff");
    // The two colour steps apply in this order: first the dimming of the off icon, then the
    // lightening for the highlight.
    EXPECT_LE (maxDifference (render (*button),
                              layered ({ cell,
                                         iconAlone (30,
                                                    30,
                                                    OrvexoIcons::load (OrvexoIcons::powerB),
                                                    { 2, 4.5f, 26, 21 },
                                                    dimmedOff.brighter (0.75f)) })),
               3);
    for (const char* word : { "power", "" })
    {
        // Compared with the bare hovered cell at a difference of 0, so an unknown word must not
        // leave even a faint trace.
        button->getProperties().set ("svgname", word);
        EXPECT_EQ (maxDifference (render (*button), cell), 0) << word;
    }
}

TEST_F (ButtonLooks, FlatButtonsUnderlayIconsAndText)
{
    // Frame (0.5, 0.5, 59, 29); content area from 0.79, 58.42 × 28.42.
    const juce::Rectangle<float> area (0.79f, 0.79f, 58.42f, 28.42f);
    auto button = makeButton (flat, {}, 60, 30);
    button->getProperties().set ("svgname", "pwr");

    // Icon mode: no fill, only the hover underlay at alpha "fade".
    auto image = render (*button);
    EXPECT_EQ (image.getPixelAt (3, 15).getAlpha(), 0);
    // Half of 255 rounds to 128. The underlay has the off fill colour and "fade" supplies its
    // alpha.
    button->getProperties().set ("fade", 0.5);
    EXPECT_TRUE (near (render (*button).getPixelAt (3, 15), offFill.withAlpha ((juce::uint8) 128)));
    button->getProperties().set ("fade", 0.0);
    EXPECT_LE (maxDifference (image, iconAlone (60, 30, OrvexoIcons::load (OrvexoIcons::powerB), area, textOff)), 3);

    // "scale" about the centre of the area; "top" is "left" turned a quarter turn.
    button->getProperties().set ("scale", 0.5);
    EXPECT_LE (maxDifference (render (*button),
                              iconAlone (60,
                                         30,
                                         OrvexoIcons::load (OrvexoIcons::powerB),
                                         area.withSizeKeepingCentre (29.21f, 14.21f),
                                         textOff)),
               3);
    // Removed so that the icons from here on fill the whole content area again.
    button->getProperties().remove ("scale");
    button->getProperties().set ("svgname", "top");
    EXPECT_LE (
        maxDifference (render (*button),
                       iconAlone (60, 30, turned (OrvexoIcons::load (OrvexoIcons::dottedFrameBar)), area, textOff)),
        3);

    // On and enabled: text-on; highlighted: lightened by 0.75; disabled: text-off even when on.
    button->getProperties().set ("svgname", "loop");
    button->setToggleState (true, juce::dontSendNotification);
    EXPECT_LE (
        maxDifference (render (*button), iconAlone (60, 30, OrvexoIcons::load (OrvexoIcons::loopArrow), area, textOn)),
        3);
    // The button is both on and hovered, so the lightening starts from the text-on colour.
    button->setState (juce::Button::buttonOver);
    EXPECT_LE (
        maxDifference (render (*button),
                       iconAlone (60, 30, OrvexoIcons::load (OrvexoIcons::loopArrow), area, textOn.brighter (0.75f))),
        3);
    // The toggle stays on while the button is disabled, which shows that the disabled state
    // outweighs it in the choice of colour.
    button->setState (juce::Button::buttonNormal);
    button->setEnabled (false);
    EXPECT_LE (
        maxDifference (render (*button), iconAlone (60, 30, OrvexoIcons::load (OrvexoIcons::loopArrow), area, textOff)),
        3);
    button->setEnabled (true);

    // An unknown word shows the underlay alone.
    button->getProperties().set ("svgname", "power");
    EXPECT_EQ (maxAlpha (render (*button)), 0);

    // Text mode: the fill by state and the text at "fnth" (14) in the content area.
    button->getProperties().remove ("svgname");
    button->setButtonText ("Sync");
    image = render (*button);
    EXPECT_TRUE (near (image.getPixelAt (3, 15), onFill));
    noFills (*button);
    EXPECT_LE (maxDifference (render (*button), textAlone (flat, 60, 30, "Sync", "Regular", area, 14, textOn)), 2);

    // The second flat style fills under its icon and mirrors "loop" into the area less 2 px.
    auto second = makeButton (flat2, {}, 60, 30);
    second->getProperties().set ("svgname", "loop");
    EXPECT_TRUE (near (render (*second).getPixelAt (3, 15), offFill));
    noFills (*second);
    EXPECT_LE (
        maxDifference (
            render (*second),
            iconAlone (60, 30, mirrored (OrvexoIcons::load (OrvexoIcons::loopArrow)), area.reduced (2), textOff)),
        3);
    // The mirroring and the 2 px reduction belong to "loop" alone in this comparison: "pwr" is
    // expected unchanged and in the full content area.
    second->getProperties().set ("svgname", "pwr");
    EXPECT_LE (
        maxDifference (render (*second), iconAlone (60, 30, OrvexoIcons::load (OrvexoIcons::powerB), area, textOff)),
        3);
}

TEST_F (ButtonLooks, DragBlocksStripesOutlineAndIcon)
{
    // The icon has a fixed dark colour of its own. It is expected in the same colour after the
    // fills have been cleared, and on white stripes too.
    const juce::Colour iconColour { 0xff101010 };
    // The frame is 59 × 29 from 0.5, and 0.29 × 29 = 8.41 comes off each side, which leaves (8.91,
    // 8.91, 42.18, 12.18).
    const juce::Rectangle<float> iconArea (0.5f + 0.29f * 29, 0.5f + 0.29f * 29, 59 - 0.58f * 29, 29 - 0.58f * 29);

    auto block = makeButton (dd, "3", 60, 30);
    auto image = render (*block);
    EXPECT_TRUE (near (image.getPixelAt (3, 15), offFill));
    EXPECT_TRUE (near (image.getPixelAt (30, 0), offFill.darker (2.0f))); // the outline, a third of the colour
    EXPECT_GT (countNear (image, iconColour, 2), 0);
    block->setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (near (render (*block).getPixelAt (3, 15), onFill));

    // The icon alone: fitted into the frame less 0.29 of its height on every side.
    noFills (*block);
    block->setColour (juce::TextButton::buttonColourId, clear);
    EXPECT_LE (maxDifference (render (*block),
                              iconAlone (60, 30, OrvexoIcons::load (OrvexoIcons::moveArrows), iconArea, iconColour)),
               3);

    // "8": eight stripes w1 / 8 wide in "col0".."col7" (white where missing) and a black outline.
    auto all = makeButton (dd, "8", 60, 30);
    const juce::Colour red { 0xffe05050 };
    // One stripe is given a colour and seven are not, so the loop covers both a set colour and the
    // white fallback. The string is the ARGB value in hex.
    all->getProperties().set ("col1", "ffe05050");
    image = render (*all);
    const auto stripe = 59.0f / 8.0f;
    // Samples the middle of each stripe: stripe 1 is centred on 0.5 + 7.375 × 1.5 = 11.56, hence
    // column 11. Row 4 is above the icon, which starts at y 8.91.
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE (near (image.getPixelAt ((int) (0.5f + stripe * ((float) i + 0.5f)), 4),
                           i == 1 ? red : juce::Colours::white))
            << i;
    EXPECT_TRUE (near (image.getPixelAt (30, 0), juce::Colours::black));
    EXPECT_GT (countNear (image, iconColour, 2), 0);
}

TEST_F (ButtonLooks, PresetButtonFrameHoverTextAndIcons)
{
    auto button = makeButton (preset, "Init", 60, 30);
    // With transparent text, what remains to be probed is the body and its ring.
    button->setColour (juce::TextButton::textColourOffId, clear);
    button->setColour (juce::TextButton::textColourOnId, clear);
    button->getProperties().set ("svgoncolor", "0");
    const juce::Point<int> inside (3, 15);

    EXPECT_TRUE (near (render (*button).getPixelAt (inside.x, inside.y), offFill));
    // Hovering darkens the body and adds a ring in the on fill colour. The ring is probed in the
    // middle of the top row, away from the corners.
    button->setState (juce::Button::buttonOver);
    auto image = render (*button);
    EXPECT_TRUE (near (image.getPixelAt (inside.x, inside.y), offFill.darker (0.55f), 2)); // × 0.64516133
    EXPECT_TRUE (near (image.getPixelAt (30, 0), onFill)); // the ring
    // The button stays hovered while it is toggled on, so this is the fill for both states at
    // once.
    button->setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (near (render (*button).getPixelAt (inside.x, inside.y), onFill.darker (0.2f), 2)); // × 0.8333333

    // Disabled: a toggled fill is dimmed (× 1 / 1.38), an off fill is not; no hover.
    button->setEnabled (false);
    image = render (*button);
    EXPECT_TRUE (near (image.getPixelAt (inside.x, inside.y), onFill.darker (0.38f), 2));
    // The wide tolerance makes this check stricter: the pixel has to be clearly different from the
    // ring colour, not merely a few steps away.
    EXPECT_FALSE (near (image.getPixelAt (30, 0), onFill, 10));
    button->setToggleState (false, juce::dontSendNotification);
    EXPECT_TRUE (near (render (*button).getPixelAt (inside.x, inside.y), offFill));

    // Corner 4, square where connected.
    button->setEnabled (true);
    // The plain state is set explicitly, so that no hover ring adds ink to the corner under test.
    button->setState (juce::Button::buttonNormal);
    EXPECT_LT (render (*button).getPixelAt (1, 1).getAlpha(), 200);
    // The upper left corner touches both the left and the top edge. Once they are connected, pixel
    // (1, 1) is fully covered instead of partly cut off by the curve.
    button->setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnTop);
    EXPECT_EQ (render (*button).getPixelAt (1, 1).getAlpha(), 255);
    button->setSize (1, 30);
    EXPECT_EQ (maxAlpha (render (*button)), 0);

    // Icons by text, fitted into (0, K, w, h - 2K); the "svgoncolor" colour while toggled on.
    auto icons = makeButton (preset, "<", 60, 30);
    noFills (*icons);
    EXPECT_LE (
        maxDifference (render (*icons),
                       iconAlone (60, 30, OrvexoIcons::load (OrvexoIcons::chevronLeft), { 0, 7, 60, 16 }, textOff)),
        3);
    // No "svgoncolor" is set on this button yet, so the toggled icon shows the fallback colour
    // 0xff616263.
    icons->setButtonText ("Menu");
    icons->setToggleState (true, juce::dontSendNotification);
    EXPECT_LE (
        maxDifference (
            render (*icons),
            iconAlone (60, 30, OrvexoIcons::load (OrvexoIcons::menuWide), { 0, 7, 60, 16 }, juce::Colour (0xff616263))),
        3);
    icons->getProperties().set ("svgoncolor", "0xff00ff00");
    icons->setButtonText ("Undo");
    EXPECT_LE (maxDifference (render (*icons),
                              iconAlone (60,
                                         30,
                                         OrvexoIcons::load (OrvexoIcons::undoArrow),
                                         { 0, 5, 60, 20 },
                                         juce::Colour (0xff00ff00))),
               3);
    // The button is off and disabled here, so the darkening applies to the text-off colour and
    // "svgoncolor" plays no part.
    icons->setToggleState (false, juce::dontSendNotification);
    icons->setButtonText ("Redo");
    icons->setEnabled (false);
    const auto dimmed = textOff.darker (0.8f); // × 1 / 1.8
    EXPECT_LE (maxDifference (render (*icons),
                              iconAlone (60, 30, OrvexoIcons::load (OrvexoIcons::redoArrow), { 0, 5, 60, 20 }, dimmed)),
               3);

    icons->setEnabled (true);
    // This word yields neither an icon nor text, whereas a text such as "My Preset" is drawn as
    // written.
    icons->setButtonText ("Bottom");
    EXPECT_EQ (maxAlpha (render (*icons)), 0);
    icons->setButtonText ("My Preset");
    // For the text just the presence of its colour is checked, not its position or size.
    EXPECT_GT (countNear (render (*icons), textOff, 8), 0);
    icons->setState (juce::Button::buttonDown); // held down: text-on
    EXPECT_GT (countNear (render (*icons), textOn, 8), 0);
}

TEST_F (ButtonLooks, MenuButtonIconOrText)
{
    // The frame starts at 0.5 and measures 59 × 29. Taking 0.01 × 29 = 0.29 off each side gives
    // 0.79, 59 - 0.58 = 58.42 and 29 - 0.58 = 28.42.
    const juce::Rectangle<float> area (0.79f, 0.79f, 58.42f, 28.42f);
    auto button = makeButton (menu, "Rand", 60, 30);
    button->getProperties().set ("svgname", "menu");
    EXPECT_TRUE (near (render (*button).getPixelAt (2, 15), offFill));
    button->setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (near (render (*button).getPixelAt (2, 15), onFill));

    noFills (*button);
    // The icon loses 4 px on the left and right but keeps the full height: (4.79, 0.79, 50.42,
    // 28.42).
    EXPECT_LE (maxDifference (render (*button),
                              iconAlone (60,
                                         30,
                                         OrvexoIcons::load (OrvexoIcons::menuNarrow),
                                         { area.getX() + 4, area.getY(), area.getWidth() - 8, area.getHeight() },
                                         textOn)),
               3);
    // The match is case-sensitive. An unknown word also keeps the text from being drawn, since
    // "Rand" is still set and nothing appears.
    button->getProperties().set ("svgname", "Menu"); // the other style's word
    EXPECT_EQ (maxAlpha (render (*button)), 0);
    button->getProperties().remove ("svgname");
    button->setToggleState (false, juce::dontSendNotification);
    // The default weight is "Medium" in this style, unlike the "Regular" of the direction and flat
    // buttons.
    EXPECT_LE (maxDifference (render (*button), textAlone (menu, 60, 30, "Rand", "Medium", area, 14, textOff)), 2);
}

TEST_F (ButtonLooks, ToolButtonsLayerIconColoursAndDisabledOutline)
{
    const juce::Rectangle<float> inset3 (0.9f, 0.9f, 28.2f, 28.2f); // "reducefactor" 0.03 of 30
    struct IconCase
    {
        const char* text;
        OrvexoIcons::Id icon;
    };

    for (auto c : { IconCase { "Close", OrvexoIcons::cross },
                    IconCase { "Sort", OrvexoIcons::sortArrow },
                    IconCase { "Eraser", OrvexoIcons::eraser },
                    IconCase { "Key", OrvexoIcons::pianoPlain } })
    {
        SCOPED_TRACE (c.text);
        // A new button per pass, because the pass ends with the button disabled.
        auto button = makeButton (iconButton, c.text, 30, 30);
        noFills (*button);
        EXPECT_LE (maxDifference (render (*button), iconAlone (30, 30, OrvexoIcons::load (c.icon), inset3, textOff)),
                   3);

        // Disabled icons are outlined 0.5 px instead of filled.
        button->setEnabled (false);
        EXPECT_LE (
            maxDifference (render (*button), iconAlone (30, 30, OrvexoIcons::load (c.icon), inset3, textOff, 0.5f)),
            3);
    }

    auto button = makeButton (iconButton, "Sort", 30, 30);
    // The corner pixel has the full fill, so this background is a plain rectangle without
    // rounding.
    EXPECT_TRUE (near (render (*button).getPixelAt (0, 0), offFill));
    // The layer colour is a hex string with the alpha first: 80 makes it half transparent, and the
    // fill shows through the green.
    button->getProperties().set ("bglayercolor", "8000ff00");
    EXPECT_TRUE (near (render (*button).getPixelAt (0, 0), offFill.overlaidWith (juce::Colour (0x8000ff00))));
    button->getProperties().remove ("bglayercolor");

    // A plain button: text-on when on, the button-on colour when highlighted, else text-off.
    noFills (*button);
    // noFills cleared this colour, and a highlighted plain button takes its icon colour from it.
    // An orange used nowhere else in this test makes the source of the colour obvious.
    button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffff8000));
    const auto sort = OrvexoIcons::load (OrvexoIcons::sortArrow);
    button->setState (juce::Button::buttonOver);
    EXPECT_LE (maxDifference (render (*button), iconAlone (30, 30, sort, inset3, juce::Colour (0xffff8000))), 3);

    // A toggling button: a faint button-on layer while highlighted; the icon by the toggle state.
    button->setClickingTogglesState (true);
    const auto layer = filled (30, 30, { 0, 0, 30, 30 }, juce::Colour (0xffff8000).withAlpha ((juce::uint8) 26));
    EXPECT_LE (maxDifference (render (*button), layered ({ layer, iconAlone (30, 30, sort, inset3, textOff) })), 3);
    button->setToggleState (true, juce::dontSendNotification);
    EXPECT_LE (maxDifference (render (*button), layered ({ layer, iconAlone (30, 30, sort, inset3, textOn) })), 3);
    button->setState (juce::Button::buttonNormal);

    // "reducefactor" sets the inset as a fraction of the height.
    button->getProperties().set ("reducefactor", 0.2);
    EXPECT_LE (maxDifference (render (*button), iconAlone (30, 30, sort, { 6, 6, 18, 18 }, textOn)), 3);

    // The close look: no background, the cross whatever the text, filled even when disabled.
    auto closer = makeButton (closeButton, "anything", 30, 30);
    const auto cross = OrvexoIcons::load (OrvexoIcons::cross);
    EXPECT_EQ (render (*closer).getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_LE (maxDifference (render (*closer), iconAlone (30, 30, cross, inset3, textOff)), 3);
    // Hovering turns the cross to the on fill colour, as for the plain tool button; here that
    // colour has not been cleared.
    closer->setState (juce::Button::buttonOver);
    EXPECT_LE (maxDifference (render (*closer), iconAlone (30, 30, cross, inset3, onFill)), 3);
    // Toggled on and disabled at once: the cross still follows the toggle state and stays filled,
    // where the other tool icons change to an outline.
    closer->setToggleState (true, juce::dontSendNotification);
    closer->setEnabled (false);
    EXPECT_LE (maxDifference (render (*closer), iconAlone (30, 30, cross, inset3, textOn)), 3);

    // The edit look: the pencil always, a half-alpha text-off frame while hovered.
    auto edit = makeButton (editMode, "Edit", 30, 30);
    EXPECT_TRUE (near (render (*edit).getPixelAt (0, 0), offFill));
    edit->setState (juce::Button::buttonOver);
    // The frame is blended over the fill, so the expected colour is the mix of both and not the
    // frame colour itself.
    EXPECT_TRUE (
        near (render (*edit).getPixelAt (15, 0), offFill.overlaidWith (textOff.withAlpha ((juce::uint8) 128)), 3));
    edit->setState (juce::Button::buttonNormal);
    // Cleared so that the pencil, and later the frame, can be compared without a background.
    noFills (*edit);
    const auto pencil = OrvexoIcons::load (OrvexoIcons::pencil);
    EXPECT_LE (maxDifference (render (*edit), iconAlone (30, 30, pencil, inset3, textOff)), 3);
    // Holding the button turns the pencil to text-on although it is not toggled.
    edit->setState (juce::Button::buttonDown); // held down is highlighted as well: the frame shows
    EXPECT_LE (
        maxDifference (render (*edit),
                       layered ({ iconAlone (30, 30, pencil, inset3, textOn),
                                  filled (30, 30, { 0, 0, 30, 30 }, textOff.withAlpha ((juce::uint8) 128), 1.0f) })),
        3);
    edit->setState (juce::Button::buttonNormal);
    edit->setEnabled (false);
    EXPECT_LE (maxDifference (render (*edit), iconAlone (30, 30, pencil, inset3, textOff, 0.5f)), 3);
}

TEST_F (ButtonLooks, RandomizeIndicatorBarsAndActionIcons)
{
    // Fifteen bars, one per 30 / 15 px slot from y 1, each 1 px high across the middle 80 %.
    auto indicator = makeButton (rnd, {}, 40, 32);
    // An integer, a numeric string and a zero: a bar lights up for a non-zero value in either
    // form, while a zero counts the same as a missing property.
    indicator->getProperties().set ("rnd3", 1);
    indicator->getProperties().set ("rnd7", "2.7");
    indicator->getProperties().set ("rnd9", 0);
    auto image = render (*indicator);

    for (int i = 0; i < 15; ++i)
    {
        const auto on = i == 3 || i == 7;
        // A 1 px bar in the middle of a 2 px slot straddles two rows. Bar 3 covers y 7.5 to 8.5,
        // so row 7 is half covered, which is why alpha 128 is expected.
        const auto y = (int) (1.0f + 2.0f * (float) i + 0.5f); // the bar's top half-row
        EXPECT_TRUE (near (image.getPixelAt (20, y), (on ? textOn : textOff).withAlpha ((juce::uint8) 128), 6)) << i;
    }
    EXPECT_EQ (image.getPixelAt (3, 2).getAlpha(), 0); // 1 + 0.1 × 38 = 4.8
    EXPECT_EQ (image.getPixelAt (36, 2).getAlpha(), 0);
    // The bars run from x 4.8 to 4.8 + 0.8 × 38 = 35.2. Column 5 is therefore the first one fully
    // inside, and column 36 is past the end.
    EXPECT_GT (image.getPixelAt (5, 2).getAlpha(), 100);

    // Sampled to the left of the bars, where nothing else is drawn, so the hover layer appears
    // with its own alpha.
    indicator->setState (juce::Button::buttonOver);
    EXPECT_TRUE (near (render (*indicator).getPixelAt (2, 1), juce::Colour (0x30ffffff)));

    // Bare action icons in (k + 0.01 W, k + 0.01 H, 0.98 W, 0.98 H), k = 2.
    const juce::Rectangle<float> area (2.26f, 2.26f, 25.48f, 25.48f);
    struct Case
    {
        const char* text;
        OrvexoIcons::Id icon;
    };
    for (auto c : { Case { "dice", OrvexoIcons::dice },
                    Case { "reset", OrvexoIcons::eraseKey },
                    Case { "col", OrvexoIcons::threeCircles },
                    Case { "lock", OrvexoIcons::padlockClosedFilled } })
    {
        SCOPED_TRACE (c.text);
        auto button = makeButton (rs, c.text, 30, 30);
        // These icons take the fill colours of the button, not its text colours, and have no
        // background.
        EXPECT_LE (maxDifference (render (*button), iconAlone (30, 30, OrvexoIcons::load (c.icon), area, offFill)), 3);
        button->setState (juce::Button::buttonOver);
        EXPECT_LE (maxDifference (render (*button),
                                  iconAlone (30, 30, OrvexoIcons::load (c.icon), area, offFill.brighter (0.1f))),
                   3);
        // The state is still hovered, so this is the on colour with the highlight added. The on
        // icon is lightened by 0.25, the off icon by just 0.1.
        button->setToggleState (true, juce::dontSendNotification);
        EXPECT_LE (maxDifference (render (*button),
                                  iconAlone (30, 30, OrvexoIcons::load (c.icon), area, onFill.brighter (0.25f))),
                   3);
        // A disabled button leaves no ink at all, even though it is toggled on at this point.
        button->setEnabled (false);
        EXPECT_EQ (maxAlpha (render (*button)), 0);
    }
}

TEST_F (ButtonLooks, ModSelButtonBodyRingAndText)
{
    auto button = makeButton (modSel, "Octave", 80, 30);
    // Body (1.8, 3, 76.4, 24), corner 2.
    auto image = render (*button);
    // The body covers x 1.8 to 78.2 and y 3 to 27. The two empty pixels below are in the margin
    // around it.
    EXPECT_TRUE (near (image.getPixelAt (5, 15), offFill));
    EXPECT_EQ (image.getPixelAt (40, 1).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (0, 15).getAlpha(), 0);
    EXPECT_GT (countNear (image, textOff, 8), 0);

    button->setState (juce::Button::buttonOver);
    image = render (*button);
    // Row 2 is above the top edge of the body at y 3, so the ring reaches out into the margin. The
    // body itself keeps its fill.
    EXPECT_TRUE (near (image.getPixelAt (40, 2), onFill)); // a 2 px ring in the button-on colour
    EXPECT_TRUE (near (image.getPixelAt (5, 15), offFill));

    button->setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (near (render (*button).getPixelAt (5, 15), onFill));

    // Disabled: the off body, no ring, no text.
    button->setEnabled (false);
    image = render (*button);
    EXPECT_TRUE (near (image.getPixelAt (5, 15), offFill));
    EXPECT_EQ (image.getPixelAt (40, 1).getAlpha(), 0);
    // The same test as for the direction button: removing the text must change nothing.
    button->setButtonText ({});
    EXPECT_EQ (maxDifference (image, render (*button)), 0);
}

TEST_F (ButtonLooks, TickBoxOutlineTickAndText)
{
    // Three clearly different colours, so that the box, the tick and the label can be told apart
    // by counting pixels.
    const juce::Colour boxColour { 0xff606060 }, tickColour { 0xffffc000 }, label { 0xffe0e0e0 };
    juce::ToggleButton toggle ("Velocity");
    toggle.setLookAndFeel (&tick);
    toggle.setBounds (0, 0, 120, 20);
    toggle.setColour (juce::ToggleButton::tickDisabledColourId, boxColour);
    toggle.setColour (juce::ToggleButton::tickColourId, tickColour);
    toggle.setColour (juce::ToggleButton::textColourId, label);

    // Box (4, 0.6, 18.8, 18.8); the text from x round (1.6 × 18.8) = 30.
    auto image = render (toggle);
    EXPECT_EQ (countNear (image, tickColour, 40), 0);
    // The strip of columns 3 and 4 holds the left side of the box at x 4 and no part of the label
    // or the tick.
    EXPECT_GT (countNear (crop (image, { 3, 0, 2, 20 }), boxColour, 60), 0);
    EXPECT_GE (colourBounds (image, label, 30).getX(), 30);

    // Ticked: the tick stretched into (8, 5.6, 10.8, 8.8).
    toggle.setToggleState (true, juce::dontSendNotification);
    image = render (toggle);
    // The tick area is the box less 4 px on the left and right and 5 px at the top and bottom:
    // 18.8 - 8 = 10.8 wide and 18.8 - 10 = 8.8 high, ending at x 18.8 and y 14.4.
    const auto tickInk = colourBounds (image, tickColour, 60);
    EXPECT_NEAR (tickInk.getX(), 8, 1);
    EXPECT_NEAR (tickInk.getRight(), 19, 1);
    EXPECT_NEAR (tickInk.getY(), 5.6, 1);
    EXPECT_NEAR (tickInk.getBottom(), 14.4, 1);

    // The box stays in the disabled tick colour whatever the enabled state.
    toggle.setEnabled (false);
    EXPECT_GT (countNear (crop (render (toggle), { 3, 0, 2, 20 }), boxColour, 60), 0);

    // A box too small for the tick shows none, and nothing outside the box.
    toggle.setEnabled (true);
    // With 5 px off the top and bottom, a height of 10 gives a box of 9.4 and no room for a tick,
    // while 11 gives 10.34 and a tick 0.34 high. The two heights lie on either side of that limit.
    for (int h : { 10, 11 })
    {
        SCOPED_TRACE (h);
        toggle.setSize (120, h);
        // Without a label the ink in the picture comes from the box and the tick alone, which the
        // containment check relies on.
        toggle.setButtonText ({});
        image = render (toggle);
        // The box side is 0.94 of the height and centred vertically, so a height of 10 gives (4,
        // 0.3, 9.4, 9.4). The 1 px expansion allows for antialiased edges.
        const auto b = 0.94f * (float) h;
        EXPECT_TRUE (juce::Rectangle<float> (4, (h - b) / 2, b, b).expanded (1).contains (inkBounds (image).toFloat()));
    }
    toggle.setSize (120, 10);
    EXPECT_EQ (countNear (render (toggle), tickColour, 80), 0);
    // The look is detached while both it and the toggle still exist.
    toggle.setLookAndFeel (nullptr);
}

TEST_F (ButtonLooks, TickButtonWidthToFitItsText)
{
    juce::ToggleButton toggle ("Direction");

    // 12 gives a font height of 9, 20 reaches the limit of 15 exactly, and 30 would give 22.5 and
    // is capped at 15.
    for (int h : { 12, 20, 30 })
    {
        SCOPED_TRACE (h);
        toggle.setSize (10, h);
        tick.changeToggleButtonWidthToFitText (toggle);
        // Beyond the text itself the width depends on the font height: for 9 it is round (9.9) +
        // 14 = 24, added to the text width rounded up.
        const auto f = juce::jmin (0.75f * (float) h, 15.0f);
        const auto expected =
            (int) std::ceil (juce::Font (f).getStringWidthFloat ("Direction")) + juce::roundToInt (1.1f * f) + 14;
        EXPECT_EQ (toggle.getWidth(), expected);
        EXPECT_EQ (toggle.getHeight(), h);
    }

    toggle.setButtonText ({});
    // The width starts at 10, less than any expected result, so a call that did nothing would
    // fail.
    toggle.setSize (10, 20);
    tick.changeToggleButtonWidthToFitText (toggle);
    EXPECT_EQ (toggle.getWidth(), juce::roundToInt (16.5f) + 14);
}

TEST_F (ButtonLooks, ScaleKeyFillRingAndNoteName)
{
    auto key = makeButton (scaleKey, {}, 20, 60);
    auto image = render (*key);
    EXPECT_TRUE (near (image.getPixelAt (10, 10), offFill));
    // The fill reaches the top row, so the key has no margin.
    EXPECT_TRUE (near (image.getPixelAt (10, 0), offFill));

    // The note name (default "-") in the square at the lower end.
    EXPECT_FALSE (colourBounds (image, textOff, 40).isEmpty());
    // The square is as wide as the key, 20 px, so it starts at y 60 - 20 = 40.
    EXPECT_GE (colourBounds (image, textOff, 40).getY(), 40);
    key->getProperties().set ("dispnote", "C#");
    const auto named = colourBounds (render (*key), textOff, 40);
    EXPECT_GE (named.getY(), 40);
    // Two characters have to be wider than 6 px, which shows that the property replaced the
    // default dash.
    EXPECT_GT (named.getWidth(), 6);

    // Hovered: the ring over the fill, 1 px of it inside the key.
    key->setState (juce::Button::buttonOver);
    // The ring is probed on the top and the left edge, and the point (10, 10) shows that the
    // inside keeps its off fill.
    image = render (*key);
    EXPECT_TRUE (near (image.getPixelAt (10, 0), onFill));
    EXPECT_TRUE (near (image.getPixelAt (0, 30), onFill));
    EXPECT_TRUE (near (image.getPixelAt (10, 10), offFill));

    // Toggled on: the button-on fill and the text-on name, the ring still on top.
    key->setToggleState (true, juce::dontSendNotification);
    image = render (*key);
    EXPECT_TRUE (near (image.getPixelAt (10, 10), onFill));
    EXPECT_TRUE (near (image.getPixelAt (0, 30), onFill));
    EXPECT_FALSE (colourBounds (image, textOn, 40).isEmpty());

    // Disabled: dark grey, no ring, no name.
    key->setEnabled (false);
    image = render (*key);
    EXPECT_TRUE (near (image.getPixelAt (10, 10), juce::Colour (0xff303030)));
    EXPECT_TRUE (near (image.getPixelAt (0, 30), juce::Colour (0xff303030)));
    // With a tolerance of 0 all 20 × 60 = 1200 pixels must have the grey, which rules out a ring,
    // a name and antialiased edges in one check. The key is still toggled on here.
    EXPECT_EQ (countNear (image, juce::Colour (0xff303030), 0), 20 * 60);
}

TEST_F (ButtonLooks, BlockProbabilityBars)
{
    auto button = makeButton (blkPrb, {}, 90, 32);
    // d = 10, bars 9 wide from x 5.5 + 10 i, from y 4 to 31 at full weight.
    auto image = render (*button);
    // No property is set yet, so a missing weight counts as 1 and a missing colour as white.
    // Column 10 + 10 i is in the middle of bar i, which runs from 5.5 + 10 i to 14.5 + 10 i.
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_TRUE (near (image.getPixelAt (10 + 10 * i, 10), juce::Colours::white)) << i;
        EXPECT_TRUE (near (image.getPixelAt (10 + 10 * i, 30), juce::Colours::white)) << i;
    }
    EXPECT_EQ (image.getPixelAt (10, 3).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (10, 31).getAlpha(), 0);
    EXPECT_NEAR (image.getPixelAt (15, 20).getAlpha(), 128, 3); // bar 1 starts at 15.5
    EXPECT_EQ (image.getPixelAt (2, 20).getAlpha(), 0);

    // Weight 0.5 in blue: from y 17.5; weight 0: no bar.
    button->getProperties().set ("val2", 0.5);
    button->getProperties().set ("col2", "ff3c8ad8");
    button->getProperties().set ("val5", 0);
    image = render (*button);
    EXPECT_TRUE (near (image.getPixelAt (30, 20), onFill));
    EXPECT_TRUE (near (image.getPixelAt (30, 17), onFill.withAlpha ((juce::uint8) 128), 4));
    EXPECT_EQ (image.getPixelAt (30, 16).getAlpha(), 0);
    // Bar 5 would run from x 55.5 to 64.5; columns 56 to 64 are the ones it would cover in full or
    // in part to the right of its first half pixel.
    EXPECT_EQ (maxAlpha (image, { 56, 0, 9, 32 }), 0);

    // Highlighted: a 1 px frame in 0xffdddddd.
    button->setState (juce::Button::buttonOver);
    image = render (*button);
    // The frame line lies half in row 0 and half in row 1, so both rows show its colour at half
    // alpha.
    EXPECT_TRUE (near (image.getPixelAt (45, 0), juce::Colour (0xffdddddd).withAlpha ((juce::uint8) 128), 4));
    EXPECT_TRUE (near (image.getPixelAt (45, 1), juce::Colour (0xffdddddd).withAlpha ((juce::uint8) 128), 4));
}

//==============================================================================
TEST_F (ButtonLooks, ContactSheet)
{
    ContactSheet sheet ("Buttons: direction, step mode, flat, drag, top bar, tool, toggle and key looks", 8, 2.0f);

    auto add = [&] (const juce::String& caption,
                    KvCLAF_Base& style,
                    const juce::String& text,
                    int w,
                    int h,
                    std::function<void (juce::TextButton&)> setUp = {})
    {
        // Builds a button for the given look, applies the optional set-up and then adds it to the
        // sheet. The set-up has to come before sheet.add, so that the state and properties are in
        // place when the button is handed over.
        auto button = makeButton (style, text, w, h);
        if (setUp)
            setUp (*button);
        sheet.add (caption, *button);
    };
    // These three serve both as a complete set-up passed to add and as a step inside the longer
    // lambdas further down.
    auto on = [] (juce::TextButton& b) { b.setToggleState (true, juce::dontSendNotification); };
    auto over = [] (juce::TextButton& b) { b.setState (juce::Button::buttonOver); };
    auto off = [] (juce::TextButton& b) { b.setEnabled (false); };

    for (auto* text : { ">", "<", ">>", "<<", "><1", "?", "??", "Menu", "pwr", "Hold" })
        add (juce::String ("dir ") + text, dir, text, 50, 30);
    add ("dir on", dir, "Hold", 50, 30, on);
    add ("dir disabled", dir, "Hold", 50, 30, off);

    for (auto* name : { "onoff", "slur", "scale", "lock", "chord", "chrd" })
        add (juce::String ("mbutton ") + name,
             mButton,
             {},
             30,
             30,
             [name] (juce::TextButton& b) { b.getProperties().set ("svgname", name); });
    add ("mbutton lock on",
         mButton,
         {},
         30,
         30,
         [&] (juce::TextButton& b)
         {
             b.getProperties().set ("svgname", "lock");
             on (b);
         });
    add ("mbutton fade",
         mButton,
         {},
         30,
         30,
         [] (juce::TextButton& b)
         {
             b.getProperties().set ("svgname", "slur");
             b.getProperties().set ("fade", 1.0);
         });
    add ("mbutton disabled",
         mButton,
         {},
         30,
         30,
         [&] (juce::TextButton& b)
         {
             b.getProperties().set ("svgname", "slur");
             off (b);
         });

    for (auto* name : { "pwr", "left", "top", "loop" })
        add (juce::String ("flat ") + name,
             flat,
             {},
             40,
             30,
             [name] (juce::TextButton& b)
             {
                 // The name selects the icon mode, and a "fade" of 0.6 makes the hover underlay
                 // visible on the sheet.
                 b.getProperties().set ("svgname", name);
                 b.getProperties().set ("fade", 0.6);
             });
    add ("flat text on", flat, "Sync", 60, 30, on);
    add ("flat2 loop", flat2, {}, 40, 30, [] (juce::TextButton& b) { b.getProperties().set ("svgname", "loop"); });
    add ("flat2 pwr on",
         flat2,
         {},
         40,
         30,
         [&] (juce::TextButton& b)
         {
             b.getProperties().set ("svgname", "pwr");
             on (b);
         });

    add ("drag block 3", dd, "3", 60, 30);
    add ("drag block 8",
         dd,
         "8",
         60,
         30,
         [] (juce::TextButton& b)
         {
             for (int i = 0; i < 8; ++i)
                 b.getProperties().set ("col" + juce::String (i),
                                        juce::Colour::fromHSV ((float) i / 8.0f, 0.6f, 0.9f, 1.0f).toString());
         });

    for (auto* text : { "<", ">", "Menu", "Undo", "Redo", "My Preset" })
        add (juce::String ("preset ") + text, preset, text, 60, 30);
    add ("preset hovered", preset, "Init", 60, 30, over);
    add ("preset on", preset, "Menu", 60, 30, on);

    add ("menu button", menu, {}, 40, 30, [] (juce::TextButton& b) { b.getProperties().set ("svgname", "menu"); });
    for (auto* text : { "Close", "Sort", "Eraser", "Key" })
        add (juce::String ("icon ") + text, iconButton, text, 30, 30);
    add ("icon disabled", iconButton, "Key", 30, 30, off);
    add ("close hovered", closeButton, "Close", 30, 30, over);
    add ("edit hovered", editMode, "Edit", 30, 30, over);
    add ("rnd",
         rnd,
         {},
         40,
         32,
         [] (juce::TextButton& b)
         {
             // Lights the first and the last bar, two neighbours and a single one; the other ten
             // stay in the off colour.
             for (int i : { 0, 3, 4, 9, 14 })
                 b.getProperties().set ("rnd" + juce::String (i), 1);
         });
    for (auto* text : { "dice", "reset", "col", "lock" })
        add (juce::String ("rs ") + text, rs, text, 30, 30);
    add ("mod sel", modSel, "Octave", 80, 30);
    add ("mod sel hovered", modSel, "Octave", 80, 30, over);
    add ("scale key", scaleKey, {}, 20, 60, [] (juce::TextButton& b) { b.getProperties().set ("dispnote", "C"); });
    add ("scale key on hovered",
         scaleKey,
         {},
         20,
         60,
         [&] (juce::TextButton& b)
         {
             b.getProperties().set ("dispnote", "D#");
             on (b);
             // The toggle state and the hover state are separate, so both can be set to show the
             // ring over the on fill.
             over (b);
         });
    add ("scale key disabled", scaleKey, {}, 20, 60, off);
    add ("block probability",
         blkPrb,
         {},
         90,
         32,
         [] (juce::TextButton& b)
         {
             for (int i = 0; i < 8; ++i)
             {
                 // The weights rise from 0.125 to 1 in steps of an eighth, which draws a
                 // staircase. The divisor is a double, because an integer division would give 0
                 // for the first seven bars.
                 b.getProperties().set ("val" + juce::String (i), (i + 1) / 8.0);
                 b.getProperties().set ("col" + juce::String (i),
                                        juce::Colour::fromHSV ((float) i / 8.0f, 0.6f, 0.9f, 1.0f).toString());
             }
         });

    for (bool ticked : { false, true })
    {
        // Set up by hand, since add builds a text button and this look is meant for a toggle
        // button.
        juce::ToggleButton toggle ("Velocity");
        toggle.setLookAndFeel (&tick);
        toggle.setBounds (0, 0, 110, 20);
        toggle.setColour (juce::ToggleButton::tickDisabledColourId, juce::Colour (0xff606060));
        toggle.setColour (juce::ToggleButton::tickColourId, juce::Colour (0xffffc000));
        toggle.setToggleState (ticked, juce::dontSendNotification);
        sheet.add (ticked ? "tick box on" : "tick box", toggle);
        // Detached at the end of each pass, after the sheet has been given the toggle with its
        // look in place.
        toggle.setLookAndFeel (nullptr);
    }

    const auto file = sheet.write ("button_looks.png");
    // The sheet is for looking at. What is tested here is that the file was written, with its full
    // path in the message if it was not.
    EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();
}
} // namespace ButtonLooksTests
