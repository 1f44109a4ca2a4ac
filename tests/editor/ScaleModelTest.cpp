/*
 * Checks how a scale model maps between interval flags in a state tree, scale names and one
 * running index over the factory and user tables. Factory scales take indices 0 to 40 and user
 * scales follow from 41, so user scale n is 41 + n. Edits go to the node of the active snapshot,
 * and most tests read them back through the member list, the stored name and the undo history.
 * Keys and current index are separate state: writing flags straight into a node leaves the index
 * alone until the model is asked to recognise or restore it. The last test swaps the bare fixture
 * for a real processor, to see what happens while another thread holds its state.
 */
#include <gtest/gtest.h>

#include "chord_scale_ui/ScaleModel.h"
#include "engine/ScaleData.h"
#include "processor/OrvexoAudioProcessor.h"

#include <numeric>
#include <thread>

namespace
{
using Intervals = std::vector<int>;

// A "mastertree" with the four snapshot nodes as the processor makes them: every key on.
struct ScaleTree
{
    juce::ValueTree root { "mastertree" };
    juce::UndoManager undo;
    // Holds a pointer to `undo`, so it has to be declared after it and is destroyed before it.
    ScaleModel model { &undo, nullptr };

    // The nodes are filled without an undo manager and are complete before loadState, which would
    // otherwise create the missing ones as an undoable step.
    ScaleTree()
    {
        for (int s = 0; s < 4; ++s)
        {
            juce::ValueTree node (ScaleModel::snapshotType (s));
            for (int i = 0; i < 12; ++i)
                node.setProperty (ScaleModel::keyId (i), 1, nullptr);
            root.appendChild (node, nullptr);
        }
        model.loadState (root);
    }

    // A ValueTree is a handle to shared data, so writes to the returned node reach the root. Once
    // the child has been removed the result is an invalid tree.
    juce::ValueTree node (int s) { return root.getChildWithName (ScaleModel::snapshotType (s)); }

    // Writes all twelve flags, so keys left from before are cleared, and does it outside the undo
    // history and without touching currentIndex.
    void setKeys (const Intervals& on, int s = 0)
    {
        auto n = node (s);
        for (int i = 0; i < 12; ++i)
            n.setProperty (ScaleModel::keyId (i), std::find (on.begin(), on.end(), i) != on.end() ? 1 : 0, nullptr);
    }

    void addUser (const juce::String& name, Intervals list)
    {
        // Entries are numbered in the order they are added: the first gets index 41, the second
        // 42.
        model.user.add (name, "/scales/" + name + ".mfxscl", std::move (list));
    }
};

const Intervals chromatic { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 };
} // namespace

TEST (ScaleModel, factoryTableHoldsFortyOneScalesWithSharedLists)
{
    ScaleTree t;
    ASSERT_EQ (t.model.factoryNames.size(), 41);
    EXPECT_EQ (t.model.factoryNames[0], "Acoustic");
    EXPECT_EQ (t.model.factoryNames[7], "Chromatic");
    EXPECT_EQ (t.model.factoryNames[40], "Whole Tone");
    EXPECT_EQ (t.model.factoryScales[21], (Intervals { 0, 1, 5, 7, 8, 10 })); // Insen: six intervals
    // Different names can share one interval list, so intervals alone cannot tell 5 from 26 or 1
    // from 38; the current index has to decide.
    EXPECT_EQ (t.model.factoryScales[5], t.model.factoryScales[26]); // Byzantine, Maqams
    EXPECT_EQ (t.model.factoryScales[1], t.model.factoryScales[38]); // Altered, Super Locrian
    EXPECT_EQ (t.model.factoryScales[7], chromatic);
}

