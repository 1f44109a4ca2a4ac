#include <gtest/gtest.h>

#include "support/EditorRig.h"
#include "support/HostileFiles.h"
#include "support/PresetFixtures.h"

#include <unistd.h>

namespace
{
/** An entry of a built menu: its text, id, tick and (for a sub-menu) its entries. */
struct Entry
{
    juce::String text;
    int id = 0;
    bool ticked = false;
    std::vector<Entry> children;
};

std::vector<Entry> entriesOf (const juce::PopupMenu& menu)
{
    std::vector<Entry> entries;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        Entry e { item.text, item.itemID, item.isTicked, {} };
        if (item.subMenu != nullptr)
            e.children = entriesOf (*item.subMenu);
        entries.push_back (e);
    }
    return entries;
}

juce::StringArray textsOf (const std::vector<Entry>& entries)
{
    juce::StringArray texts;
    for (auto& e : entries)
        texts.add (e.text);
    return texts;
}

void touch (const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (file.replaceWithText ("<not-parsed/>"));
}

/** A scratch folder that goes with the test. */
struct Scratch
{
    Scratch() { root.createDirectory(); }
    ~Scratch() { root.deleteRecursively(); }
    juce::File root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getNonexistentChildFile ("orvexo-presets", "", false);
};

/** Opens the editor with the preset folder set, as "Set Preset Folder Location" leaves it. */
OrvexoAudioProcessorEditor& openWithFolder (EditorRig& rig, const juce::File& folder)
{
    rig.processor().getSettings().setPresetLocation (folder.getFullPathName());
    return rig.open();
}

/** Opens a menu with a click and chooses in it with the keys, as a user does. */
bool chooseWithKeys (EditorRig& rig, juce::Component& opener, std::initializer_list<int> keys)
{
    rig.clickOn (opener);
    if (! EditorRig::pumpUntil (EditorRig::modalShowing, 3000))
        return false;
    EditorRig::settle();
    for (auto key : keys)
    {
        rig.key (juce::KeyPress (key));
        EditorRig::settle();
    }
    const auto closed = EditorRig::pumpUntil ([] { return ! EditorRig::modalShowing(); }, 3000);
    EditorRig::settle(); // the choice arrives in a message of its own
    return closed;
}
} // namespace

TEST (PresetMenu, listsSubFoldersFirstThenPresetsWithDepthFirstIds)
{
    Scratch scratch;
    const auto top = scratch.root;

    // Folders "b" and "A" (sorted ignoring case), nested files in any order and case, files that are not
    // presets, hidden ones and top-level presets.
    for (auto* path : { "b/one.orvexo",
                        "A/z.orvexo",
                        "A/c.orvexo",
                        "A/a.ORVEXO",
                        "A/notes.txt",
                        "A/.hidden.orvexo",
                        "A/Deep/inner.orvexo",
                        ".hiddenFolder/x.orvexo",
                        "z.orvexo",
                        "a.orvexo",
                        "readme.txt" })
        touch (top.getChildFile (path));

    KvMainMenuHandler handler;
    const auto current = top.getChildFile ("A/c.orvexo").getFullPathName();
    const auto entries = entriesOf (handler.buildPresetMenu (top.getFullPathName(), current));

    ASSERT_EQ (entries.size(), 4u);
    EXPECT_EQ (entries[0].text, "A");
    EXPECT_EQ (entries[1].text, "b");

    // Inside A: the sub-folder first, then its presets sorted ignoring case; ids depth first.
    const auto& a = entries[0].children;
    ASSERT_EQ (a.size(), 4u);
    EXPECT_EQ (a[0].text, "Deep");
    ASSERT_EQ (a[0].children.size(), 1u);
    EXPECT_EQ (a[0].children[0].text, "inner");
    EXPECT_EQ (a[0].children[0].id, 1);
    EXPECT_EQ (textsOf ({ a[1], a[2], a[3] }), juce::StringArray ({ "a", "c", "z" }));
    EXPECT_EQ (a[1].id, 2);
    EXPECT_EQ (a[2].id, 3);
    EXPECT_EQ (a[3].id, 4);
    EXPECT_EQ (entries[1].children.size(), 1u);
    EXPECT_EQ (entries[1].children[0].id, 5);

    // The top-level presets come last, in the order the file system gives them.
    EXPECT_TRUE (textsOf ({ entries[2], entries[3] }).contains ("a"));
    EXPECT_TRUE (textsOf ({ entries[2], entries[3] }).contains ("z"));
    EXPECT_EQ (entries[2].id, 6);
    EXPECT_EQ (entries[3].id, 7);

    // Only the current preset is ticked, and every id names its file.
    EXPECT_TRUE (a[2].ticked);
    EXPECT_TRUE (handler.currentPresetTicked);
    for (auto* e : { &a[0].children[0], &a[1], &a[3], &entries[1].children[0], &entries[2], &entries[3] })
        EXPECT_FALSE (e->ticked) << e->text;

    ASSERT_EQ (handler.presetPaths.size(), 7u);
    EXPECT_EQ (handler.presetPaths[2], current);
    juce::String chosen;
    EXPECT_EQ (handler.getPresetFile (4, chosen, top.getFullPathName()), top.getChildFile ("A/z.orvexo"));
    EXPECT_EQ (chosen, top.getChildFile ("A/z.orvexo").getFullPathName());
    for (int id : { 0, -1, 8, 1000 })
        EXPECT_EQ (handler.getPresetFile (id, chosen, top.getFullPathName()), juce::File()) << id;
}

