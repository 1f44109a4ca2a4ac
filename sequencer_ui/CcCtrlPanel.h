#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "lookandfeel/AniCombo.h"
#include "lookandfeel/KvCLAF_CcMenu.h"
#include "lookandfeel/KvGuiBase.h"
#include "sequencer_ui/CcButton.h"

class OrvexoSeqMasterPanel;

#include <array>
#include <memory>

/** The CC panel of the main window: the caption "CC" with the lane selector of "Z_c" above, and below
    one controller-number box per lane ("Z_d" to "Z_g"), of which only the selected lane's shows, as
    only that lane's CC strip shows in the sequencer area's block columns. */
class CcCtrlPanel : public KvGuiBase
{
public:
    static constexpr int numLanes = 4;
    static constexpr int numItems = 129; // "--" and the controllers 0 to 127

    /** Without a sequencer area only the panel's own boxes follow the lane. */
    CcCtrlPanel();
    explicit CcCtrlPanel (OrvexoSeqMasterPanel& sequencerArea);
    ~CcCtrlPanel() override;

    void setAttachment (juce::AudioProcessorValueTreeState& state);

    /** Shows only the controller-number box of the lane selector's current lane, and in every block
        column only that lane's CC strip. */
    void updateLaneButtons();

    void resized() override;

    juce::SharedResourcePointer<KvCLAF_CcMenu> menuStyle;
    CcButton laneSelector;
    std::array<AniCombo, numLanes> ccNumberBoxes;
    juce::DrawablePath captionPath;
    juce::DrawablePath framePath;

private:
    OrvexoSeqMasterPanel* sequencerArea = nullptr;
    std::array<std::unique_ptr<juce::ComboBoxParameterAttachment>, numLanes> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CcCtrlPanel)
};
