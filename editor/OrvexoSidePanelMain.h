#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "OrvexoClipPanel.h"
#include "OrvexoLatchPanel.h"
#include "OrvexoRepeatPanel.h"
#include "OrvexoTrigPanel.h"
#include "engine/MasterData.h"
#include "lookandfeel/KvGuiBase.h"
#include "sequencer_ui/OrvexoBlkChnrMainPanel.h"
#include "ui_common/EditorContext.h"

/** The editor's left-hand column: the block chainer on top and below it the mode panels, trig, repeat
    and clip in SEQ mode, latch in ARP mode (trig and latch share one slot).

    */
class OrvexoSidePanelMain : public KvGuiBase
{
public:
    explicit OrvexoSidePanelMain (EditorContext& context);
    ~OrvexoSidePanelMain() override;

    /** Hands the state tree to the panels that keep data in it. The editor calls it once after
        construction. */
    void setValueTree (juce::ValueTree stateTree);

    /** Asks the window for the main mode: trig, repeat and clip visible in mode 0 (SEQ), latch in any
        mode above 0 (ARP). */
    void updateMainMode();

    void resized() override;

    OrvexoBlkChnrMainPanel& getBlockChainer() noexcept { return blockChainer; }
    OrvexoTrigPanel& getTrigPanel() noexcept { return trigPanel; }
    OrvexoRepeatPanel& getRepeatPanel() noexcept { return repeatPanel; }
    OrvexoClipPanel& getClipPanel() noexcept { return clipPanel; }
    OrvexoLatchPanel& getLatchPanel() noexcept { return latchPanel; }

private:
    EditorContext& context;
    OrvexoBlkChnrMainPanel blockChainer;
    OrvexoTrigPanel trigPanel;
    OrvexoRepeatPanel repeatPanel;
    OrvexoClipPanel clipPanel;
    OrvexoLatchPanel latchPanel;
    juce::ValueTree tree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvexoSidePanelMain)
};
