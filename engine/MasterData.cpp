/*
 * Feeds the pattern model from two directions. Single id and value changes are parsed, limited and
 * routed by letter to a block, the chainer, the MIDI FX or the master fields; whole snapshots are
 * read from a ValueTree. The tree loaders leave the current unit and the header and cells of the
 * current row alone, so currentUnit and currentRow must be right before a restore runs. Property
 * names are built once in function-local statics and then found by index, which keeps string work
 * out of the loading loops.
 */
#include "engine/MasterData.h"

#include <array>
#include <cmath>

namespace
{
const juce::Identifier snaptreeId ("snaptree");
const juce::Identifier chainerNodeId ("bc");
const juce::Identifier chainTextId ("H_Z_a");

// The index is not checked. The loaders pass unit and row numbers straight in, so
// BlkMainData::numUnits and BcData::numRows may not exceed the 8 names built here.
const juce::Identifier& snapshotNodeId (int index)
{
    static const auto ids = []
    {
        std::array<juce::Identifier, 8> result;

        for (int i = 0; i < 8; ++i)
            result[(size_t) i] = "snp" + juce::String (i);

        return result;
    }();

    return ids[(size_t) index];
}

const juce::Identifier& blockNodeId (int block)
{
    static const auto ids = []
    {
        std::array<juce::Identifier, MasterData::numBlocks> result;

        for (int b = 0; b < MasterData::numBlocks; ++b)
            result[(size_t) b] = "blk" + juce::String (b);

        return result;
    }();

    return ids[(size_t) block];
}

// Property names of one block's snapshot node, built once: header "a", "b" and the stored lanes.
struct BlockNames
{
    // Element 0 is read as the unit's direction, element 1 as its size.
    juce::Identifier header[2];
    juce::Identifier lanes[BlkMainData::numStoredLanes][BlkMainData::numSteps];
};

const BlockNames& blockNames (int block)
{
    static const auto names = []
    {
        std::array<BlockNames, MasterData::numBlocks> result;

        for (int b = 0; b < MasterData::numBlocks; ++b)
        {
            // Block 2 gets the prefix "C_", so its header is "C_a" and "C_b", and step 5 of a lane
            // is "C_", the lane's letter and "5". The names must match the parameter ids, because
            // readLimited looks up the range under the same string.
            const auto prefix = juce::String::charToString ((juce::juce_wchar) ('A' + b)) + "_";
            result[(size_t) b].header[0] = prefix + "a";
            result[(size_t) b].header[1] = prefix + "b";

            for (int l = 0; l < BlkMainData::numStoredLanes; ++l)
                for (int s = 0; s < BlkMainData::numSteps; ++s)
                    result[(size_t) b].lanes[l][s] =
                        prefix + juce::String::charToString ((juce::juce_wchar) BlkMainData::storedLaneLetters[l])
                        + juce::String (s);
        }

        return result;
    }();

    return names[(size_t) block];
}

// Cell property names: the six cell fields, the fifteen randomize flags and the eight block weights.
struct CellNames
{
    juce::Identifier fields[BcData::numCellLetters];
    juce::Identifier randomize[BcCell::numRandomize];
    juce::Identifier weights[BcCell::numBlockWeights];
};

const CellNames& cellNames (int cell)
{
    static const auto names = []
    {
        std::array<CellNames, BcRow::numCells> result;

        for (int c = 0; c < BcRow::numCells; ++c)
        {
            const juce::String number (c);
            auto& n = result[(size_t) c];

            for (int f = 0; f < BcData::numCellLetters; ++f)
                n.fields[f] = "I_" + juce::String::charToString ((juce::juce_wchar) BcData::cellLetters[f]) + number;

            // Flags count from 10 so that their suffix has two digits: cell 3, flag 0 is "I_l310".
            // With plain numbers, cell 1 flag 12 and cell 11 flag 2 would share one name.
            for (int j = 0; j < BcCell::numRandomize; ++j)
                n.randomize[j] = "I_l" + number + juce::String (10 + j);

            for (int k = 0; k < BcCell::numBlockWeights; ++k)
                n.weights[k] = "I_o" + number + "_" + juce::String (k);
        }

        return result;
    }();

    return names[(size_t) cell];
}

const juce::Identifier chainerSpeedId ("I_c");
const juce::Identifier chainerSizeId ("I_d");
const juce::Identifier chainerShuffleId ("I_n");

// The point runs 0 to 2; coordinate 0 is x and 1 is y. Neither is checked.
const juce::Identifier& curvePointId (int point, int coordinate)
{
    static const juce::Identifier ids[3][2] = { { "J_E_c1", "J_E_c2" },
                                                { "J_E_d1", "J_E_d2" },
                                                { "J_E_e1", "J_E_e2" } };
    return ids[point][coordinate];
}
} // namespace