TEST (PresetMenu, emptyOrMissingFoldersGiveNoPresets)
{
    Scratch scratch;
    KvMainMenuHandler handler;

    // Before any menu was built the ids name nothing.
    juce::String chosen;
    EXPECT_EQ (handler.getPresetFile (1, chosen, scratch.root.getFullPathName()), juce::File());

    for (const auto& folder : { scratch.root.getChildFile ("missing").getFullPathName(),
                                juce::String(),
                                juce::String ("relative/path"),
                                scratch.root.getFullPathName() })
    {
        EXPECT_TRUE (entriesOf (handler.buildPresetMenu (folder, {})).empty()) << folder;
        EXPECT_TRUE (handler.presetPaths.empty()) << folder;
        juce::String current;
        EXPECT_EQ (handler.stepPreset (true, current, folder, "x"), 0) << folder;
    }
}

TEST (PresetMenu, stepsWrapAroundAndStartFromTheNamedPreset)
{
    Scratch scratch;
    for (auto* path : { "Sub/one.orvexo", "Sub/two.orvexo", "Sub/three.orvexo" })
        touch (scratch.root.getChildFile (path));

    KvMainMenuHandler handler;
    const auto folder = scratch.root.getFullPathName();
    handler.buildPresetMenu (folder, {});
    const auto paths = handler.presetPaths; // one, three, two
    ASSERT_EQ (paths.size(), 3u);

    struct Case
    {
        const char* what;
        juce::String current;
        juce::String name;
        bool next;
        int id;
    };

    const Case cases[] = {
        { "next on the last wraps to the first", paths[2], {}, true, 1 },
        { "previous on the first wraps to the last", paths[0], {}, false, 3 },
        { "next in the middle", paths[1], {}, true, 3 },
        { "previous in the middle", paths[1], {}, false, 1 },
        { "no path: the stored name is the current preset", {}, "three", true, 3 },
        { "no path: previous from the named one", {}, "three", false, 1 },
        { "no path, unknown name: next is the first", {}, "Init", true, 1 },
        { "no path, unknown name: previous is the last", {}, "Init", false, 3 },
        { "a path outside the folder: next is the first",
          scratch.root.getChildFile ("x.orvexo").getFullPathName(),
          {},
          true,
          1 },
    };

    for (const auto& c : cases)
    {
        auto current = c.current;
        EXPECT_EQ (handler.stepPreset (c.next, current, folder, c.name), c.id) << c.what;
    }
}

TEST (PresetMenu, folderLinkLoopsAndDeepTreesOpenInBoundedTime)
{
    Scratch scratch;
    touch (scratch.root.getChildFile ("Loop/a.orvexo"));

    // A link back to the top inside the tree, and one to its own folder.
    ASSERT_EQ (symlink (scratch.root.getFullPathName().toRawUTF8(),
                        scratch.root.getChildFile ("Loop/up").getFullPathName().toRawUTF8()),
               0);
    ASSERT_EQ (symlink (".", scratch.root.getChildFile ("Loop/self").getFullPathName().toRawUTF8()), 0);

    // And a tree deeper than the menu follows.
    auto deep = scratch.root.getChildFile ("Deep");
    for (int i = 0; i < KvMainMenuHandler::maxFolderDepth + 4; ++i)
    {
        touch (deep.getChildFile ("p" + juce::String (i) + ".orvexo"));
        deep = deep.getChildFile ("d");
    }

    KvMainMenuHandler handler;
    const auto start = juce::Time::getMillisecondCounterHiRes();
    const auto entries = entriesOf (handler.buildPresetMenu (scratch.root.getFullPathName(), {}));
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 2000.0);

    ASSERT_EQ (textsOf (entries), juce::StringArray ({ "Deep", "Loop" }));
    EXPECT_EQ (textsOf (entries[1].children), juce::StringArray ({ "a" }));

    // The deep tree is listed down to the cap: one preset per level reached.
    EXPECT_EQ ((int) handler.presetPaths.size(), 1 + KvMainMenuHandler::maxFolderDepth);

    juce::String current;
    EXPECT_GT (handler.stepPreset (true, current, scratch.root.getFullPathName(), {}), 0);
}

