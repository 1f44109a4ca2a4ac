#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/MasterData.h"
#include "lookandfeel/KvGuiBase.h"
#include "sequencer_ui/OrvexoBlkChnrGridUnitPnl.h"
#include "ui_common/EditorContext.h"

#include <array>
#include <memory>

/** The chain grid: eight rows of eight chain steps, 311 apart. While it is showing it polls the model's
    playing chain step every 45 ms and lights that step's header; on the same poll it sees a switch of the
    active chainer snapshot (the model's current chainer row) and re-reads what is not bound: the probability cells and the randomize flags. Message thread. */
class OrvexoBlkChnrGridPnl
    : public KvGuiBase
    , public juce::MultiTimer
    , private juce::AudioProcessorParameter::Listener
{
public:
    explicit OrvexoBlkChnrGridPnl (EditorContext& context);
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
    static constexpr int snapshotTimer = 2;

private:
    void checkSnapshot();

    // A switch made on the message thread (the snapshot row) is shown on the next pass of the loop;
    // one from another thread (host automation) by the playhead poll.
    void parameterValueChanged (int, float) override;
    void parameterGestureChanged (int, bool) override {}

    std::array<std::unique_ptr<OrvexoBlkChnrGridUnitPnl>, numRows> rows;
    MasterData& model;
    juce::RangedAudioParameter* snapshotControl = nullptr;
    int shownSnapshot = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvexoBlkChnrGridPnl)
};