TEST (ScaleModel, recognitionFollowsTheCurrentScaleThenTheTables)
{
    struct Case
    {
        const char* what;
        int current;
        Intervals keys;
        const char* shown; // recognition for the name button
        int indexAfter; // currentIndex after recognition of the index
    };

    // Users: 0 "Mine" = chromatic, 1 "Pair" = 0 2.
    const Case cases[] = {
        { "all keys, none current", -1, chromatic, "Chromatic", 7 },
        { "no key keeps the index", 5, {}, "Custom Scale", 5 },
        { "a chosen name survives its shared list", 11, { 0, 1, 4, 5, 7, 8, 11 }, "Eastern", 11 },
        { "by hand the first of the shared list", -1, { 0, 1, 4, 5, 7, 8, 11 }, "Byzantine", 5 },
        { "a factory scale left for another", 40, { 0, 1, 4, 6, 7, 10 }, "Tritone", 39 },
        { "no match", -1, { 0, 1 }, "Custom Scale", -1 },
        { "a factory scale never scans the users", 3, { 0, 2 }, "Custom Scale", 3 },
        // With a user scale current its name stays for any keys.
        { "current user scale, other keys", 41, { 0, 2, 4 }, "Mine", 41 },
        { "user index past the list scans the users", 47, { 0, 2 }, "Pair", 42 },
        { "user index past the list, no match", 47, { 0, 3 }, "Custom Scale", 47 },
    };

    for (const auto& c : cases)
    {
        ScaleTree t;
        // Has the same intervals as the factory scale "Chromatic", so the first case shows that
        // the factory table is searched before the users: it gives 7, not 41. Index 47 would be
        // user 6, past the two added here.
        t.addUser ("Mine", chromatic);
        t.addUser ("Pair", { 0, 2 });
        t.setKeys (c.keys);
        t.model.currentIndex = c.current;

        EXPECT_EQ (t.model.recogniseName(), c.shown) << c.what;
        // Has to be checked before recogniseIndex, the call that may move the index.
        EXPECT_EQ (t.model.currentIndex, c.current) << c.what << ": showing a name keeps the index";

        t.model.recogniseIndex();
        EXPECT_EQ (t.model.currentIndex, c.indexAfter) << c.what;
    }
}

TEST (ScaleModel, flagsReadAsIntegerTextAndAMissingNodeIsEmpty)
{
    ScaleTree t;
    auto n = t.node (0);
    // The fixture turns every key on, so the flags are removed first; otherwise the ones not set
    // below would still count.
    n.removeAllProperties (nullptr);
    n.setProperty ("J_C_d1", "1", nullptr);
    n.setProperty ("J_C_d3", 1.0, nullptr);
    n.setProperty ("J_C_d5", true, nullptr);
    n.setProperty ("J_C_e1", 2, nullptr);
    n.setProperty ("J_C_e2", "x", nullptr);
    // The text "1", the double 1.0 and true all read as 1, which gives intervals 0, 4 and 7. The
    // number 2 and the text "x" do not count as on.
    EXPECT_EQ (t.model.memberList(), (Intervals { 0, 4, 7 }));

    // A hand-made node without flags is an empty scale here.
    n.removeAllProperties (nullptr);
    EXPECT_TRUE (t.model.memberList().empty());
    EXPECT_EQ (t.model.recogniseName(), "Custom Scale");

    t.root.removeChild (t.node (0), nullptr);
    EXPECT_TRUE (t.model.memberList().empty());
    EXPECT_EQ (t.model.recogniseName(), "Custom Scale");
}

TEST (ScaleModel, cyclingFromNoScaleVisitsEveryScaleInBothDirections)
{
    for (const bool next : { true, false })
    {
        ScaleTree t;
        t.addUser ("U0", { 0, 3 });
        t.addUser ("U1", { 0, 6 });
        t.setKeys ({ 0, 1 }); // matches nothing
        // 41 factory scales plus the two users, indices 0 to 42.
        const int total = 43;

        std::vector<int> visited;
        // One step more than there are scales, to see the wrap.
        for (int step = 0; step < total + 1; ++step)
        {
            t.model.cycle (next);
            visited.push_back (t.model.currentIndex);

            const int index = t.model.currentIndex;
            const bool user = index >= 41;
            EXPECT_EQ (t.model.memberList(),
                       user ? t.model.user.scales[(size_t) index - 41] : t.model.factoryScales[(size_t) index]);
            EXPECT_EQ (t.node (0)["J_C_z"].toString(),
                       user ? t.model.user.names[index - 41] : t.model.factoryNames[index]);
            // Holds for lists that two names share as well: on 26 the name shown is that of 26,
            // not of 5, because the current index is looked at first.
            EXPECT_EQ (t.model.recogniseName(), t.node (0)["J_C_z"].toString()) << index;
        }

        std::vector<int> expected (total);
        // Forwards this is 0 to 42 and then 0 again; backwards it is 42 down to 0 and then 42.
        std::iota (expected.begin(), expected.end(), 0);
        if (! next)
            std::reverse (expected.begin(), expected.end());
        expected.push_back (expected.front()); // and round again

        EXPECT_EQ (visited, expected) << (next ? "next" : "previous");
    }

    // Without user scales "<" from nothing lands on the last factory scale.
    ScaleTree t;
    // These keys match no scale, so there is no starting point: backwards gives the last index,
    // 40, and forwards the first, 0.
    t.setKeys ({ 0, 1 });
    EXPECT_EQ (t.model.cycleTarget (false), 40);
    EXPECT_EQ (t.model.cycleTarget (true), 0);

    // With nothing current but recognisable keys, cycling starts from what they show.
    t.setKeys ({ 0, 2, 4, 5, 7, 9, 11 });
    t.model.currentIndex = -1;
    // The keys are those of "Major", index 25, so the next is 26.
    EXPECT_EQ (t.model.cycleTarget (true), 26); // after "Major"
}

