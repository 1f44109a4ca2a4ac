#pragma once

#include "engine/KvDataModelBase.h"
#include "engine/RelaxedAtomic.h"

#include <cstdint>

/** One step of a block unit, as the block parameters set it (id letter in the comments). */
struct BlkStep
{
    RelaxedAtomic<int> pitch = 0; // "d" 0..12
    RelaxedAtomic<std::uint8_t> on = 1; // "e"
    RelaxedAtomic<std::uint8_t> slur = 0; // "f"
    RelaxedAtomic<std::uint8_t> chordOn = 0; // "l"
    RelaxedAtomic<std::uint8_t> scaleOn = 1; // "z"
    RelaxedAtomic<int> octave = 2; // "g" 0..4, 2 = no shift
    RelaxedAtomic<int> chance = 100; // "h" percent
    RelaxedAtomic<int> velocity = 100; // "i" 0..127
    RelaxedAtomic<int> gate = 50; // "j" percent
    RelaxedAtomic<int> divide = 0; // "k" 0..3
    RelaxedAtomic<int> divideVelocity = 0; // "w" 0 flat, 1 up, 2 down
    RelaxedAtomic<int> cc[4] = { 0, 0, 0, 0 }; // "m" "n" "o" "p"
    RelaxedAtomic<int> arpKey = 0; // "x" 0..5
    RelaxedAtomic<int> arpTranspose = 12; // "y" 0..24, 12 = none
    RelaxedAtomic<int> chordNotes[5] = {}; // "r" .. "v" 0..128, 0 = none
    RelaxedAtomic<std::uint8_t> locked = 0; // "q"
};

/** One snapshot of a block: direction, size and eight steps. */
struct BlkUnit
{
    RelaxedAtomic<int> direction = 0; // "a" 0..5
    RelaxedAtomic<int> size = 3; // "b" steps - 1
    BlkStep steps[8];

    /** The defaults of a fresh unit (arp keys 0, 1, 2, 3, 0, 1, 2, 3). */
    static BlkUnit makeDefault() noexcept;
};

/** One sequencer block of the pattern model: its eight units (snapshots) and which one the block's
    parameters write. The other units are filled from the block snapshots of the value tree.

    The message thread writes every field while the live engine reads it, so each is a RelaxedAtomic;
    readers bound each value they use as an index, as a copy of a whole unit may be only half done.
*/
class BlkMainData : public KvDataModelBase
{
public:
    static constexpr int numUnits = 8;
    static constexpr int numSteps = 8;

    BlkMainData();

    /** A block parameter ("A_a", "A_d0", ...); writes the current unit. The block letter is not checked
        here: the dispatcher routes by it. */
    void parameterChanged (const juce::String& id, float value) override;
    void apply (const ModelId& id, double value) noexcept;

    /** Writes a header ("a", "b") or step-lane id ("d0".."z7" after the prefix) into unit; false for
        anything else, the snapshot selector "c" included. */
    static bool applyToUnit (BlkUnit& unit, const ModelId& id, double value) noexcept;

    /** Writes one step lane by its letter ("d".."z"); false for letters that are not step lanes. */
    static bool writeStepField (BlkStep& step, char letter, double value) noexcept;

    /** The value a step lane takes when a snapshot lacks it. */
    static double stepFieldDefault (char letter, int step) noexcept;

    /** The 23 stored lane letters in the order the tree loader reads them. */
    static constexpr const char* storedLaneLetters = "defghijkwlmnopqrstuvxyz";
    static constexpr int numStoredLanes = 23;

    RelaxedAtomic<int> currentUnit = 0;
    BlkUnit units[numUnits];

private:
    JUCE_DECLARE_NON_COPYABLE (BlkMainData)
};
