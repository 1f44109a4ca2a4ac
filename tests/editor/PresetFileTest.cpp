/*
 * Drives an open editor through saving, overwriting, loading and dropping presets, and compares
 * the files on disk with what the processor's settings remember. Most checks follow one pattern: a
 * known good save or load sets a baseline, stateOf() records it, and a step that must be refused
 * has to leave an equal PresetState behind. Parameter values are chosen so that the number found
 * in a file or in the processor tells which document it came from. Every test builds its own
 * EditorRig, so no settings or files are carried from one to the next.
 */
#include <gtest/gtest.h>

#include "support/EditorRig.h"
#include "support/HostileFiles.h"
#include "support/PresetFixtures.h"
#include "ui_common/PresetFileWriter.h"

namespace
{
/** What the settings remember of the current preset. */
struct PresetState
{
    // The last folder is kept apart from the path because the two can part: after "Init" is
    // loaded, the path points into "Factory" while the last folder is still "Saved".
    juce::String name, path, lastFolder;

    // Compares the three together, so a refused step that changed just one of them still fails the
    // test.
    bool operator== (const PresetState& other) const
    {
        return name == other.name && path == other.path && lastFolder == other.lastFolder;
    }
};

// The strings are held by value, so a result taken before a step stays as it was while the
// processor moves on.
PresetState stateOf (OrvexoAudioProcessor& p)
{
    return { p.getSettings().getPresetName(), p.getSettings().currentPresetPath, p.getSettings().lastPresetFolder };
}

// GoogleTest finds this through the namespace of PresetState and uses it in failure messages;
// without it a mismatch would be printed as raw bytes.
std::ostream& operator<< (std::ostream& os, const PresetState& s)
{
    return os << "name '" << s.name << "', path '" << s.path << "', last folder '" << s.lastFolder << "'";
}

/** Saves through "Save As" with the name the user gives the dialog. */
void saveAs (EditorRig& rig, ChooserRecorder& chooser, const juce::File& chosen)
{
    rig.clickOn (rig.editor().mainPanel->topBar.saveAsButton);
    // A failed ASSERT leaves only this helper, not the calling test, which then runs on into its
    // own checks. It is also why the helper must return void.
    ASSERT_TRUE (chooser.answer (chosen));
    EditorRig::settle();
}

/** The ids of the parameters whose values differ between the two processors. */
juce::StringArray differingParameters (OrvexoAudioProcessor& a, OrvexoAudioProcessor& b)
{
    // Goes by index, so both processors must order their parameters alike. Values are compared
    // exactly, without a tolerance, and each difference is listed as id, first value and second
    // value, so that comparing with an empty array prints what differs.
    juce::StringArray ids;
    for (int i = 0; i < KvParamBase::numParameters; ++i)
    {
        float va = 0.0f, vb = 0.0f;
        a.getParameterValue (va, i);
        b.getParameterValue (vb, i);
        if (va != vb)
            ids.add (a.getParamIds()[i] + " " + juce::String (va) + " / " + juce::String (vb));
    }
    return ids;
}

// Lists files and folders directly inside the folder, hidden ones included, so a leftover
// temporary file shows up as well. Directory order is not defined, hence the sort; it is
// case-sensitive, so expected lists must be written in that order.
juce::StringArray fileNamesIn (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        names.add (entry.getFile().getFileName());
    names.sort (false);
    return names;
}
} // namespace

