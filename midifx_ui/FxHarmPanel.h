#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "midifx_ui/HarmKnobPanel.h"
#include "midifx_ui/MidiFxPanelBase.h"

#include <array>
#include <memory>

class MasterData;

/** The HARMONIZER unit (id 4): six voices in two rows of three, each adding a transposed copy of the
    note at its own velocity. */
class FxHarmPanel : public MidiFxPanelBase
{
public:
    explicit FxHarmPanel (EditorContext& context);
    ~FxHarmPanel() override;

    void resized() override;
    void initialize() override;
    void setUnitColour (juce::uint32 colour) override;
    void updatePowerState() override;

    static constexpr int numVoices = 6;
    std::array<std::unique_ptr<HarmKnobPanel>, numVoices> voices;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxHarmPanel)
};
