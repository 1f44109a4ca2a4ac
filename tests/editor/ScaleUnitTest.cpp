/*
 * Drives the SCALE unit of the editor through clicks, keys, menus and host automation, and checks
 * that the panel, the snapshot nodes, the parameters, the scale model, the sequencer columns and
 * the played notes agree. A typical test prepares nodes or settings, lets scaleUnit open the
 * editor and wait for a lasting unit, acts, then pumps messages until the expected state shows.
 * Nodes store intervals above the root while the panel's keys are pitch classes, so the two differ
 * by the root. Panel and model follow changes through timers, hence the waits. The layout tests
 * and the one for the snapshot buttons build their component directly, without a window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <thread>

#include "chord_scale_ui/ScalePresetFile.h"
#include "editor/OrvexoMainPanel.h"
#include "midifx_ui/FxSclPanel.h"
#include "processor/FileChooserSeam.h"
#include "sequencer_ui/OrvexoSeqMainPanel.h"
#include "sequencer_ui/OrvexoSeqUnitPanel.h"
#include "support/EditorContextFixture.h"
#include "support/EditorRig.h"
#include "support/PresetFixtures.h"
#include "support/ProcessorRig.h"

namespace
{
using Keys = std::vector<int>; // lit pitch classes

// Reads what the panel shows, lowest key first. These are absolute pitch classes, so they equal
// the stored intervals only when the root is C.
Keys litKeys (ScalePanel& panel)
{
    Keys out;
    for (int p = 0; p < 12; ++p)
        if (panel.keys[(size_t) p].getToggleState())
            out.push_back (p);
    return out;
}

// Writes straight into the snapshot node under the state lock. The null undo manager keeps it out
// of the undo history, and the node's root is left alone. No row of the playing model is loaded
// here; a test that needs the model to match beforehand has to call loadRow itself.
void setKeys (OrvexoAudioProcessor& p, int snapshot, const std::vector<int>& intervals, const juce::String& name)
{
    const StateLock::Scope lock (p.getStateLock());
    auto node = p.getMasterTree().getChildWithName (ScaleModel::snapshotType (snapshot));
    for (int i = 0; i < 12; ++i)
        node.setProperty (ScaleModel::keyId (i),
                          std::find (intervals.begin(), intervals.end(), i) != intervals.end() ? 1 : 0,
                          nullptr);
    node.setProperty ("J_C_z", name, nullptr);
}

// Gives intervals above the snapshot's root, so the result does not change when the root moves.
std::vector<int> flagsOf (OrvexoAudioProcessor& p, int snapshot)
{
    return ScaleModel::memberListOf (p.getMasterTree().getChildWithName (ScaleModel::snapshotType (snapshot)));
}

/** The SCALE unit of the editor's rack, once the rack has built it (it builds its units again shortly
    after it opens) and its editor has restored the remembered scale (900 ms after it is made). */
FxSclPanel& scaleUnit (EditorRig& rig)
{
    // Also opens the editor again after rig.close(), so a test can call this a second time to get
    // the new unit.
    if (! rig.isOpen())
        rig.open();

    for (int attempt = 0; attempt < 5; ++attempt)
    {
        FxSclPanel* unit = nullptr;
        EditorRig::pumpUntil ([&] { return (unit = rig.find<FxSclPanel>()) != nullptr && EditorRig::showing (*unit); });
        // The rack may delete this unit during the wait and build another. The safe pointer then
        // turns null and the loop looks again, where a plain reference would dangle.
        juce::Component::SafePointer<FxSclPanel> held (unit);
        pumpPastTimersDueWithin (ScalePanel::restoreDelayMs + 100);
        if (held != nullptr)
            return *held;
    }

    // Thrown rather than asserted, because an ASSERT returns without a value and this function has
    // to return a reference.
    throw std::runtime_error ("no lasting SCALE unit in the rack");
}

/** Plays the pattern for a beat (block A's four steps) from the start with a running transport; the note
    numbers it starts. */
std::vector<int> playOneBeat (OrvexoAudioProcessor& p) { return noteNumbers (playNoteOns (p, 24000)); }
} // namespace