// Runs the cases through one editor, so each save starts from the preset and last folder that the
// previous case left.
TEST (PresetFile, saveAsNamesTheFileFromWhatWasTyped)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    ChooserRecorder chooser;
    rig.open();

    // A preset suffix in either case is kept and not doubled; any other ending counts as part of
    // the name, so "My Lead.txt" becomes "My Lead.txt.orvexo" and is shown as "My Lead.txt".
    // Characters not allowed in a file name are dropped: "Soft?Pad*" gives "SoftPad".
    struct Case
    {
        // Each case has a folder of its own, since the first two both write "My Lead.orvexo".
        const char* folder;
        const char* typed;
        const char* written;
        const char* shown;
    };

    // The folder's own characters stay, even those a file name may not hold.
    const Case cases[] = {
        { "A", "My Lead", "My Lead.orvexo", "My Lead" },
        { "B", "My Lead.orvexo", "My Lead.orvexo", "My Lead" },
        { "C", "My Lead.ORVEXO", "My Lead.ORVEXO", "My Lead" },
        { "D", "My Lead.txt", "My Lead.txt.orvexo", "My Lead.txt" },
        { "Pads, #1", "Soft?Pad*", "SoftPad.orvexo", "SoftPad" },
    };

    for (const auto& c : cases)
    {
        const auto folder = rig.tempFolder().getChildFile (c.folder);
        ASSERT_TRUE (folder.createDirectory());
        saveAs (rig, chooser, folder.getChildFile (c.typed));

        // The whole listing is compared, so a second file under another spelling fails as well as
        // a missing one.
        EXPECT_EQ (fileNamesIn (folder), juce::StringArray (c.written)) << c.typed;
        const auto written = folder.getChildFile (c.written);
        // The extra parentheses around the PresetState are needed: the macro would take the commas
        // inside the braces as separators between its own arguments.
        EXPECT_EQ (stateOf (rig.processor()),
                   (PresetState { c.shown, written.getFullPathName(), folder.getFullPathName() }))
            << c.typed;
        EXPECT_TRUE (EditorRig::pumpUntil (
            [&] { return rig.editor().mainPanel->topBar.presetButton.getButtonText() == c.shown; }))
            << c.typed;

        // The file holds the state under the name it was saved as, and the next dialog starts here.
        EXPECT_EQ (juce::XmlDocument::parse (written)->getStringAttribute ("pname"), c.shown) << c.typed;
        // This dialog is opened only to see where it starts; requests.back() is its request, not
        // that of the save above.
        rig.clickOn (rig.editor().mainPanel->topBar.saveAsButton);
        EXPECT_EQ (chooser.requests.back().start, folder) << c.typed;
        ASSERT_TRUE (chooser.answer ({})); // cancelled: nothing changes
        EXPECT_EQ (fileNamesIn (folder), juce::StringArray (c.written)) << c.typed;
    }

    // A folder that does not exist writes nothing.
    const auto before = stateOf (rig.processor());
    // The slash makes "missing" the parent folder, which is never created. The save must neither
    // create it nor make it the last folder.
    saveAs (rig, chooser, rig.tempFolder().getChildFile ("missing/Name"));
    EXPECT_FALSE (rig.tempFolder().getChildFile ("missing").exists());
    EXPECT_EQ (stateOf (rig.processor()), before);
}

TEST (PresetFile, aFailedWriteSaysSoAndChangesNothing)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    ChooserRecorder chooser;
    auto& editor = rig.open();
    EXPECT_TRUE (EditorRig::waitUntilStill()); // the message's blurred picture is of the settled window

    const auto good = rig.tempFolder().getChildFile ("Good");
    ASSERT_TRUE (good.createDirectory());
    // A save that works gives the settings a real preset to hold on to, so a failure that cleared
    // them could not pass for one that left them alone.
    saveAs (rig, chooser, good.getChildFile ("Keep"));
    const auto before = stateOf (rig.processor());
    ASSERT_EQ (before.name, "Keep");

    // The message blurs the window as it is at the click, and the hint bar polls the pointer: it rests on
    // "Save as" until the bar shows that hint, so the picture holds it in every run.
    auto& saveAsButton = editor.mainPanel->topBar.saveAsButton;
    rig.moveOnto (saveAsButton);
    ASSERT_TRUE (EditorRig::pumpUntil (
        [&] { return editor.mainPanel->tooltipBar.tooltipText.getText() == saveAsButton.getTooltip(); }));

    const auto locked = readOnlyFolder (rig.tempFolder());
    saveAs (rig, chooser, locked.getChildFile ("Blocked"));
    EXPECT_EQ (EditorRig::shownMessage (editor), OrvexoAudioProcessorEditor::presetNotSavedText);
    EXPECT_EQ (stateOf (rig.processor()), before);
    EXPECT_FALSE (locked.getChildFile ("Blocked.orvexo").exists());
    rig.screenshot ("preset-not-saved");
    // The next failure is expected to show the same text, so a message left open here could
    // satisfy that check by itself.
    editor.closeMessageWindow();

    // A file name taken by a folder is no place for a preset either.
    ASSERT_TRUE (good.getChildFile ("Taken.orvexo").createDirectory());
    // The suffix is added to what was typed, so "Taken" leads to "Taken.orvexo", the folder made
    // just above.
    saveAs (rig, chooser, good.getChildFile ("Taken"));
    EXPECT_EQ (EditorRig::shownMessage (editor), OrvexoAudioProcessorEditor::presetNotSavedText);
    EXPECT_EQ (stateOf (rig.processor()), before);
    // The save must not remove the folder to make room for its file.
    EXPECT_TRUE (good.getChildFile ("Taken.orvexo").isDirectory());
    editor.closeMessageWindow();

    // No temporary file is left next to the preset.
    EXPECT_EQ (fileNamesIn (good), juce::StringArray ({ "Keep.orvexo", "Taken.orvexo" }));
}

