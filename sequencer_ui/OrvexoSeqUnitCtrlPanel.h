#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/MasterData.h"
#include "lookandfeel/AniSlider.h"
#include "lookandfeel/KvCLAF_MenuButton.h"
#include "lookandfeel/KvCLAF_SizeBox.h"
#include "lookandfeel/KvGuiBase.h"
#include "sequencer_ui/DdItem.h"
#include "sequencer_ui/DirButton.h"
#include "sequencer_ui/PatternButton.h"
#include "ui_common/EditorContext.h"

#include <memory>

/** The header of a block column: the randomizer button, the six direction buttons, the step-size knob,
    the block's drag handle and its snapshot row. A size change re-lays the column's lanes 20 ms later.
    Message thread only. */
class OrvexoSeqUnitCtrlPanel
    : public KvGuiBase
    , public juce::MultiTimer
{
public:
    OrvexoSeqUnitCtrlPanel (EditorContext& context, int block);
    ~OrvexoSeqUnitCtrlPanel() override;

    /** Recolours the header from the block colour. */
    void updateColours (juce::Colour c);

    /** The randomizer button's click: opens the block randomizer next to the button or, with the
        main panel's placement switch on "left", as a tall strip left of the column. */
    void openRandomizer();

    /** Makes snapshot button s of the row pulse while the block plays it; -1 stops the pulse. */
    void setPlayingSnapshot (int snapshot);

    void resized() override;
    void handleCommandMessage (int commandId) override;
    void timerCallback (int timerId) override;

    static constexpr int stepCountTimer = 0;
    static constexpr int randomizerOffTimer = 1;

    juce::SharedResourcePointer<KvCLAF_SizeBox> sizeBoxStyle;
    juce::SharedResourcePointer<KvCLAF_MenuButton> menuButtonStyle;

    juce::Colour colour { 0x00000000 };
    const int block;
    DirButton direction;
    AniSlider sizeKnob;
    PatternButton snapshots;
    juce::TextButton randomizerButton;
    DdItem dragHandle;
    juce::ValueTree randomizerTree;

private:
    bool isWideMode();

    EditorContext& context;
    MasterData* model;
    std::unique_ptr<juce::SliderParameterAttachment> sizeAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvexoSeqUnitCtrlPanel)
};
