/*
 * Shows six voice panels in a grid of three columns and two rows and passes unit-wide actions on
 * to them. Each voice panel binds its own parameters; this class binds only the power toggle and
 * forwards reset, colour and enabled state.
 */
#include "FxHarmPanel.h"

FxHarmPanel::FxHarmPanel (EditorContext& contextToUse) : MidiFxPanelBase (midiFxHarmonizer, "HARMONIZER", contextToUse)
{
    widthFactor = 1.4f;

    for (int v = 0; v < numVoices; ++v)
    {
        // The voices must exist before the power state is applied, because updatePowerState
        // dereferences each pointer.
        voices[(size_t) v] = std::make_unique<HarmKnobPanel> (v);
        addAndMakeVisible (*voices[(size_t) v]);
    }

    attachPower (context.parameters, "J_D_a");

    for (auto& voice : voices)
        voice->setAttachment (context.parameters);

    updatePowerState();
}

FxHarmPanel::~FxHarmPanel()
{
    for (auto& voice : voices)
        voice.reset();
}

void FxHarmPanel::resized()
{
    layoutFrame();

    // Set before the early return, so folding hides the voices and unfolding brings them back.
    for (auto& voice : voices)
        voice->setVisible (! folded);

    if (folded)
        return;

    const auto x = contentBounds.getX(), y = contentBounds.getY();
    const auto w = contentBounds.getWidth(), h = contentBounds.getHeight();
    const auto left = x + juce::jmin (w, 3) + 2;
    const auto usableW = juce::jmax (w - juce::jmin (w, 3) - 4, 0);
    const auto top = y + 5;
    const auto usableH = juce::jmax (h - 10, 0);
    const auto topRow = juce::jmin (usableH, (int) ((float) usableH * 0.5f));
    // Truncated: usableW = 300 gives columns of 99 and leaves 3 pixels free on the right.
    const auto column = (int) ((float) usableW * 0.333333f);

    for (int v = 0; v < numVoices; ++v)
    {
        // Voice 4, for example, lands in column 1 of the second row, which takes the odd pixel
        // when usableH is odd.
        const auto col = v % 3;
        const auto rowTop = v < 3 ? top : top + topRow;
        const auto rowHeight = v < 3 ? topRow : usableH - topRow;
        const auto cx = col * column;
        voices[(size_t) v]->setBounds (left + cx, rowTop, juce::jmax (juce::jmin (column, usableW - cx), 0), rowHeight);
    }
}

void FxHarmPanel::initialize()
{
    for (auto& voice : voices)
        voice->resetToDefaults();
}

void FxHarmPanel::setUnitColour (juce::uint32 colour)
{
    unitColour = juce::Colour (colour);

    for (auto& voice : voices)
        voice->setKnobColour (unitColour);
}

void FxHarmPanel::updatePowerState()
{
    for (auto& voice : voices)
        voice->setEnabled (powerButton.getToggleState());
}
