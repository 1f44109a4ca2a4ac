/*
 * Tests four label styles by painting labels into images and measuring the pixels: where the ink
 * lies, how strong it is and what colour it has. Text styles are compared with a reference drawn
 * directly by the style's own drawTextAsPath, and the icon style with bounds worked out from the
 * icon's path. Each test sets up a label, renders it, changes one property and renders again, so
 * the order of steps matters. The last test collects the styles on a sheet for viewing.
 */
#include "lookandfeel/KvCLAF_CornerLabel.h"
#include "lookandfeel/KvCLAF_InfoSvgLabel.h"
#include "lookandfeel/KvCLAF_TooltipLabel.h"
#include "lookandfeel/KvCLAF_VerticalLabel.h"
#include "lookandfeel/OrvexoIcons.h"
#include "support/StyleProbe.h"

#include <memory>

using namespace StyleProbe;

namespace
{
// The caller owns the label, which only refers to the style. The style must therefore live longer,
// as the fixture's members do: they go after the test's local labels.
std::unique_ptr<juce::Label>
    makeLabel (juce::LookAndFeel& style, const juce::String& caption, int w, int h, juce::Colour colour)
{
    auto label = std::make_unique<juce::Label> (juce::String(), caption);
    label->setLookAndFeel (&style);
    label->setBounds (0, 0, w, h);
    label->setColour (juce::Label::textColourId, colour);
    return label;
}

// Sum of alpha over an area: where the ink of a picture lies.
double inkMass (const juce::Image& image, juce::Rectangle<int> area)
{
    double sum = 0;
    // Clipping keeps the loops inside the picture, and an area wholly outside it sums to 0.
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            sum += image.getPixelAt (x, y).getAlpha();
    return sum;
}

// Each test gets its own fixture, and with it fresh style objects.
class LabelStyles : public StyleTest
{
protected:
    KvCLAF_TooltipLabel tooltip;
    KvCLAF_InfoSvgLabel info;
    KvCLAF_CornerLabel corner;
    KvCLAF_VerticalLabel vertical;
};
} // namespace

TEST_F (LabelStyles, TooltipTextAtAlpha230WithTheLabelsJustification)
{
    auto label = makeLabel (tooltip, "Opens the chord pool window", 300, 26, juce::Colour (0xffeeeeee));
    label->setJustificationType (juce::Justification::centredLeft);
    label->setFont (juce::Font (30.0f)); // the drawing does not follow the label's font

    // Draws the same text without a label, with fixed size, face and squeeze. The alpha byte 0xe6
    // is 230, which is what the style should make of the label's opaque colour.
    auto expected = [this] (juce::Justification justification)
    {
        return render (300,
                       26,
                       [&] (juce::Graphics& g)
                       {
                           tooltip.drawTextAsPath (g,
                                                   "Opens the chord pool window",
                                                   "Regular",
                                                   { 300.0f, 26.0f },
                                                   14.0f,
                                                   juce::Colour (0xe6eeeeee),
                                                   justification,
                                                   0.95f);
                       });
    };

    const auto left = render (*label);
    EXPECT_LE (maxDifference (left, expected (juce::Justification::centredLeft)), 1);
    EXPECT_EQ (maxAlpha (left), 0xe6);

    label->setJustificationType (juce::Justification::centredRight);
    const auto right = render (*label);
    EXPECT_LE (maxDifference (right, expected (juce::Justification::centredRight)), 1);
    // Shows that the two justifications really give different pictures. Without it, both
    // comparisons could pass on text that never moved.
    EXPECT_GT (inkBounds (right).getX(), inkBounds (left).getX() + 50);

    // While the label is being edited JUCE asks for its font: the label's own.
    EXPECT_EQ (tooltip.getLabelFont (*label), label->getFont());

    // Empty text must leave the picture fully transparent, with no background or outline either.
    label->setText ({}, juce::dontSendNotification);
    EXPECT_EQ (maxAlpha (render (*label)), 0);
}

TEST_F (LabelStyles, InfoIconInTheTextColourAtAlpha230)
{
    auto label = makeLabel (info, "ignored", 26, 26, juce::Colour (0xffbbbbbb));
    const auto image = render (*label);

    // The icon should fill the 26-pixel label less 1 pixel on each side, in its own proportions.
    // Scaling its bounds the same way gives the edges to expect.
    juce::Path icon = OrvexoIcons::load (OrvexoIcons::info);
    const auto expected =
        icon.getBounds().transformedBy (icon.getTransformToScaleToFit ({ 1.0f, 1.0f, 24.0f, 24.0f }, true));
    const auto ink = inkBounds (image, 8);
    EXPECT_NEAR (ink.getX(), expected.getX(), 1.0);
    EXPECT_NEAR (ink.getRight(), expected.getRight(), 1.0);
    EXPECT_NEAR (ink.getY(), expected.getY(), 1.0);
    EXPECT_NEAR (ink.getBottom(), expected.getBottom(), 1.0);

    // Checks the colour over a fair number of pixels, so a few matching ones at the edges are not
    // enough.
    EXPECT_GT (countNear (image, juce::Colour (0xe6bbbbbb)), 100);
    EXPECT_EQ (maxAlpha (image), 0xe6);

    // Whatever the text.
    label->setText ("something else", juce::dontSendNotification);
    EXPECT_EQ (maxDifference (image, render (*label)), 0);
}

