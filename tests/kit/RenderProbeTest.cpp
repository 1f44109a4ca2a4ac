/*
 * Draws JUCE controls with the base style into images and checks chosen pixels, areas and sizes,
 * so a changed colour, shape or state shows as a failed expectation. The fixture makes its style
 * the default look for the length of a test, and several tests also set it on the component they
 * draw. Many sampled positions are worked out from a control's bounds, so changing the bounds
 * means working them out again.
 */
#include "lookandfeel/KvCLAF_Base.h"
#include "support/StyleProbe.h"

using namespace StyleProbe;

namespace
{
// The base style with the hover seam forced, since nothing is ever under the mouse in a test.
using HoverProbeStyle = Hoverable<KvCLAF_Base>;

class RenderProbe : public ::testing::Test
{
protected:
    void SetUp() override { juce::LookAndFeel::setDefaultLookAndFeel (&style); }
    // Withdraws the style as the default while it still exists, since it is destroyed with the
    // fixture afterwards.
    void TearDown() override { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }

    HoverProbeStyle style;
};
} // namespace

TEST_F (RenderProbe, LinearSliderTrackValueTrackAndThumb)
{
    juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    slider.setLookAndFeel (&style);
    slider.setBounds (0, 0, 200, 40);
    slider.setRange (0.0, 1.0);

    slider.setValue (0.5);
    auto image = render (slider);
    const int cy = 20, thumbX = 100; // the value's position: half-way along the 12-px thumb indents
    // The thumb's place is 12 + 0.5 * (200 - 24) = 100. Column 50 lies on the value's part of the
    // track and column 160 on the rest, so one row shows all three colours.
    EXPECT_TRUE (near (image.getPixelAt (thumbX, cy), juce::Colour (0xffd0d0d0)));
    EXPECT_TRUE (near (image.getPixelAt (50, cy), juce::Colour (0xff707070)));
    EXPECT_TRUE (near (image.getPixelAt (160, cy), juce::Colour (0xff090909)));
    EXPECT_EQ (maxAlpha (image, { 0, 0, 200, 8 }), 0); // a track 8 px thick, nothing above the thumb

    // At the minimum the thumb stays whole at 7 % of the width instead of sitting at the left edge.
    slider.setValue (0.0);
    image = render (slider);
    int first = -1, last = -1;
    for (int x = 0; x < 200; ++x)
        if (near (image.getPixelAt (x, cy), juce::Colour (0xffd0d0d0), 6))
        {
            first = first < 0 ? x : first;
            last = x;
        }
    ASSERT_GE (first, 0);
    // 7 % of 200 px is 14. The middle comes from the outermost matching pixels: 8 and 20, say,
    // give 14. The indent alone would put it at 12, outside the 1 px allowed.
    EXPECT_NEAR ((first + last) / 2.0, 14.0, 1.0);

    // Disabled: the dark track only.
    slider.setValue (0.5);
    // With the value back at 0.5, a missing thumb and value track can only come from the disabled
    // state.
    slider.setEnabled (false);
    image = render (slider);
    EXPECT_TRUE (near (image.getPixelAt (thumbX, cy), juce::Colour (0xff090909)));
    for (int x = 0; x < 200; ++x)
        EXPECT_LT (image.getPixelAt (x, cy).getRed(), 0x20) << x;
}

TEST_F (RenderProbe, PopupSeparatorIsAnEngravedLine)
{
    const auto image = render (
        200,
        10,
        [this] (juce::Graphics& g) {
            style.drawPopupMenuItem (g, { 0, 0, 200, 10 }, true, true, false, false, false, "", "", nullptr, nullptr);
        });

    // The two lines meet at the middle of the 10 px height, dark on row 4 and light on row 5.
    // Empty rows 3 and 6 hold each line to one pixel.
    EXPECT_TRUE (near (image.getPixelAt (100, 4), juce::Colour (0x33000000)));
    EXPECT_TRUE (near (image.getPixelAt (100, 5), juce::Colour (0x40ffffff), 4));
    EXPECT_EQ (image.getPixelAt (100, 3).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (100, 6).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (4, 4).getAlpha(), 0); // 5 px clear at each end
    EXPECT_EQ (image.getPixelAt (195, 4).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (5, 4).getAlpha(), 0);
}