TEST (ScaleModel, applyingAScaleWritesItsKeysAsOneUndoStepAndKeepsTheRoot)
{
    ScaleTree t;
    t.addUser ("U0", { 0, 5 });
    t.addUser ("U1", { 0, 7, 9 });
    auto n = t.node (2);
    // A root and its shift flag that differ from the defaults, so that a scale overwriting them
    // would show.
    n.setProperty ("J_C_b", 4, nullptr);
    n.setProperty ("J_C_c", 1, nullptr);
    t.model.activeSnapshot = 2;
    // Starts from an empty history, so that canUndo below counts only the two applications.
    t.undo.clearUndoHistory();

    // The flag selects the user table and the number counts within it: user 1 becomes index 41 + 1
    // = 42.
    ASSERT_TRUE (t.model.applyScale (1, true));
    EXPECT_EQ (t.model.currentIndex, 42);
    EXPECT_EQ (t.model.memberList(), (Intervals { 0, 7, 9 }));
    EXPECT_EQ (n["J_C_z"].toString(), "U1");
    EXPECT_EQ ((int) n["J_C_b"], 4);
    EXPECT_EQ ((int) n["J_C_c"], 1);
    EXPECT_EQ (t.model.memberListOf (t.node (0)), chromatic) << "other snapshots untouched";

    ASSERT_TRUE (t.model.applyScale (8, false));
    EXPECT_EQ (t.model.memberList(), (Intervals { 0, 2, 3, 5, 7, 9, 10 }));
    EXPECT_EQ (t.model.currentIndex, 8);

    // Each application is its own undo step; the name goes without one.
    ASSERT_TRUE (t.undo.undo());
    EXPECT_EQ (t.model.memberList(), (Intervals { 0, 7, 9 }));
    // The keys are back to those of "U1" while the name still says "Dorian", since undo restores
    // the flags but not the name. The current index stays at 8 too.
    EXPECT_EQ (n["J_C_z"].toString(), "Dorian");
    ASSERT_TRUE (t.undo.undo());
    EXPECT_EQ (t.model.memberList(), chromatic);
    EXPECT_FALSE (t.undo.canUndo());

    // Just outside either table: factory indices end at 40, and the two users are 0 and 1. A
    // refused call returns false and leaves keys and index as they were.
    for (auto bad : { std::pair { 41, false }, { -1, false }, { 2, true }, { -1, true } })
    {
        EXPECT_FALSE (t.model.applyScale (bad.first, bad.second));
        EXPECT_EQ (t.model.memberList(), chromatic);
        EXPECT_EQ (t.model.currentIndex, 8);
    }

    // A missing snapshot is created for it.
    t.root.removeChild (t.node (3), nullptr);
    // The active snapshot now points at a node that is gone.
    t.model.activeSnapshot = 3;
    ASSERT_TRUE (t.model.applyScale (40, false));
    EXPECT_EQ (t.model.memberListOf (t.node (3)), (Intervals { 0, 2, 4, 6, 8, 10 }));
}