TEST (ScaleUnit, snapshotButtonsSwitchTheShownSnapshot)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& p = rig.processor();
    // Stored as intervals, these keys are a major scale on whatever root the node holds; the root
    // 2 set next makes it D major.
    setKeys (p, 1, { 0, 2, 4, 5, 7, 9, 11 }, "Major");
    p.getMasterTree().getChildWithName ("snp1").setProperty ("J_C_b", 2, nullptr);

    auto& unit = scaleUnit (rig);
    auto& editor = unit.editor;
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return EditorRig::text (editor.nameButton) == "Chromatic"; }));
    EXPECT_EQ (litKeys (editor).size(), 12u);

    auto& buttons = editor.snapshotButtons.buttons;
    const char* texts[] = { "A", "B", "C", "D" };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (EditorRig::text (buttons[(size_t) i]), texts[i]);
        EXPECT_EQ (EditorRig::tooltip (buttons[(size_t) i]), "Selects the active snapshot of scale setting");
        EXPECT_TRUE (EditorRig::showing (buttons[(size_t) i]));
    }

    // B: D major, its root and its name; the block columns are asked to copy it.
    const int requestsBefore = editor.seqScaleKeyRequests;
    rig.clickOn (buttons[1]);
    EXPECT_EQ (rig.parameter ("J_C_f"), 1.0f);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return EditorRig::text (editor.nameButton) == "Major"; }));
    // Each stored interval plus 2, modulo 12: 0 2 4 5 7 9 11 become 2 4 6 7 9 11 1, which in key
    // order is the list expected here.
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return litKeys (editor) == Keys { 1, 2, 4, 6, 7, 9, 11 }; }))
        << "C# D E F# G A B, not " << ::testing::PrintToString (litKeys (editor));
    EXPECT_EQ (EditorRig::text (editor.rootCombo), "D");
    EXPECT_FALSE (editor.keys[2].isEnabled()) << "the root key";
    EXPECT_TRUE (editor.keys[4].isEnabled());
    EXPECT_TRUE (buttons[1].getToggleState());
    EXPECT_FALSE (buttons[0].getToggleState());
    EXPECT_GT (editor.seqScaleKeyRequests, requestsBefore);
    EXPECT_EQ ((int) p.getMasterTree().getChildWithName ("snp0")["J_C_b"], 0) << "A keeps its own root";

    // Every block column's pitch strip takes the scale: an off key no longer maps to itself.
    const std::array<int, 12> chromatic { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 };
    auto& area = rig.editor().mainPanel->sequencerArea;
    // The columns get no further wait: they must have copied the new map by the time the panel
    // shows its keys.
    for (int b = 0; b < 8; ++b)
        EXPECT_NE (area.column (b).scaleKeys, chromatic) << "column " << b;

    // The host switches to D, which was never stored: all keys, root C.
    rig.automate ("J_C_f", 3.0f);
    // The button can turn on before the keys are refreshed, so both are awaited together.
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return buttons[3].getToggleState() && litKeys (editor).size() == 12; }));
    EXPECT_EQ (EditorRig::text (editor.rootCombo), "C");
    EXPECT_EQ (EditorRig::text (editor.nameButton), "Chromatic");
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return area.column (7).scaleKeys == chromatic; }))
        << "the columns follow a host switch too";

    // And back to B through its button: its keys were kept.
    rig.clickOn (buttons[1]);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return litKeys (editor) == Keys { 1, 2, 4, 6, 7, 9, 11 }; }));
    // The stored intervals are still those of the major scale; neither the shift to D nor the
    // visit to snapshot D was written into them.
    EXPECT_EQ (flagsOf (p, 1), (std::vector<int> { 0, 2, 4, 5, 7, 9, 11 }));
}

TEST (ScaleUnit, aBurstOfHostSwitchesEndsOnItsLastSnapshotInThePanelAndTheColumns)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& p = rig.processor();
    // Four scales with different maps and the same root, so only the switch itself shows them.
    Keys lit[4] = { { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 },
                    { 0, 2, 4, 5, 7, 9, 11 },
                    { 0, 3, 5, 7, 10 },
                    { 0, 2, 4, 6, 8, 10 } };
    // With root C an interval equals its pitch class, so lit serves both as what is stored and as
    // what the panel should light. Snapshot 0 keeps the twelve keys it starts with.
    for (int s = 1; s < 4; ++s)
        setKeys (p, s, lit[s], "Mine");
    {
        // The model plays what the nodes hold, as after a restore: a switch stores the row it leaves.
        const StateLock::Scope lock (p.getStateLock());
        // Without this, the model would still hold its rows from before setKeys, and the first
        // switch away from one would store old keys over the new ones.
        for (int s = 0; s < 4; ++s)
            p.getModel().midiFx.scale.loadRow (s);
    }

    auto& unit = scaleUnit (rig);
    auto& editor = unit.editor;
    auto& area = rig.editor().mainPanel->sequencerArea;
    auto& scale = p.getModel().midiFx.scale;

    // A switch is shown after one short interval, not after the old fixed delay.
    int scheduledMs = -1;
    const auto shown = editor.snapshotButtons.onSnapshotChange;
    // The panel's own handler is copied out first because this assignment replaces it. The wrapper
    // calls it before reading the interval, since the handler is what starts the timer.
    editor.snapshotButtons.onSnapshotChange = [&]
    {
        shown();
        scheduledMs = editor.getTimerInterval (ScalePanel::snapshotTimer);
    };

    // True once everything agrees on snapshot s: column maps, lit keys, button and the row the
    // model plays. Both timers must be idle as well, because a match with a refresh still pending
    // could change again. lit is captured by reference, so editing it later changes what this
    // expects.
    const auto showsOnly = [&] (int s)
    {
        std::array<int, 12> map {};
        const auto row = scale.getRow (s);
        std::copy (std::begin (row.map), std::end (row.map), map.begin());

        for (int b = 0; b < 8; ++b)
            if (area.column (b).scaleKeys != map)
                return false;

        return litKeys (editor) == lit[s] && editor.snapshotButtons.buttons[(size_t) s].getToggleState()
               && scale.currentRow == s && ! editor.isTimerRunning (ScalePanel::snapshotTimer)
               && ! editor.isTimerRunning (ScalePanel::refreshTimer);
    };

    // From the message thread, some of the switches heard by the panel on the way.
    int n = 0;
    // Settling after the third and sixth switch, both to 2, lets the panel show something on the
    // way. The last two come back to back, so 3 has to win over a 1 that may still be pending.
    for (int s : { 1, 3, 2, 1, 3, 2, 1, 3 })
    {
        rig.automate ("J_C_f", (float) s);
        if (++n % 3 == 0)
            EditorRig::settle();
    }
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return showsOnly (3); })) << ::testing::PrintToString (litKeys (editor));
    // This is the interval seen at the last switch the panel handled.
    EXPECT_EQ (scheduledMs, ScalePanel::switchCoalesceMs);
    EXPECT_LE (ScalePanel::switchCoalesceMs, 20);

    // From the host's own thread, while the message loop runs: the model switches a tick after the panel
    // hears of it, and the columns must copy the row it then plays.
    std::atomic<bool> done { false };
    // The lambda refers to locals, so the thread must be joined before the test ends. No ASSERT
    // stands between here and the join, because returning with a joinable thread would terminate
    // the process.
    std::thread host (
        [&]
        {
            auto* parameter = p.getParameterState().getParameter ("J_C_f");
            const auto set = [parameter] (int s)
            {
                // setValue takes the 0 to 1 form, not the index. The listeners are then told on
                // this thread instead of the message thread, which is the case being tested.
                const auto v = parameter->convertTo0to1 ((float) s);
                parameter->setValue (v);
                parameter->sendValueChangedMessageToListeners (v);
            };
            // Eighty switches with a millisecond's sleep after each. The rounds end on 1, so a
            // final 2 that got lost would be noticed.
            for (int round = 0; round < 20; ++round)
                for (int s : { 2, 1, 3, 1 })
                {
                    set (s);
                    juce::Thread::sleep (1);
                }
            set (2);
            done = true;
        });
    // Messages are pumped while the thread runs. Joining at once would block the message loop, and
    // the panel would hear of the burst only after it was over.
    EditorRig::pumpUntil ([&] { return done.load(); }, 20000);
    host.join();
    EXPECT_EQ (rig.parameter ("J_C_f"), 2.0f);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return showsOnly (2); })) << ::testing::PrintToString (litKeys (editor));

    // And it stays there.
    EditorRig::settle();
    // The wait above ends at the first match; a late timer or message could still have undone it.
    EXPECT_TRUE (showsOnly (2));

    // A node edited while another row played: the model reloads it a moment after the switch, and the
    // panel and the columns show what it reloaded.
    lit[1] = { 0, 5, 7 };
    // Snapshot 2 is playing, so this changes only the node of snapshot 1. The model's own row 1 is
    // out of date until the switch.
    setKeys (p, 1, lit[1], "Mine");
    rig.automate ("J_C_f", 1.0f);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return showsOnly (1); })) << ::testing::PrintToString (litKeys (editor));
}