MasterData::MasterData() = default;
MasterData::~MasterData() = default;

void MasterData::setParameterRanges (const juce::StringArray& ids,
                                     const juce::Array<juce::NormalisableRange<float>>& ranges)
{
    parameterRanges.build (ids, ranges);
}

void MasterData::parameterChanged (const juce::String& id, float value)
{
    ModelId parsed;

    // The length test comes before the reads of characters 0 and 1, and also covers the character
    // at 2 that applyMaster switches on. NaN and infinity stop here, so no clamp or integer
    // conversion further on sees them.
    if (! std::isfinite (value) || ! parsed.parse (id) || parsed.length < 3 || parsed.at (1) != '_')
        return;

    const double v = parameterRanges.clamp (id, static_cast<double> (value));
    const char group = parsed.at (0);

    // The letter test is also the bounds check: 'A' to 'H' gives 0 to 7, which matches numBlocks.
    // Changing one means changing the other.
    if (group >= 'A' && group <= 'H')
        blocks[group - 'A'].apply (parsed, v);
    else if (group == 'I')
        blockChainer.apply (parsed, v);
    else if (group == 'J')
        midiFx.apply (parsed, v);
    else if (group == 'Z')
        applyMaster (parsed, v);
}

void MasterData::applyMaster (const ModelId& id, double value) noexcept
{
    // Master ids are exactly three characters, so a longer id that merely starts the same way
    // cannot change a master field.
    if (id.length != 3)
        return;

    switch (id.at (2))
    {
        case 'a':
            mainMode = toInt (value);
            break;
        case 'd':
        case 'e':
        case 'f':
        case 'g':
            // 'd' to 'g' map to entries 0 to 3, the whole array.
            ccNumbers[id.at (2) - 'd'] = toInt (value);
            break;
        case 'i':
            trigMode = toInt (value);
            // A new trigger mode invalidates the snapshot shown as playing. stepChanged is stored
            // last, so an editor that sees the flag also sees the -1.
            playingSnapshot = -1;
            stepChanged = 1;
            break;
        case 'j':
            // A value of 2 gives (2 + 2) * 12 = 48, the field's initial value. The limit of 100
            // either way keeps the multiplication small; it does not confine the result to MIDI
            // notes.
            baseNote = (juce::jlimit (-100, 100, toInt (value)) + 2) * 12;
            break;
        case 'o':
            midiFxChordOn = toFlag (value);
            break;
        case 'p':
            repeatOn = toFlag (value);

            // Switching repeat off also releases its key; otherwise a key marked as held would
            // still count as held when repeat comes back on.
            if (repeatOn == 0)
                repeatHeld = 0;

            break;
        case 'r':
            latch = toFlag (value);
            break;
        default:
            break;
    }
}

// Stored numbers are limited to the range of the parameter with the same name. The default is
// returned unclamped, so callers must pass one that is already in range.
double MasterData::readLimited (const juce::ValueTree& node, const juce::Identifier& name, double defaultValue) const
{
    double v = 0.0;
    return tryReadTreeNumber (node, name, v) ? parameterRanges.clamp (name.toString(), v) : defaultValue;
}

//==============================================================================
void MasterData::loadFromTree (const juce::ValueTree& root)
{
    midiFx.scale.loadFromTree (root);

    // With no "snaptree" at all, blocks and rows keep what they hold. That differs from a missing
    // node inside it, which resets its unit or row to defaults.
    if (! root.getChildWithName (snaptreeId).isValid())
        return;

    for (int b = 0; b < numBlocks; ++b)
        loadBlocksFromTree (blocks[b], root, b);

    loadChainerFromTree (root);
}

void MasterData::loadBlocksFromTree (BlkMainData& block, const juce::ValueTree& root, int blockIndex)
{
    const auto snaptree = root.getChildWithName (snaptreeId);

    // Must come before blockNodeId and blockNames, which index their arrays unchecked.
    if (blockIndex < 0 || blockIndex >= numBlocks || ! snaptree.isValid())
        return;

    // A block or snapshot node that is missing reads as all defaults.
    const auto blockNode = snaptree.getChildWithName (blockNodeId (blockIndex));
    const auto& names = blockNames (blockIndex);

    for (int u = 0; u < BlkMainData::numUnits; ++u)
    {
        // The current unit follows the parameters; reading its stored snapshot would overwrite
        // newer values.
        if (u == block.currentUnit)
            continue;

        const auto node = blockNode.getChildWithName (snapshotNodeId (u));
        auto& unit = block.units[u];
        unit.direction = toInt (readLimited (node, names.header[0], 0.0));
        unit.size = toInt (readLimited (node, names.header[1], 3.0));

        for (int l = 0; l < BlkMainData::numStoredLanes; ++l)
        {
            const char letter = BlkMainData::storedLaneLetters[l];

            for (int s = 0; s < BlkMainData::numSteps; ++s)
                BlkMainData::writeStepField (
                    unit.steps[s],
                    letter,
                    readLimited (node, names.lanes[l][s], BlkMainData::stepFieldDefault (letter, s)));
        }
    }
}

