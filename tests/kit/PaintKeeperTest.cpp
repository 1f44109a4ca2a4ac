// The step widgets put back the pixels they painted before when they are painted again over the same
// ground in the same look. Whatever they reuse must be the pixels that painting them gives: a row of
// steps on a ground that shades across it, at the editor's scales, through a playhead light, a whole
// fade and the changes a musician makes, painted as the window paints (through the look's renderer,
// which lets them reuse) and compared with JUCE's own renderer (which makes them paint).
#include "lookandfeel/AniStepSlider.h"
#include "lookandfeel/KvCLAF_MSlider.h"
#include "lookandfeel/KvPaintKeeper.h"
#include "lookandfeel/KvSoftwareRenderer.h"
#include "support/PeerPaint.h"
#include "support/StyleProbe.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace
{
/** A ground that shades from left to right, so that alike steps at different places stand on
    different pixels. */
struct Ground : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.setGradientFill (
            juce::ColourGradient (top, 0.0f, 0.0f, juce::Colour (0xff101418), (float) getWidth(), 0.0f, false));
        g.fillAll();

        if (lineY >= 0)
        {
            g.setColour (juce::Colours::white);
            g.fillRect (0, lineY, getWidth(), 1);
        }
    }

    juce::Colour top { 0xff303438 };
    int lineY = -1;
};

struct StepRow
{
    explicit StepRow (float scale)
    {
        window.addAndMakeVisible (holder);
        holder.addAndMakeVisible (ground);
        holder.setBounds (0, 0, 400, 120);
        ground.setBounds (3, 5, 390, 110);
        holder.setTransform (juce::AffineTransform::scale (scale));

        for (size_t i = 0; i < steps.size(); ++i)
        {
            auto& s = steps[i];
            s.setSliderStyle (juce::Slider::LinearBarVertical);
            s.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
            s.setLookAndFeel (&style);
            s.setRange (0.0, 127.0, 1.0);
            s.setValue (40.0 + 20.0 * (double) (i % 3), juce::dontSendNotification);
            s.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
            s.thumbColour = juce::Colour (0xb23c8ad8);
            s.baseColour = juce::Colour (0xff2d2e30);
            s.setPlaying (false);
            ground.addAndMakeVisible (s);
            s.setBounds (7 + 47 * (int) i, 9, 45, 90);
        }

        pixels = juce::Image (juce::Image::ARGB,
                              (int) std::ceil (400.0f * scale) + 2,
                              (int) std::ceil (120.0f * scale) + 2,
                              true);
        window.setBounds (pixels.getBounds());
    }

    ~StepRow()
    {
        for (auto& s : steps)
            s.setLookAndFeel (nullptr);
    }

    /** Paints the region through the look's renderer (as the window does) or JUCE's own. */
    juce::Image paint (bool asTheWindow, const juce::RectangleList<int>& region)
    {
        if (asTheWindow)
            paintAsThePeer<KvSoftwareRenderer> (window, pixels, region);
        else
            paintAsThePeer<juce::LowLevelGraphicsSoftwareRenderer> (window, pixels, region);

        return pixels.createCopy();
    }

    juce::Image paint (bool asTheWindow) { return paint (asTheWindow, juce::RectangleList<int> (pixels.getBounds())); }

    KvCLAF_MSlider style;
    juce::Component window, holder;
    Ground ground;
    std::array<AniStepSlider, 6> steps;
    juce::Image pixels;
};

struct Change
{
    const char* name;
    std::function<void (StepRow&)> make;
};

void tick (StepRow& row)
{
    for (auto& s : row.steps)
        s.timerCallback();
}