TEST_F (RenderProbe, PopupItemHighlightTickSubMenuArrowAndText)
{
    auto item = [this] (bool active, bool highlighted, bool ticked, bool subMenu)
    {
        return render (300,
                       38,
                       [=] (juce::Graphics& g)
                       {
                           style.drawPopupMenuItem (g,
                                                    { 0, 0, 300, 38 },
                                                    false,
                                                    active,
                                                    highlighted,
                                                    ticked,
                                                    subMenu,
                                                    "Overwrite",
                                                    "",
                                                    nullptr,
                                                    nullptr);
                       });
    };

    const juce::Rectangle<int> textArea (16, 0, 248, 38), tickBox (268, 4, 12, 30), arrowBox (272, 8, 4, 22);

    const auto highlighted = item (true, true, true, false);
    // Sampled one pixel in from opposite corners, which shows that the highlight spans the whole
    // item.
    EXPECT_EQ (highlighted.getPixelAt (1, 1).getAlpha(), 0x14);
    EXPECT_EQ (highlighted.getPixelAt (298, 36).getAlpha(), 0x14);
    EXPECT_GT (maxAlpha (highlighted, tickBox), 0xa0); // the tick, at 0xb2 white

    const auto plain = item (true, false, false, true);
    EXPECT_EQ (plain.getPixelAt (1, 1).getAlpha(), 0);
    // Looks only at columns 264 to 269, left of the chevron, because the full tick box overlaps
    // the chevron's columns 272 to 275.
    EXPECT_EQ (maxAlpha (plain, { 264, 4, 6, 30 }), 0); // no tick
    EXPECT_GT (maxAlpha (plain, arrowBox.expanded (1)), 0x40); // the sub-menu chevron
    EXPECT_EQ (maxAlpha (plain, { 264, 0, 36, 8 }), 0);

    // Active text is white at 0.7, inactive at 0.25: the same glyphs, so the alphas keep that ratio.
    const auto activeAlpha = maxAlpha (plain, textArea);
    const auto inactiveAlpha = maxAlpha (item (false, false, false, false), textArea);
    // 0.7 * 255 cuts to 178, the most a fully covered pixel can reach. Thin strokes may cover none
    // fully, so the lower bound leaves room.
    EXPECT_LE (activeAlpha, 178);
    EXPECT_GT (activeAlpha, 120);
    // 178 / 64 is about 2.78. Partial coverage weakens both texts by the same share, so it cancels
    // out.
    EXPECT_NEAR ((double) activeAlpha / inactiveAlpha, 178.0 / 64.0, 0.12);
}

TEST_F (RenderProbe, PopupItemSizes)
{
    struct Case
    {
        bool separator;
        int standardHeight;
        juce::String text;
        int width, height;
    };

    // A separator is 10 px high, or half the standard height if one is given: 30 gives 15. Text
    // items stay 38 px high either way. The 200 characters reach the width limit of 340, and -1
    // marks a width that is only checked to lie within a range.
    const Case cases[] = {
        { true, 0, "", 50, 10 },
        { true, 30, "", 50, 15 },
        { false, 0, "Save as new", -1, 38 },
        { false, 30, "Save as new", -1, 38 },
        { false, 0, juce::String::repeatedString ("Overwrite ", 20), 340, 38 },
    };

    for (const auto& c : cases)
    {
        int w = 0, h = 0;
        style.getIdealPopupMenuItemSize (c.text, c.separator, c.standardHeight, w, h);
        EXPECT_EQ (h, c.height) << c.text << " " << c.standardHeight;
        if (c.width >= 0)
            EXPECT_EQ (w, c.width);
        else
            EXPECT_TRUE (w > 2 * 38 && w < 340) << w;
    }
}

