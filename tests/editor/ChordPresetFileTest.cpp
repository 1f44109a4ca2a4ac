/*
 * Drives the chord edit window through its preset menu and checks what ends up on disk and in the
 * window. Each test puts a temporary preset folder into the settings, opens the window and sends
 * it menu ids, while a recorder takes the file dialogs and hands back the test's answers. The ids
 * belong to the last menu built: fixed commands lie below 1005 and the files found are numbered
 * from 1005, so a menu has to be built before a file's id is used. Results are read back as raw
 * file text, picker notes, button text and current preset path.
 */
#include <gtest/gtest.h>

#include "support/ChordEditWindowFixture.h"
#include "support/HostileFiles.h"
#include "support/PresetFixtures.h"
#include "ui_common/PresetFileWriter.h"

namespace
{
using PresetNotes = std::array<int, 5>;
// An empty picker. Files hold the note plus one, so -1 is written as 0 and note 0 as 1, which
// keeps the two apart.
constexpr int noNote = -1;

/** The chord preset folder of the test, set in the settings before the editor opens. */
juce::File presetFolderOf (EditorRig& rig)
{
    auto folder = rig.tempFolder().getChildFile ("Chords");
    folder.createDirectory();
    rig.processor().getSettings().chordPresetFolder = folder.getFullPathName();
    return folder;
}

/** The file's bytes as text. */
juce::String bytesOf (const juce::File& file)
{
    // Loaded as raw data so that the CRLF line ends stay in the text and the layout can be
    // compared exactly.
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return data.toString();
}

/** What a menu lists, one line per item: sub-menu names, then "  id text" for their items. */
juce::StringArray listing (const juce::PopupMenu& menu)
{
    juce::StringArray lines;
    // The iterator does not descend by itself, so sub-menus are opened by hand, one level down. A
    // sub-menu within a sub-menu would show up as an indented item without brackets; a name in
    // brackets therefore proves a top-level entry.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.subMenu != nullptr)
        {
            lines.add ("[" + item.text + "]");
            for (juce::PopupMenu::MenuItemIterator sub (*item.subMenu); sub.next();)
                lines.add ("  " + juce::String (sub.getItem().itemID) + " " + sub.getItem().text);
        }
        else if (! item.isSeparator)
        {
            lines.add (juce::String (item.itemID) + " " + item.text);
        }
    }
    return lines;
}

/** Saves the window's notes through "Save as..." into file, answering the dialog. */
void saveAs (ChordModeEditPanel& window, ChooserRecorder& chooser, const juce::File& file)
{
    // 1001 is "Save as...". It leaves a request with the recorder, and the save goes ahead when
    // that request is answered.
    window.menuHandler (1001, nullptr);
    // A failed ASSERT leaves just this helper, not the calling test, which then goes on to its own
    // checks.
    ASSERT_FALSE (chooser.requests.empty());
    ASSERT_TRUE (chooser.answer (file));
}
} // namespace

