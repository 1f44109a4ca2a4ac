#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/MasterData.h"
#include "lookandfeel/AniButton.h"
#include "lookandfeel/AniSlider.h"
#include "lookandfeel/KvCLAF_FlatButton.h"
#include "lookandfeel/KvCLAF_FlatButton2.h"
#include "lookandfeel/KvCLAF_SizeBox.h"
#include "lookandfeel/KvGuiBase.h"
#include "sequencer_ui/OrvexoBlkChnrDdBlk.h"
#include "sequencer_ui/OrvexoBlkChnrGridPnl.h"
#include "sequencer_ui/PatternButton.h"
#include "ui_common/EditorContext.h"
#include "ui_common/MyViewport.h"

#include <memory>

/** The "BLOCK CHAINER" section of the side panel: power switch and title, the chainer snapshot row, the
    clock, size, shuffle and loop controls (bound to the "I_" parameters), the drag blocks and the chain
    grid in a viewport that scrolls by rows. Its one-shot timers re-read the per-step displays that are
    not bound (probability cells, randomize flags) after snapshot operations. Message thread. */
class OrvexoBlkChnrMainPanel
    : public KvGuiBase
    , public juce::MultiTimer
{
public:
    explicit OrvexoBlkChnrMainPanel (EditorContext& context);
    ~OrvexoBlkChnrMainPanel() override;

    void resized() override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}

    /** Timer 0: probability cells and randomize flags of every row; timer 1: the probability cells.
        Both are one-shot; the snapshot buttons and the editor start them. */
    void timerCallback (int timerId) override;
    static constexpr int refreshAllTimer = 0;
    static constexpr int refreshProbabilitiesTimer = 1;

    /** The size knob with the loop off, loop start and length with it on. */
    void updateLoopControls();

    /** The user's block colours into the grid and the drag blocks. */
    void updateColours();

    /** The active chainer snapshot, "I_e", 0..7. */
    int getCurrentChainerSnapshot() const;

    /** Binds the grid's rows to the tree. */
    void setValueTree (juce::ValueTree tree);

    OrvexoBlkChnrGridPnl& getGrid() noexcept { return grid; }

    /** The knob texts. */
    static juce::String sizeText (double value);
    static juce::String shuffleText (double value);
    static juce::String loopStartText (double value);
    static juce::String loopLengthText (double value);

    juce::SharedResourcePointer<KvCLAF_FlatButton> flatStyle;
    juce::SharedResourcePointer<KvCLAF_FlatButton2> flatStyle2;
    juce::SharedResourcePointer<KvCLAF_SizeBox> knobStyle;

    AniButton powerSwitch;
    AniSlider clockKnob, sizeKnob, shuffleKnob;
    AniButton loopSwitch;
    AniSlider loopStartKnob, loopLengthKnob;
    PatternButton snapshotRow { 0, false };
    OrvexoBlkChnrDdBlk dragBlocks;
    MyViewport viewport;
    OrvexoBlkChnrGridPnl grid;
    juce::DrawablePath title;

private:
    EditorContext& context;
    juce::AudioProcessorValueTreeState& state;
    std::atomic<float>* snapshotParameter = nullptr;

    std::unique_ptr<juce::ButtonParameterAttachment> powerAttachment, loopAttachment;
    std::unique_ptr<juce::SliderParameterAttachment> clockAttachment, sizeAttachment, shuffleAttachment,
        loopStartAttachment, loopLengthAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvexoBlkChnrMainPanel)
};
