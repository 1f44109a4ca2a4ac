#pragma once

#include "engine/KvDataModelBase.h"
#include "engine/RelaxedAtomic.h"

#include <atomic>
#include <cstdint>

/** One chain cell of a chainer row (tree property prefix in the comments, followed by the cell number). */
struct BcCell
{
    static constexpr int numRandomize = 15;
    static constexpr int numBlockWeights = 8;

    // "I_l" + cell + (10 + j): direction, pitch, chord, on/off, slur, octave, transposition, velocity,
    // gate, chance, divide, CC1, CC2, CC3, CC4.
    RelaxedAtomic<std::uint8_t> randomize[numRandomize] = {};
    // "I_o" + cell + "_" + k
    RelaxedAtomic<float> blockWeights[numBlockWeights] = { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f };
    RelaxedAtomic<int> directionOverride = 0; // "I_k" 0 the block's own, 1..6 direction - 1
    RelaxedAtomic<int> transpose = 12; // "I_i" 0..24, 12 = none
    RelaxedAtomic<int> scaleRow = 0; // "I_p" 0 current, 1..4 snapshot
    RelaxedAtomic<int> blockSnapshot = 0; // "I_h" 0 the block's current unit, 1..8 unit - 1
    RelaxedAtomic<int> repeats = 0; // "I_g" plays repeats + 1 times
    RelaxedAtomic<int> block = 1; // "I_f" 1..8 block A..H, 9 weighted random, 10 none
};

/** One chainer snapshot: the header the chainer parameters write, and 64 cells. */
struct BcRow
{
    static constexpr int numCells = 64;

    RelaxedAtomic<std::uint8_t> power = 1; // "I_a"
    RelaxedAtomic<int> direction = 0; // "I_b"
    RelaxedAtomic<int> speed = 6; // "I_c" 0..6, "16/1" .. "1/4"
    RelaxedAtomic<int> size = 3; // "I_d" cells - 1
    RelaxedAtomic<float> shuffle = 0.5f; // "I_n" 0..1
    RelaxedAtomic<std::uint8_t> loopOn = 0; // "I_q"
    RelaxedAtomic<int> loopStart = 0; // "I_r" 0..63
    RelaxedAtomic<int> loopLength = 0; // "I_s" length - 1, 0..15
    BcCell cells[numCells];

    /** A fresh row: blocks A, B, C, D repeating. */
    static BcRow makeDefault() noexcept;
};

/** The block chainer of the pattern model: eight rows (chainer snapshots), of which the current one
    follows the chainer parameters and the cell properties of the value tree.

    The message thread writes every field while the live engine reads it, so each is a RelaxedAtomic;
    readers bound each value they use as an index or a count.
*/
class BcData : public KvDataModelBase
{
public:
    static constexpr int numRows = 8;

    BcData();

    /** A chainer parameter or cell property ("I_a", "I_f12", "I_o12_3", "I_l513"); writes the current row.
        Cell numbers, weight and flag indices outside their ranges are ignored; cell values are limited to
        the ranges the grid offers. */
    void parameterChanged (const juce::String& id, float value) override;
    void apply (const ModelId& id, double value) noexcept;

    /** Writes a cell property ("I_f12", "I_o12_3", "I_l513") into row; false for anything else. Cell
        numbers, weight and flag indices outside their ranges are ignored. */
    static bool applyToCell (BcRow& row, const ModelId& id, double value) noexcept;

    /** Writes a cell field by its letter ("f", "g", "h", "i", "k", "p"), limited to its range. */
    static bool writeCellField (BcCell& cell, char letter, double value) noexcept;

    /** The value a cell field takes when the tree lacks it. */
    static double cellFieldDefault (char letter, int cell) noexcept;

    static constexpr const char* cellLetters = "fghpik";
    static constexpr int numCellLetters = 6;

    RelaxedAtomic<int> currentRow = 0;
    // Written by the live engine's sequencer core, read (and cellChanged cleared) by the chainer grid.
    // The flag is stored after the cell and taken with an exchange that pairs with it, so a reader that
    // sees it also sees that cell or a later one.
    RelaxedAtomic<int> playingCell = 0;
    std::atomic<std::uint8_t> cellChanged { 0 };
    BcRow rows[numRows];

private:
    JUCE_DECLARE_NON_COPYABLE (BcData)
};
