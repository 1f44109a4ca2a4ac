/*
 * Builds the editor page of a unit that limits notes by chance, note range, velocity range and
 * key: five value bars, a key panel and one path holding the captions. The constructor styles the
 * bars and ends in setAttachment, after which values travel between sliders and parameters through
 * the attachments. Controls, attachments, parameterIds and chanceControlLooks share one index, the
 * Control enum, so their orders must agree. The power toggle decides whether the bars are enabled
 * and the keys shown, and resized derives the layout from contentBounds.
 */
#include "midifx_ui/FxChncPanel.h"

#include "lookandfeel/KvStyleTools.h"

// Indexed by Control, so an entry has to move together with its enum value: index 3 is
// velocityLowControl and binds "J_F_e".
const std::array<const char*, FxChncPanel::numControls> FxChncPanel::parameterIds { "J_F_b",
                                                                                    "J_F_c",
                                                                                    "J_F_d",
                                                                                    "J_F_e",
                                                                                    "J_F_f" };

namespace
{
struct ChanceControlLook
{
    double fontSize;
    const char* tooltip;
};

// In control order: chance, note low and high, velocity low and high.
const ChanceControlLook chanceControlLooks[] = { { 1.0, "Adjusts the trigger chance of incoming notes." },
                                                 { 1.0, "Sets the target note range" },
                                                 { 1.0, "Sets the target note range" },
                                                 { 1.1, "Sets the target velocity range" },
                                                 { 1.1, "Sets the target velocity range" } };

void addChanceCaption (juce::Path& path,
                       const juce::String& text,
                       const juce::String& face,
                       float points,
                       juce::Rectangle<int> area)
{
    // An area without width or height adds no glyphs, so a squeezed panel simply loses that
    // caption.
    if (area.getWidth() > 0 && area.getHeight() > 0)
        path.addPath (
            KvStyleTools::textPath (text, face, area.toFloat(), points, juce::Justification::centredLeft, 0.9f));
}
} // namespace

FxChncPanel::FxChncPanel (EditorContext& contextToUse) : MidiFxPanelBase (midiFxChance, "CHANCE", contextToUse)
{
    widthFactor = unitWidthFactor;

    captions.setFill (juce::Colour (0xffb0b0b0));
    // The caption path reaches across the whole content area, so it must let clicks through to
    // what lies beneath it.
    captions.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (captions);
    addAndMakeVisible (keyPanel);

    const auto accent = theme->baseColours[10];
    for (size_t i = 0; i < controls.size(); ++i)
    {
        auto& control = controls[i];
        setupKnob (control, {}, accent, KvStyleTools::scaled (accent, 0.5555556f), 0.9, *this);
        // The bars only borrow this shared style; the destructor has to take it off them again.
        control.setLookAndFeel (&boxStyle.get());
        control.setColour (juce::Slider::textBoxTextColourId, accent);
        control.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff181818));
        control.getProperties().set ("fontsize", chanceControlLooks[i].fontSize);
        control.setTooltip (chanceControlLooks[i].tooltip);
    }

    setAttachment (context.parameters);
}

FxChncPanel::~FxChncPanel()
{
    // Attachments hold references to the sliders, so they go before the sliders are touched or
    // destroyed.
    for (auto& attachment : attachments)
        attachment.reset();
    for (auto& control : controls)
        control.setLookAndFeel (nullptr);
}

void FxChncPanel::setAttachment (juce::AudioProcessorValueTreeState& parameters)
{
    attachPower (parameters, "J_F_a");

    for (size_t i = 0; i < controls.size(); ++i)
    {
        // Dropping the old attachment first keeps two of them from driving one slider when this is
        // called again. If the parameter does not exist, the pointer stays null and the slider is
        // unbound.
        attachments[i].reset();
        if (parameters.getParameter (parameterIds[i]) != nullptr)
            attachments[i] = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (parameters,
                                                                                                     parameterIds[i],
                                                                                                     controls[i]);
    }

    keyPanel.setAttachment (parameters);
    // Comes last because it reads the toggle that attachPower binds above.
    updatePowerState();
}

void FxChncPanel::initialize()
{
    // The double-click value serves as the default. Notifying synchronously lets the attachment
    // hand each value to its parameter before the next control is reset.
    const auto reset = [] (juce::Slider& s) { s.setValue (s.getDoubleClickReturnValue(), juce::sendNotificationSync); };

    for (auto c : { noteLowControl, noteHighControl, velocityLowControl, velocityHighControl, chanceControl })
        reset (controls[(size_t) c]);

    keyPanel.setAllKeysOn();
}

void FxChncPanel::setUnitColour (juce::uint32 argb)
{
    unitColour = juce::Colour (argb);

    for (auto& control : controls)
    {
        control.setColour (juce::Slider::textBoxTextColourId, unitColour);
        control.setColour (juce::Slider::thumbColourId, unitColour);
        control.setColour (juce::Slider::textBoxOutlineColourId, KvStyleTools::scaled (unitColour, 0.5555556f));
    }

    keyPanel.setOnColour (argb);
}

