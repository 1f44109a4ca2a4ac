/*
 * Draws a vertical value bar over a step background, with the value text on top while the step is
 * pressed. Plain sliders fill from the bottom up to the slider position; bipolar ones grow from
 * the middle. Bar paths and outlines come from caches keyed by their geometry, so a repaint with
 * the same values can reuse them. The text is filled twice with different clips, which lets it
 * change colour where it crosses the bar. The text box helpers are separate from this painting.
 */
#include "KvCLAF_MSlider.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"
#include "KvStyleTools.h"

KvCLAF_MSlider::KvCLAF_MSlider() = default;

KvCLAF_MSlider::~KvCLAF_MSlider() = default;

void KvCLAF_MSlider::drawLinearSlider (juce::Graphics& g,
                                       int,
                                       int,
                                       int,
                                       int,
                                       float sliderPos,
                                       float,
                                       float,
                                       juce::Slider::SliderStyle,
                                       juce::Slider& slider)
{
    const auto w = (float) slider.getWidth();
    const auto h = (float) slider.getHeight();
    const auto w4 = juce::jmax (0.0f, w - 4.0f);

    // Every shape of a step is as wide as the step less its margins; a narrower step shows nothing,
    // rather than the bare outlines and stems that zero-width shapes would still leave.
    if (w4 <= 0.0f)
        return;
    const juce::Rectangle<float> bounds (2.0f, 0.0f, w4, h);

    // Has to come before the bar, which is painted over it.
    KvStylePaint::fillStepBackground (g, slider, bounds);

    const auto enabled = slider.isEnabled();
    const auto barColour =
        enabled ? KvComponentProps::findColour (slider, KvPropIds::thumbColour) : juce::Colour (0xff404142);
    g.setColour (barColour);

    const auto bipolar = KvComponentProps::getFlag (slider, KvPropIds::biflag, 0) > 0;

    if (! bipolar)
    {
        // The key holds each value that shapes the path; anything new used in the builder must
        // join it, or a stale shape could be returned. The leading 0 marks the plain bar, as 1 and
        // 2 mark the bipolar ones.
        const auto& bar = bars.get (
            { 0.0f, sliderPos, w4, h },
            [&]
            {
                juce::Path p;
                p.addRoundedRectangle (2.0f, sliderPos, w4, h - sliderPos, 4.0f, 4.0f, true, true, false, false);
                return p;
            });
        g.fillPath (bar);
        g.setColour (barColour.darker (1.9f));
        // Only the plain bar is outlined, so this key needs no number for the kind of bar.
        barOutlines.stroke (g, { sliderPos, w4, h }, [&bar] { return bar; });
    }
    else
    {
        const auto value = slider.getValue();
        const auto yc = h / 2.0f;

        // A zero value has no bar height, so a one-pixel line marks the middle instead.
        if (value == 0.0)
        {
            g.fillRect (juce::Rectangle<float> (2.0f, yc - 0.5f, w4, 1.0f));
        }
        else
        {
            // Kept by what shapes it: the kind of bar first, so an up bar and a down bar never meet.
            if (value > 0.0)
            {
                // The distance from the slider position to the middle, never below zero. With h
                // 100 and sliderPos 25 it is 75 - 50 = 25, so the bar covers 25 to 50.
                const auto barHeight = (h - sliderPos) - juce::jmin (h - sliderPos, yc);
                g.fillPath (bars.get (
                    { 1.0f, sliderPos, w4, barHeight },
                    [&]
                    {
                        juce::Path p;
                        p.addRoundedRectangle (2.0f, sliderPos, w4, barHeight, 2.0f, 2.0f, true, true, false, false);
                        return p;
                    }));
            }
            else
            {
                // Downwards the length comes from the value, not from sliderPos, with -12 filling
                // the lower half. At -6 and yc 50 the depth is 0.5 and the bar covers 50 to 75.
                const auto depth = (float) (std::abs (value) / 12.0);
                const auto barHeight = yc - juce::jmin (yc, (1.0f - depth) * yc);
                g.fillPath (
                    bars.get ({ 2.0f, yc, w4, barHeight },
                              [&]
                              {
                                  juce::Path p;
                                  p.addRoundedRectangle (2.0f, yc, w4, barHeight, 2.0f, 2.0f, false, false, true, true);
                                  return p;
                              }));
            }
        }
    }

    const auto showText = enabled && KvComponentProps::getFlag (slider, KvPropIds::mouseover, 0) == 1
                          && KvComponentProps::getFlag (slider, KvPropIds::mousedown, 0) == 1;

    if (! showText)
        return;

    auto box = bounds;
    box.removeFromTop (2.0f);
    // removeFromTop returns the strip it cuts off. The call above drops 2 pixels, while this one
    // keeps the 22-pixel strip, hence the assignment.
    box = box.removeFromTop (22.0f);
    box.removeFromLeft (5.0f);
    // On a slider 40 wide the text box runs from x 7 to 34, or only to 20 when bipolar.
    box.removeFromRight (bipolar ? 18.0f : 4.0f);

    const auto text = KvStyleTools::textPath (slider.getTextFromValue (slider.getValue()),
                                              "Regular",
                                              box,
                                              (bipolar ? 18.0f : 17.0f) * textScale,
                                              juce::Justification::centredLeft,
                                              bipolar ? 0.8f : 0.05f);

    fillSplitText (g,
                   text,
                   bipolar ? juce::jmax (0.0f, sliderPos) : sliderPos,
                   2.0f,
                   w4,
                   h,
                   KvComponentProps::findColour (slider, KvPropIds::sliderBackgroundColour),
                   barColour);
}

void KvCLAF_MSlider::fillSplitText (juce::Graphics& g,
                                    const juce::Path& text,
                                    float split,
                                    float clipX,
                                    float clipWidth,
                                    float height,
                                    juce::Colour below,
                                    juce::Colour above)
{
    const auto x = juce::roundToInt (clipX);
    const auto width = juce::roundToInt (clipWidth);
    // Both clips use this one rounded row, so they meet without a gap or overlap: a split of 12.6
    // gives rows 0 to 12 the upper colour and rows from 13 the lower one.
    const auto splitY = juce::roundToInt (split);
    const auto bottom = juce::roundToInt (height);

    {
        // The inner scope restores the clip before the second fill. reduceClipRegion only ever
        // narrows, so without it the upper band would be intersected with the lower one and come
        // out empty.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (x, splitY, width, juce::jmax (0, bottom - splitY));
        g.setColour (below);
        g.fillPath (text);
    }

    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (x, 0, width, juce::jmax (0, splitY));
    g.setColour (above);
    g.fillPath (text);
}

juce::Label* KvCLAF_MSlider::createSliderTextBox (juce::Slider& slider)
{
    // Starts from JUCE's own label and returns that same object restyled, so ownership passes to
    // the slider as usual.
    return styleLaneTextBox (juce::LookAndFeel_V2::createSliderTextBox (slider), slider);
}

juce::Label* KvCLAF_MSlider::styleLaneTextBox (juce::Label* label, const juce::Slider& slider)
{
    // The label must not be null. The 10.0 is replaced at once by the point height, 19.8 for a
    // slider 20 high, taken from the slider's height at the time of this call.
    label->setFont (
        juce::Font ("Medium", 10.0f, juce::Font::bold).withPointHeight (0.99f * (float) slider.getHeight()));
    label->setJustificationType (juce::Justification::centred);
    label->setColour (juce::Label::textColourId, juce::Colour (0xffc0c0c0));
    return label;
}
