#include "KvCLAF_MSliderOct.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"

KvCLAF_MSliderOct::KvCLAF_MSliderOct() = default;

KvCLAF_MSliderOct::~KvCLAF_MSliderOct() = default;

int KvCLAF_MSliderOct::litCellFromTop (double value) noexcept { return KvStylePaint::cellFromTop (value, numCells); }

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
    const auto area = KvStylePaint::cellLaneArea (slider);

    // Every shape of a step is as wide as the step less its margins; a narrower step shows nothing,
    // rather than the bare outlines and stems that zero-width shapes would still leave.
    if (area.getWidth() <= 0.0f)
        return;

    KvStylePaint::fillStepBackground (g, slider, area);

    const auto barColour = KvComponentProps::findColour (slider, KvPropIds::thumbColour);
    const auto cellHeight = (float) (int) (area.getHeight() * 0.2f);
    const auto lastCell = KvStylePaint::paintCells (g, area, numCells, cellHeight, 0.0f, barColour, &cellOutlines);

    // The lit cell stays inside the strip whatever the value.
    const auto index = litCellFromTop (slider.getValue());
    KvStylePaint::paintLitCell (
        g,
        { area.getX(), area.getY() + (float) index * 0.2f * area.getHeight(), area.getWidth(), lastCell.getHeight() },
        barColour,
        slider.isEnabled(),
        litOutlines);
}
