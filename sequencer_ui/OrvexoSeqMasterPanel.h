#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/MasterData.h"
#include "lookandfeel/KvCLAF_Scrollbar.h"
#include "lookandfeel/KvGuiBase.h"
#include "sequencer_ui/OrvexoSeqMainPanel.h"
#include "ui_common/EditorContext.h"
#include "ui_common/MyViewport2.h"

/** The sequencer area of the main window: a viewport that scrolls the row of block columns sideways
    (twice the visible width, or exactly the visible width in wide mode), with only a horizontal bar.
    Message thread only. */
class OrvexoSeqMasterPanel
    : public KvGuiBase
    , public juce::MultiTimer
{
public:
    explicit OrvexoSeqMasterPanel (EditorContext& context);
    ~OrvexoSeqMasterPanel() override;

    /** Hands the state tree to every column header, for its block randomizer. */
    void setValueTree (juce::ValueTree tree);

    /** The x of the block's column (clamped to 0..7) in the enclosing main panel; 0 without one. */
    int getUnitPanelX (int block);

    OrvexoSeqUnitPanel& column (int block) { return mainPanel.column (block); }

    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void resized() override;
    void timerCallback (int timerId) override;

    static constexpr int scrollStep = 1072;

    juce::SharedResourcePointer<KvCLAF_Scrollbar> scrollbarStyle;
    MyViewport2 viewport;
    OrvexoSeqMainPanel mainPanel;

private:
    EditorContext& context;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvexoSeqMasterPanel)
};