TEST (ScaleModel, keysRotateByTheRootIntoIntervals)
{
    // Root E: the G# key is interval 4 ("J_C_d3").
    std::array<bool, 12> keys {};
    // Key 8 counted from C is G#; with root 4 it becomes interval 8 - 4 = 4.
    keys[8] = true;
    auto flags = ScaleModel::keysToIntervals (keys, 4);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (flags[(size_t) i], i == 4 ? 1 : 0) << i;

    ScaleTree t;
    t.model.activeSnapshot = 1;
    t.undo.clearUndoHistory();
    // Writes all twelve flags to the active snapshot, so the eleven zeros switch off keys that
    // were on.
    t.model.writeIntervalsToSnapshot (flags);
    EXPECT_EQ (t.model.memberListOf (t.node (1)), Intervals { 4 });
    EXPECT_EQ ((int) t.node (1)["J_C_d3"], 1);
    EXPECT_EQ (t.model.memberListOf (t.node (0)), chromatic);
    EXPECT_TRUE (t.undo.undo());
    EXPECT_EQ (t.model.memberListOf (t.node (1)), chromatic);
    EXPECT_FALSE (t.undo.canUndo()) << "the twelve flags are one undo step";

    // No root selected (-1) and root C leave the keys as they are.
    for (int root : { -1, 0, 12 })
        EXPECT_EQ (ScaleModel::keysToIntervals (keys, root)[8], 1) << root;

    // Root D, Major: D E F# G A B C# light up; C# off is interval 11 ("J_C_d7").
    bool majorOn[12] = {};
    for (int i : { 0, 2, 4, 5, 7, 9, 11 })
        majorOn[i] = true;
    int map[12];
    ScaleData::buildMap (majorOn, map);
    // Turns the other way from keysToIntervals: with root 2, interval 4 lights key 6 (F#), and
    // interval 11 wraps round to key 1 (C#).
    auto shown = ScaleModel::mapToKeys (map, 2);
    const std::array<bool, 12> dMajor { false, true, true, false, true, false, true, true, false, true, false, true };
    EXPECT_EQ (shown, dMajor); // C# D E F# G A B

    // Key 1 lies below root 2, so its interval wraps: 1 - 2 + 12 = 11.
    shown[1] = false;
    t.model.activeSnapshot = 0;
    t.model.writeIntervalsToSnapshot (ScaleModel::keysToIntervals (shown, 2));
    EXPECT_EQ ((int) t.node (0)["J_C_d7"], 0);
    EXPECT_EQ (t.model.memberList(), (Intervals { 0, 2, 4, 5, 7, 9 }));
}

TEST (ScaleModel, restoringTheRememberedNameFindsItsIndex)
{
    struct Case
    {
        juce::String stored;
        int expected;
        juce::String shown;
    };

    // The four users take indices 41 to 44, so "U3" is 41 + 3 = 44, and the user file "Major" at
    // 42 loses to the factory scale at 25.
    const Case cases[] = { { "Dorian", 8, "Dorian" },
                           { "Major", 25, "Major" }, // a factory name wins over a user file of that name
                           { "U3", 44, "U3" },
                           { "Nowhere", -1, {} },
                           { {}, -1, {} } };

    for (const auto& c : cases)
    {
        ScaleTree t;
        for (auto name : { "U0", "Major", "U2", "U3" })
            t.addUser (name, { 0 });
        // A stale index, so that a name found nowhere has to reset it to -1 rather than just leave
        // it.
        t.model.currentIndex = 12;
        t.node (0).setProperty ("J_C_z", c.stored, nullptr);

        // Looks up the stored name only: the node still has every key on, yet "Dorian" gives 8 and
        // not the index of "Chromatic".
        EXPECT_EQ (t.model.restoreCurrentScale(), c.shown) << c.stored;
        EXPECT_EQ (t.model.currentIndex, c.expected) << c.stored;
    }
}

TEST (ScaleModel, initializingResetsOneOrAllSnapshotsAsOneUndoStep)
{
    ScaleTree t;
    for (int s = 0; s < 4; ++s)
    {
        // Every snapshot gets keys and a root that differ from the reset state, so both a reset
        // and a missed one can be seen.
        t.setKeys ({ 0, 3 }, s);
        t.node (s).setProperty ("J_C_b", 5, nullptr);
        t.node (s).setProperty ("J_C_c", 1, nullptr);
    }
    t.model.activeSnapshot = 2;
    t.model.currentIndex = 30;
    t.undo.clearUndoHistory();

    t.model.initializeScale();
    EXPECT_EQ (t.model.memberList(), chromatic);
    EXPECT_EQ ((int) t.node (2)["J_C_b"], 0);
    EXPECT_EQ ((int) t.node (2)["J_C_c"], 0);
    EXPECT_EQ (t.node (2)["J_C_z"].toString(), "Preset");
    EXPECT_EQ (t.model.memberListOf (t.node (1)), (Intervals { 0, 3 }));
    // The index is not reset with the keys. The name still comes out right, because all twelve
    // keys do not match scale 30 and the factory table is searched instead.
    EXPECT_EQ (t.model.currentIndex, 30);
    EXPECT_EQ (t.model.recogniseName(), "Chromatic");

    t.model.initializeAllSnapshots ("Preset");
    for (int s = 0; s < 4; ++s)
    {
        EXPECT_EQ (t.model.memberListOf (t.node (s)), chromatic) << s;
        EXPECT_EQ ((int) t.node (s)["J_C_b"], 0) << s;
        EXPECT_EQ (t.node (s)["J_C_z"].toString(), "Preset") << s;
    }

    // Takes back the reset of all four in one go. Snapshot 2 stays chromatic, as its own earlier
    // reset is still in force; the second undo lifts that and brings back its root 5 as well.
    ASSERT_TRUE (t.undo.undo());
    EXPECT_EQ (t.model.memberListOf (t.node (1)), (Intervals { 0, 3 }));
    EXPECT_EQ (t.model.memberListOf (t.node (2)), chromatic);
    ASSERT_TRUE (t.undo.undo());
    EXPECT_EQ (t.model.memberListOf (t.node (2)), (Intervals { 0, 3 }));
    EXPECT_EQ ((int) t.node (2)["J_C_b"], 5);
}