// Each case loads a file holding 1, changes the parameter to 2 and overwrites. A 2 in the written
// file can then only come from the overwrite, and a 1 in the old file shows that it was not
// touched.
TEST (PresetFile, overwriteReplacesTheCurrentFileInPlace)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    ChooserRecorder chooser;
    auto& editor = rig.open();
    const auto folder = rig.tempFolder().getChildFile ("Presets");

    struct Case
    {
        // The file that is loaded, and below it the file the overwrite is expected to write.
        const char* current;
        const char* written;
    };

    // An upper-case suffix stays; another extension becomes ".orvexo" and the old file stays as it was.
    for (const auto& c : { Case { "X.ORVEXO", "X.ORVEXO" }, Case { "Y.xml", "Y.orvexo" } })
    {
        const auto current = folder.getChildFile (c.current);
        writePresetFile (current, presetDocument (rig.processor(), "Z_c", 1.0f));
        editor.loadPreset (current);
        ASSERT_EQ (rig.processor().getSettings().currentPresetPath, current.getFullPathName()) << c.current;

        rig.automate ("Z_c", 2.0f);
        editor.menuCommand (menuOverwritePreset);

        const auto written = folder.getChildFile (c.written);
        EXPECT_EQ (presetParameter (written, "Z_c"), 2.0f) << c.current;
        EXPECT_EQ (written.getFileName(), c.written);
        EXPECT_EQ (rig.processor().getSettings().getPresetName(), written.getFileNameWithoutExtension()) << c.current;
        // The path stays on the loaded file even when the data went elsewhere: after "Y.xml" is
        // saved into "Y.orvexo", the settings still point to "Y.xml".
        EXPECT_EQ (rig.processor().getSettings().currentPresetPath, current.getFullPathName()) << c.current;
        if (current != written)
        {
            EXPECT_EQ (presetParameter (current, "Z_c"), 1.0f) << c.current;
        }
    }
    // Three names for two cases: "X.ORVEXO" was replaced under its own name, while "Y.orvexo" was
    // added beside "Y.xml". No chooser request may have been made, as an overwrite does not ask
    // for a name.
    EXPECT_EQ (fileNamesIn (folder), juce::StringArray ({ "X.ORVEXO", "Y.orvexo", "Y.xml" }));
    EXPECT_TRUE (chooser.requests.empty());

    // A preset that is a link to a shared file is saved into that file; the link stays a link.
    const auto shared = rig.tempFolder().getChildFile ("Shared/Linked.orvexo");
    writePresetFile (shared, presetDocument (rig.processor(), "Z_c", 1.0f));
    const auto link = folder.getChildFile ("Linked.orvexo");
    // Called on the target, with the link to create as the argument; true lets it replace an
    // existing file of that name.
    ASSERT_TRUE (shared.createSymbolicLink (link, true));
    editor.loadPreset (link);
    rig.automate ("Z_c", 3.0f);
    editor.menuCommand (menuOverwritePreset);
    // Moving a finished temporary file onto the link's own path would turn the link into a plain
    // file and leave the shared one at 1.
    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_EQ (presetParameter (shared, "Z_c"), 3.0f);
    ASSERT_TRUE (link.deleteFile());

    // The folder has gone: the message, nothing written.
    const auto gone = rig.tempFolder().getChildFile ("Gone");
    writePresetFile (gone.getChildFile ("Z.orvexo"), presetDocument (rig.processor(), "Z_c", 1.0f));
    editor.loadPreset (gone.getChildFile ("Z.orvexo"));
    // Deleted only after the load, so the settings still name a preset whose folder no longer
    // exists. The overwrite must not create that folder again.
    ASSERT_TRUE (gone.deleteRecursively());
    editor.menuCommand (menuOverwritePreset);
    EXPECT_EQ (EditorRig::shownMessage (editor), "Preset folder not found");
    EXPECT_FALSE (gone.exists());
}

