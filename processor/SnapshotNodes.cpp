/*
 * Turns block, cell and chainer positions into property names, parameter indices and default
 * values, and finds, creates and reads the tree nodes that hold them. The block and cell names are
 * built once into tables, so later lookups are plain array reads that return references to lasting
 * identifiers. Block elements use one numbering throughout: blockValueElement packs lane and step
 * into it, while blockValueParam and blockValueDefault unpack it again. The names are the keys of
 * stored trees, so changing a letter or its place makes existing values unreadable or moves them
 * to another lane.
 */
#include "processor/SnapshotNodes.h"

#include "processor/BlockIndex.h"
#include "processor/Orvexo_PrmProf.h"

#include <array>
#include <cmath>

namespace
{
// The position of a letter is its lane number. "w" sits between "k" and "l", at 8, so a lane
// cannot be worked out from the character code; "x" lands on 20, which arpKeyLane relies on.
constexpr const char* storedLaneLetters = "defghijkwlmnopqrstuvxyz";

// Lane defaults of the switch and paste, in stored-lane order; the arp key lane ("x") cycles instead.
constexpr float laneDefaults[SnapshotNodes::numStoredLanes] = { 0, 1, 0, 2, 100, 100, 50, 0, 0, 0,  0, 0,
                                                                0, 0, 0, 0, 0,   0,   0,  0, 0, 12, 1 };

using BlockNameTable =
    std::array<std::array<juce::Identifier, SnapshotNodes::numBlockValues>, SnapshotNodes::numBlocks>;

const BlockNameTable& blockNames()
{
    // Built on the first call; C++ guarantees that threads arriving together wait for one finished
    // table.
    static const auto table = []
    {
        BlockNameTable result;

        for (int b = 0; b < SnapshotNodes::numBlocks; ++b)
        {
            const auto prefix = blockPrefix (b);
            result[(size_t) b][0] = prefix + "a";
            result[(size_t) b][1] = prefix + "b";

            // Step 3 of lane 20 is element 2 + 23 * 3 + 20 = 91 and gets the name prefix + "x3".
            for (int s = 0; s < SnapshotNodes::numSteps; ++s)
                for (int l = 0; l < SnapshotNodes::numStoredLanes; ++l)
                    result[(size_t) b][(size_t) SnapshotNodes::blockValueElement (l, s)] =
                        prefix + juce::String::charToString ((juce::juce_wchar) storedLaneLetters[l])
                        + juce::String (s);
        }

        return result;
    }();

    return table;
}

struct CellNameTable
{
    // The order here is the first index of fields; letterIndex and the loop that fills the table
    // both depend on it.
    static constexpr const char* letters = "fghikp";

    juce::Identifier fields[6][SnapshotNodes::numCells];
    juce::Identifier toggles[SnapshotNodes::numCells][SnapshotNodes::numCellToggles];
    juce::Identifier weights[SnapshotNodes::numCells][SnapshotNodes::numBlockWeights];

    static int letterIndex (char letter) noexcept
    {
        for (int i = 0; i < 6; ++i)
            if (letters[i] == letter)
                return i;

        // An unknown letter falls back to the names of "f".
        return 0;
    }
};

const CellNameTable& cellNames()
{
    static const auto table = []
    {
        // Made on the heap, as the table holds 64 * (6 + 15 + 8) = 1856 identifiers, a lot for a
        // stack frame.
        auto result = std::make_unique<CellNameTable>();

        for (int n = 0; n < SnapshotNodes::numCells; ++n)
        {
            const juce::String cell (n);

            for (int f = 0; f < 6; ++f)
                result->fields[f][n] =
                    "I_" + juce::String::charToString ((juce::juce_wchar) CellNameTable::letters[f]) + cell;

            // Starting at 10 keeps the toggle part two digits wide, so cell and toggle cannot run
            // into each other: cell 5, toggle 3 is "I_l513".
            for (int k = 0; k < SnapshotNodes::numCellToggles; ++k)
                result->toggles[n][k] = "I_l" + cell + juce::String (10 + k);

            for (int b = 0; b < SnapshotNodes::numBlockWeights; ++b)
                result->weights[n][b] = "I_o" + cell + "_" + juce::String (b);
        }

        return result;
    }();

    return *table;
}
} // namespace

// Entry i here, in storedChainerDefaults and in storedChainerName belongs to the same parameter,
// so the three lists change together. 1640 is missing because it selects the snapshot and is not
// part of one.
const int SnapshotNodes::storedChainerParams[numStoredChainerParams] = { 1638, 1639, 1641, 1642, 1643, 1644 };
const float SnapshotNodes::storedChainerDefaults[numStoredChainerParams] = { 6.0f, 3.0f, 0.5f, 0.0f, 0.0f, 0.0f };

const juce::Identifier SnapshotNodes::snaptreeType ("snaptree");
const juce::Identifier SnapshotNodes::chainerType ("bc");

const juce::Identifier& SnapshotNodes::snapshotType (int index)
{
    static const juce::Identifier types[numSnapshots] = {
        "snp0", "snp1", "snp2", "snp3", "snp4", "snp5", "snp6", "snp7"
    };
    return types[limited (index, numSnapshots)];
}

