/*
 * Keeps the scale of each snapshot as twelve interval flags with a name and a root in a value
 * tree, and matches those flags against a fixed table and the user's list. Callers hand over the
 * tree with loadState and set activeSnapshot; the methods that work on one snapshot then use that
 * node. Writes pass through edit, which runs them as a state edit when commands were given. The
 * recognising, cycling and applying methods share currentIndex, which settles which of several
 * equal scales is meant.
 */
#include "chord_scale_ui/ScaleModel.h"

#include "processor/PatternCommands.h"

#include <algorithm>

namespace
{
// Intervals must be ascending and without repeats, because recognition compares them by plain
// vector equality with the sorted list from memberListOf.
struct FactoryScale
{
    const char* name;
    std::initializer_list<int> intervals;
};

// Several names share one list; recognition without a current scale shows the first of them.
const FactoryScale factoryTable[] = {
    { "Acoustic", { 0, 2, 4, 6, 7, 9, 10 } },
    { "Altered", { 0, 1, 3, 4, 6, 8, 10 } },
    { "Balinese", { 0, 1, 3, 7, 8 } },
    { "Bebop", { 0, 2, 4, 5, 7, 8, 9, 11 } },
    { "Blues", { 0, 3, 5, 6, 7, 10 } },
    { "Byzantine", { 0, 1, 4, 5, 7, 8, 11 } },
    { "Chinese", { 0, 4, 6, 7, 11 } },
    { "Chromatic", { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
    { "Dorian", { 0, 2, 3, 5, 7, 9, 10 } },
    { "Double Major", { 0, 1, 4, 5, 7, 8, 11 } },
    { "Double Minor", { 0, 2, 3, 5, 7, 8, 10 } },
    { "Eastern", { 0, 1, 4, 5, 7, 8, 11 } },
    { "Egyptian", { 0, 2, 5, 7, 10 } },
    { "Flamenco", { 0, 1, 4, 5, 7, 8, 10 } },
    { "Gipsy", { 0, 2, 3, 6, 7, 8, 10 } },
    { "Harmonic Major", { 0, 2, 4, 5, 7, 8, 11 } },
    { "Harmonic Minor", { 0, 2, 3, 5, 7, 8, 11 } },
    { "Hindu", { 0, 2, 4, 5, 7, 8, 10 } },
    { "Hirajoshi", { 0, 2, 3, 7, 8 } },
    { "Hungarian", { 0, 2, 3, 6, 7, 8, 11 } },
    { "Ichikosucho", { 0, 2, 4, 5, 6, 7, 9, 11 } },
    { "Insen", { 0, 1, 5, 7, 8, 10 } },
    { "Iwato", { 0, 1, 5, 6, 10 } },
    { "Lydian", { 0, 2, 4, 6, 7, 9, 11 } },
    { "Major Pentatonic", { 0, 2, 4, 7, 9 } },
    { "Major", { 0, 2, 4, 5, 7, 9, 11 } },
    { "Maqams", { 0, 1, 4, 5, 7, 8, 11 } },
    { "Melodic Minor", { 0, 2, 3, 5, 7, 9, 11 } },
    { "Minor Pentatonic", { 0, 3, 5, 7, 10 } },
    { "Mixolydian", { 0, 2, 4, 5, 7, 9, 10 } },
    { "Natural Minor", { 0, 2, 3, 5, 7, 8, 10 } },
    { "Neapolitan", { 0, 1, 3, 5, 7, 8, 11 } },
    { "Nine Tone", { 0, 2, 3, 4, 6, 7, 8, 9, 11 } },
    { "Octatonic h-w", { 0, 1, 3, 4, 6, 7, 9, 10 } },
    { "Octatonic w-h", { 0, 2, 3, 5, 6, 8, 9, 11 } },
    { "Overtone", { 0, 2, 4, 6, 7, 9, 10 } },
    { "Phrygian", { 0, 1, 3, 5, 7, 8, 10 } },
    { "Ryukyu", { 0, 4, 5, 7, 11 } },
    { "Super Locrian", { 0, 1, 3, 4, 6, 8, 10 } },
    { "Tritone", { 0, 1, 4, 6, 7, 10 } },
    { "Whole Tone", { 0, 2, 4, 6, 8, 10 } },
};

// User scales are numbered from numFactoryScales on and the loops over the factory scales run to
// that constant, so a new row must come with a new count.
static_assert (std::size (factoryTable) == ScaleModel::numFactoryScales);

// What the undo manager records after this call is undone as one step. Without a manager the
// writes still happen, unrecorded.
void beginUndoStep (juce::UndoManager* um)
{
    if (um != nullptr)
        um->beginNewTransaction();
}
} // namespace

const juce::Identifier ScaleModel::nameId ("J_C_z");
const juce::Identifier ScaleModel::rootId ("J_C_b");
const juce::Identifier ScaleModel::rootShiftId ("J_C_c");

ScaleModel::ScaleModel (juce::UndoManager* undoManagerToUse, PatternCommands* commandsToUse)
    : undoManager (undoManagerToUse), commands (commandsToUse)
{
    for (const auto& scale : factoryTable)
    {
        factoryNames.add (scale.name);
        factoryScales.emplace_back (scale.intervals);
    }
}

// Wraps instead of clamping, negative intervals included: -1 becomes 11 and gives J_C_d7, 14
// becomes 2 and gives J_C_d2.
const juce::Identifier& ScaleModel::keyId (int interval)
{
    static const juce::Identifier ids[12] = { "J_C_d1", "J_C_e1", "J_C_d2", "J_C_e2", "J_C_d3", "J_C_d4",
                                              "J_C_e3", "J_C_d5", "J_C_e4", "J_C_d6", "J_C_e5", "J_C_d7" };
    return ids[((interval % 12) + 12) % 12];
}

// Takes a position in keySemitones, not an interval: position 7 holds interval 1 and gives J_C_e1.
// Confusing it with keyId sets other keys without any error.
const juce::Identifier& ScaleModel::flagId (int propertyIndex)
{
    return keyId (keySemitones[(size_t) juce::jlimit (0, 11, propertyIndex)]);
}

juce::Identifier ScaleModel::snapshotType (int snapshot) { return "snp" + juce::String (snapshot); }

// The edits of one user action run as one state edit. From a timer the state is only tried.
bool ScaleModel::edit (const std::function<void()>& writes, bool onlyTry)
{
    // True means that the writes were run, not that they changed anything; a missing node inside
    // them still ends in true. Only the trying path can report false.
    if (commands == nullptr)
        writes();
    else if (onlyTry)
        return commands->tryEditState (writes);
    else
        commands->editState (writes);

    return true;
}

void ScaleModel::loadState (juce::ValueTree tree)
{
    stateTree = tree;

    if (! stateTree.isValid())
        return;

    edit (
        [this]
        {
            // Only missing nodes are added, so saved ones keep their values. A new node has no
            // flags yet and reads as an empty scale.
            for (int s = 0; s < numSnapshots; ++s)
                if (! stateTree.getChildWithName (snapshotType (s)).isValid())
                    stateTree.appendChild (juce::ValueTree (snapshotType (s)), undoManager);
        });
}

juce::ValueTree ScaleModel::activeNode() const
{
    return stateTree.getChildWithName (snapshotType (juce::jlimit (0, numSnapshots - 1, activeSnapshot)));
}

juce::ValueTree ScaleModel::activeNodeOrCreate()
{
    auto node = activeNode();

    if (! node.isValid() && stateTree.isValid())
    {
        node = juce::ValueTree (snapshotType (juce::jlimit (0, numSnapshots - 1, activeSnapshot)));
        // Added without the undo manager, so undoing the scale written next reverts its flags but
        // leaves the node in place.
        stateTree.appendChild (node, nullptr);
    }

    return node;
}

// Goes through text because a tree read from XML holds strings: both 1 and "1" count, and a
// missing property becomes an empty text, which reads as 0.
bool ScaleModel::flagIsOne (const juce::var& value) { return value.toString().getIntValue() == 1; }

ScaleModel::Intervals ScaleModel::memberListOf (const juce::ValueTree& node)
{
    Intervals list;

    if (! node.isValid())
        return list;

    for (int i = 0; i < 12; ++i)
        if (flagIsOne (node.getProperty (flagId (i))))
            list.push_back (keySemitones[(size_t) i]);

    // Flags are collected in property order, so natural minor arrives as 0 2 5 7 3 8 10. Without
    // the sort it would never equal its table row.
    std::sort (list.begin(), list.end());
    return list;
}

juce::String ScaleModel::recogniseName() const
{
    const auto list = memberList();

    if (list.empty())
        return customName;

    const int l = currentIndex;

    // The current scale is tested first so that a chosen name survives among equals: Natural Minor
    // stays that, although Double Minor has the same intervals and stands earlier in the table.
    if (l >= 0 && l < numFactoryScales && list == factoryScales[(size_t) l])
        return factoryNames[l];

    // With a factory scale or none current, only the factory table is searched; keys that match
    // just a user scale show the custom name.
    if (l < firstUserIndex)
    {
        for (int i = 0; i < numFactoryScales; ++i)
            if (list == factoryScales[(size_t) i])
                return factoryNames[i];

        return customName;
    }

    // A current user scale keeps its name whatever the keys are.
    if (l - firstUserIndex < user.size())
        return user.names[l - firstUserIndex];

    // Reached when the current index lies beyond the user list, for instance after a rescan that
    // found fewer files.
    for (int n = 0; n < user.size(); ++n)
        if (list == user.scales[(size_t) n])
            return user.names[n];

    return customName;
}

// Searches in the same order as recogniseName, and the two must stay in step. Where nothing
// matches, currentIndex keeps its old value.
void ScaleModel::recogniseIndex()
{
    const auto list = memberList();

    if (list.empty())
        return;

    const int l = currentIndex;

    if (l >= 0 && l < numFactoryScales && list == factoryScales[(size_t) l])
        return;

    if (l < firstUserIndex)
    {
        for (int i = 0; i < numFactoryScales; ++i)
        {
            if (list == factoryScales[(size_t) i])
            {
                currentIndex = i;
                return;
            }
        }

        return;
    }

    if (l - firstUserIndex < user.size())
        return;

    for (int n = 0; n < user.size(); ++n)
    {
        if (list == user.scales[(size_t) n])
        {
            currentIndex = firstUserIndex + n;
            return;
        }
    }
}

void ScaleModel::writeFlags (juce::ValueTree& node, const Intervals& intervals)
{
    // Writes the zeros as well as the ones, so no key of the previous scale stays on. Here i is an
    // interval, hence keyId and not flagId.
    for (int i = 0; i < 12; ++i)
    {
        const bool on = std::find (intervals.begin(), intervals.end(), i) != intervals.end();
        node.setProperty (keyId (i), on ? 1 : 0, undoManager);
    }
}

bool ScaleModel::applyScale (int index, bool isUser)
{
    const bool valid = isUser ? (index >= 0 && index < user.size()) : (index >= 0 && index < numFactoryScales);

    if (! valid)
        return false;

    // Set inside the edit because edit reports true even when there was no state tree to create a
    // node in.
    bool applied = false;
    edit (
        [&]
        {
            auto node = activeNodeOrCreate();

            if (! node.isValid())
                return;

            beginUndoStep (undoManager);

            const auto& name = isUser ? user.names[index] : factoryNames[index];
            const auto& list = isUser ? user.scales[(size_t) index] : factoryScales[(size_t) index];

            // The name bypasses the undo manager: an undo brings back the former flags, while this
            // name and currentIndex stay.
            node.setProperty (nameId, name, nullptr);
            writeFlags (node, list);
            currentIndex = isUser ? firstUserIndex + index : index;
            applied = true;
        });
    return applied;
}

int ScaleModel::cycleTarget (bool next)
{
    const int total = numFactoryScales + user.size();

    if (currentIndex == -1)
        recogniseIndex();

    // With three user scales total is 44: next from 43 gives 0, previous from 0 gives -1 and then
    // 43. If nothing was recognised, -1 leads to 0 for next and, through -2, to the last scale for
    // previous.
    int t = (currentIndex + (next ? 1 : -1)) % total;

    if (t < 0)
        t = total - 1;

    return t;
}

void ScaleModel::cycle (bool next)
{
    const int t = cycleTarget (next);

    if (t < numFactoryScales)
        applyScale (t, false);
    else
        applyScale (t - firstUserIndex, true);
}

juce::String ScaleModel::restoreCurrentScale()
{
    const auto node = activeNode();

    if (! node.isValid())
        return {};

    currentIndex = -1;
    const auto name = node.getProperty (nameId).toString();

    if (name.isEmpty())
        return {};

    // Factory names win over user files of the same name. A name found in neither list, such as
    // the custom one, leaves currentIndex at -1, so the next cycle recognises the scale from its
    // flags.
    if (const int f = factoryIndexOf (name); f >= 0)
        currentIndex = f;
    else if (const int u = userIndexOf (name); u >= 0)
        currentIndex = firstUserIndex + u;
    else
        return {};

    return name;
}

void ScaleModel::writeAllOn (juce::ValueTree& node, juce::UndoManager* um)
{
    for (int i = 0; i < 12; ++i)
        node.setProperty (flagId (i), 1, um);

    node.setProperty (rootId, 0, um);
    node.setProperty (rootShiftId, 0, um);
}

void ScaleModel::initializeScale()
{
    edit (
        [this]
        {
            auto node = activeNode();

            if (! node.isValid())
                return;

            beginUndoStep (undoManager);
            writeAllOn (node, undoManager);
            // Recorded in the same undo step as the flags and the root, unlike the name in
            // applyScale, so one undo reverts them together.
            node.setProperty (nameId, presetName, undoManager);
        });
}

void ScaleModel::initializeAllSnapshots (const juce::String& name)
{
    edit (
        [&]
        {
            // Started once, before the loop, so that a single undo brings back the scales of all
            // snapshots.
            beginUndoStep (undoManager);

            for (int s = 0; s < numSnapshots; ++s)
            {
                auto node = stateTree.getChildWithName (snapshotType (s));

                if (! node.isValid())
                    continue;

                writeAllOn (node, undoManager);
                node.setProperty (nameId, name, undoManager);
            }
        });
}

bool ScaleModel::storeRootInSnapshot (int root, bool rootShift, bool onlyTry)
{
    return edit (
        [&]
        {
            if (auto node = activeNode(); node.isValid())
            {
                // A missing root reads as C without shift: filling it in would change a saved state for
                // nothing (the editor stores the root each time it opens).
                if (root != 0 || node.hasProperty (rootId))
                    node.setProperty (rootId, root, nullptr);
                if (rootShift || node.hasProperty (rootShiftId))
                    node.setProperty (rootShiftId, rootShift ? 1 : 0, nullptr);
            }
        },
        onlyTry);
}

bool ScaleModel::writeIntervalsToSnapshot (const std::array<int, 12>& flagsByInterval, bool onlyTry)
{
    return edit (
        [&]
        {
            auto node = activeNode();

            if (! node.isValid())
                return;

            beginUndoStep (undoManager);

            // The array is ordered by interval and the properties are not: property 7 is J_C_e1,
            // so it takes flagsByInterval[1].
            for (int i = 0; i < 12; ++i)
                node.setProperty (flagId (i), flagsByInterval[(size_t) keySemitones[(size_t) i]], undoManager);
        },
        onlyTry);
}

std::array<int, 12> ScaleModel::keysToIntervals (const std::array<bool, 12>& keys, int root)
{
    // No root selected counts as C, as the key colours show it.
    const int r = (root >= 1 && root <= 11) ? root : 0;
    std::array<int, 12> flags {};

    // With root 2 (D), interval 4 reads key 6 (F#) and interval 11 reads key 13 % 12 = 1 (C#).
    for (int i = 0; i < 12; ++i)
        flags[(size_t) i] = keys[(size_t) ((i + r) % 12)] ? 1 : 0;

    return flags;
}

std::array<bool, 12> ScaleModel::mapToKeys (const int map[12], int root)
{
    const int r = (root >= 0 && root <= 11) ? root : 0;
    std::array<bool, 12> keys {};

    for (int p = 0; p < 12; ++p)
    {
        // The reverse of keysToIntervals. Adding 12 keeps the remainder positive: key 1 with root
        // 2 gives 11, so C# is lit when the map keeps interval 11.
        const int interval = (p - r + 12) % 12;
        keys[(size_t) p] = map[interval] == interval;
    }

    return keys;
}