// A playhead pass over the row and a musician's edits, each followed by a paint.
const Change changes[] = {
    { "at rest", [] (StepRow&) {} },
    { "first step lit", [] (StepRow& r) { r.steps[0].setPlaying (true); } },
    { "second lit, first released",
      [] (StepRow& r)
      {
          r.steps[0].setPlaying (false);
          r.steps[1].setPlaying (true);
      } },
    { "fade tick 1", tick },
    { "fade tick 2", tick },
    { "fade tick 3", tick },
    { "second released", [] (StepRow& r) { r.steps[1].setPlaying (false); } },
    { "fade tick 4", tick },
    { "fade tick 5", tick },
    { "fade tick 6", tick },
    { "fade tick 7", tick },
    { "fade tick 8", tick },
    { "fade tick 9", tick },
    { "fade tick 10", tick },
    { "fade ended", tick },
    { "a value changed", [] (StepRow& r) { r.steps[2].setValue (100.0, juce::dontSendNotification); } },
    { "a step disabled", [] (StepRow& r) { r.steps[3].setEnabled (false); } },
    { "a step dimmed", [] (StepRow& r) { r.steps[5].setAlpha (0.3f); } },
    { "the dimmed step lit", [] (StepRow& r) { r.steps[5].setPlaying (true); } },
    { "a thumb colour changed",
      [] (StepRow& r) { r.steps[4].setColour (juce::Slider::thumbColourId, juce::Colours::orange); } },
    { "the ground changed", [] (StepRow& r) { r.ground.top = juce::Colour (0xff505860); } },
    { "the ground changed back", [] (StepRow& r) { r.ground.top = juce::Colour (0xff303438); } },
    // A ground that differs in one row only must not bring back the steps kept over the other: at 100 %
    // the line falls on the fourth row of the steps.
    { "a line across the ground", [] (StepRow& r) { r.ground.lineY = 12; } },
    { "the line gone", [] (StepRow& r) { r.ground.lineY = -1; } },
    { "edits undone",
      [] (StepRow& r)
      {
          r.steps[2].setValue (80.0, juce::dontSendNotification);
          r.steps[3].setEnabled (true);
          r.steps[4].removeColour (juce::Slider::thumbColourId);
          r.steps[5].setPlaying (false);
          r.steps[5].setAlpha (1.0f);
      } },
};
} // namespace

TEST (PaintKeeper, whatTheStepsPutBackIsWhatPaintingThemGives)
{
    for (const auto scale : { 0.7f, 1.0f, 1.37f, 2.0f })
    {
        KvPaintKeeper::forgetAll();
        StepRow row (scale);
        const auto before = KvPaintKeeper::getCounts();

        // Twice through: the second pass meets every look and ground of the first again.
        for (int pass = 0; pass < 2; ++pass)
            for (const auto& change : changes)
            {
                change.make (row);
                const auto painted = row.paint (false);
                EXPECT_EQ (StyleProbe::maxDifference (row.paint (true), painted), 0)
                    << "scale " << scale << ", pass " << pass << ": " << change.name;
                EXPECT_EQ (StyleProbe::maxDifference (row.paint (true), painted), 0)
                    << "scale " << scale << ", pass " << pass << ", painted again: " << change.name;
            }

        const auto after = KvPaintKeeper::getCounts();
        EXPECT_GT (after.reused - before.reused, after.kept - before.kept) << "scale " << scale;
    }
}

TEST (PaintKeeper, aStepOnlyPartlyRepaintedPaintsAsJuceDoes)
{
    KvPaintKeeper::forgetAll();
    StepRow row (0.7f);
    row.paint (true);
    row.paint (true);

    // Half of the third step and a sliver of the fourth, as when a neighbour repaints.
    const juce::RectangleList<int> region (juce::Rectangle<int> (110, 10, 44, 40));
    const auto before = KvPaintKeeper::getCounts();
    const auto windowPaint = row.paint (true, region);
    const auto after = KvPaintKeeper::getCounts();

    EXPECT_EQ (StyleProbe::maxDifference (windowPaint, row.paint (false, region)), 0);
    EXPECT_EQ (after.reused, before.reused);
    EXPECT_GE (after.painted - before.painted, 2u);
}

TEST (PaintKeeper, keepsNoMoreThanItsBudget)
{
    KvPaintKeeper::forgetAll();
    StepRow row (2.0f);

    // Every value of every step is a look of its own.
    for (int v = 0; v < 128; ++v)
    {
        for (auto& s : row.steps)
            s.setValue ((double) v, juce::dontSendNotification);
        row.paint (true);
    }

    const auto counts = KvPaintKeeper::getCounts();
    EXPECT_LE (counts.bytes, KvPaintKeeper::maxBytes);
    EXPECT_GE (counts.entries, 128u);
    KvPaintKeeper::forgetAll();
    EXPECT_EQ (KvPaintKeeper::getCounts().bytes, 0u);
}
