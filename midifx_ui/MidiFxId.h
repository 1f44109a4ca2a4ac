#pragma once

/** The MIDI FX unit numbers as the chain text and the drag descriptions carry them; the engine index of
    a unit is its id - 1. */
enum MidiFxId : int
{
    midiFxNone = 0,
    midiFxOctave = 1,
    midiFxTranspose = 2,
    midiFxScale = 3,
    midiFxHarmonizer = 4,
    midiFxVelocity = 5,
    midiFxChance = 6,
    midiFxRange = 7,
    midiFxNotepad = 8,
    midiFxCompressor = 9
};

constexpr int firstMidiFxId = 1;
constexpr int lastMidiFxId = 9;
constexpr int numMidiFxUnits = 9;

constexpr bool isValidMidiFxId (int id) noexcept { return id >= firstMidiFxId && id <= lastMidiFxId; }