TEST (ScaleModel, loadingAStateCreatesTheMissingSnapshotsUndoably)
{
    juce::ValueTree root ("mastertree");
    // Only the second of the four nodes exists, so loading has to add the three others.
    root.appendChild (juce::ValueTree ("snp1"), nullptr);
    juce::UndoManager undo;
    ScaleModel model (&undo, nullptr);
    model.loadState (root);

    EXPECT_EQ (root.getNumChildren(), 4);
    for (int s = 0; s < 4; ++s)
        EXPECT_TRUE (root.getChildWithName (ScaleModel::snapshotType (s)).isValid()) << s;
    // The new nodes go in behind the one already there, so child order does not follow snapshot
    // number; look nodes up by type.
    EXPECT_EQ (root.getChild (0).getType().toString(), "snp1");

    // One step removes all three added nodes.
    ASSERT_TRUE (undo.undo());
    EXPECT_EQ (root.getNumChildren(), 1);

    model.storeRootInSnapshot (3, true); // snp0 is gone: nothing to write
    model.activeSnapshot = 1;
    model.storeRootInSnapshot (3, true);
    EXPECT_EQ ((int) root.getChild (0)["J_C_b"], 3);
    EXPECT_EQ ((int) root.getChild (0)["J_C_c"], 1);
    // The load was undone above, so the history would hold a step only if storing the root had
    // recorded one.
    EXPECT_FALSE (undo.canUndo()) << "the root goes without an undo record";

    // C without shift is what a node without a root reads as: storing it adds nothing, but it does
    // replace a stored root.
    juce::ValueTree third ("snp2");
    // `third` stays a handle to the node inside the tree, so the checks below see what the model
    // writes there.
    root.appendChild (third, nullptr);
    model.activeSnapshot = 2;
    model.storeRootInSnapshot (0, false);
    EXPECT_FALSE (third.hasProperty ("J_C_b"));
    EXPECT_FALSE (third.hasProperty ("J_C_c"));
    model.activeSnapshot = 1;
    // This node already stores root 3 with shift; skipping the write here as well would leave that
    // old root in force.
    model.storeRootInSnapshot (0, false);
    EXPECT_EQ ((int) root.getChild (0)["J_C_b"], 0);
    EXPECT_EQ ((int) root.getChild (0)["J_C_c"], 0);
}

TEST (ScaleModel, writesFromTimersOnlyTryTheState)
{
    OrvexoAudioProcessor processor;
    juce::UndoManager undo;
    juce::ValueTree root ("mastertree");
    ScaleModel model (&undo, &processor);
    // Adds the four snapshot nodes without any properties, which is why a count of 0 further down
    // proves that nothing was written.
    model.loadState (root);
    std::array<int, 12> flags {};
    flags[0] = 1;

    // Another edit holds the state, as a host's restore would.
    juce::WaitableEvent held, release;
    std::thread other (
        [&]
        {
            processor.editState (
                [&]
                {
                    // Signalled from inside the edit, so once the wait returns the other thread is
                    // certain to hold the state. It keeps it until `release`, or for 60 seconds at
                    // most.
                    held.signal();
                    release.wait (60000);
                });
        });
    EXPECT_TRUE (held.wait (60000));

    // The last argument asks for a try: with the state taken the call returns false at once and
    // writes nothing, where a waiting call would stall here, since `release` is signalled only
    // further down.
    EXPECT_FALSE (model.writeIntervalsToSnapshot (flags, true));
    EXPECT_FALSE (model.storeRootInSnapshot (4, true, true));
    EXPECT_EQ (root.getChild (0).getNumProperties(), 0);

    release.signal();
    // The join guarantees that the edit has ended before the retries, and that the thread is done
    // with the locals it captured by reference.
    other.join();
    EXPECT_TRUE (model.writeIntervalsToSnapshot (flags, true));
    EXPECT_TRUE (model.storeRootInSnapshot (4, true, true));
    EXPECT_EQ (model.memberList(), Intervals { 0 });
    EXPECT_EQ ((int) root.getChild (0)["J_C_b"], 4);
}