TEST (ScaleUnit, initializeGivesFourChromaticSnapshotsAndSelectsA)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& p = rig.processor();
    // All four snapshots start with keys, name and root that differ from the defaults, so one that
    // was skipped would show up below.
    for (int s = 0; s < 4; ++s)
    {
        setKeys (p, s, { 0, 3, 7 }, "Triad");
        p.getMasterTree().getChildWithName (ScaleModel::snapshotType (s)).setProperty ("J_C_b", 5, nullptr);
    }

    auto& unit = scaleUnit (rig);
    rig.automate ("J_C_f", 2.0f);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return unit.editor.snapshotButtons.buttons[2].getToggleState(); }));
    rig.automate ("J_C_a", 0.0f); // "Initialize" switches Power back on
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return ! unit.editor.isEnabled(); }));

    // A right click in the header opens the unit's own menu, where "Initialize" is the second
    // item.
    rig.click (rig.pointIn (unit, unit.headerBounds.getCentre().toFloat()), juce::ModifierKeys::rightButtonModifier);
    ASSERT_TRUE (rig.chooseWithKeys (2));

    // The parameters and the enabled state are read with no pumping in between: they have to be
    // right when the menu choice returns. The snapshot buttons follow later and are awaited.
    EXPECT_EQ (rig.parameter ("J_C_f"), 0.0f);
    EXPECT_EQ (rig.parameter ("J_C_a"), 1.0f);
    EXPECT_TRUE (unit.editor.isEnabled());
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return unit.editor.snapshotButtons.buttons[0].getToggleState(); }));
    // Lets timers left over from the switch to A run out, so that a late write of old keys into a
    // node would be caught.
    pumpPastTimersDueWithin (300);

    for (int s = 0; s < 4; ++s)
    {
        const auto node = p.getMasterTree().getChildWithName (ScaleModel::snapshotType (s));
        EXPECT_EQ (flagsOf (p, s).size(), 12u) << s;
        EXPECT_EQ ((int) node["J_C_b"], 0) << s;
        EXPECT_EQ ((int) node["J_C_c"], 0) << s;
        // The node's name is "Preset" while the panel shows "Chromatic" for it, so the text on the
        // button is not simply the stored name.
        EXPECT_EQ (node["J_C_z"].toString(), "Preset") << s;
    }

    EXPECT_EQ (rig.parameter ("J_C_b"), 0.0f);
    EXPECT_EQ (EditorRig::text (unit.editor.rootCombo), "C");
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return EditorRig::text (unit.editor.nameButton) == "Chromatic"; }));
    EXPECT_EQ (litKeys (unit.editor).size(), 12u);
}

TEST (ScaleUnit, keyButtonsEditTheCurrentSnapshotOneUndoStepEach)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& p = rig.processor();
    auto& unit = scaleUnit (rig);
    auto& editor = unit.editor;

    rig.clickOn (editor.snapshotButtons.buttons[2]);
    rig.automate ("J_C_b", 4.0f); // root E
    ASSERT_TRUE (EditorRig::pumpUntil (
        [&] { return EditorRig::text (editor.rootCombo) == "E" && ! editor.keys[4].isEnabled(); }));
    EXPECT_EQ (editor.keys[4].findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffd0d0d0));
    // Timers started by the snapshot and root changes run out here, so they cannot mix with the
    // clicks that follow.
    pumpPastTimersDueWithin (300);

    // The root cannot be clicked.
    rig.clickOn (editor.keys[4]);
    // Nothing is expected to change, so there is no condition to poll; the wait gives a wrongly
    // accepted click time to reach the node.
    pumpPastTimersDueWithin (100);
    EXPECT_EQ (flagsOf (p, 2).size(), 12u);

    // G# is interval 4 above E ("J_C_d3"), A interval 5 ("J_C_d4").
    rig.clickOn (editor.keys[8]);
    ASSERT_TRUE (
        EditorRig::pumpUntil ([&] { return (int) p.getMasterTree().getChildWithName ("snp2")["J_C_d3"] == 0; }));
    rig.clickOn (editor.keys[9]);
    ASSERT_TRUE (
        EditorRig::pumpUntil ([&] { return (int) p.getMasterTree().getChildWithName ("snp2")["J_C_d4"] == 0; }));
    EXPECT_EQ (flagsOf (p, 2), (std::vector<int> { 0, 1, 2, 3, 6, 7, 8, 9, 10, 11 }));
    EXPECT_EQ (flagsOf (p, 0).size(), 12u) << "snapshot A untouched";
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return EditorRig::text (editor.nameButton) == "Custom Scale"; }));

    // Undo writes to the tree, so it needs the state lock just as setKeys does.
    auto undo = [&]
    {
        const StateLock::Scope lock (p.getStateLock());
        return p.getUndoManager().undo();
    };
    // Steps come back newest first: interval 5 returns while 4 is still missing, and the second
    // undo makes all twelve complete.
    ASSERT_TRUE (undo());
    EXPECT_EQ (flagsOf (p, 2), (std::vector<int> { 0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11 })) << "A back, G# still off";
    ASSERT_TRUE (undo());
    EXPECT_EQ (flagsOf (p, 2).size(), 12u);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return litKeys (editor).size() == 12; }));
}

