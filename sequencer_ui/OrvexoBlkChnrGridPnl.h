#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/MasterData.h"
#include "lookandfeel/KvGuiBase.h"
#include "sequencer_ui/OrvexoBlkChnrGridUnitPnl.h"

#include <array>
#include <memory>

/** The chain grid: eight rows of eight chain steps, 311 apart. While it is showing it polls the model's
    playing chain step every 45 ms and lights that step's header; on the same poll it sees a switch of the
    active chainer snapshot ("I_e", which the host may automate on any thread) and re-reads what is not
    bound: the probability cells and the randomize flags. Message thread. */
class OrvexoBlkChnrGridPnl
    : public KvGuiBase
    , public juce::MultiTimer
{
public:
    OrvexoBlkChnrGridPnl (juce::AudioProcessorValueTreeState& state, MasterData& model);
    ~OrvexoBlkChnrGridPnl() override;

    static constexpr int numRows = 8;
    static constexpr int rowPitch = 311;
    static constexpr int rowGap = 12;

    void resized() override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}
    void timerCallback (int timerId) override;

    void updateColours (const std::array<juce::uint32, 9>& colours);

    /** Lights the playing chain step s (-1: none) in its row and clears the others. */
    void showPlayingStep (int chainStep);

    /** Every row's probability cells and, with withRandomFlags, its randomize flags from the tree. */
    void refreshUnboundDisplays (bool withRandomFlags);

    OrvexoBlkChnrGridUnitPnl& getRow (int r) { return *rows[(size_t) juce::jlimit (0, numRows - 1, r)]; }

    static constexpr int playheadTimer = 0;
    static constexpr int showingTimer = 1;

private:
    int currentSnapshot() const;

    std::array<std::unique_ptr<OrvexoBlkChnrGridUnitPnl>, numRows> rows;
    MasterData& model;
    std::atomic<float>* snapshotParameter = nullptr;
    int shownSnapshot = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvexoBlkChnrGridPnl)
};
