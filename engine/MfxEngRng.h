#pragma once

#include "engine/MidiFxBase.h"

/** RANGE: drops every note outside the note and velocity ranges, then erases all dropped events
    (also those an earlier CHANCE unit dropped). */
class MfxEngRng : public MidiFxBase
{
public:
    explicit MfxEngRng (MasterData* model);

    void process (const juce::dsp::AudioBlock<float>& ramp,
                  std::vector<NoteEvent>& events,
                  const std::vector<HeldNote>& held,
                  int numSamples) override;
    bool takeDroppedRepeatFlag() override;

private:
    bool droppedRepeat = false;

    JUCE_DECLARE_NON_COPYABLE (MfxEngRng)
};
