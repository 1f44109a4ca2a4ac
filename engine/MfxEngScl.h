#pragma once

#include "engine/MidiFxBase.h"

/** SCALE: moves the events that have the step's scale flag into the scale of their scale row,
    then by their pending shift in degrees of that scale. */
class MfxEngScl : public MidiFxBase
{
public:
    explicit MfxEngScl (MasterData* model);

    void process (const juce::dsp::AudioBlock<float>& ramp,
                  std::vector<NoteEvent>& events,
                  const std::vector<HeldNote>& held,
                  int numSamples) override;

private:
    static constexpr int numRows = 4;

    // Copies of the rows' maps and their degree lists (runs of equal neighbours made one), rebuilt on
    // every block.
    int maps[numRows][12] {};
    int degrees[numRows][12] {};
    int degreeCount[numRows] {};

    JUCE_DECLARE_NON_COPYABLE (MfxEngScl)
};