TEST (ChordPresetFile, aSavedPresetHasTheFileLayoutAndLoadsIntoAnotherWindow)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    const auto folder = presetFolderOf (rig);
    ChordEditWindowFixture first (rig);
    auto& window = first.open();
    ChooserRecorder chooser;

    first.setNotes ({ 60, 64, 67, noNote, noNote });
    // Gives the button a known text, so that the check after the save can tell whether saving
    // touched it.
    window.presetButton.setButtonText ("Preset");
    // The folder the window knows is picked up when a menu is built.
    window.buildPresetMenu (true, false);
    saveAs (window, chooser, folder.getChildFile ("Triad"));

    const auto& request = chooser.requests.back();
    EXPECT_EQ (request.title, "save preset as...");
    EXPECT_EQ (request.start, folder);
    EXPECT_EQ (request.patterns, "*");
    EXPECT_EQ (request.flags,
               juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                   | juce::FileBrowserComponent::warnAboutOverwriting);

    const auto file = folder.getChildFile ("Triad");
    // The preset's name serves as both tag and attribute. Notes 60, 64 and 67 become 61, 65 and
    // 68, and the two empty pickers become 0. The second line is indented by seven blanks, the
    // width of "<Triad ".
    EXPECT_EQ (bytesOf (file),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
               "<Triad presetname=\"Triad\" chordnote1=\"61\" chordnote2=\"65\" chordnote3=\"68\"\r\n"
               "       chordnote4=\"0\" chordnote5=\"0\"/>\r\n");
    // Saving keeps the preset button and the current preset as they were.
    EXPECT_EQ (window.presetButton.getButtonText(), "Preset");
    EXPECT_TRUE (window.currentPresetPath.isEmpty());

    // Another window of another step (another instance's window alike) loads it.
    ChordEditWindowFixture second (rig);
    // The window goes away while messages are pumped, not within this call, so the test waits for
    // the pointer to clear. From here on it works through the second window.
    first.window->closeWindow();
    ASSERT_TRUE (rig.pumpUntil ([&] { return first.window == nullptr; }));
    auto& other = second.open();
    auto menu = other.buildPresetMenu (true, false);
    EXPECT_EQ (listing (menu), juce::StringArray ("1005 Triad"));
    other.menuHandler (1005, nullptr);
    EXPECT_EQ (second.notes(), (PresetNotes { 60, 64, 67, noNote, noNote }));
    EXPECT_EQ (other.presetButton.getButtonText(), "Triad");
    EXPECT_EQ (other.currentPresetPath, file.getFullPathName());
    // 66 is two above the note 64 and one above the 65 in the file: the Values count differently
    // from both.
    EXPECT_EQ ((int) second.values[1].getValue(), 66); // the step's Values follow
}

TEST (ChordPresetFile, namesThatAreNoXmlNamesRoundTrip)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    const auto folder = presetFolderOf (rig);
    ChordEditWindowFixture fixture (rig);
    auto& window = fixture.open();
    ChooserRecorder chooser;
    window.buildPresetMenu (true, false);

    struct Case
    {
        const char* fileName;
        // The element name expected in the file: the preset's own name where XML allows it as a
        // tag, otherwise the fixed "ChordPreset". A blank or an ampersand rules the name out.
        const char* tag;
        // The name as it stands escaped in the raw text; parsing has to turn it back into
        // fileName.
        const char* nameInFile;
        PresetNotes notes;
    };
    // The last case uses both ends of the MIDI note range: 0 is stored as 1 and 127 as 128, so
    // neither may be taken for an empty picker.
    const Case cases[] = {
        { "My Chords 2", "ChordPreset", "My Chords 2", { 50, 53, 57, 60, noNote } },
        { "Rock & Roll", "ChordPreset", "Rock &amp; Roll", { 40, 47, 52, noNote, noNote } },
        { "Blues7", "Blues7", "Blues7", { 0, 4, 7, 10, 127 } },
    };
    for (const auto& c : cases)
    {
        fixture.setNotes (c.notes);
        saveAs (window, chooser, folder.getChildFile (c.fileName));
        const auto text = bytesOf (folder.getChildFile (c.fileName));
        EXPECT_TRUE (text.contains ("<" + juce::String (c.tag) + " presetname=\"" + c.nameInFile + "\"")) << text;
        auto xml = juce::parseXML (text);
        ASSERT_NE (xml, nullptr) << c.fileName;
        EXPECT_EQ (xml->getStringAttribute ("presetname"), c.fileName);
    }

    auto menu = window.buildPresetMenu (true, false);
    EXPECT_EQ (listing (menu), juce::StringArray ({ "1005 Blues7", "1006 My Chords 2", "1007 Rock & Roll" }));
    // The menu is sorted by name, not by time of saving, so the expected notes are reordered:
    // loaded[i] belongs to id 1005 + i.
    const PresetNotes loaded[] = { cases[2].notes, cases[0].notes, cases[1].notes };
    for (int i = 0; i < 3; ++i)
    {
        // Clearing first keeps a load that does nothing from passing on the notes of the previous
        // round.
        window.clearNotes();
        window.menuHandler (1005 + i, nullptr);
        EXPECT_EQ (fixture.notes(), loaded[i]) << i;
    }
    EXPECT_EQ (window.presetButton.getButtonText(), "Rock & Roll");

    // Saving over a file replaces it, and nothing else is left in the folder.
    fixture.setNotes ({ 1, noNote, noNote, noNote, noNote });
    saveAs (window, chooser, folder.getChildFile ("Blues7"));
    EXPECT_TRUE (bytesOf (folder.getChildFile ("Blues7")).contains ("chordnote1=\"2\""));
    // Folders and files both count, so a leftover temporary file would make this four.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 3);
}