TEST_F (LabelStyles, CornerGripDotsFillTheLowerRightHalf)
{
    auto label = makeLabel (corner, "text", 20, 20, juce::Colours::red);
    const auto image = render (*label);

    // The dots fit the centred 15.8 square of (0, 4.2, 20, 15.8) and turn about its centre (10, 12.1).
    const auto ink = inkBounds (image, 40);
    ASSERT_FALSE (ink.isEmpty());
    // The square is centred in the width, so it starts at (20 - 15.8) / 2 = 2.1 and ends at 17.9,
    // and runs from 4.2 to 20 in height. Rounded out to whole pixels, that is (2, 4, 16, 16).
    EXPECT_TRUE (juce::Rectangle<int> (2, 4, 16, 16).contains (ink)) << ink.toString();

    int inked = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
        {
            const auto pixel = image.getPixelAt (x, y);
            // Faint pixels at the dots' edges are skipped, as their colour is too coarse to
            // compare.
            if (pixel.getAlpha() < 128)
                continue;

            // The sum below is positive on the lower right: pixel (15, 15) gives 5.5 + 3.4 = 8.9.
            // Pixel (4, 6) gives -5.5 - 5.6 = -11.1 and would fail.
            ++inked;
            // Alpha is set to full so that only the colour is compared. The label's text colour is
            // red, so grey dots also show that the style ignores it.
            EXPECT_TRUE (near (pixel.withAlpha ((juce::uint8) 255), juce::Colour (0xffc0c0c0)));
            // Lower-right of the square's rising diagonal, give or take the dots on it.
            EXPECT_GE ((x + 0.5 - 10.0) + (y + 0.5 - 12.1), -3.0) << x << "," << y;
        }
    EXPECT_GT (inked, 6);
    // The lower-right area has 80 pixels against 120 in the upper left, yet must hold over four
    // times the ink.
    EXPECT_GT (inkMass (image, { 10, 12, 10, 8 }), inkMass (image, { 0, 0, 10, 12 }) * 4);
}

TEST_F (LabelStyles, VerticalTextReadsUpwardsAlongTheHeight)
{
    const juce::String title ("MMMMM harmonizer -");
    auto label = makeLabel (vertical, title, 21, 200, juce::Colour (0x40d0d0d0));
    label->setJustificationType (juce::Justification::centred);

    // Laid out at 16 points, unsqueezed: the line is as long as the same text drawn across.
    auto naturalWidth = [this, &title] (const juce::String& face)
    {
        // Measures drawn ink rather than font metrics, so it can be compared directly with the ink
        // height of the turned text. The 400-pixel width leaves the line room.
        const auto across = render (400,
                                    40,
                                    [&] (juce::Graphics& g)
                                    {
                                        vertical.drawTextAsPath (g,
                                                                 title,
                                                                 face,
                                                                 { 400.0f, 40.0f },
                                                                 16.0f,
                                                                 juce::Colours::white,
                                                                 juce::Justification::centred,
                                                                 1.0f);
                                    });
        return inkBounds (across).getWidth();
    };

    auto image = render (*label);
    auto ink = inkBounds (image);
    // With no "fontface" property set, the style is expected to use SemiBold.
    EXPECT_NEAR (ink.getHeight(), naturalWidth ("SemiBold"), 1);
    EXPECT_LE (ink.getWidth(), 21);
    EXPECT_NEAR (ink.getCentreY(), 100, 2);
    EXPECT_EQ (maxAlpha (image), 255); // the colour's own alpha is replaced

    // It reads from bottom to top: the heavy start of the title lies in the lower half.
    EXPECT_GT (inkMass (image, { 0, 100, 21, 100 }), inkMass (image, { 0, 0, 21, 100 }) * 1.3);

    // The property is set on a label that has already been painted, so the style has to read it
    // again for the next picture.
    label->getProperties().set ("fontface", "Light");
    image = render (*label);
    EXPECT_NEAR (inkBounds (image).getHeight(), naturalWidth ("Light"), 1);
    // If both faces had the same width, the check above could not tell them apart.
    EXPECT_NE (naturalWidth ("Light"), naturalWidth ("SemiBold"));

    // Disabled, also through a parent: alpha 97.
    juce::Component parent;
    parent.addAndMakeVisible (*label);
    parent.setEnabled (false);
    EXPECT_EQ (maxAlpha (render (*label)), 97);
}

TEST_F (LabelStyles, ContactSheet)
{
    ContactSheet sheet ("Labels", 4);

    auto tip = makeLabel (tooltip, "Opens the chord pool window", 260, 26, juce::Colour (0xffeeeeee));
    tip->setJustificationType (juce::Justification::centredLeft);
    sheet.add ("Tooltip, centred-left", *tip);
    // The same label is used again, so each change is made between the adds that show the old
    // state and the new one.
    tip->setJustificationType (juce::Justification::centred);
    sheet.add ("Tooltip, centred", *tip);

    auto infoLabel = makeLabel (info, {}, 26, 26, juce::Colour (0xffbbbbbb));
    sheet.add ("InfoSvg", *infoLabel);

    auto cornerLabel = makeLabel (corner, {}, 26, 26, juce::Colours::white);
    sheet.add ("Corner 26", *cornerLabel);
    // A smaller size shows whether the grip scales with its label.
    cornerLabel->setSize (14, 14);
    sheet.add ("Corner 14", *cornerLabel);

    auto title = makeLabel (vertical, "HARMONIZER", 21, 160, juce::Colour (0xffc0c0c0));
    title->setJustificationType (juce::Justification::centred);
    sheet.add ("Vertical", *title);
    title->getProperties().set ("fontface", "Light");
    sheet.add ("Vertical Light", *title);
    title->getProperties().set ("fontface", "Medium");
    // Disabled last, because the label would otherwise stay dimmed in the pictures that follow.
    title->setEnabled (false);
    sheet.add ("Vertical Medium disabled", *title);

    const auto file = sheet.write ("LabelStyles.png");
    EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();
}
