#pragma once

#include "engine/MidiFxBase.h"
#include "engine/MidiFxData.h"

#include <array>
#include <memory>

/** The nine MIDI FX units, one of each type (index = MidiFxId - 1), run on a block's events in the
    rack's order. The rack order is copied from the model on every block without a lock; when the
    message thread is publishing a new order at that moment the previous copy stays for one more block.
*/
class MidiFxChain
{
public:
    explicit MidiFxChain (MasterData* model);
    ~MidiFxChain();

    /** Sizes the group list (message thread) and hands sample rate and block size to every unit. */
    void prepare (double sampleRate, int blockSize);

    /** Runs the units in rack order on the events. True when CHANCE or RANGE dropped the first note of a
        divided step: the owner then drops the pending sub-notes of its step engines. */
    bool process (const juce::dsp::AudioBlock<float>& ramp,
                  std::vector<NoteEvent>& events,
                  const std::vector<HeldNote>& held,
                  int numSamples);

    /** As process, on one group of notes: the events from firstIndex on. The group is worked on in a
        list of its own, so a unit that looks at the whole list (HARMONIZER) sees only the group. Before
        prepare the group is dropped. */
    bool processGroup (const juce::dsp::AudioBlock<float>& ramp,
                       std::vector<NoteEvent>& events,
                       size_t firstIndex,
                       const std::vector<HeldNote>& held,
                       int numSamples);

    static constexpr int groupCapacity = 1024;

    /** Fixes the random sources of the units that have one (seed, seed + 1, ...). */
    void setRandomSeed (juce::int64 seed);

    MidiFxBase& getUnit (int engineIndex) { return *units[static_cast<size_t> (juce::jlimit (0, 8, engineIndex))]; }
    const MfxUnitOrder& getOrder() const noexcept { return order; }

private:
    MfxUnitOrder order;
    std::vector<NoteEvent> group;
    std::array<std::unique_ptr<MidiFxBase>, MidiFxData::numUnitTypes> units;
    MasterData* model = nullptr;

    JUCE_DECLARE_NON_COPYABLE (MidiFxChain)
};