TEST (PresetFile, aSavedPresetLoadsBackEqualAndInitKeepsTheLastFolder)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    ChooserRecorder chooser;
    auto& editor = rig.open();

    rig.automate ("Z_c", 2.0f);
    rig.automate ("A_c", 3.0f);
    // Set directly in the master tree rather than automated, so the tree comparison below covers
    // it even if no parameter value shows it.
    rig.processor().getMasterTree().setProperty ("Z_h", 4, nullptr);
    const auto folder = rig.tempFolder().getChildFile ("Saved");
    ASSERT_TRUE (folder.createDirectory());
    saveAs (rig, chooser, folder.getChildFile ("Round Trip"));

    // A new processor that has seen none of the changes above, so whatever matches afterwards came
    // from the file or was a default in both.
    OrvexoAudioProcessor second;
    const auto document = juce::XmlDocument::parse (folder.getChildFile ("Round Trip.orvexo"));
    ASSERT_NE (document, nullptr);
    ASSERT_TRUE (second.restoreStateFromXml (document.get(), 0, "Round Trip"));
    EXPECT_EQ (differingParameters (second, rig.processor()), juce::StringArray());
    EXPECT_TRUE (second.getMasterTree().isEquivalentTo (rig.processor().getMasterTree()));

    // "Init" becomes the current preset but the save dialog keeps starting where it did.
    const auto init = rig.tempFolder().getChildFile ("Factory/Init.orvexo");
    writePresetFile (init, presetDocument (rig.processor(), "Z_c", 0.0f));
    editor.loadPreset (init);
    // An ordinary preset moves the last folder to its own, as the drop test shows with "Drops";
    // "Init" changes only the name and path.
    EXPECT_EQ (stateOf (rig.processor()), (PresetState { "Init", init.getFullPathName(), folder.getFullPathName() }));
}

TEST (PresetFile, droppedFilesLoadOnlyAcceptedPresetsWithTheExactSuffix)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& editor = rig.open();
    auto& bar = editor.mainPanel->topBar;
    const auto folder = rig.tempFolder().getChildFile ("Drops");
    const auto centre = editor.getLocalBounds().getCentre();

    // The accepted drop sets the baseline at 2. The refused documents carry 3, so even a partial
    // load that left the settings alone would show in the parameter.
    const auto x = folder.getChildFile ("x.orvexo");
    writePresetFile (x, presetDocument (rig.processor(), "Z_c", 2.0f));
    EXPECT_TRUE (rig.dropFiles ({ x.getFullPathName() }, centre));
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return bar.presetButton.getButtonText() == "x"; }));
    EXPECT_EQ (rig.parameter ("Z_c"), 2.0f);
    const auto loaded = stateOf (rig.processor());
    EXPECT_EQ (loaded, (PresetState { "x", x.getFullPathName(), folder.getFullPathName() }));

    // Refused documents: another product's root, a version too old, no XML at all.
    auto foreign = presetDocument (rig.processor(), "Z_c", 3.0f);
    foreign.setTagName ("SomethingElse");
    auto old = presetDocument (rig.processor(), "Z_c", 3.0f);
    // The rest of this document is a normal preset, so the version alone is the ground for
    // refusal.
    old.setAttribute ("pluginVersion", 0.5);

    const auto other = rig.tempFolder().getChildFile ("Other");
    writePresetFile (other.getChildFile ("foreign.orvexo"), foreign);
    writePresetFile (other.getChildFile ("old.orvexo"), old);
    ASSERT_TRUE (other.getChildFile ("text.orvexo").replaceWithText ("not a preset"));
    // Both this and "plain.xml" hold valid presets, so only the suffix can rule them out. Dropping
    // is stricter here than loadPreset(), which takes "X.ORVEXO" and "Y.xml" in the overwrite
    // test.
    writePresetFile (other.getChildFile ("upper.ORVEXO"), presetDocument (rig.processor(), "Z_c", 3.0f));
    writePresetFile (other.getChildFile ("plain.xml"), presetDocument (rig.processor(), "Z_c", 3.0f));

    for (auto* name : { "foreign.orvexo", "old.orvexo", "text.orvexo", "upper.ORVEXO", "plain.xml" })
    {
        rig.dropFiles ({ other.getChildFile (name).getFullPathName() }, centre);
        // Gives a load time to happen; checked at once, the old state might only mean that the
        // file had not been read yet.
        EditorRig::settle();
        EXPECT_EQ (stateOf (rig.processor()), loaded) << name;
        EXPECT_EQ (rig.parameter ("Z_c"), 2.0f) << name;
    }

    // So a later overwrite still lands on the preset that was loaded, not on a refused file.
    rig.automate ("Z_c", 1.0f);
    editor.menuCommand (menuOverwritePreset);
    EXPECT_EQ (presetParameter (x, "Z_c"), 1.0f);
    EXPECT_EQ (presetParameter (other.getChildFile ("foreign.orvexo"), "Z_c"), 3.0f);
}

