#pragma once

#include <juce_core/juce_core.h>

class OperationHost;

/** What one call of the block randomizer works with. */
struct StepRandomizerContext
{
    OperationHost& processor;
    int arpMode = 0; // "Z_a": 0 step sequencer, otherwise arpeggiator
    int paramsPerBlock = 203;
    int block = 0;
    int resetMode = 0; // 0 randomize, 1 reset
    int ccLane = 0; // "Z_c": the CC lane 0..3 that lane 9 changes
};

/** What one step's new value depends on besides its lane. */
struct StepValueContext
{
    int arpMode = 0;
    int step = 0;
};

/** The per-block randomizer: re-rolls or resets one lane, or all lanes, of the steps a block plays.
    Lanes 0..9 are pitch, chord, on/off, slur, octave, velocity, gate, chance, divide and CC; 10 is all.
    In the arpeggiator mode lanes 0 and 1 act on the arp key and arp transposition instead.
*/
class BlockRandomizer
{
public:
    static constexpr int allLanes = 10;

    explicit BlockRandomizer (OperationHost& processorToUse);

    void randomizeBlock (int block, int lane, int resetMode);
    void randomizeStepParameter (StepRandomizerContext& context, int step, int lane, float amount);
    float randomStepValue (StepValueContext& context,
                           bool resetMode,
                           int lane,
                           float current,
                           float max,
                           float amount,
                           bool twoValued);

    /** The parameter lane (catalogue order), its maximum and whether it is an on/off lane. */
    struct Target
    {
        int lane = 0;
        float max = 0.0f;
        bool twoValued = false;
    };

    /** The targets of a randomizer lane: one, or two for divide; none for lanes outside 0..9. */
    static int getTargets (int lane, int arpMode, int ccLane, Target targets[2]) noexcept;

    static float resetValue (int lane, int arpMode, int step) noexcept;

    /** The draws of every step value; randomly seeded, and used by nothing else. */
    juce::Random random;

private:
    OperationHost& processor;

    BlockRandomizer (const BlockRandomizer&) = delete;
    BlockRandomizer& operator= (const BlockRandomizer&) = delete;
};