TEST (ScaleUnit, thePlayedNotesFollowTheEditedScale)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& p = rig.processor();
    for (int s = 0; s < 8; ++s)
        rig.automate ("A_d" + juce::String (s), 1.0f); // C# on every step

    auto& unit = scaleUnit (rig);
    const auto before = playOneBeat (p);
    ASSERT_FALSE (before.empty());
    // The expected vector takes its length from the result, so the number of notes is left open
    // and each must be 49, a C#. An empty result would match an empty vector, hence the assertion
    // before it.
    EXPECT_EQ (before, std::vector<int> (before.size(), 49));

    // C# off: the nearest key above it, D, plays instead.
    rig.clickOn (unit.editor.keys[1]);
    ASSERT_TRUE (
        EditorRig::pumpUntil ([&] { return (int) p.getMasterTree().getChildWithName ("snp0")["J_C_e1"] == 0; }));
    // Seeing the flag in the node is not enough, since playing uses the model's row and not the
    // node.
    pumpPastTimersDueWithin (150); // the model reloads the snapshot
    const auto after = playOneBeat (p);
    ASSERT_FALSE (after.empty());
    EXPECT_EQ (after, std::vector<int> (after.size(), 50));

    // Keys that form no scale: ">" starts from the first factory scale, "Acoustic" (no C#).
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return EditorRig::text (unit.editor.nameButton) == "Custom Scale"; }));
    rig.clickOn (unit.editor.nextButton);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return EditorRig::text (unit.editor.nameButton) == "Acoustic"; }));
    pumpPastTimersDueWithin (150);
    const auto acoustic = playOneBeat (p);
    EXPECT_EQ (acoustic, std::vector<int> (acoustic.size(), 50));
    // The steps keep their value of 1 throughout, and only the scale decides between 49 and 50.
    // With root 1, stored interval 0 falls on C# itself, so the note passes unchanged.
    rig.automate ("J_C_b", 1.0f); // root C#: C# is the root now
    pumpPastTimersDueWithin (150);
    const auto onRoot = playOneBeat (p);
    EXPECT_EQ (onRoot, std::vector<int> (onRoot.size(), 49));
}

TEST (ScaleUnit, savingAScaleFileListsItAsAUserScale)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    const auto folder = rig.homeFolder().getChildFile ("MyScales");
    ASSERT_TRUE (folder.getChildFile ("sub").createDirectory());
    juce::StringPairArray settings;
    settings.set ("scalepresetLocation", folder.getFullPathName());
    // Written before scaleUnit opens the editor, so the panel starts with this folder.
    rig.writeSettings (settings);

    std::vector<FileChooserSeam::Request> asked;
    juce::File answer;
    // Takes the place of the native file dialog and answers immediately, inside the menu choice.
    // answer is captured by reference, so it has to be set before the menu is used. The launcher
    // is cleared at the end because it refers to locals of this test.
    FileChooserSeam::setLauncher (
        [&] (const FileChooserSeam::Request& r, FileChooserSeam::Completion done)
        {
            asked.push_back (r);
            done (answer);
        });

    auto& unit = scaleUnit (rig);
    auto& editor = unit.editor;
    rig.clickOn (editor.nextButton); // from Chromatic to Dorian
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return EditorRig::text (editor.nameButton) == "Dorian"; }));

    // "Save Scale as...", the second item; the file name gets the extension.
    answer = folder.getChildFile ("sub/Dorian2.txt");
    rig.clickOn (editor.menuButton);
    ASSERT_TRUE (rig.chooseWithKeys (2));
    ASSERT_EQ (asked.size(), 1u);
    EXPECT_EQ (asked[0].title, "save preset as...");
    EXPECT_EQ (asked[0].patterns, "*.mfxscl");
    EXPECT_EQ (asked[0].flags, 134);
    EXPECT_EQ (asked[0].start, folder);

    const auto written = folder.getChildFile ("sub/Dorian2.txt.mfxscl");
    ASSERT_TRUE (written.existsAsFile());
    EXPECT_EQ (EditorRig::text (editor.nameButton), "Dorian2.txt");
    // The file lies in a sub-folder of the scale folder and is still listed, as the scan covers
    // the folders below too.
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return editor.scale.user.size() == 1; }));
    EXPECT_EQ (editor.scale.user.names[0], "Dorian2.txt");
    EXPECT_EQ (editor.scale.user.scales[0], (std::vector<int> { 0, 2, 3, 5, 7, 9, 10 }));

    // "Set Scale Folder" (the last item; "Rename" is greyed) asks for a folder to open.
    answer = folder.getChildFile ("sub");
    // The new folder lies inside the old one, so the setting read back below differs from what the
    // test wrote at the start.
    rig.clickOn (editor.menuButton);
    ASSERT_TRUE (rig.chooseWithKeys (6));
    ASSERT_EQ (asked.size(), 2u);
    EXPECT_EQ (asked[1].title, "Select Preset Folder");
    EXPECT_EQ (asked[1].flags, juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories);
    ASSERT_TRUE (
        EditorRig::pumpUntil ([&] { return rig.readSetting ("scalepresetLocation") == answer.getFullPathName(); }));

    FileChooserSeam::setLauncher ({});
}