TEST (ChordPresetFile, theFolderListSubFoldersFirstAndSkipsWhatIsNoPreset)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    const auto folder = presetFolderOf (rig);
    ChordEditWindowFixture fixture (rig);
    auto& window = fixture.open();

    // Writes a minimal preset: one note, no "presetname" and a tag unrelated to the file name.
    // Loading "B" below shows that neither is needed. The parent folders are made first, so nested
    // paths work too.
    const auto preset = [] (const juce::File& file, int note)
    {
        juce::XmlElement xml ("P");
        xml.setAttribute ("chordnote1", note + 1);
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (xml.writeTo (file));
    };
    preset (folder.getChildFile ("a"), 10);
    preset (folder.getChildFile ("B.XML"), 11);
    preset (folder.getChildFile ("x/c"), 12);
    folder.getChildFile ("notes.txt").replaceWithText ("not xml at all");
    // Too large to be a preset.
    folder.getChildFile ("huge").replaceWithText ("<P chordnote1=\"5\" pad=\""
                                                  + juce::String::repeatedString ("x", 70000) + "\"/>");
    // A link to a folder is not followed; a deep chain stops at the depth limit.
    ASSERT_TRUE (folder.getChildFile ("x").createSymbolicLink (folder.getChildFile ("loop"), true));
    auto deep = folder.getChildFile ("y");
    // Builds y/d0/d1/.../d11 with the preset in the innermost folder. Counting y as level one, d6
    // is on the eighth level, the last one listed, and d7 on the ninth.
    for (int i = 0; i < 12; ++i)
        deep = deep.getChildFile ("d" + juce::String (i));
    preset (deep.getChildFile ("deepest"), 13);

    auto menu = window.buildPresetMenu (true, false);
    const auto lines = listing (menu);
    EXPECT_EQ (lines[0], "[x]");
    EXPECT_EQ (lines[1], "  1005 c");
    EXPECT_FALSE (lines.contains ("[loop]"));
    EXPECT_FALSE (lines.joinIntoString ("\n").contains ("deepest"));
    EXPECT_TRUE (lines.contains ("[d6]"));
    EXPECT_FALSE (lines.contains ("[d7]"));
    // Numbering runs through the sub-folders first: x/c takes 1005, so the folder's own files
    // start at 1006. They are sorted without regard to case ("a" before "B") and shown without
    // their extension.
    const int a = lines.indexOf ("1006 a");
    // indexOf gives -1 for a missing line, and the checks below would then read from the wrong
    // place.
    ASSERT_GE (a, 0) << lines.joinIntoString ("\n");
    EXPECT_EQ (lines[a + 1], "1007 B");
    EXPECT_EQ (lines[a + 2], "1008 notes");
    EXPECT_FALSE (lines.joinIntoString ("\n").contains ("huge"));

    // A file that is no XML is listed, and loading it changes nothing but the current path.
    fixture.setNotes ({ 30, noNote, noNote, noNote, noNote });
    window.menuHandler (1008, nullptr);
    EXPECT_EQ (fixture.notes(), (PresetNotes { 30, noNote, noNote, noNote, noNote }));
    EXPECT_TRUE (window.currentPresetPath.endsWith ("notes.txt"));
    EXPECT_EQ (window.presetButton.getButtonText(), "Preset");

    // A preset without "chordnote2" leaves picker 2 at "-".
    window.menuHandler (1007, nullptr);
    // The file holds 12, which is note 11. The attributes it lacks count as empty pickers, so
    // nothing of the earlier 30 remains.
    EXPECT_EQ (fixture.notes(), (PresetNotes { 11, noNote, noNote, noNote, noNote }));
}

