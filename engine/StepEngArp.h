#pragma once

#include "engine/HeldNote.h"
#include "engine/StepEngBase.h"

/** The step engine of the arpeggiator mode: the same steps, timing and randomizers as the step
    sequencer, but a step's note is one of up to four held keys (lowest first), a random key or all keys,
    moved by the step's own transposition and octave.
*/
class StepEngArp : public StepEngBase
{
public:
    static constexpr int numKeys = 4;

    explicit StepEngArp (MasterData* model);

    /** Also forgets the keys; the next takeKeys reads the held list again. */
    void reset() override;

    /** Takes the keys from the held list (the first four pressed, sorted ascending) when it has changed:
        with a publishing engine when the model's held-change flag is set (which it clears), otherwise on
        every call. With latch on and no key held the keys stay. */
    void takeKeys (const std::vector<HeldNote>& held);

    /** A random slot among the keys in use (0 when there is none). */
    int randomKey();

    /** Whether the arpeggiator runs; steps report their index only while it does. */
    void setActive (bool isActive) noexcept { active = isActive; }

    /** Plays one whole block: takeKeys, render (0, numSamples), then advance. */
    void renderBlock (std::vector<NoteEvent>& events, const std::vector<HeldNote>& held, int numSamples);

    const int* getKeys() const noexcept { return keys; }

protected:
    bool chooseSource (const BlkStep& step, StepBuild& build) override;
    void randomizePitch (StepBuild& build) override;
    void buildNotes (const BlkStep& step, StepBuild& build) override;
    int reportedStep (int stepIndex) const override;

private:
    int keys[numKeys] = { -1, -1, -1, -1 };
    bool keysStale = true;
    bool active = false;

    JUCE_DECLARE_NON_COPYABLE (StepEngArp)
};