TEST (ScaleUnit, theFirstSaveMakesAMissingScaleFolderAndSaysWhenItCannot)
{
    EDITOR_RIG_SCREEN (2560, 1600);

    struct Case
    {
        const char* what;
        // A function rather than a path, because the folder depends on the rig and each case makes
        // a new one.
        std::function<juce::File (EditorRig&)> folder;
        bool made;
    };
    const Case cases[] = {
        { "two folders missing",
          [] (EditorRig& r) { return r.homeFolder().getChildFile ("Docs/Korvalis/Scale"); },
          true },
        { "under a read-only folder",
          [] (EditorRig& r) { return readOnlyFolder (r.tempFolder()).getChildFile ("Scale"); },
          false },
        { "a file in its place",
          [] (EditorRig& r)
          {
              auto f = r.homeFolder().getChildFile ("Scale");
              // The path now exists but is no folder, so a check for existence alone would take it
              // for usable.
              f.replaceWithText ("not a folder");
              return f;
          },
          false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EditorRig rig;
        const auto folder = c.folder (rig);
        juce::StringPairArray settings;
        settings.set ("scalepresetLocation", folder.getFullPathName());
        rig.writeSettings (settings);

        std::vector<FileChooserSeam::Request> asked;
        FileChooserSeam::setLauncher (
            [&] (const FileChooserSeam::Request& r, FileChooserSeam::Completion done)
            {
                asked.push_back (r);
                // Answers with a bare name in whatever folder the dialog was told to start in. A
                // successful save therefore ends up as First.mfxscl inside the configured folder,
                // which also proves the start folder right.
                done (r.start.getChildFile ("First"));
            });

        auto& editor = scaleUnit (rig).editor;
        rig.clickOn (editor.menuButton);
        ASSERT_TRUE (rig.chooseWithKeys (2)); // "Save Scale as..."

        if (c.made)
        {
            EXPECT_TRUE (folder.isDirectory());
            EXPECT_EQ (asked.size(), 1u);
            // A failed EXPECT does not stop the test, so the list is checked again before its
            // first element is read.
            EXPECT_TRUE (! asked.empty() && asked[0].start == folder);
            EXPECT_TRUE (folder.getChildFile ("First.mfxscl").existsAsFile());
            EXPECT_EQ (EditorRig::shownMessage (rig.editor()), "");
        }
        else
        {
            EXPECT_FALSE (folder.isDirectory());
            // The folder has to be made before the dialog is shown. When that fails the chooser is
            // not called at all, and the user gets only the message.
            EXPECT_TRUE (asked.empty());
            EXPECT_TRUE (EditorRig::pumpUntil (
                [&] { return EditorRig::shownMessage (rig.editor()) == "Scale folder could not be created"; }));
        }

        // Nothing lands anywhere else.
        int written = 0;
        for (const auto& root : { rig.homeFolder(), rig.tempFolder() })
            written += root.findChildFiles (juce::File::findFiles, true, "*.mfxscl").size();
        EXPECT_EQ (written, c.made ? 1 : 0);

        FileChooserSeam::setLauncher ({});
    }
}

TEST (ScaleUnit, screenshotsOfANonChromaticScaleAndItsMenus)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    juce::StringPairArray settings; // large enough to see the keys' text and outlines
    settings.set ("window_scalefactor", "1.4");
    rig.writeSettings (settings);
    auto& p = rig.processor();
    setKeys (p, 0, { 0, 2, 3, 5, 7, 9, 10 }, "Dorian");
    // The snapshot keeps a root of its own beside the J_C_b parameter. Both are set to D so that
    // they agree when the editor opens.
    p.getMasterTree().getChildWithName ("snp0").setProperty ("J_C_b", 2, nullptr);
    rig.automate ("J_C_b", 2.0f);

    auto& unit = scaleUnit (rig);
    auto& editor = unit.editor;
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return EditorRig::text (editor.nameButton) == "Dorian"; }));
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return litKeys (editor) == Keys { 0, 2, 4, 5, 7, 9, 11 }; }))
        << "D Dorian: D E F G A B C";

    // With the pointer over a control, its hover look would end up in the picture.
    rig.moveOutside();
    EditorRig::settle();
    auto window = rig.screenshot ("scale-unit-window");
    {
        auto file = EditorRig::screenshotFolder().getChildFile ("scale-unit.png");
        // FileOutputStream appends to an existing file, so a picture from an earlier run has to go
        // first.
        file.deleteFile();
        juce::FileOutputStream out (file);
        // Cuts the unit out of the window picture with a margin of 8 pixels on each side.
        juce::PNGImageFormat().writeImageToStream (window.getClippedImage (rig.bounds (unit).expanded (8)), out);
    }

    rig.clickOn (editor.menuButton);
    ASSERT_TRUE (EditorRig::pumpUntil (EditorRig::modalShowing, 3000));
    pumpPastTimersDueWithin (200);
    rig.screenshot ("scale-unit-menu");
    rig.key (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (EditorRig::pumpUntil ([] { return ! EditorRig::modalShowing(); }, 3000));

    rig.clickOn (editor.nameButton);
    ASSERT_TRUE (EditorRig::pumpUntil (EditorRig::modalShowing, 3000));
    EditorRig::settle();
    // One step down highlights the factory scales and the right key opens their submenu. The
    // longer wait after it lets the submenu appear before the picture is taken.
    rig.key (juce::KeyPress (juce::KeyPress::downKey));
    EditorRig::settle();
    rig.key (juce::KeyPress (juce::KeyPress::rightKey));
    pumpPastTimersDueWithin (300);
    rig.screenshot ("scale-unit-factory-menu");
    rig.key (juce::KeyPress (juce::KeyPress::escapeKey));
    rig.key (juce::KeyPress (juce::KeyPress::escapeKey));
    EditorRig::pumpUntil ([] { return ! EditorRig::modalShowing(); }, 3000);
}

