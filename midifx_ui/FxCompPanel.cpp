/*
 * Builds the editor page of a unit with three velocity compression settings, each shown as a
 * caption above a value bar. One index runs through controlTable, controls and attachments: the
 * table supplies parameter, caption and tooltip, and the attachment at that index carries the
 * value between slider and parameter. The constructor styles the bars before it binds them, and
 * binding ends by applying the power state. The captions are gathered into one path that resized
 * rebuilds.
 */
#include "midifx_ui/FxCompPanel.h"

#include "lookandfeel/KvStyleTools.h"

// The order matters beyond this table: the constructor marks controls[2] as bipolar, so the input
// gain has to stay the third entry.
const std::array<FxCompPanel::ControlInfo, FxCompPanel::numControls> FxCompPanel::controlTable { {
    { "J_H_b",
      "Thresh",
      "Sets the threshold level of note velocity. Note velocity above this value will be compressed." },
    { "J_H_c", "Ratio", "Adjusts the compression ratio." },
    { "J_H_d", "InGain", "Adjusts the input gain of note velocity." },
} };

FxCompPanel::FxCompPanel (EditorContext& contextToUse) : MidiFxPanelBase (midiFxCompressor, "COMPRESSOR", contextToUse)
{
    widthFactor = unitWidthFactor;

    captions.setFill (juce::Colour (0xffb0b0b0));
    // The path overlaps the rows it labels, so it must not catch mouse clicks.
    captions.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (captions);

    const auto accent = theme->baseColours[10];
    for (size_t i = 0; i < controls.size(); ++i)
    {
        auto& control = controls[i];
        setupKnob (control, {}, accent, KvStyleTools::scaled (accent, 0.5555556f), 0.7, *this);
        control.setLookAndFeel (&boxStyle.get());
        control.getProperties().set ("fontsize", 0.75);
        control.setColour (juce::Slider::textBoxTextColourId, accent);
        control.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff181818));
        control.setTooltip (controlTable[i].tooltip);
    }

    // The gain is bipolar: its bar grows from the middle.
    controls[2].getProperties().set ("centflag", true);

    setAttachment (context.parameters);
}

FxCompPanel::~FxCompPanel()
{
    // The attachments refer to the sliders and therefore go first; then the sliders let go of the
    // shared style they borrowed.
    for (auto& attachment : attachments)
        attachment.reset();
    for (auto& control : controls)
        control.setLookAndFeel (nullptr);
}

void FxCompPanel::setAttachment (juce::AudioProcessorValueTreeState& parameters)
{
    attachPower (parameters, "J_H_a");

    for (size_t i = 0; i < controls.size(); ++i)
    {
        // Releasing first means a repeated call cannot leave two attachments on one slider. A
        // missing parameter leaves the pointer null, and the bar then moves without being bound to
        // anything.
        attachments[i].reset();
        if (parameters.getParameter (controlTable[i].parameterId) != nullptr)
            attachments[i] =
                std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (parameters,
                                                                                        controlTable[i].parameterId,
                                                                                        controls[i]);
    }

    updatePowerState();
}

void FxCompPanel::initialize()
{
    // Setting the slider rather than the parameter is enough: the synchronous notification makes
    // the attachment write the value through.
    for (auto& control : controls)
        control.setValue (control.getDoubleClickReturnValue(), juce::sendNotificationSync);
}

void FxCompPanel::setUnitColour (juce::uint32 argb)
{
    unitColour = juce::Colour (argb);

    for (auto& control : controls)
    {
        control.setColour (juce::Slider::thumbColourId, unitColour);
        control.setColour (juce::Slider::textBoxTextColourId, unitColour);
        control.setColour (juce::Slider::textBoxOutlineColourId, KvStyleTools::scaled (unitColour, 0.5555556f));
    }
}

void FxCompPanel::updatePowerState()
{
    const auto on = powerButton.getToggleState();
    for (auto& control : controls)
        control.setEnabled (on);
}

void FxCompPanel::resized()
{
    layoutFrame();
    if (folded)
        return;

    const auto R = contentBounds;
    const auto X = R.getX() + 8;
    const auto W = std::max (R.getWidth() - 16, 0);
    const auto H = std::max (R.getHeight() - 12, 0);
    // Truncated, so three rows fit within H: H = 120 gives 39 per row and leaves 3 pixels over.
    const auto rowH = (int) (0.33333f * (float) H);
    auto y = R.getY() + 6;
    auto rem = H;

    juce::Path path;

    // Three rows of a third each, a caption above each bar; what the truncation leaves stays empty.
    for (size_t i = 0; i < controls.size(); ++i)
    {
        const auto l = std::min (rem, rowH);
        const auto rowTop = y;
        y += l;
        rem -= l;

        // Four pixels of the row are spacing, and the caption takes 45% of the rest. A row of 39
        // gives o = 35, t = 15 and a bar 20 high that starts 17 below rowTop.
        const auto o = std::max (l - 4, 0);
        const auto t = std::min (o, (int) (0.45f * (float) o));
        controls[i].setBounds (X, rowTop + t + 2, W, o - t);

        // An empty caption area adds nothing to the path, but the bar above has still been given
        // its bounds.
        if (W > 0 && t > 0)
            path.addPath (KvStyleTools::textPath (controlTable[i].caption,
                                                  "Regular",
                                                  juce::Rectangle<int> (X, rowTop + 2, W, t).toFloat(),
                                                  13.0f * theme->uiScale,
                                                  juce::Justification::centredLeft,
                                                  0.9f));
    }

    captions.setPath (path);
}
