/*
 * Turns the on/off keys of four scale snapshots into pitch-class maps and sends step notes through
 * the current one. The loaders read a row's keys from a value tree, buildMap moves keys that are
 * off to a neighbour, and publishRow puts the result in the shared copy. mapNoteThroughScale
 * combines that copy with the root and root shift, which live outside it as separate atomic
 * fields. loadFromTree works on the tree it is given, while loadRow and the timer use the member
 * tree.
 */
#include "engine/ScaleData.h"

#include "engine/MidiFxData.h"

namespace
{
const juce::Identifier& scaleNodeId (int row)
{
    static const juce::Identifier ids[ScaleMaps::numRows] = { "snp0", "snp1", "snp2", "snp3" };
    return ids[row];
}

const juce::Identifier rootId ("J_C_b");
const juce::Identifier rootShiftId ("J_C_c");

// A key is on when its text reads as the integer 1 (leading digits, as the scale editor writes 1 or 0).
bool keyTextIsOne (const juce::String& text)
{
    auto p = text.getCharPointer();

    while (p.isWhitespace())
        ++p;

    if (*p == '+')
        ++p;

    int value = 0;

    // Stops once value exceeds 1, so a long run of digits cannot overflow: "10" ends at 10 and
    // "01" still gives 1. A minus sign is no digit and leaves 0.
    for (; p.isDigit() && value <= 1; ++p)
        value = value * 10 + static_cast<int> (*p - '0');

    return value == 1;
}
} // namespace

ScaleMaps::ScaleMaps() noexcept
{
    for (auto& row : map)
        for (int i = 0; i < 12; ++i)
            row[i] = i;
}

ScaleData::ScaleData (MidiFxData* ownerToUse)
    : keyIds { "J_C_d1", "J_C_e1", "J_C_d2", "J_C_e2", "J_C_d3", "J_C_d4",
               "J_C_e3", "J_C_d5", "J_C_e4", "J_C_d6", "J_C_e5", "J_C_d7" }
    , owner (ownerToUse)
{
}

ScaleData::~ScaleData() { stopTimer (reloadTimer); }

void ScaleData::loadFromTree (juce::ValueTree root)
{
    for (int i = 0; i < numRows; ++i)
    {
        auto node = root.getChildWithName (scaleNodeId (i));

        if (node.isValid())
        {
            const auto rootText = node.getProperty (rootId).toString();
            roots[i].root = juce::jlimit (0, 11, toInt (rootText.getDoubleValue()));
            roots[i].rootShift = toFlag (readTreeNumber (node, rootShiftId, 0.0));
        }
        else if (root.isValid())
        {
            // Tree handles share their nodes, so loadRowFrom below finds this child; with no key
            // properties it reads as all keys on, which is the identity again.
            root.appendChild (juce::ValueTree (scaleNodeId (i)), nullptr);
            roots[i] = {};
            const ScaleRow identity;
            publishRow (i, identity.map);
        }

        loadRowFrom (root, i);
    }
}

void ScaleData::loadRow (int rowIndex) { loadRowFrom (tree, rowIndex); }

void ScaleData::loadRowFrom (const juce::ValueTree& root, int rowIndex)
{
    if (rowIndex == -1)
        rowIndex = currentRow;

    if (rowIndex < 0 || rowIndex >= numRows)
        return;

    const auto node = root.getChildWithName (scaleNodeId (rowIndex));

    if (! node.isValid())
        return;

    bool keysOn[12];

    for (int i = 0; i < 12; ++i)
    {
        const auto* v = node.getPropertyPointer (keyIds[i]);
        keysOn[i] = v == nullptr || keyTextIsOne (v->toString());
    }

    int map[12];
    buildMap (keysOn, map);
    publishRow (rowIndex, map);
}

void ScaleData::publishRow (int rowIndex, const int map[12])
{
    // SeqLockValue needs its writers serialised, which this lock does. writerMaps holds all four
    // rows, so publishing one changed row carries the other three along.
    const juce::ScopedLock sl (rowLock);
    std::copy (map, map + 12, writerMaps.map[rowIndex]);
    maps.publish (writerMaps);
    mapChanged = 1;
}

void ScaleData::buildMap (const bool keysOn[12], int map[12]) noexcept
{
    bool anyOn = false;

    for (int i = 0; i < 12; ++i)
    {
        map[i] = i;
        anyOn = anyOn || keysOn[i];
    }

    if (! anyOn)
        return;

    for (int i = 0; i < 12; ++i)
    {
        if (keysOn[i])
            continue;

        // Six steps each way reach all twelve keys. The result is not folded back into 0..11: with
        // only key 0 on, key 7 finds it five steps up and maps to 12, while key 5 finds it five
        // steps down and maps to 0.
        for (int d = 1; d <= 6; ++d)
        {
            if (keysOn[(i + d) % 12])
            {
                map[i] = i + d;
                break;
            }

            if (keysOn[(i - d + 12) % 12])
            {
                map[i] = i - d;
                break;
            }
        }
    }
}

void ScaleData::timerCallback (int timerId)
{
    if (timerId != reloadTimer)
        return;

    // The timer keeps running while the tree is busy, so the reload comes on its next tick.
    if (treeGuard != nullptr && ! treeGuard->tryEnterTree())
        return;

    stopTimer (reloadTimer);
    loadRow (-1);

    if (treeGuard != nullptr)
        treeGuard->exitTree();
}

int ScaleData::mapNoteThroughScale (int note) const
{
    if (power == 0 || owner == nullptr || ! owner->hasUnit (scaleUnitIndex))
        return note;

    const int row = currentRow;

    if (row < 0 || row >= numRows)
        return note;

    const auto allMaps = maps.read();
    const auto& m = allMaps.map[row];
    const int r = juce::jlimit (0, 11, roots[row].root.get());

    // Notes far outside MIDI cannot come from a step; bounding them keeps the sums in range.
    const int x = juce::jlimit (-1024, 1024, note) + 12;
    // The extra octave in x keeps y positive for notes from 0 up, since buildMap lowers a key by
    // at most 5.
    int y = 0;

    // With the shift on, the map sees the note's own pitch class and the root is added afterwards;
    // otherwise the map counts from the root. For the identity map, root 2 and note 60, the shift
    // gives (72 + 0 + 2) % 12 = 2; without it t is 70 and (60 + 10 + 2) % 12 = 0.
    if (roots[row].rootShift != 0)
    {
        const int k = ((x % 12) + 12) % 12;
        y = (x - k) + m[k] + r;
    }
    else
    {
        const int t = juce::jmax (x - r, 0);
        y = (t - t % 12) + m[t % 12] + r;
    }

    return juce::jlimit (0, 11, y % 12);
}

ScaleRow ScaleData::getRow (int rowIndex) const
{
    ScaleRow row;

    if (rowIndex < 0 || rowIndex >= numRows)
        return row;

    const auto allMaps = maps.read();
    std::copy (allMaps.map[rowIndex], allMaps.map[rowIndex] + 12, row.map);
    row.root = roots[rowIndex].root;
    row.rootShift = roots[rowIndex].rootShift;
    return row;
}

void ScaleData::setRow (int rowIndex, const ScaleRow& row)
{
    if (rowIndex < 0 || rowIndex >= numRows)
        return;

    // The root is stored as given; mapNoteThroughScale limits it to 0..11 when it reads it.
    roots[rowIndex].root = row.root;
    roots[rowIndex].rootShift = row.rootShift;
    publishRow (rowIndex, row.map);
}