TEST (ScaleEditorLayout, controlsAndKeysFollowThePanelSize)
{
    OrvexoAudioProcessor p;
    EditorContextFixture fixture (p);
    // Declared after the processor and the context it uses, so it is destroyed before them. There
    // is no window: setSize alone runs the layout.
    ScalePanel panel (fixture.context);
    using R = juce::Rectangle<int>;

    panel.setSize (300, 200);
    // The strip is 30 wide at the right edge, so it starts at 300 - 30 = 270. It leaves 32 free
    // above and below, which makes its height 200 - 64 = 136.
    EXPECT_EQ (panel.snapshotButtons.getBounds(), R (270, 32, 30, 136));
    EXPECT_EQ (panel.rootCombo.getBounds(), R (17, 128, 66, 31));
    EXPECT_EQ (panel.rootShiftButton.getBounds(), R (84, 128, 114, 31));
    // Both control rows end at the same x: 199 + 54 here, and 226 + 27 for the next button below,
    // are 253.
    EXPECT_EQ (panel.menuButton.getBounds(), R (199, 128, 54, 31));
    EXPECT_EQ (panel.nameButton.getBounds(), R (17, 160, 181, 30));
    EXPECT_EQ (panel.previousButton.getBounds(), R (199, 160, 27, 30));
    EXPECT_EQ (panel.nextButton.getBounds(), R (226, 160, 27, 30));
    EXPECT_EQ (panel.keys[0].getBounds(), R (22, 62, 30, 47)); // C, lower half
    EXPECT_EQ (panel.keys[1].getBounds(), R (39, 11, 30, 44)); // C#, from the middle of C
    // The seven white keys are spread over six steps of (225 - 22) / 6, about 33.8 pixels, so the
    // distances between whole-pixel positions are not all equal.
    EXPECT_EQ (panel.keys[11].getBounds(), R (225, 62, 30, 47)); // B, the seventh white key
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (panel.snapshotButtons.buttons[(size_t) i].getX(), 5);

    // Narrower than the strip: the strip takes all of it and nothing goes negative.
    for (int width : { 29, 10, 0 })
    {
        panel.setSize (width, 50);
        // At height 50, the 64 pixels kept free would leave -14, which has to come out as 0. The
        // strip's x is 0 rather than width - 30, which would be -1 at width 29.
        EXPECT_EQ (panel.snapshotButtons.getBounds(), R (0, 32, width, 0)) << width;
        for (auto* c : panel.getChildren())
        {
            EXPECT_GE (c->getWidth(), 0) << width;
            EXPECT_GE (c->getHeight(), 0) << width;
        }
        for (auto& b : panel.snapshotButtons.buttons)
            EXPECT_GE (b.getWidth(), 0);
    }
}

TEST (ScaleUnitLayout, theEditorCoversTheSideStripAndAFoldedUnitLeavesItAlone)
{
    OrvexoAudioProcessor p;
    EditorContextFixture fixture (p);
    FxSclPanel unit (fixture.context);
    EXPECT_EQ (unit.widthFactor, 1.55f);
    EXPECT_TRUE (unit.hasSideStrip);

    unit.setSize (356, 230);
    EXPECT_EQ (unit.sideStripBounds.getWidth(), 30);
    // The panel puts its snapshot buttons in its rightmost 30 pixels. Making it that much wider
    // than the content area places them on the unit's side strip.
    EXPECT_EQ (unit.editor.getBounds(), unit.contentBounds.withWidth (unit.contentBounds.getWidth() + 30));
    EXPECT_EQ (unit.editor.getRight(), unit.sideStripBounds.getRight());

    const auto before = unit.editor.getBounds();
    // The flag is set first because setSize lays the unit out immediately. At 41 pixels the editor
    // must keep its old bounds instead of being squeezed to the folded width.
    unit.folded = true;
    unit.setSize (41, 230);
    EXPECT_EQ (unit.editor.getBounds(), before);
}

TEST (ScaleUnit, powerOffHidesTheKeysAndStopsTheSnapshotButtons)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& unit = scaleUnit (rig);
    auto& editor = unit.editor;
    // An outline that was empty from the start would make the check for an empty one below
    // meaningless.
    ASSERT_FALSE (editor.keyFrame[0].getPath().isEmpty());

    rig.clickOn (unit.powerButton);
    // Power takes effect within the click, so the parameter, the enabled state and the hidden keys
    // are all read without pumping.
    EXPECT_EQ (rig.parameter ("J_C_a"), 0.0f);
    EXPECT_FALSE (editor.isEnabled());
    for (auto& key : editor.keys)
        EXPECT_FALSE (EditorRig::showing (key));
    EXPECT_TRUE (editor.keyFrame[0].getPath().isEmpty());
    EXPECT_FALSE (editor.rootCombo.isEnabled());
    EXPECT_FALSE (editor.nameButton.isEnabled());

    rig.clickOn (editor.snapshotButtons.buttons[2]);
    // A refused click leaves nothing to poll for, so the time in which a switch would have arrived
    // is simply waited out.
    pumpPastTimersDueWithin (200);
    EXPECT_EQ (rig.parameter ("J_C_f"), 0.0f);

    rig.automate ("J_C_a", 1.0f);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return EditorRig::showing (editor.keys[5]); }));
    EXPECT_FALSE (editor.keyFrame[0].getPath().isEmpty());
    // The same click as before, now with the power on. It shows that the earlier one was refused
    // and did not just miss the button.
    rig.clickOn (editor.snapshotButtons.buttons[2]);
    EXPECT_EQ (rig.parameter ("J_C_f"), 2.0f);
}

