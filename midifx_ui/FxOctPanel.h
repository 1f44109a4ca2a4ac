#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "midifx_ui/MidiFxPanelBase.h"
#include "midifx_ui/OctButton.h"

class MasterData;

/** The OCTAVE unit (id 1): moves every note by -2 to +2 octaves, chosen in one column of five buttons
    bound to "J_A_b". Keeps nothing in the state tree. */
class FxOctPanel : public MidiFxPanelBase
{
public:
    explicit FxOctPanel (EditorContext& context);
    ~FxOctPanel() override;

    void resized() override;
    void initialize() override;
    void setUnitColour (juce::uint32 colour) override;
    void updatePowerState() override;

    /** Binds the Power toggle to "J_A_a" and the buttons to "J_A_b", then applies the power state. */
    void setAttachment (juce::AudioProcessorValueTreeState& state);

    OctButton octButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxOctPanel)
};