TEST (ChordPresetFile, previousAndNextStepThroughTheFolder)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    const auto folder = presetFolderOf (rig);
    ChordEditWindowFixture fixture (rig);
    auto& window = fixture.open();
    ChooserRecorder chooser;
    window.buildPresetMenu (true, false);

    for (int i = 0; i < 3; ++i)
    {
        // Preset p0 gets note 60, p1 61 and p2 62, so the note alone tells which file was loaded.
        fixture.setNotes ({ 60 + i, noNote, noNote, noNote, noNote });
        saveAs (window, chooser, folder.getChildFile ("p" + juce::String (i)));
    }

    struct Step
    {
        juce::Button& button;
        const char* loaded;
    };
    // With noNote loaded "<" loads the last; after the last ">" wraps to the first.
    for (const auto& s : { Step { window.prevButton, "p2" },
                           Step { window.nextButton, "p0" },
                           Step { window.nextButton, "p1" },
                           Step { window.prevButton, "p0" },
                           Step { window.prevButton, "p2" },
                           Step { window.nextButton, "p0" } })
    {
        rig.clickOn (s.button);
        rig.settle();
        EXPECT_EQ (window.presetButton.getButtonText(), s.loaded);
        // The expected note comes from the name's last digit: "p2" gives 60 + 2 = 62.
        EXPECT_EQ (fixture.notes()[0], 60 + juce::String (s.loaded).getLastCharacters (1).getIntValue());
    }

    // "Save" writes over the loaded preset; after "Initialize" it asks for a file.
    fixture.setNotes ({ 99, noNote, noNote, noNote, noNote });
    // Kept to tell a silent save from one that opens a dialog.
    const auto requests = chooser.requests.size();
    // The last step above left p0 loaded, so 99 goes into that file, as 100.
    window.menuHandler (1000, nullptr);
    EXPECT_EQ (chooser.requests.size(), requests);
    EXPECT_TRUE (bytesOf (folder.getChildFile ("p0")).contains ("chordnote1=\"100\""));

    // 1004 empties the current path as well as the pickers, which is why the next "Save" has no
    // file to write to and must ask.
    window.menuHandler (1004, nullptr);
    EXPECT_EQ (fixture.notes(), (PresetNotes { noNote, noNote, noNote, noNote, noNote }));
    EXPECT_EQ (window.presetButton.getButtonText(), "Preset");
    EXPECT_TRUE (window.currentPresetPath.isEmpty());
    window.menuHandler (1000, nullptr);
    EXPECT_EQ (chooser.requests.size(), requests + 1);
    // An empty file stands for cancelling, so the pending request does not stay open when the test
    // ends.
    chooser.answer ({});
}

TEST (ChordPresetFile, setPresetFolderChoosesADirectoryAndStoresIt)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    presetFolderOf (rig);
    ChordEditWindowFixture fixture (rig);
    auto& window = fixture.open();
    ChooserRecorder chooser;

    window.menuHandler (1003, nullptr);
    ASSERT_EQ (chooser.requests.size(), 1u);
    EXPECT_EQ (chooser.requests[0].title, "Select Preset Folder");
    EXPECT_EQ (chooser.requests[0].flags,
               juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories);

    const auto chosen = rig.tempFolder().getChildFile ("Other Chords");
    chosen.createDirectory();
    ASSERT_TRUE (chooser.answer (chosen));
    EXPECT_EQ (rig.processor().getSettings().chordPresetFolder, chosen.getFullPathName());
    // The choice has to reach the stored settings as well as the ones in memory checked above.
    EXPECT_EQ (rig.readSetting ("chordpresetLocation"), chosen.getFullPathName());

    // A cancelled dialog changes nothing.
    window.menuHandler (1003, nullptr);
    ASSERT_TRUE (chooser.answer ({}));
    EXPECT_EQ (rig.readSetting ("chordpresetLocation"), chosen.getFullPathName());

    // An unwritable destination: nothing written, nothing reported.
    const auto readOnly = readOnlyFolder (rig.tempFolder());
    window.buildPresetMenu (true, false);
    window.menuHandler (1001, nullptr);
    ASSERT_TRUE (chooser.answer (readOnly.getChildFile ("x")));
    EXPECT_FALSE (readOnly.getChildFile ("x").exists());
    // This differs from saving over a read-only preset file, which does show a message.
    EXPECT_TRUE (EditorRig::shownMessage (rig.editor()).isEmpty());
}

