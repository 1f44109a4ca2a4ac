/*
 * Fits one octave selector into the unit frame and forwards reset, colour and power state to it;
 * the selector's value is bound to its parameter by setAttachment, which the constructor calls
 * last.
 */
#include "FxOctPanel.h"

FxOctPanel::FxOctPanel (EditorContext& contextToUse) : MidiFxPanelBase (midiFxOctave, "OCTAVE", contextToUse)
{
    addAndMakeVisible (octButton);
    widthFactor = 0.7f;
    setAttachment (context.parameters);
}

FxOctPanel::~FxOctPanel() = default;

void FxOctPanel::resized()
{
    layoutFrame();
    octButton.setVisible (! folded);

    if (folded)
        return;

    const auto r = contentBounds;
    octButton.setBounds (r.getX() + 10,
                         r.getY() + 10,
                         juce::jmax (r.getWidth() - 20, 0),
                         juce::jmax (r.getHeight() - 20, 0));
}

void FxOctPanel::initialize() { octButton.resetToDefault(); }

void FxOctPanel::setUnitColour (juce::uint32 colour) { octButton.setColour (colour); }

void FxOctPanel::updatePowerState() { octButton.setEnabled (powerButton.getToggleState()); }

void FxOctPanel::setAttachment (juce::AudioProcessorValueTreeState& state)
{
    attachPower (state, "J_A_a");
    octButton.setAttachment (state, "J_A_b");
    // Has to follow attachPower, as it copies the state of the toggle bound there.
    updatePowerState();
}
