#pragma once

#include "lookandfeel/KvCLAF_Base.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

/** Helpers for the rendered probes of the look-and-feel styles: painting with JUCE's software renderer
    into an image (no display needed), reading pixels back, forcing hover through the styles' seam and
    writing contact sheets for a person to look at. */
namespace StyleProbe
{
/** A style whose hover seam answers what the test says, since nothing is ever under a mouse here. */
template <class Style>
class Hoverable : public Style
{
public:
    bool isComponentHovered (const juce::Component&) const override { return hovered; }

    bool hovered = false;
};

/** A transparent image of w × h painted by the function; scale > 1 paints it enlarged. */
juce::Image render (int w, int h, const std::function<void (juce::Graphics&)>& paint, float scale = 1.0f);

/** The component and its children, as JUCE would paint them on screen. */
juce::Image render (juce::Component& component, float scale = 1.0f);

/** Every channel within the tolerance, alpha included. */
::testing::AssertionResult near (juce::Colour actual, juce::Colour expected, int tolerance = 2);

int maxAlpha (const juce::Image& image, juce::Rectangle<int> area);
int maxAlpha (const juce::Image& image);

/** The smallest rectangle holding every pixel of the area whose alpha is at least minAlpha; empty
    when there is none. */
juce::Rectangle<int> inkBounds (const juce::Image& image, int minAlpha = 1);
juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Rectangle<int> area, int minAlpha = 1);

/** The smallest rectangle holding every pixel near the colour. */
juce::Rectangle<int> colourBounds (const juce::Image& image, juce::Colour colour, int tolerance = 2);

/** How many pixels near the colour. */
int countNear (const juce::Image& image, juce::Colour colour, int tolerance = 2);

/** The largest difference of any channel of any pixel (images of different sizes: 256). */
int maxDifference (const juce::Image& a, const juce::Image& b);

/** An image with a copy of the area of another, the rest transparent. */
juce::Image crop (const juce::Image& image, juce::Rectangle<int> area);

/** Where an icon lands when it is fitted into a box keeping its proportions, centred. */
juce::Rectangle<float> fittedBounds (const juce::Path& icon, juce::Rectangle<float> box);

/** The ink's edges each within the tolerance of the expected area's smallest integer container. */
::testing::AssertionResult inkMatches (juce::Rectangle<int> ink, juce::Rectangle<float> expected, int tolerance = 1);

/** The image mirrored left to right. */
juce::Image flippedLeftRight (const juce::Image& image);

/** The fills and caption colours that makeButton gives a text button. */
inline const juce::Colour offFill { 0xff2a3f55 }, onFill { 0xff3c8ad8 }, textOff { 0xffc8c8c8 }, textOn { 0xff0e0e0e };

/** A text button of w × h in the style, coloured offFill / onFill with textOff / textOn captions. */
std::unique_ptr<juce::TextButton> makeButton (juce::LookAndFeel& style, const juce::String& text, int w, int h);

/** Makes a shared base style the default look-and-feel, as the editor does, so that fonts named by a
    weight word resolve to the embedded typefaces. */
class StyleTest : public ::testing::Test
{
protected:
    void SetUp() override { juce::LookAndFeel::setDefaultLookAndFeel (&defaultStyle); }
    void TearDown() override { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }

    KvCLAF_Base defaultStyle;
};

/** A grid of captioned pictures of widgets, written as a PNG into the working directory. */
class ContactSheet
{
public:
    explicit ContactSheet (juce::String title, int columns = 6, float scale = 2.0f);

    void add (const juce::String& caption, juce::Component& component);
    void add (const juce::String& caption, int w, int h, const std::function<void (juce::Graphics&)>& paint);

    /** Writes the sheet and returns the file (which exists only if writing worked). Fails the test when
        the sheet has no cells, a cell is blank (nothing drawn) or the file read back is not the
        sheet's size. */
    juce::File write (const juce::String& fileName) const;

    int size() const noexcept { return (int) cells.size(); }

    /** True for an image with nothing drawn on it (transparent throughout), or none. */
    static bool isBlank (const juce::Image& image);

private:
    struct Cell
    {
        juce::String caption;
        juce::Image image;
    };

    juce::String title;
    int columns;
    float scale;
    std::vector<Cell> cells;
};
} // namespace StyleProbe
