#include "KvCLAF_MSliderOct.h"

#include "KvComponentProps.h"

KvCLAF_MSliderOct::KvCLAF_MSliderOct() = default;

KvCLAF_MSliderOct::~KvCLAF_MSliderOct() = default;

int KvCLAF_MSliderOct::litCellFromTop (double value) noexcept
{
    return juce::jlimit (0, numCells - 1, numCells - 1 - (int) value);
}

void KvCLAF_MSliderOct::drawLinearSlider (juce::Graphics& g,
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
    const auto cellHeight = (float) (int) (area.getHeight() * 0.2f);

    juce::Path cells;
    auto rest = area;
    juce::Rectangle<float> lastCell;

    for (int i = 0; i < numCells; ++i)
    {
        lastCell = rest.removeFromTop (cellHeight);
        cells.addRectangle (lastCell);
    }

    g.setColour (barColour.withAlpha ((juce::uint8) 31));
    g.fillPath (cells);
    g.setColour (juce::Colour (0xff303030));
    g.strokePath (cells, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    // The lit cell stays inside the strip whatever the value.
    const auto index = litCellFromTop (slider.getValue());
    juce::Path lit;
    lit.addRoundedRectangle (area.getX(),
                             area.getY() + (float) index * 0.2f * area.getHeight(),
                             area.getWidth(),
                             lastCell.getHeight(),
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
}
