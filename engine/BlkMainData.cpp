/*
 * Turns block parameter ids and values into writes on the current unit. parameterChanged parses
 * the id and hands it to apply, which handles the snapshot selector and sends the rest to
 * applyToUnit. Direction and size are stored there, while step lanes go on to writeStepField. As
 * the selector redirects the writes that follow it, it has to arrive before the values meant for
 * the new unit.
 */
#include "engine/BlkMainData.h"

#include <cmath>

BlkUnit BlkUnit::makeDefault() noexcept
{
    BlkUnit unit;

    for (int s = 0; s < BlkMainData::numSteps; ++s)
        unit.steps[s].arpKey = s % 4;

    return unit;
}

BlkMainData::BlkMainData()
{
    for (auto& unit : units)
        unit = BlkUnit::makeDefault();
}

void BlkMainData::parameterChanged (const juce::String& id, float value)
{
    ModelId parsed;

    // Values that are not finite are dropped before they reach toInt or toFlag.
    if (std::isfinite (value) && parsed.parse (id))
        apply (parsed, value);
}

void BlkMainData::apply (const ModelId& id, double value) noexcept
{
    if (id.length < 3 || id.at (1) != '_')
        return;

    // One read serves both the check and the index, so a change of currentUnit in between cannot
    // split them.
    const int unitIndex = currentUnit;

    if (unitIndex < 0 || unitIndex >= numUnits)
        return;

    // Handled here because applyToUnit sees a single unit and returns false for 'c'.
    if (id.length == 3 && id.at (2) == 'c')
    {
        // The snapshot selector moves every later write to another unit; a bad one is ignored.
        const int newUnit = toInt (value);

        if (newUnit >= 0 && newUnit < numUnits)
            currentUnit = newUnit;

        return;
    }

    applyToUnit (units[unitIndex], id, value);
}

bool BlkMainData::applyToUnit (BlkUnit& unit, const ModelId& id, double value) noexcept
{
    const char letter = id.at (2);

    if (id.length == 3)
    {
        if (letter == 'a')
            unit.direction = toInt (value);
        else if (letter == 'b')
            unit.size = toInt (value);
        else
            return false;

        return true;
    }

    // The step is a single digit: "A_d3" writes step 3, while "A_d8" fails the range test and
    // "A_d12" the length test.
    const int step = id.at (3) - '0';
    return id.length == 4 && step >= 0 && step < numSteps && writeStepField (unit.steps[step], letter, value);
}

bool BlkMainData::writeStepField (BlkStep& step, char letter, double value) noexcept
{
    // Numbers are stored as converted, without the limits BcData puts on its cell fields, so
    // readers have to bound them.
    switch (letter)
    {
        case 'd':
            step.pitch = toInt (value);
            break;
        case 'e':
            step.on = toFlag (value);
            break;
        case 'f':
            step.slur = toFlag (value);
            break;
        case 'g':
            step.octave = toInt (value);
            break;
        case 'h':
            step.chance = toInt (value);
            break;
        case 'i':
            step.velocity = toInt (value);
            break;
        case 'j':
            step.gate = toInt (value);
            break;
        case 'k':
            step.divide = toInt (value);
            break;
        case 'w':
            step.divideVelocity = toInt (value);
            break;
        case 'l':
            step.chordOn = toFlag (value);
            break;
        case 'm':
        case 'n':
        case 'o':
        case 'p':
            // The four letters are consecutive, so 'o' - 'm' = 2 picks the third entry.
            step.cc[letter - 'm'] = toInt (value);
            break;
        case 'q':
            step.locked = toFlag (value);
            break;
        case 'r':
        case 's':
        case 't':
        case 'u':
        case 'v':
            // Likewise 'r' to 'v' map to 0..4, the whole of chordNotes.
            step.chordNotes[letter - 'r'] = toInt (value);
            break;
        case 'x':
            step.arpKey = toInt (value);
            break;
        case 'y':
            step.arpTranspose = toInt (value);
            break;
        case 'z':
            step.scaleOn = toFlag (value);
            break;
        default:
            return false;
    }

    return true;
}

// Must agree with the initial values in BlkStep and with BlkUnit::makeDefault, or a lane missing
// from a snapshot would differ from a fresh one. For 'x', step 5 gives 5 % 4 = 1.
double BlkMainData::stepFieldDefault (char letter, int step) noexcept
{
    switch (letter)
    {
        case 'e':
            return 1.0;
        case 'g':
            return 2.0;
        case 'h':
        case 'i':
            return 100.0;
        case 'j':
            return 50.0;
        case 'x':
            return step % 4;
        case 'y':
            return 12.0;
        case 'z':
            return 1.0;
        default:
            return 0.0;
    }
}
