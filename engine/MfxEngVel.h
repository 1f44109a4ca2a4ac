#pragma once

#include "engine/MidiFxBase.h"

/** VELOCITY: maps velocities through the two-segment curve, then spreads them at random. */
class MfxEngVel : public MidiFxBase
{
public:
    explicit MfxEngVel (MasterData* model);

    void process (const juce::dsp::AudioBlock<float>& ramp,
                  std::vector<NoteEvent>& events,
                  const std::vector<HeldNote>& held,
                  int numSamples) override;
    void setRandomSeed (juce::int64 seed) override;

private:
    float lines[4] { 1.0f, 0.0f, 1.0f, 0.0f }; // slope 1, offset 1, slope 2, offset 2
    juce::Random random;

    JUCE_DECLARE_NON_COPYABLE (MfxEngVel)
};