TEST_F (RenderProbe, CallOutBoxIsFlatWithAnOutlineAndNoShadow)
{
    juce::Component parent, content;
    parent.setBounds (0, 0, 400, 300);
    content.setSize (120, 60);

    juce::CallOutBox box (content, { 190, 10, 20, 20 }, &parent);
    box.setLookAndFeel (&style);
    box.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xff1d1d1d));
    box.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xffe04040));

    const auto image = render (box);
    // The content is a child of the box, so its bounds are already in the coordinates of the box's
    // image.
    const auto centre = content.getBounds().getCentre();
    EXPECT_TRUE (near (image.getPixelAt (centre.x, centre.y), juce::Colour (0xff1d1d1d)));

    // From the box's left edge inwards: nothing, then the outline, then the fill.
    int x = 0;
    while (x < centre.x && image.getPixelAt (x, centre.y).getAlpha() == 0)
        ++x;
    ASSERT_GT (x, 0);
    ASSERT_LT (x, centre.x);
    // An edge that falls between two pixels covers the first only in part. At an alpha of 0x80 or
    // less, the next pixel inwards is judged instead.
    const auto edge = image.getPixelAt (x, centre.y).getAlpha() > 0x80 ? image.getPixelAt (x, centre.y)
                                                                       : image.getPixelAt (x + 1, centre.y);
    EXPECT_GT (edge.getRed(), 0x80);
    EXPECT_LT (edge.getGreen(), 0x60);
    EXPECT_EQ (maxAlpha (image, { 0, 0, x, image.getHeight() }), 0); // no drop shadow outside the outline
    box.setLookAndFeel (nullptr);
}

TEST_F (RenderProbe, LabelTextAsOutlinesWithTheAlphaReplaced)
{
    juce::Label label ({}, "Probe");
    label.setLookAndFeel (&style);
    label.setBounds (0, 0, 160, 48);
    label.setFont (juce::Font (30.0f));
    label.setJustificationType (juce::Justification::centred);

    label.setColour (juce::Label::textColourId, juce::Colour (0x40ffffff));
    // The colour's own alpha is 64, so a maximum of 255 means that it was replaced, not
    // multiplied.
    EXPECT_EQ (maxAlpha (render (label), label.getLocalBounds()), 255);

    label.setEnabled (false);
    label.setColour (juce::Label::textColourId, juce::Colour (0xff20c020));
    const auto disabled = render (label);
    // The colour is opaque now, so the 97 comes from the disabled state.
    EXPECT_EQ (maxAlpha (disabled, label.getLocalBounds()), 97);

    // The label's font has no weight word, so the text is Medium at the font's point height.
    const auto expected = render (160,
                                  48,
                                  [this, &label] (juce::Graphics& g)
                                  {
                                      // The cast picks the withAlpha overload that takes 0 to 255;
                                      // the other one takes a fraction.
                                      style.drawTextAsPath (g,
                                                            "Probe",
                                                            "Medium",
                                                            { 0.0f, 0.0f, 160.0f, 48.0f },
                                                            label.getFont().getHeightInPoints(),
                                                            juce::Colour (0xff20c020).withAlpha ((juce::uint8) 97),
                                                            juce::Justification::centred,
                                                            0.95f);
                                  });
    // Counts first and checks once, so a wrong font gives one number instead of a failure for each
    // pixel.
    int differing = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 160; ++x)
            differing += disabled.getPixelAt (x, y) != expected.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (differing, 0);
    label.setLookAndFeel (nullptr);
}