void MasterData::loadChainerFromTree (const juce::ValueTree& root)
{
    const auto snaptree = root.getChildWithName (snaptreeId);

    if (! snaptree.isValid())
        return;

    // A missing node is a snapshot never stored or cleared: it reads as defaults, as a switch to it
    // would load them, so that the model does not depend on what it held before.
    const auto chainerNode = snaptree.getChildWithName (chainerNodeId);

    for (int r = 0; r < BcData::numRows; ++r)
    {
        const auto node = chainerNode.getChildWithName (snapshotNodeId (r));
        auto& row = blockChainer.rows[r];

        // Weights live only in the nodes, so every row takes its own; a switch does not copy them.
        for (int c = 0; c < BcRow::numCells; ++c)
            for (int k = 0; k < BcCell::numBlockWeights; ++k)
                row.cells[c].blockWeights[k] =
                    (float) juce::jlimit (0.0, 1.0, readTreeNumber (node, cellNames (c).weights[k], 1.0));

        // The current row's header and cells follow the parameters and "mastertree".
        if (r == blockChainer.currentRow)
            continue;

        row.speed = toInt (readLimited (node, chainerSpeedId, 6.0));
        row.size = toInt (readLimited (node, chainerSizeId, 3.0));
        row.shuffle = (float) readLimited (node, chainerShuffleId, 0.5);
        loadCells (row, node);
    }
}

// Works on whichever node carries the cell properties: a snapshot node for a stored row, the root
// itself for the current one. Field defaults may differ by cell, so the cell index goes into the
// lookup.
void MasterData::loadCells (BcRow& row, const juce::ValueTree& node)
{
    for (int c = 0; c < BcRow::numCells; ++c)
    {
        const auto& names = cellNames (c);
        auto& cell = row.cells[c];

        for (int f = 0; f < BcData::numCellLetters; ++f)
        {
            const char letter = BcData::cellLetters[f];
            BcData::writeCellField (cell,
                                    letter,
                                    readTreeNumber (node, names.fields[f], BcData::cellFieldDefault (letter, c)));
        }

        for (int j = 0; j < BcCell::numRandomize; ++j)
            cell.randomize[j] = toFlag (readTreeNumber (node, names.randomize[j], 0.0));
    }
}

void MasterData::loadWorkingCopyFromTree (const juce::ValueTree& root)
{
    const int r = blockChainer.currentRow;

    // currentRow is used as an array index here, so a value outside the rows skips the cells while
    // the curve and chain text still load.
    if (r >= 0 && r < BcData::numRows)
        loadCells (blockChainer.rows[r], root);

    for (int p = 0; p < 3; ++p)
    {
        // Missing points fall back to (0, 0), (0.5, 0.5) and (1, 1), a straight diagonal.
        const auto fallback = static_cast<double> (p) * 0.5;
        midiFx.curvePoints[p].x = (float) juce::jlimit (0.0, 1.0, readTreeNumber (root, curvePointId (p, 0), fallback));
        midiFx.curvePoints[p].y = (float) juce::jlimit (0.0, 1.0, readTreeNumber (root, curvePointId (p, 1), fallback));
    }

    // The lines are rebuilt from the points just written, so this has to follow the loop. Stopping
    // the timer first leaves no later curve update pending.
    midiFx.stopTimer (MidiFxData::curveTimer);
    midiFx.updateCurveLines();
    midiFx.setChainText (root.getProperty (chainTextId).toString(), 0);
}

//==============================================================================
void MasterData::copyBlock (int from, int to)
{
    if (from < 0 || from >= numBlocks || to < 0 || to >= numBlocks || from == to)
        return;

    // Serialises the copy with swapBlocks and other holders of modelLock; the audio thread reads
    // the pattern without it. Only the model changes: no parameter or tree property is written
    // here.
    const juce::ScopedLock sl (modelLock);

    for (int u = 0; u < BlkMainData::numUnits; ++u)
        blocks[to].units[u] = blocks[from].units[u];

    // Without this the target would keep its own index and select a different unit from the
    // source.
    blocks[to].currentUnit = blocks[from].currentUnit;
}

void MasterData::swapBlocks (int a, int b)
{
    if (a < 0 || a >= numBlocks || b < 0 || b >= numBlocks || a == b)
        return;

    const juce::ScopedLock sl (modelLock);

    for (int u = 0; u < BlkMainData::numUnits; ++u)
        std::swap (blocks[a].units[u], blocks[b].units[u]);

    // The index travels with its units, so each block's selection still points at the same data
    // after the exchange.
    std::swap (blocks[a].currentUnit, blocks[b].currentUnit);
}