TEST (ScaleUnit, aReopenedEditorShowsTheRememberedNameOfASharedList)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& p = rig.processor();
    // The list has these seven intervals under more than one name. "Eastern" can be told apart
    // only through the name in the node; the keys alone would give "Byzantine", which comes
    // earlier.
    setKeys (p, 0, { 0, 1, 4, 5, 7, 8, 11 }, "Eastern");

    {
        // Kept in an inner scope because this reference is no longer valid once rig.close() has
        // destroyed the editor.
        auto& unit = scaleUnit (rig);
        ASSERT_TRUE (EditorRig::pumpUntil ([&] { return EditorRig::text (unit.editor.nameButton) == "Eastern"; }));
        EXPECT_EQ (unit.editor.scale.currentIndex, 11);
    }

    // The same keys entered by hand, with nothing current, are the first of the list.
    setKeys (p, 0, { 0, 1, 4, 5, 7, 8, 11 }, "");
    rig.close();
    auto& unit = scaleUnit (rig);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return EditorRig::text (unit.editor.nameButton) == "Byzantine"; }));
    // -1 means that no list entry is current, although the button shows a name: that name was
    // found from the keys.
    EXPECT_EQ (unit.editor.scale.currentIndex, -1);
}

TEST (ScaleUnit, userScalesComeFromTheMenuAndSaveScaleOverwritesTheirFile)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    const auto folder = rig.homeFolder().getChildFile ("MyScales");
    juce::ValueTree keys ("snp0");
    for (int i = 0; i < 12; ++i)
        keys.setProperty (ScaleModel::keyId (i), (i == 0 || i == 3 || i == 7) ? 1 : 0, nullptr);
    const auto mine = folder.getChildFile ("Mine.mfxscl");
    // write also creates the MyScales folder, which does not exist yet. Both files get the same
    // keys and differ only in name.
    ASSERT_TRUE (ScalePresetFile::write (*ScalePresetFile::createXml (keys, "Mine", 0, false), mine));
    const auto locked = folder.getChildFile ("Locked.mfxscl");
    ASSERT_TRUE (ScalePresetFile::write (*ScalePresetFile::createXml (keys, "Locked", 0, false), locked));
    juce::StringPairArray settings;
    settings.set ("scalepresetLocation", folder.getFullPathName());
    rig.writeSettings (settings);

    auto& unit = scaleUnit (rig);
    auto& editor = unit.editor;
    // The order fixes the user indices used below: "Locked" is 0 and "Mine" is 1.
    ASSERT_EQ (editor.scale.user.names, juce::StringArray ({ "Locked", "Mine" }));

    // Name button, "User", its second item.
    rig.clickOn (editor.nameButton);
    EditorRig::pumpUntil (EditorRig::modalShowing, 3000);
    EditorRig::settle();
    rig.key (juce::KeyPress (juce::KeyPress::downKey));
    EditorRig::settle();
    // The second step down reaches "User". The right key opens its submenu with the first item
    // highlighted, so one more step picks "Mine".
    rig.key (juce::KeyPress (juce::KeyPress::downKey));
    EditorRig::settle();
    rig.key (juce::KeyPress (juce::KeyPress::rightKey));
    pumpPastTimersDueWithin (100);
    ASSERT_TRUE (rig.chooseWithKeys (1));
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return litKeys (editor) == Keys { 0, 3, 7 }; }));
    EXPECT_EQ (EditorRig::text (editor.nameButton), "Mine");
    // User scale 0 has index 41, so "Mine", user scale 1, has 42.
    EXPECT_EQ (editor.scale.currentIndex, 42);

    // Another key; "Save Scale" offers to overwrite the current user file.
    rig.clickOn (editor.keys[10]);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return editor.scale.memberList() == std::vector<int> { 0, 3, 7, 10 }; }));
    EXPECT_EQ (EditorRig::text (editor.nameButton), "Mine") << "a current user scale keeps its name";
    // Opens the menu, presses return on its first item and takes the first entry of the popup that
    // follows. The result says only that the entry was chosen, not that a file was written: it is
    // true for the read-only file as well.
    auto overwrite = [&]
    {
        rig.clickOn (editor.menuButton);
        EditorRig::pumpUntil (EditorRig::modalShowing, 3000);
        EditorRig::settle();
        rig.key (juce::KeyPress (juce::KeyPress::downKey));
        EditorRig::settle();
        rig.key (juce::KeyPress (juce::KeyPress::returnKey));
        pumpPastTimersDueWithin (150); // the overwrite popup replaces the menu
        return rig.chooseWithKeys (1);
    };
    ASSERT_TRUE (overwrite());
    std::vector<int> read;
    // The old file also reads without error, but with three keys. The size is what tells that the
    // new version has arrived.
    ASSERT_TRUE (
        EditorRig::pumpUntil ([&] { return ScalePresetFile::readIntervals (mine, read) && read.size() == 4; }));
    EXPECT_EQ (read, (std::vector<int> { 0, 3, 7, 10 }));
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*").size(), 2) << "no temporary file left";

    // A read-only file is left as it was.
    const auto before = locked.loadFileAsString();
    ASSERT_TRUE (locked.setReadOnly (true));
    // One step back from index 42 is 41.
    rig.clickOn (editor.previousButton); // user scale 0, "Locked"
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return EditorRig::text (editor.nameButton) == "Locked"; }));
    // "Locked" has the same three keys, so key 10 again makes four. That gives the overwrite a
    // real change, and a write that slipped through would alter the file's text.
    rig.clickOn (editor.keys[10]);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return editor.scale.memberList().size() == 4; }));
    ASSERT_TRUE (overwrite());
    EXPECT_TRUE (EditorRig::pumpUntil (
        [&] { return EditorRig::shownMessage (rig.editor()) == "The file is read-only and was not replaced"; }));
    EXPECT_EQ (locked.loadFileAsString(), before);
    locked.setReadOnly (false);
}