TEST_F (RenderProbe, TitleBarCloseButton)
{
    juce::DocumentWindow window ("Probe", juce::Colours::black, juce::DocumentWindow::closeButton, false);
    window.setLookAndFeel (&style);
    window.setBounds (0, 0, 300, 200);

    auto* close = window.getCloseButton();
    ASSERT_NE (close, nullptr);
    EXPECT_EQ (close->getName(), "close");

    // At the right end of the title bar (1 px border, 26 px bar), 1.2 times as wide as it is high.
    const auto bar = window.getTitleBarArea();
    // With the bar at y 1 and 26 px high, this gives a button 25 px high and 30 px wide.
    const auto h = juce::jmin (bar.getHeight(), bar.getHeight() - bar.getY());
    EXPECT_EQ (close->getBounds(),
               juce::Rectangle<int> (bar.getRight() - (int) (h * 1.2f), bar.getY(), (int) (h * 1.2f), h));

    // The button is painted on this colour, so translucent disc colours are blended onto it to get
    // the expected pixel.
    const auto background =
        style.getCurrentColourScheme().getUIColour (juce::LookAndFeel_V4::ColourScheme::widgetBackground);
    const auto centre = close->getLocalBounds().getCentre();
    const auto onDisc =
        centre.translated (0, -(close->getHeight() * 3) / 10); // inside the disc, between the cross's arms

    // A window that is not active shows its buttons disabled: the shape faded to alpha 0x99.
    auto image = render (*close);
    EXPECT_FALSE (close->isEnabled());
    EXPECT_TRUE (near (image.getPixelAt (onDisc.x, onDisc.y), background.overlaidWith (juce::Colour (0x99f45551)), 3));

    // Enabled by hand, because the window was not put on the desktop and so does not become
    // active.
    close->setEnabled (true);
    image = render (*close);
    EXPECT_TRUE (near (image.getPixelAt (centre.x, centre.y), background)); // the cross is cut out
    EXPECT_TRUE (near (image.getPixelAt (onDisc.x, onDisc.y), juce::Colour (0xfff45551)));
    EXPECT_TRUE (near (image.getPixelAt (1, 1), background));

    // Each channel moves a third of the way to 255: 244 + 11 / 3 gives 247, or 0xf7, while 85
    // becomes 141, or 0x8d, and 81 becomes 139, or 0x8b.
    style.hovered = true;
    image = render (*close);
    EXPECT_TRUE (
        near (image.getPixelAt (onDisc.x, onDisc.y), juce::Colour (0xfff78d8b), 1)); // a third of the way to white

    // The hover is still forced here, so this also shows that a pressed button's fade wins over
    // the hover colour.
    close->setState (juce::Button::buttonDown);
    image = render (*close);
    EXPECT_TRUE (near (image.getPixelAt (onDisc.x, onDisc.y), background.overlaidWith (juce::Colour (0x99f45551)), 3));
    style.hovered = false;
    close->setState (juce::Button::buttonNormal);

    // Placed on the left, the buttons start at the title bar's left edge.
    juce::TextButton minimise, maximise, closeLeft;
    // A bar 26 px high gives buttons (int) (26 * 1.2f) = 31 px wide. They follow from the left
    // edge as close, minimise, maximise: 1, 32, 63.
    style.positionDocumentWindowButtons (window, 1, 0, 298, 26, &minimise, &maximise, &closeLeft, true);
    EXPECT_EQ (closeLeft.getBounds(), juce::Rectangle<int> (1, 0, 31, 26));
    EXPECT_EQ (minimise.getBounds(), juce::Rectangle<int> (32, 0, 31, 26));
    EXPECT_EQ (maximise.getBounds(), juce::Rectangle<int> (63, 0, 31, 26));

    // From the right the order is close, maximise, minimise, counted down from 1 + 298 = 299: 268,
    // 237, 206.
    style.positionDocumentWindowButtons (window, 1, 0, 298, 26, &minimise, &maximise, &closeLeft, false);
    EXPECT_EQ (closeLeft.getBounds(), juce::Rectangle<int> (268, 0, 31, 26));
    EXPECT_EQ (maximise.getBounds(), juce::Rectangle<int> (237, 0, 31, 26));
    EXPECT_EQ (minimise.getBounds(), juce::Rectangle<int> (206, 0, 31, 26));

    // An unknown button type gives no button. The unique_ptr owns whatever comes back, so one made
    // by mistake would not leak.
    EXPECT_EQ (std::unique_ptr<juce::Button> (style.createDocumentWindowButton (99)), nullptr);
    window.setLookAndFeel (nullptr);
}
