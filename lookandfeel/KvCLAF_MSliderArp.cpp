#include "KvCLAF_MSliderArp.h"

#include "KvComponentProps.h"

KvCLAF_MSliderArp::KvCLAF_MSliderArp() : labelTexts ({ "1", "2", "3", "4", "?", "All" }) {}

KvCLAF_MSliderArp::~KvCLAF_MSliderArp() = default;

int KvCLAF_MSliderArp::litCellFromTop (double value) noexcept
{
    return juce::jlimit (0, numCells - 1, numCells - 1 - (int) value);
}

void KvCLAF_MSliderArp::drawLinearSlider (juce::Graphics& g,
                                          int,
                                          int,
                                          int,
                                          int,
                                          float,
                                          float,
                                          float,
                                          juce::Slider::SliderStyle,
                                          juce::Slider& slider)
{
    const auto w = (float) slider.getWidth();
    const auto h = (float) slider.getHeight();
    const juce::Rectangle<float> area (2.0f, 3.5f, juce::jmax (0.0f, w - 4.0f), juce::jmax (0.0f, h - 7.0f));

    // Every shape of a step is as wide as the step less its margins; a narrower step shows nothing,
    // rather than the bare outlines and stems that zero-width shapes would still leave.
    if (area.getWidth() <= 0.0f)
        return;

    g.setColour (KvComponentProps::getColour (slider, "bgc", juce::String ("0")));
    g.fillRect (area);

    const auto barColour = slider.findColour (juce::Slider::thumbColourId);
    const auto cellPitch = area.getHeight() * 0.166666f;
    const auto cellHeight = (float) (int) cellPitch;

    juce::Path cells;
    auto rest = area;
    juce::Rectangle<float> lastCell;

    for (int i = 0; i < numCells; ++i)
    {
        lastCell = rest.removeFromTop (cellHeight);
        cells.addRectangle (lastCell.reduced (0.5f));
    }

    g.setColour (barColour.withAlpha ((juce::uint8) 31));
    g.fillPath (cells);
    g.setColour (juce::Colour (0xff303030));
    g.strokePath (cells, juce::PathStrokeType (1.0f));

    // The lit cell stays inside the strip whatever the value.
    const auto index = litCellFromTop (slider.getValue());
    juce::Path lit;
    lit.addRoundedRectangle (juce::Rectangle<float> (area.getX(),
                                                     area.getY() + (float) index * cellPitch,
                                                     area.getWidth(),
                                                     lastCell.getHeight())
                                 .reduced (0.5f),
                             1.0f);

    if (slider.isEnabled())
    {
        g.setColour (barColour.brighter (0.3f).withAlpha ((juce::uint8) 204));
        g.fillPath (lit);
        g.setColour (barColour.darker (2.5f).withAlpha ((juce::uint8) 204));
        g.strokePath (lit, juce::PathStrokeType (1.0f));
    }
    else
    {
        g.setColour (juce::Colour (0xff373a40));
        g.fillPath (lit);
    }

    const auto fontName = KvComponentProps::getWord (slider, "fontface", "Medium");
    const auto current = (int) slider.getValue();

    for (int k = 0; k < numCells; ++k)
    {
        const juce::Rectangle<float> box (area.getX(),
                                          h - 3.5f - (float) (k + 1) * cellPitch,
                                          area.getWidth(),
                                          juce::jmax (0.0f, cellPitch));
        const auto colour =
            (k == current ? barColour.darker (1.5f) : barColour.darker (0.2f)).withAlpha ((juce::uint8) 204);
        drawTextAsPath (g, labelTexts[(size_t) k], fontName, box, 12.0f, colour, juce::Justification::centred, 0.95f);
    }
}
