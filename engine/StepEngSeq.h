#pragma once

#include "engine/StepEngBase.h"

/** The step engine of the step-sequencer mode: a step plays its pitch (from a fixed 48) or its chord
    notes, shifted by its octave.

    The sequencer core starts it once per chain cell; after a transport restart the core may ask it to
    take up the cell part-way through (requestResync), so the pass lines up with the host position.
*/
class StepEngSeq : public StepEngBase
{
public:
    explicit StepEngSeq (MasterData* model);

    /** The next startStep begins a cell of which this fraction (0..1) of its chain unit has already
        passed: the step sounding at that point plays when it began less than a sixth of a step ago,
        otherwise the pass waits for the following step. Cleared by startStep and reset. */
    void requestResync (double unitFraction) noexcept;

    /** Plays one whole block: render (0, numSamples), then advance. */
    void renderBlock (std::vector<NoteEvent>& events, int numSamples);

    static constexpr int basePitch = 48;

protected:
    bool chooseSource (const BlkStep& step, StepBuild& build) override;
    void randomizePitch (StepBuild& build) override;
    void buildNotes (const BlkStep& step, StepBuild& build) override;

private:
    JUCE_DECLARE_NON_COPYABLE (StepEngSeq)
};
