#pragma once

#include "engine/MidiFxBase.h"

/** CHANCE: drops eligible notes at random; a note survives with the keep probability. Never
    drops a later sub-note of a divided step. */
class MfxEngChnc : public MidiFxBase
{
public:
    explicit MfxEngChnc (MasterData* model);

    void process (const juce::dsp::AudioBlock<float>& ramp,
                  std::vector<NoteEvent>& events,
                  const std::vector<HeldNote>& held,
                  int numSamples) override;
    bool takeDroppedRepeatFlag() override;
    void setRandomSeed (juce::int64 seed) override;

private:
    juce::Random random;
    bool droppedRepeat = false;

    JUCE_DECLARE_NON_COPYABLE (MfxEngChnc)
};
