/*
 * Puts the scale editor inside a rack unit frame and passes it the stored state, the unit colour
 * and the power state, so the panel itself holds almost no scale logic. The constructor binds
 * Power and the editor's controls before it calls updatePowerState, because that call reads the
 * toggle state the binding has just set.
 */
#include "midifx_ui/FxSclPanel.h"

FxSclPanel::FxSclPanel (EditorContext& contextToUse)
    : MidiFxPanelBase (midiFxScale, "SCALE", contextToUse), editor (contextToUse)
{
    widthFactor = unitWidthFactor;
    addAndMakeVisible (editor);
    hasSideStrip = true;
    attachPower (context.parameters, "J_C_a");
    editor.setAttachments (context.parameters);
    updatePowerState();
}

FxSclPanel::~FxSclPanel() = default;

void FxSclPanel::resized()
{
    layoutFrame();

    if (folded)
        return;

    // The editor's own strip covers the frame's side strip.
    editor.setBounds (contentBounds.withWidth (contentBounds.getWidth() + ScalePanel::stripWidth));
}

void FxSclPanel::loadState (juce::ValueTree tree) { editor.loadState (tree); }

void FxSclPanel::initialize()
{
    // All snapshots are reset first; the active one is then set back to plain value 0, converted
    // to the parameter's normalised range.
    editor.initializeAllSnapshots();

    // An unchanged value tells the host nothing.
    if (auto* snapshot = context.parameters.getParameter ("J_C_f"))
        if (const auto first = snapshot->convertTo0to1 (0.0f); snapshot->getValue() != first)
            snapshot->setValueNotifyingHost (first);
}

void FxSclPanel::setUnitColour (juce::uint32 argb)
{
    unitColour = juce::Colour (argb);
    editor.setUnitColour (argb);
}

void FxSclPanel::updatePowerState() { editor.setEnabled (powerButton.getToggleState()); }
