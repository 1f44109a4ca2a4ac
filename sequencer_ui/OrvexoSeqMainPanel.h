#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/MasterData.h"
#include "lookandfeel/KvGuiBase.h"
#include "sequencer_ui/OrvexoSeqUnitPanel.h"
#include "ui_common/EditorContext.h"

#include <array>
#include <memory>

/** The row of the eight block columns A to H, and the playhead: while the row is on screen it polls the
    engine's play position every 45 ms and lights the playing step of the playing column. Message
    thread only. */
class OrvexoSeqMainPanel
    : public KvGuiBase
    , public juce::MultiTimer
{
public:
    static constexpr int numColumns = 8;
    static constexpr int playheadTimer = 0;
    static constexpr int visibilityTimer = 1;
    static constexpr int playheadInterval = 45;
    static constexpr int visibilityInterval = 1500;

    explicit OrvexoSeqMainPanel (EditorContext& context);
    ~OrvexoSeqMainPanel() override;

    OrvexoSeqUnitPanel& column (int block) { return *columns[(size_t) juce::jlimit (0, numColumns - 1, block)]; }

    /** One playhead poll: does nothing unless the engine raised its changed flag. */
    void pollPlayPosition();

    /** Starts or stops the playhead poll by whether the row is on screen. */
    void checkVisibility();

    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void resized() override;
    void timerCallback (int timerId) override;

private:
    bool isWideMode();

    std::array<std::unique_ptr<OrvexoSeqUnitPanel>, numColumns> columns;
    EditorContext& context;
    MasterData* model;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvexoSeqMainPanel)
};
