#pragma once

#include "engine/MidiFxBase.h"

/** HARMONIZER: for a block holding a single note, each active voice doubles the list with a
    transposed, scaled-velocity copy of every event. */
class MfxEngHarm : public MidiFxBase
{
public:
    explicit MfxEngHarm (MasterData* model);

    void process (const juce::dsp::AudioBlock<float>& ramp,
                  std::vector<NoteEvent>& events,
                  const std::vector<HeldNote>& held,
                  int numSamples) override;

    JUCE_DECLARE_NON_COPYABLE (MfxEngHarm)
};