TEST (PresetMenu, pipesAndDevicesAreNoPresets)
{
    Scratch scratch;
    touch (scratch.root.getChildFile ("a.orvexo"));
    touch (scratch.root.getChildFile ("Sub/b.orvexo"));
    ASSERT_TRUE (makeNamedPipe (scratch.root.getChildFile ("pipe.orvexo")));
    ASSERT_TRUE (makeNamedPipe (scratch.root.getChildFile ("Sub/pipe.orvexo")));
    ASSERT_TRUE (makeLink (scratch.root.getChildFile ("zero.orvexo"), "/dev/zero"));
    // A link to a preset file is one.
    ASSERT_TRUE (makeLink (scratch.root.getChildFile ("linked.orvexo"), "a.orvexo"));

    KvMainMenuHandler handler;
    const auto entries = entriesOf (handler.buildPresetMenu (scratch.root.getFullPathName(), {}));

    // The top level in the order the file system lists it.
    auto texts = textsOf (entries);
    texts.sort (false);
    ASSERT_EQ (texts, juce::StringArray ({ "Sub", "a", "linked" }));
    EXPECT_EQ (textsOf (entries[0].children), juce::StringArray ({ "b" }));
    EXPECT_EQ ((int) handler.presetPaths.size(), 3);
}

//==============================================================================
TEST (PresetMenu, chosenWithTheKeysItLoadsAndTicksThePreset)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    const auto folder = rig.tempFolder().getChildFile ("Presets");
    writePresetFile (folder.getChildFile ("Bass/Deep Bass.orvexo"), presetDocument (rig.processor(), "Z_c", 2.0f));
    writePresetFile (folder.getChildFile ("Lead.orvexo"), presetDocument (rig.processor(), "Z_c", 3.0f));

    auto& editor = openWithFolder (rig, folder);
    auto& bar = editor.mainPanel->topBar;

    // Down to the sub-menu "Bass", Right into it, Return on its one preset.
    ASSERT_TRUE (chooseWithKeys (rig,
                                 bar.presetButton,
                                 { juce::KeyPress::downKey, juce::KeyPress::rightKey, juce::KeyPress::returnKey }));
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return bar.presetButton.getButtonText() == "Deep Bass"; }));
    EXPECT_EQ (rig.parameter ("Z_c"), 2.0f);
    EXPECT_EQ (rig.processor().getSettings().currentPresetPath,
               folder.getChildFile ("Bass/Deep Bass.orvexo").getFullPathName());
    EXPECT_EQ (rig.processor().getSettings().lastPresetFolder, folder.getChildFile ("Bass").getFullPathName());

    // The menu of the next opening ticks it.
    auto path = rig.processor().getSettings().currentPresetPath;
    auto location = folder.getFullPathName();
    const auto entries = entriesOf (editor.buildPresetMenu (location, path));
    ASSERT_EQ (entries.size(), 2u);
    EXPECT_TRUE (entries[0].children.at (0).ticked);
    EXPECT_FALSE (entries[1].ticked);
}

TEST (PresetMenu, previousAndNextButtonsLoadAroundTheFolder)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    const auto folder = rig.tempFolder().getChildFile ("Presets");
    writePresetFile (folder.getChildFile ("S/first.orvexo"), presetDocument (rig.processor(), "Z_c", 1.0f));
    writePresetFile (folder.getChildFile ("S/second.orvexo"), presetDocument (rig.processor(), "Z_c", 2.0f));
    writePresetFile (folder.getChildFile ("S/third.orvexo"), presetDocument (rig.processor(), "Z_c", 3.0f));

    auto& editor = openWithFolder (rig, folder);
    auto& bar = editor.mainPanel->topBar;

    struct Step
    {
        juce::TextButton* button;
        const char* shows;
        float zc;
    };

    // A fresh instance has no current preset: ">" loads the first; "<" on the first wraps to the last.
    const Step steps[] = {
        { &bar.nextButton, "first", 1.0f }, { &bar.nextButton, "second", 2.0f }, { &bar.nextButton, "third", 3.0f },
        { &bar.nextButton, "first", 1.0f }, { &bar.prevButton, "third", 3.0f },  { &bar.prevButton, "second", 2.0f },
    };

    for (const auto& step : steps)
    {
        rig.clickOn (*step.button);
        EXPECT_TRUE (EditorRig::pumpUntil ([&] { return bar.presetButton.getButtonText() == step.shows; }))
            << step.shows;
        EXPECT_EQ (rig.parameter ("Z_c"), step.zc) << step.shows;
    }
}

TEST (PresetMenu, aMissingFolderOpensNoMenu)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& editor = openWithFolder (rig, rig.tempFolder().getChildFile ("gone"));

    rig.clickOn (editor.mainPanel->topBar.presetButton);
    EditorRig::settle();
    EXPECT_TRUE (pumpPastTimersDueWithin (300));
    EXPECT_FALSE (EditorRig::modalShowing());

    // Stepping in it loads nothing either.
    const auto name = rig.processor().getSettings().getPresetName();
    rig.clickOn (editor.mainPanel->topBar.nextButton);
    EditorRig::settle();
    EXPECT_EQ (rig.processor().getSettings().getPresetName(), name);
    EXPECT_TRUE (rig.processor().getSettings().currentPresetPath.isEmpty());
}