TEST (PresetFile, filesTheParserCannotBeTrustedWithLoadNothing)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& editor = rig.open();
    const auto folder = rig.tempFolder().getChildFile ("Hostile");

    const auto good = folder.getChildFile ("good.orvexo");
    writePresetFile (good, presetDocument (rig.processor(), "Z_c", 2.0f));
    editor.loadPreset (good);
    const auto loaded = stateOf (rig.processor());
    ASSERT_EQ (rig.parameter ("Z_c"), 2.0f);

    const auto text = presetDocument (rig.processor(), "Z_c", 3.0f).toString();
    // Inserts the text just before the closing root tag, so the file is a complete preset with the
    // value 3 apart from the insertion. It captures the text by reference and must not outlive it.
    const auto withInside = [&text] (const juce::String& extra)
    { return text.replace ("</Orvexo>", extra + "</Orvexo>"); };

    struct Case
    {
        const char* name;
        // Returns whether the file could be made. The test stops if not, because failing to load a
        // missing file would prove nothing.
        std::function<bool (const juce::File&)> make;
    };

    // The first two are regular files with unusual content, the last two are not regular files:
    // opening a named pipe for reading normally blocks until a writer appears, and /dev/null reads
    // as empty.
    const Case cases[] = {
        { "deep.orvexo",
          [&] (const juce::File& f) { return f.replaceWithText (withInside (nestedElements (stackBreakingDepth))); } },
        { "instruction.orvexo",
          [&] (const juce::File& f) { return f.replaceWithText (withInside ("<x><?pi?>text</x>")); } },
        { "pipe.orvexo", makeNamedPipe },
        { "null.orvexo", [] (const juce::File& f) { return makeLink (f, "/dev/null"); } },
    };

    for (const auto& c : cases)
    {
        const auto file = folder.getChildFile (c.name);
        ASSERT_TRUE (c.make (file)) << c.name;
        {
            // The inner braces end the watchdog's life right after the load, so it does not cover
            // the checks that follow.
            const HangWatchdog watchdog ("loading " + juce::String (c.name));
            editor.loadPreset (file);
        }
        EXPECT_EQ (stateOf (rig.processor()), loaded) << c.name;
        EXPECT_EQ (rig.parameter ("Z_c"), 2.0f) << c.name;
    }

    // Dropped, the deep one is refused the same way.
    EXPECT_TRUE (
        rig.dropFiles ({ folder.getChildFile ("deep.orvexo").getFullPathName() }, editor.getLocalBounds().getCentre()));
    EditorRig::settle();
    EXPECT_EQ (stateOf (rig.processor()), loaded);
}

// Tries both ways of saving onto the same read-only file and compares its bytes before and after,
// then lifts the restriction to show that nothing else stood in the way.
TEST (PresetFile, aReadOnlyPresetIsNeverReplaced)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    ChooserRecorder chooser;
    auto& editor = rig.open();
    const auto folder = rig.tempFolder().getChildFile ("Locked");

    // The permission bits decide, so this holds for root too (whose access checks always pass).
    const auto fixed = folder.getChildFile ("Fixed.orvexo");
    writePresetFile (fixed, presetDocument (rig.processor(), "Z_c", 1.0f));
    editor.loadPreset (fixed);
    // Set only now, since the file had to be written first. The parameter change below makes the
    // processor differ from the file, so a save that went through would alter its bytes.
    ASSERT_TRUE (fixed.setReadOnly (true));
    juce::MemoryBlock before;
    ASSERT_TRUE (fixed.loadFileAsData (before));
    rig.automate ("Z_c", 2.0f);

    struct Case
    {
        const char* what;
        std::function<void()> save;
    };

    const Case cases[] = {
        { "overwrite", [&] { editor.menuCommand (menuOverwritePreset); } },
        { "save as over it", [&] { saveAs (rig, chooser, fixed); } },
    };

    for (const auto& c : cases)
    {
        c.save();
        EXPECT_EQ (EditorRig::shownMessage (editor), PresetFileWriter::readOnlyText) << c.what;
        juce::MemoryBlock after;
        ASSERT_TRUE (fixed.loadFileAsData (after)) << c.what;
        EXPECT_TRUE (after == before) << c.what;
        // Refusing must not lead to a copy under another name or leave a temporary file behind.
        EXPECT_EQ (fileNamesIn (folder), juce::StringArray ("Fixed.orvexo")) << c.what;
        editor.closeMessageWindow();
    }

    // Writable again, the overwrite replaces it.
    ASSERT_TRUE (fixed.setReadOnly (false));
    editor.menuCommand (menuOverwritePreset);
    // The 2 set before the refused saves is still in the processor, so this overwrite needs no
    // further change to be visible.
    EXPECT_EQ (presetParameter (fixed, "Z_c"), 2.0f);
}