void FxChncPanel::updatePowerState()
{
    const auto on = powerButton.getToggleState();
    for (auto& control : controls)
        control.setEnabled (on);

    // Hidden rather than greyed: the keys' colours are what they say.
    keyPanel.setVisible (on);
}

void FxChncPanel::resized()
{
    layoutFrame();
    if (folded)
        return;

    const auto R = contentBounds;
    const auto X0 = R.getX() + 10, Y0 = R.getY() + 4;
    // Margins come off before anything is divided, and the clamp to 0 keeps a tiny panel from
    // producing negative sizes.
    const auto W = std::max (R.getWidth() - 20, 0), H = std::max (R.getHeight() - 8, 0);
    const auto trunc = [] (float f, int v) { return (int) (f * (float) v); };
    const auto textScale = theme->uiScale;

    // Keys at the bottom, the chance row on top, the two range blocks between.
    const auto a = std::min (H, trunc (0.3f, H));
    // Each share is cut from what the previous one left, so the parts cannot exceed H. With H =
    // 200: a = 60, U = 140, t1 = 28, g1 = 6, R2 = 106, and t2 and VH are 53 each. The keys then
    // start at Y0 + 142 with KH = 58.
    const auto U = H - a;
    const auto KT = Y0 + U + std::min (a, 2);
    const auto KH = a - std::min (a, 2);
    const auto t1 = std::min (U, trunc (0.2f, U));
    const auto g1 = std::min (U - t1, 6);
    const auto Y1 = Y0 + t1 + g1;
    const auto R2 = U - t1 - g1;
    const auto t2 = std::min (R2, trunc (0.5f, R2));
    const auto Y2 = Y1 + t2;
    const auto VH = R2 - t2;
    // One caption height serves all three lower blocks, taken from the note block: t2 = 53 gives
    // 22.
    const auto ch = trunc (0.43f, t2);

    juce::Path path;

    const auto cw = std::min (W, trunc (0.35f, W));
    addChanceCaption (path, "Chance", "Regular", 13.0f * textScale, { X0, Y0, cw, t1 });
    const auto rest = W - cw;
    // The bar skips 30% of the space right of the caption and ends 4 pixels before the edge. With
    // W = 200: cw = 70, rest = 130, so it starts at X0 + 109 and is 87 wide.
    controls[chanceControl].setBounds (X0 + cw + trunc (0.3f, rest),
                                       Y0 + 2,
                                       std::max (rest - trunc (0.3f, rest) - 4, 0),
                                       std::max (t1 - 4, 0));

    // A "Lo" and a "Hi" half, each a label and a value bar.
    const auto rangeRow = [&] (int rowY, int rowH, Control low, Control high)
    {
        // The second half takes the remainder, so an odd W loses no pixel: 201 splits into 100 and
        // 101. In a half of 100, the label gets 30 and the bar 63 of the remaining 70.
        const auto hl = std::min (W, trunc (0.5f, W));
        const int halfX[] = { X0, X0 + hl };
        const int halfW[] = { hl, W - hl };
        const Control halfControl[] = { low, high };
        const char* labels[] = { "Lo", "Hi" };

        for (int i = 0; i < 2; ++i)
        {
            const auto lw = std::min (halfW[i], trunc (0.3f, halfW[i]));
            const auto cw2 = halfW[i] - lw;
            addChanceCaption (path, labels[i], "Medium", 12.0f * textScale, { halfX[i], rowY, lw, rowH });
            controls[(size_t) halfControl[i]].setBounds (halfX[i] + lw,
                                                         rowY + 3,
                                                         std::max (cw2 - trunc (0.1f, cw2), 0),
                                                         std::max (rowH - 6, 0));
        }
    };

    // The note block sits 2 pixels higher than Y1, inside the gap g1, which also leaves 2 pixels
    // free above the velocity block.
    const auto c1 = std::min (t2, ch);
    addChanceCaption (path, "Target Note Range", "Regular", 12.0f * textScale, { X0, Y1 - 2, W, c1 });
    rangeRow (Y1 - 2 + c1, t2 - c1, noteLowControl, noteHighControl);

    const auto c2 = std::min (VH, ch);
    addChanceCaption (path, "Target Velocity Range", "Regular", 12.0f * textScale, { X0, Y2, W, c2 });
    rangeRow (Y2 + c2, VH - c2, velocityLowControl, velocityHighControl);

    const auto c3 = std::min (KH, ch);
    addChanceCaption (path, "Target Keys", "Regular", 12.0f * textScale, { X0, KT, W, c3 });
    keyPanel.setBounds (X0, KT + c3 + 2, W, std::max (KH - c3 - 2, 0));

    captions.setPath (path);
}
