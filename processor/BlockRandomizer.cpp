/*
 * Gives the steps of a block new random or default values. randomizeBlock finds how many steps the
 * current unit plays and which lanes and amounts apply, then calls randomizeStepParameter for each
 * step. That turns the lane into one or two parameters through getTargets, reads each value and
 * writes back the result of randomStepValue. A reset takes the same path, locks and amounts
 * included, and differs only in the value chosen at the end.
 */
#include "processor/BlockRandomizer.h"

#include "processor/BlockIndex.h"
#include "processor/OperationHost.h"
#include "processor/SnapshotNodes.h"
#include "processor/UndoStep.h"

namespace
{
using SN = SnapshotNodes;

// Catalogue lane numbers of the block parameters.
enum CatalogueLane
{
    // These numbers are used to compute parameter indices and differ from the randomizer's own
    // lanes: randomizer lane 2, for example, is catalogue lane 1.
    pitchLane = 0,
    onLane = 1,
    slurLane = 2,
    octaveLane = 3,
    chanceLane = 4,
    velocityLane = 5,
    gateLane = 6,
    divideLane = 7,
    divideVelocityLane = 8,
    chordLane = 9,
    firstCcLane = 10,
    arpKeyLane = 20,
    arpTransposeLane = 21
};

constexpr int mainModeParam = 0;
constexpr int ccPanelParam = 7;

int currentParam (OperationHost& p, int index)
{
    float value = 0.0f;
    p.getParameterValue (value, index);
    // The cast drops any fraction, so 2.9 reads as 2.
    return (int) value;
}
} // namespace

BlockRandomizer::BlockRandomizer (OperationHost& processorToUse) : processor (processorToUse) {}

// Fills only as many entries as it returns, so the caller must not read past that count. Values
// run from 0 to the target's max.
int BlockRandomizer::getTargets (int lane, int arpMode, int ccLane, Target targets[2]) noexcept
{
    const bool arp = arpMode != 0;

    switch (lane)
    {
        case 0:
            targets[0] = arp ? Target { arpKeyLane, 5.0f, false } : Target { pitchLane, 12.0f, false };
            return 1;
        case 1:
            targets[0] = arp ? Target { arpTransposeLane, 24.0f, false } : Target { chordLane, 1.0f, true };
            return 1;
        case 2:
            targets[0] = { onLane, 1.0f, true };
            return 1;
        case 3:
            targets[0] = { slurLane, 1.0f, true };
            return 1;
        case 4:
            targets[0] = { octaveLane, 4.0f, false };
            return 1;
        case 5:
            targets[0] = { velocityLane, 127.0f, false };
            return 1;
        case 6:
            targets[0] = { gateLane, 100.0f, false };
            return 1;
        case 7:
            targets[0] = { chanceLane, 100.0f, false };
            return 1;
        case 8:
            targets[0] = { divideLane, 3.0f, false };
            // Each target is rolled separately against its own maximum, so the two results are
            // independent.
            targets[1] = { divideVelocityLane, 2.0f, false };
            return 2;
        case 9:
            // The CC panel selects catalogue lane 10 to 13.
            targets[0] = { firstCcLane + juce::jlimit (0, 3, ccLane), 127.0f, false };
            return 1;
        default:
            return 0;
    }
}

float BlockRandomizer::resetValue (int lane, int arpMode, int step) noexcept
{
    switch (lane)
    {
        case 0:
            // Steps 0 to 7 get keys 0, 1, 2, 3, 0, 1, 2, 3.
            return arpMode != 0 ? (float) (step % 4) : 0.0f;
        case 1:
            // 12 is the middle of the 0 to 24 range, as 2 is for the octave lane below.
            return arpMode != 0 ? 12.0f : 0.0f;
        case 2:
            return 1.0f;
        case 4:
            return 2.0f;
        case 5:
            return 100.0f;
        case 6:
            return 50.0f;
        case 7:
            return 100.0f;
        default:
            // Also covers slur, divide and CC, which reset to 0.
            return 0.0f;
    }
}

