#pragma once

#include "engine/MidiFxBase.h"

/** OCTAVE: moves every note by whole octaves (setting 0..4, 2 = none). */
class MfxEngOct : public MidiFxBase
{
public:
    explicit MfxEngOct (MasterData* model);

    void process (const juce::dsp::AudioBlock<float>& ramp,
                  std::vector<NoteEvent>& events,
                  const std::vector<HeldNote>& held,
                  int numSamples) override;

    JUCE_DECLARE_NON_COPYABLE (MfxEngOct)
};
