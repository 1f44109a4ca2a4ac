#pragma once

#include "engine/MidiFxBase.h"

/** TRANSP: adds its transposition to every event's pending shift; the SCALE unit or the
    output stage applies it later. */
class MfxEngTp : public MidiFxBase
{
public:
    explicit MfxEngTp (MasterData* model);

    void process (const juce::dsp::AudioBlock<float>& ramp,
                  std::vector<NoteEvent>& events,
                  const std::vector<HeldNote>& held,
                  int numSamples) override;

    JUCE_DECLARE_NON_COPYABLE (MfxEngTp)
};