void BlockRandomizer::randomizeBlock (int block, int lane, int resetMode)
{
    if (lane < 0 || lane > allLanes)
        return;

    block = juce::jlimit (0, 7, block);
    const auto& unit =
        processor.model.blocks[block].units[juce::jlimit (0, 7, processor.model.blocks[block].currentUnit.get())];
    // The size is stored as one less than the step count: 0 plays one step, 7 plays eight. Steps
    // beyond it are left alone.
    const int steps = juce::jlimit (1, 8, unit.size + 1);

    StepRandomizerContext context { processor, currentParam (processor, mainModeParam),
                                    203,       block,
                                    resetMode, juce::jlimit (0, 3, currentParam (processor, ccPanelParam)) };

    // Every press is an undo step of its own, a single lane's as well as the whole row's.
    const UndoStep undoStep (processor);

    const auto& tree = processor.masterTree;
    const auto prefix = "K_" + blockPrefix (block);

    if (lane == allLanes)
    {
        for (int r = 0; r < allLanes; ++r)
        {
            // An amount never written counts as full strength here, unlike in the single-lane case
            // below.
            const auto amount = SN::read (tree, prefix + "a" + juce::String (r), 1.0f);

            if (SN::read (tree, prefix + "b" + juce::String (r), 0.0f) > 0.5f)
                continue;

            for (int s = 0; s < steps; ++s)
                randomizeStepParameter (context, s, r, amount);
        }

        return;
    }

    // Until the popup has written an amount, a single lane's dice does nothing.
    const auto amount = SN::read (tree, prefix + "a" + juce::String (lane), 0.0f);

    for (int s = 0; s < steps; ++s)
        if (amount > 0.0f && unit.steps[s].locked == 0)
            randomizeStepParameter (context, s, lane, amount);
}

void BlockRandomizer::randomizeStepParameter (StepRandomizerContext& context, int step, int lane, float amount)
{
    Target targets[2];
    const int count = getTargets (lane, context.arpMode, context.ccLane, targets);

    for (int i = 0; i < count; ++i)
    {
        // Parameters lie block by block, with eight steps to a lane. Block 2, catalogue lane 5,
        // step 3 gives 15 + 406 + 40 + 3 = 464.
        const int index = 15 + context.paramsPerBlock * context.block + 8 * targets[i].lane + step;

        float current = 0.0f;
        context.processor.getParameterValue (current, index);

        StepValueContext valueContext { context.arpMode, step };
        const auto value = randomStepValue (valueContext,
                                            context.resetMode != 0,
                                            lane,
                                            current,
                                            targets[i].max,
                                            amount,
                                            targets[i].twoValued);
        context.processor.setParameterValue (index, value);
    }
}

float BlockRandomizer::randomStepValue (StepValueContext& context,
                                        bool resetMode,
                                        int lane,
                                        float current,
                                        float max,
                                        float amount,
                                        bool twoValued)
{
    // Both draws are made before the mode is looked at, so a reset advances the generator too.
    const auto u = random.nextFloat();
    const bool up = random.nextBool();

    if (resetMode)
        return resetValue (lane, context.arpMode, context.step);

    if (twoValued)
    {
        // The amount is the chance of a new roll, not of a change, since the roll may repeat the
        // old value: 0.6 flips a step about 30 % of the time.
        if (amount >= u)
            return random.nextBool() ? 1.0f : 0.0f;

        return current > 0.5f ? 1.0f : 0.0f;
    }

    // A value at the maximum always moves down; one at 0 moving down stays.
    auto span = up ? max - current : -current;

    if (span == 0.0f)
        span = -current;

    // The amount scales the distance to the chosen end. From 100 with max 127, amount 0.5 and u
    // 0.4, up gives 100 + 27 * 0.2 = 105.4 and down gives 80.
    const auto value = current + span * amount * u;
    // Keeps the result in range even if the amount exceeds 1 or the current value was outside.
    return value < 0.0f ? 0.0f : juce::jmin (value, max);
}