TEST (ChordPresetFile, pipesDevicesAndFilesTheParserCannotBeTrustedWithLoadNothing)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    const auto folder = presetFolderOf (rig);
    ChordEditWindowFixture fixture (rig);
    auto& window = fixture.open();

    ASSERT_TRUE (folder.getChildFile ("a").replaceWithText ("<P chordnote1=\"11\"/>"));
    // As deep as the size bound lets through: enough to run the parser off the stack.
    ASSERT_TRUE (folder.getChildFile ("deep").replaceWithText (
        openTagsWithin (ChordModeEditPanel::maxPresetFileBytes, "<P chordnote1=\"5\">")));
    // Well-formed XML, but with a processing instruction and text inside the element. It is listed
    // like a preset, yet its note 5 must not load.
    ASSERT_TRUE (folder.getChildFile ("instruction").replaceWithText ("<P chordnote1=\"5\"><?pi?>text</P>"));
    // Opening a pipe that nobody writes to can block, so it has to be left out of the menu without
    // being opened for reading.
    ASSERT_TRUE (makeNamedPipe (folder.getChildFile ("pipe")));
    ASSERT_TRUE (makeLink (folder.getChildFile ("null"), "/dev/null"));

    auto menu = window.buildPresetMenu (true, false);
    // Files are listed by kind and size, not by content: the two bad files appear, while the pipe
    // and the device link do not.
    EXPECT_EQ (listing (menu), juce::StringArray ({ "1005 a", "1006 deep", "1007 instruction" }));

    // 30 differs from the 5 in both files, so even a partial load would be noticed.
    fixture.setNotes ({ 30, noNote, noNote, noNote, noNote });
    for (const int id : { 1006, 1007 })
    {
        {
            // The inner scope limits the watchdog to the load itself; the checks after it run
            // without it.
            const HangWatchdog watchdog ("loading chord preset " + juce::String (id));
            window.menuHandler (id, nullptr);
        }
        EXPECT_EQ (fixture.notes(), (PresetNotes { 30, noNote, noNote, noNote, noNote })) << id;
        EXPECT_EQ (window.presetButton.getButtonText(), "Preset") << id;
    }
}

TEST (ChordPresetFile, aReadOnlyPresetIsNeverReplaced)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    const auto folder = presetFolderOf (rig);
    ChordEditWindowFixture fixture (rig);
    auto& window = fixture.open();
    ChooserRecorder chooser;
    window.buildPresetMenu (true, false);

    fixture.setNotes ({ 60, noNote, noNote, noNote, noNote });
    const auto fixed = folder.getChildFile ("Fixed");
    saveAs (window, chooser, fixed);
    window.buildPresetMenu (true, false);
    // "Save as..." does not make the new file the current preset, so it is loaded here; otherwise
    // 1000 would ask for a file instead of writing over this one.
    window.menuHandler (1005, nullptr);
    ASSERT_EQ (window.currentPresetPath, fixed.getFullPathName());

    // The permission bits decide, so this holds for root too (whose access checks always pass).
    ASSERT_TRUE (fixed.setReadOnly (true));
    const auto before = bytesOf (fixed);
    // A different note, so that a write that slipped through would change the bytes: 71 in place
    // of 61.
    fixture.setNotes ({ 70, noNote, noNote, noNote, noNote });

    struct Case
    {
        const char* what;
        std::function<void()> save;
    };

    const Case cases[] = {
        { "save over the loaded preset", [&] { window.menuHandler (1000, nullptr); } },
        { "save as over it", [&] { saveAs (window, chooser, fixed); } },
    };

    for (const auto& c : cases)
    {
        c.save();
        EXPECT_EQ (EditorRig::shownMessage (rig.editor()), PresetFileWriter::readOnlyText) << c.what;
        EXPECT_EQ (bytesOf (fixed), before) << c.what;
        // The count catches a temporary file left behind by a refused save.
        EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, "*").size(), 1) << c.what;
        // Closed after each case, so that the next one has to bring up its own message.
        rig.editor().closeMessageWindow();
    }

    // With the file writable again the same command goes through, which shows that the read-only
    // state caused the refusals and that the current path outlived them.
    ASSERT_TRUE (fixed.setReadOnly (false));
    window.menuHandler (1000, nullptr);
    EXPECT_TRUE (bytesOf (fixed).contains ("chordnote1=\"71\""));
}