TEST (ScaleSnapshotButtons, theFirstUpdateAfterStartIsNotASwitch)
{
    OrvexoAudioProcessor p;
    SclSnpButton buttons;
    int switches = 0;
    buttons.onSnapshotChange = [&] { ++switches; };
    // Attached after the callback is set, so a switch reported during the start would be counted
    // too.
    buttons.setAttachment (p.getParameterState(), "J_C_f");

    auto* parameter = p.getParameterState().getParameter ("J_C_f");
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (2.0f));
    EditorRig::pumpUntil ([&] { return buttons.buttons[2].getToggleState(); });
    EXPECT_TRUE (buttons.buttons[2].getToggleState());
    // The shown index moves from 0 to 2 while previousIndex stays at 0 and nothing is reported:
    // the first update counts as the starting value.
    EXPECT_EQ (buttons.currentIndex, 2);
    EXPECT_EQ (buttons.previousIndex, 0);
    EXPECT_EQ (switches, 0);

    parameter->setValueNotifyingHost (parameter->convertTo0to1 (1.0f));
    // From the second update on, each change is reported, and previousIndex becomes the snapshot
    // that was left, here 2.
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return switches == 1; }, 1000));
    EXPECT_TRUE (buttons.buttons[1].getToggleState());
    EXPECT_FALSE (buttons.buttons[2].getToggleState());
    EXPECT_EQ (buttons.previousIndex, 2);
}

TEST (ScaleUnit, aKeyClickWhileTheHostHoldsTheLockIsStoredWhenItIsFree)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& p = rig.processor();
    auto& unit = scaleUnit (rig);

    // The same wait with the lock free, to measure the one below against.
    const auto quietStart = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE (pumpPastTimersDueWithin (200));
    const auto quietMs = juce::Time::getMillisecondCounterHiRes() - quietStart;

    std::atomic<bool> held { false }, release { false }, gaveUp { false };
    // Plays a host that keeps the state lock for a long time. As it refers to locals it has to be
    // joined, and until then only EXPECT is used, since an early return with the thread still
    // joinable would terminate the process.
    std::thread host (
        [&]
        {
            const StateLock::Scope lock (p.getStateLock());
            held = true;
            // Let go after a long while in any case: a timer that waits for the lock then fails the test
            // instead of hanging it.
            const auto end = juce::Time::getMillisecondCounter() + 30000;
            while (! release && juce::Time::getMillisecondCounter() < end)
                juce::Thread::sleep (1);
            // True only if the 30 seconds ran out before the test released the lock.
            gaveUp = ! release;
        });
    // Without this wait the click could come before the lock is taken, and the test would pass
    // without a held lock.
    while (! held)
        juce::Thread::sleep (1);

    rig.clickOn (unit.editor.keys[3]); // D#
    // The message thread goes on: the key timer runs and only tries the lock, so a timer queued behind it
    // runs while the lock is still held.
    const auto start = juce::Time::getMillisecondCounterHiRes();
    EXPECT_TRUE (pumpPastTimersDueWithin (200));
    EXPECT_FALSE (gaveUp) << "the key timer waited for the lock";
    // The limit grows with the speed measured on this machine: a quiet wait of 210 ms allows 1000
    // ms, one of 400 ms allows 1600.
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, std::max (1000.0, 4.0 * quietMs));
    // The flag is still 1 although the click is over, so the edit is pending and has not slipped
    // in without the lock.
    EXPECT_EQ ((int) p.getMasterTree().getChildWithName ("snp0")["J_C_e2"], 1);

    release = true;
    host.join();
    // No second click is made: the pending edit has to be tried again and stored once the lock is
    // free.
    ASSERT_TRUE (
        EditorRig::pumpUntil ([&] { return (int) p.getMasterTree().getChildWithName ("snp0")["J_C_e2"] == 0; }));
}

TEST (ScaleUnit, closingTheEditorRightAfterARestoreKeepsTheRestoredRoot)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    juce::MemoryBlock saved;
    {
        // A second processor produces the state, so the one under test still has root C in its
        // controls when the restore arrives.
        OrvexoAudioProcessor other;
        auto* root = other.getParameterState().getParameter ("J_C_b");
        root->setValueNotifyingHost (root->convertTo0to1 (5.0f));
        // The root is stored twice, as the parameter and in the snapshot node. Both go into the
        // state, and both are checked after the restore.
        other.getMasterTree().getChildWithName ("snp0").setProperty ("J_C_b", 5, nullptr);
        other.getStateInformation (saved);
    }

    EditorRig rig;
    auto& p = rig.processor();
    scaleUnit (rig);

    // The host restores from a thread of its own and closes the window before the controls have caught
    // up with the parameters.
    std::thread host ([&] { p.setStateInformation (saved.getData(), (int) saved.getSize()); });
    // Joined without pumping any messages, so the controls still show the old root when the editor
    // closes. It also means that the restore has to finish without help from the message thread.
    host.join();
    rig.close();

    // A 0 here would mean that closing wrote the outdated value of a control back over the
    // restored one.
    EXPECT_EQ (rig.parameter ("J_C_b"), 5.0f);
    EXPECT_EQ ((int) p.getMasterTree().getChildWithName ("snp0")["J_C_b"], 5);
}
