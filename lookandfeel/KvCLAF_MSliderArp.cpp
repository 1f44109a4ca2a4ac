/*
 * Paints a slider as a column of six captioned cells and lights the one for its value. Lit cells
 * are counted from the top and captions from the bottom, so the two use opposite indices for the
 * same value. The captions come last because they have to lie over the lit cell. Cell height and
 * caption spacing both derive from one pitch, a sixth of the lane area's height.
 */
#include "KvCLAF_MSliderArp.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"

// Entry k is drawn in the k-th cell from the bottom, so the order of this list has to match the
// slider's values.
KvCLAF_MSliderArp::KvCLAF_MSliderArp() : labelTexts ({ "1", "2", "3", "4", "?", "All" }) {}

KvCLAF_MSliderArp::~KvCLAF_MSliderArp() = default;

// Turns the count round: value 0 gives cell 5 and value 5 gives cell 0.
int KvCLAF_MSliderArp::litCellFromTop (double value) noexcept { return KvStylePaint::cellFromTop (value, numCells); }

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
    const auto h = (float) slider.getHeight();
    const auto area = KvStylePaint::cellLaneArea (slider);

    // Every shape of a step is as wide as the step less its margins; a narrower step shows nothing,
    // rather than the bare outlines and stems that zero-width shapes would still leave.
    if (area.getWidth() <= 0.0f)
        return;

    KvStylePaint::fillStepBackground (g, slider, area);

    const auto barColour = KvComponentProps::findColour (slider, KvPropIds::thumbColour);
    // The pitch keeps its fraction, but the height given to paintCells is cut to whole pixels: an
    // area 100 high gives a pitch of about 16.67 and a cell height of 16.
    const auto cellPitch = area.getHeight() * 0.166666f;
    const auto lastCell =
        KvStylePaint::paintCells (g, area, numCells, (float) (int) cellPitch, 0.5f, barColour, &cellOutlines);

    // The lit cell stays inside the strip whatever the value.
    const auto index = litCellFromTop (slider.getValue());
    // The top edge steps by the fractional pitch, so with a pitch of 16.67 the cell for value 0
    // starts about 83.3 below the area's top. The height is taken from the cell paintCells
    // returned, then half a pixel comes off each side.
    KvStylePaint::paintLitCell (g,
                                juce::Rectangle<float> (area.getX(),
                                                        area.getY() + (float) index * cellPitch,
                                                        area.getWidth(),
                                                        lastCell.getHeight())
                                    .reduced (0.5f),
                                barColour,
                                slider.isEnabled(),
                                litOutlines);

    const auto fontName = KvComponentProps::getWord (slider, "fontface", "Medium");
    // Not clamped, unlike the lit cell: a value of 6 lights the top cell but matches no caption.
    const auto current = (int) slider.getValue();

    for (int k = 0; k < numCells; ++k)
    {
        // Measured up from the slider's bottom edge, not from the area: with h 110 and a pitch of
        // 17, caption 0 starts at 89.5 and caption 5 at 4.5.
        const juce::Rectangle<float> box (area.getX(),
                                          h - 3.5f - (float) (k + 1) * cellPitch,
                                          area.getWidth(),
                                          juce::jmax (0.0f, cellPitch));
        // The current caption is darkened much further, to 0.4 of the bar colour's brightness
        // against about 0.83 for the others, so that it stands out on the lit cell. Alpha 204 is
        // 80 percent.
        const auto colour =
            (k == current ? barColour.darker (1.5f) : barColour.darker (0.2f)).withAlpha ((juce::uint8) 204);
        drawTextAsPath (g, labelTexts[(size_t) k], fontName, box, 12.0f, colour, juce::Justification::centred, 0.95f);
    }
}