const juce::Identifier& SnapshotNodes::blockType (int block)
{
    static const juce::Identifier types[numBlocks] = { "blk0", "blk1", "blk2", "blk3", "blk4", "blk5", "blk6", "blk7" };
    return types[limited (block, numBlocks)];
}

juce::ValueTree SnapshotNodes::getOrCreateChild (juce::ValueTree parent,
                                                 const juce::Identifier& type,
                                                 juce::UndoManager* undoManager)
{
    auto child = parent.getChildWithName (type);

    // An invalid parent gives back an invalid node, and nothing is created.
    if (! child.isValid() && parent.isValid())
    {
        child = juce::ValueTree (type);
        parent.appendChild (child, undoManager);
    }

    return child;
}

float SnapshotNodes::read (const juce::ValueTree& node, const juce::Identifier& name, float defaultValue)
{
    // The pointer is null for an invalid node as well, so a snapshot that was never stored reads
    // as its defaults.
    if (const auto* value = node.getPropertyPointer (name))
        return toFloat (*value);

    return defaultValue;
}

float SnapshotNodes::toFloat (const juce::var& value)
{
    // Whole numbers, most of these values, come back from their text unchanged: they skip the round
    // trip. Other numbers keep it, as their text may be shortened.
    if (value.isInt() || value.isBool())
        return (float) (int) value;

    // 64.0 is returned directly, while 2.5, large numbers and NaN fail the test and go through the
    // text.
    if (value.isDouble())
        if (const double number = value; std::abs (number) < 1.0e6 && number == std::floor (number))
            return (float) number;

    // Also takes values held as strings; text that does not start with a number gives 0.
    return (float) value.toString().getDoubleValue();
}

bool SnapshotNodes::feedsModel (const juce::ValueTree& node, const juce::ValueTree& masterTree, int activeChainerRow)
{
    // Compares identity, not content: two trees are equal only when they share the same underlying
    // node.
    if (node == masterTree)
        return true;

    const auto parent = node.getParent();

    if (parent == masterTree)
    {
        for (int s = 0; s < numScaleSnapshots; ++s)
            if (node.hasType (snapshotType (s)))
                return true;

        return false;
    }

    // The path must be mastertree, "snaptree", "bc", then the active snapshot. The range check
    // comes first because snapshotType limits its index and would otherwise match a real snapshot
    // for a row out of range.
    return juce::isPositiveAndBelow (activeChainerRow, numSnapshots) && node.hasType (snapshotType (activeChainerRow))
           && parent.hasType (chainerType) && parent.getParent().hasType (snaptreeType)
           && parent.getParent().getParent() == masterTree;
}

//==============================================================================
int SnapshotNodes::blockSnapParam (int block) noexcept
{
    return Orvexo_PrmProf::blockHeaderIndex (limited (block, numBlocks), 2);
}

int SnapshotNodes::blockValueParam (int block, int element) noexcept
{
    block = limited (block, numBlocks);
    element = limited (element, numBlockValues);

    if (element < 2)
        return Orvexo_PrmProf::blockHeaderIndex (block, element);

    // Reverses blockValueElement: element 91 gives 89 / 23 = step 3 and 89 % 23 = lane 20.
    const int step = (element - 2) / numStoredLanes;
    const int lane = (element - 2) % numStoredLanes;
    return Orvexo_PrmProf::blockStepIndex (block, lane, step);
}

const juce::Identifier& SnapshotNodes::blockValueName (int block, int element)
{
    return blockNames()[(size_t) limited (block, numBlocks)][(size_t) limited (element, numBlockValues)];
}

float SnapshotNodes::blockValueDefault (int element) noexcept
{
    if (element == 0)
        return 0.0f;

    if (element == 1)
        return 3.0f;

    element = limited (element, numBlockValues);
    const int step = (element - 2) / numStoredLanes;
    const int lane = (element - 2) % numStoredLanes;
    // The arp key lane depends on the step, so step 5 loads 1; its entry in laneDefaults is not
    // used.
    return lane == SnapshotNodes::arpKeyLane ? (float) (step % 4) : laneDefaults[lane];
}

//==============================================================================
const juce::Identifier& SnapshotNodes::cellName (char letter, int cell)
{
    return cellNames().fields[CellNameTable::letterIndex (letter)][limited (cell, numCells)];
}

float SnapshotNodes::cellDefault (char letter, int cell) noexcept
{
    switch (letter)
    {
        case 'f':
            // Cycles 1, 2, 3, 4 along the cells: cell 6 gives 6 % 4 + 1 = 3.
            return (float) (cell % 4 + 1);
        case 'i':
            return 12.0f;
        default:
            return 0.0f;
    }
}

const juce::Identifier& SnapshotNodes::cellToggleName (int cell, int toggle)
{
    return cellNames().toggles[limited (cell, numCells)][limited (toggle, numCellToggles)];
}

const juce::Identifier& SnapshotNodes::cellWeightName (int cell, int block)
{
    return cellNames().weights[limited (cell, numCells)][limited (block, numBlockWeights)];
}

const juce::Identifier& SnapshotNodes::storedChainerName (int i)
{
    static const juce::Identifier names[numStoredChainerParams] = { "I_c", "I_d", "I_n", "I_q", "I_r", "I_s" };
    return names[limited (i, numStoredChainerParams)];
}
