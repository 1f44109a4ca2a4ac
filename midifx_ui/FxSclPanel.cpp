#include "midifx_ui/FxSclPanel.h"

#include "editor/OrvexoAudioProcessorEditor.h"
#include "processor/OrvexoAudioProcessor.h"
#include "ui_common/FindParentEditor.h"

namespace
{
constexpr int snapshotParameterIndex = 1653; // "J_C_f"
}

FxSclPanel::FxSclPanel (EditorContext& contextToUse)
    : MidiFxPanelBase (midiFxScale, "SCALE", contextToUse)
    , editor (contextToUse.parameters, contextToUse.model, contextToUse.undoManager)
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
    editor.initializeAllSnapshots();

    if (auto* parentEditor = findParentEditor (&editor))
        parentEditor->processorRef.setParameterValue (snapshotParameterIndex, 0.0f);
}

void FxSclPanel::setUnitColour (juce::uint32 argb)
{
    unitColour = juce::Colour (argb);
    editor.setUnitColour (argb);
}

void FxSclPanel::updatePowerState() { editor.setEnabled (powerButton.getToggleState()); }
