#pragma once

#include "chord_scale_ui/ScalePanel.h"
#include "midifx_ui/MidiFxPanelBase.h"

/** The SCALE unit of the MIDI FX rack: the unit frame around the scale editor, whose snapshot buttons
    fill the frame's strip at the right. Message thread only. */
class FxSclPanel : public MidiFxPanelBase
{
public:
    explicit FxSclPanel (EditorContext& context);
    ~FxSclPanel() override;

    void resized() override;
    void loadState (juce::ValueTree tree) override;

    /** Four chromatic snapshots, root C, no root shift, and snapshot "A" active. */
    void initialize() override;
    void setUnitColour (juce::uint32 argb) override;

    /** The editor is enabled exactly while Power is on. */
    void updatePowerState() override;

    static constexpr float unitWidthFactor = 1.55f;

    ScalePanel editor;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxSclPanel)
};
