#pragma once

#include "engine/MidiFxBase.h"

/** COMPRESSOR: adds its gain to the velocities and divides what lies above the threshold. */
class MfxEngComp : public MidiFxBase
{
public:
    explicit MfxEngComp (MasterData* model);

    void process (const juce::dsp::AudioBlock<float>& ramp,
                  std::vector<NoteEvent>& events,
                  const std::vector<HeldNote>& held,
                  int numSamples) override;

    JUCE_DECLARE_NON_COPYABLE (MfxEngComp)
};
