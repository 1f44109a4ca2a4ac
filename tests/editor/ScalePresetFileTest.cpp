/*
 * Writes scale preset files into temporary folders, reads them back and scans whole folders of
 * them, checking exact bytes, names, list order and what is left out. snapshotWith builds the
 * value tree that ScalePresetFile::createXml turns into XML, write puts the XML on disk, and
 * readIntervals or scan brings the keys back as intervals above the root. One test carries a scale
 * from one ScaleModel to another through such a file. Each test that touches the disk has its own
 * TempFolder, so they share no files.
 */
#include <gtest/gtest.h>

#include "chord_scale_ui/ScaleModel.h"
#include "chord_scale_ui/ScalePresetFile.h"
#include "processor/UntrustedXml.h"
#include "support/HostileFiles.h"

namespace
{
using Intervals = std::vector<int>;

// on holds intervals above the root, 0 to 11, in any order. Each other key gets an explicit 0, so
// none of the twelve properties is missing.
juce::ValueTree snapshotWith (const Intervals& on)
{
    juce::ValueTree node ("snp0");
    for (int i = 0; i < 12; ++i)
        node.setProperty (ScaleModel::keyId (i), std::find (on.begin(), on.end(), i) != on.end() ? 1 : 0, nullptr);
    return node;
}

// write makes missing parent folders, so a path such as a/deep/w.mfxscl needs no preparation. A
// failed ASSERT leaves only this helper, not the test that called it.
void writeScale (const juce::File& file, const Intervals& on)
{
    ASSERT_TRUE (ScalePresetFile::write (*ScalePresetFile::createXml (snapshotWith (on), "x", 0, false), file))
        << file.getFullPathName();
}

// TemporaryFile only picks an unused path; the constructor makes a folder there and the destructor
// deletes it with its contents. holder has to stay above root, which is initialised from it.
struct TempFolder
{
    juce::TemporaryFile holder { "scales" };
    juce::File root = holder.getFile();

    TempFolder() { root.createDirectory(); }
    ~TempFolder() { root.deleteRecursively(); }
};
} // namespace

TEST (ScalePresetFile, writesTheDocumentByteForByte)
{
    TempFolder t;
    const auto file = t.root.getChildFile ("Dorian.mfxscl");
    // The flags list the white keys first: J_C_d1 to J_C_d7 are intervals 0 2 4 5 7 9 11, and
    // J_C_e1 to J_C_e5 are 1 3 6 8 10. Dorian has 3 but not 4, so J_C_e2 is 1 and J_C_d3 is 0.
    auto xml = ScalePresetFile::createXml (snapshotWith ({ 0, 2, 3, 5, 7, 9, 10 }), "Dorian", 2, false);
    ASSERT_TRUE (ScalePresetFile::write (*xml, file));

    // Attributes wrap once a line has passed 60 characters, indented under the first one.
    const char* expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "\r\n"
        "<Preset J_C_z=\"Dorian\" root=\"2\" rootshift=\"0\" J_C_d1=\"1\" J_C_d2=\"1\" J_C_d3=\"0\"\r\n"
        "        J_C_d4=\"1\" J_C_d5=\"1\" J_C_d6=\"1\" J_C_d7=\"0\" J_C_e1=\"0\" J_C_e2=\"1\"\r\n"
        "        J_C_e3=\"0\" J_C_e4=\"0\" J_C_e5=\"1\"/>\r\n";

    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    EXPECT_EQ (bytes.toString().toStdString(), std::string (expected));

    // Root shift on and a missing flag (read as 0).
    auto node = snapshotWith ({ 0 });
    node.removeProperty ("J_C_e5", nullptr);
    const auto other = ScalePresetFile::createXml (node, "N", 11, true);
    EXPECT_EQ (other->getStringAttribute ("rootshift"), "1");
    EXPECT_EQ (other->getStringAttribute ("root"), "11");
    EXPECT_EQ (other->getStringAttribute ("J_C_e5"), "0");

    Intervals read;
    ASSERT_TRUE (ScalePresetFile::readIntervals (file, read));
    EXPECT_EQ (read, (Intervals { 0, 2, 3, 5, 7, 9, 10 }));
}

TEST (ScalePresetFile, namesComeFromTheFileName)
{
    struct Case
    {
        const char* chosen;
        const char* file;
        const char* scaleName;
    };

    // Only a final .mfxscl counts as the extension, in upper or lower case: Dorian2.txt gets it
    // appended, My.MFXSCL stays as typed. The scale name drops that last part alone, so a.b.mfxscl
    // gives a.b.
    const Case cases[] = {
        { "Dorian2.txt", "Dorian2.txt.mfxscl", "Dorian2.txt" },
        { "My.MFXSCL", "My.MFXSCL", "My" },
        { "Plain", "Plain.mfxscl", "Plain" },
        { "a.b.mfxscl", "a.b.mfxscl", "a.b" },
    };

    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory);

    for (const auto& c : cases)
    {
        const auto target = ScalePresetFile::withPresetExtension (folder.getChildFile (c.chosen));
        EXPECT_EQ (target.getFileName(), c.file) << c.chosen;
        EXPECT_EQ (ScalePresetFile::scaleNameOf (target), c.scaleName) << c.chosen;
    }
}

TEST (ScalePresetFile, scanListsSubFoldersDepthFirstThenTheFolderAndSkipsBrokenFiles)
{
    TempFolder t;
    writeScale (t.root.getChildFile ("b/x.mfxscl"), { 0, 1 });
    writeScale (t.root.getChildFile ("a/y.mfxscl"), { 0, 2 });
    writeScale (t.root.getChildFile ("a/deep/w.mfxscl"), { 0, 3 });
    writeScale (t.root.getChildFile ("z.mfxscl"), { 0, 4 });
    writeScale (t.root.getChildFile ("My.MFXSCL"), { 0, 5 });
    writeScale (t.root.getChildFile (".hidden/h.mfxscl"), { 0, 6 });
    writeScale (t.root.getChildFile (".h.mfxscl"), { 0, 6 });
    // Readable scale content under another extension, which the scan must pass over.
    t.root.getChildFile ("notes.txt").replaceWithText ("<Preset J_C_d1=\"1\"/>");
    // Broken in the middle of sub-folder a: after w, before y.
    ASSERT_TRUE (t.root.getChildFile ("a/broken.mfxscl").replaceWithText ("this is not a document <"));
    ASSERT_TRUE (t.root.getChildFile ("a/empty.mfxscl").create());

    const auto list = ScalePresetFile::scan (t.root);

    // Folder a comes before b, and a/deep before a's own files, giving w, y, x; the root's own My
    // and z close the list.
    EXPECT_EQ (list.names, juce::StringArray ({ "w", "y", "x", "My", "z" }));
    ASSERT_EQ (list.files.size(), list.size());
    ASSERT_EQ ((int) list.scales.size(), list.size());
    EXPECT_EQ (list.files[1], t.root.getChildFile ("a/y.mfxscl").getFullPathName());
    // Each entry keeps its own file's keys.
    const Intervals expected[] = { { 0, 3 }, { 0, 2 }, { 0, 1 }, { 0, 5 }, { 0, 4 } };
    for (int n = 0; n < list.size(); ++n)
        EXPECT_EQ (list.scales[(size_t) n], expected[n]) << list.names[n];

    // A missing path and a plain file both give an empty list, not an error.
    EXPECT_EQ (ScalePresetFile::scan (t.root.getChildFile ("missing")).size(), 0);
    EXPECT_EQ (ScalePresetFile::scan (t.root.getChildFile ("z.mfxscl")).size(), 0);
}

TEST (ScalePresetFile, aSavedScaleLoadsIntoAnotherStateWithItsKeysOnly)
{
    TempFolder t;
    juce::UndoManager undoA, undoB;
    juce::ValueTree rootA ("mastertree"), rootB ("mastertree");
    ScaleModel a (&undoA, nullptr), b (&undoB, nullptr);
    a.loadState (rootA);
    b.loadState (rootB);

    a.activeSnapshot = 1;
    ASSERT_TRUE (a.applyScale (36, false)); // Phrygian
    const auto file = t.root.getChildFile ("Mine.mfxscl");
    ASSERT_TRUE (ScalePresetFile::write (*ScalePresetFile::createXml (a.activeNode(), "Mine", 7, true), file));

    b.user = ScalePresetFile::scan (t.root);
    ASSERT_EQ (b.user.size(), 1);
    b.activeSnapshot = 3;
    // Differs from the 7 stored in the file, so a root taken over by mistake would show.
    rootB.getChildWithName ("snp3").setProperty ("J_C_b", 1, nullptr);
    ASSERT_TRUE (b.applyScale (0, true));

    const auto node = rootB.getChildWithName ("snp3");
    EXPECT_EQ (b.memberList(), a.memberList());
    EXPECT_EQ (node["J_C_z"].toString(), "Mine");
    EXPECT_EQ ((int) node["J_C_b"], 1) << "the file's root is not read back";
    // User scales are numbered after the factory ones; 41 is user scale 0.
    EXPECT_EQ (b.currentIndex, 41);
    EXPECT_EQ (b.recogniseName(), "Mine");
}

TEST (ScalePresetFile, aReadOnlyFileIsNotReplaced)
{
    TempFolder t;
    const auto file = t.root.getChildFile ("Fixed.mfxscl");
    writeScale (file, { 0, 7 });
    const auto before = file.loadFileAsString();
    ASSERT_TRUE (file.setReadOnly (true));

    EXPECT_FALSE (ScalePresetFile::isWritable (file));
    EXPECT_FALSE (
        ScalePresetFile::write (*ScalePresetFile::createXml (snapshotWith ({ 0, 1, 2 }), "Fixed", 0, false), file));
    EXPECT_EQ (file.loadFileAsString(), before);
    EXPECT_EQ (t.root.findChildFiles (juce::File::findFiles, false, "*").size(), 1) << "no temporary file left";

    // Writable again, the same write replaces it.
    ASSERT_TRUE (file.setReadOnly (false));
    EXPECT_TRUE (
        ScalePresetFile::write (*ScalePresetFile::createXml (snapshotWith ({ 0, 1, 2 }), "Fixed", 0, false), file));
    Intervals read;
    ASSERT_TRUE (ScalePresetFile::readIntervals (file, read));
    EXPECT_EQ (read, (Intervals { 0, 1, 2 }));
}

TEST (ScalePresetFile, scanSkipsFolderLinksPipesDevicesAndFilesTheParserCannotBeTrustedWith)
{
    TempFolder t;
    writeScale (t.root.getChildFile ("a.mfxscl"), { 0, 1 });
    writeScale (t.root.getChildFile ("b/c.mfxscl"), { 0, 2 });
    // If followed, these links would lead the scan round in circles: b/up is the root, which
    // contains b again.
    ASSERT_TRUE (makeLink (t.root.getChildFile ("loop"), "."));
    ASSERT_TRUE (makeLink (t.root.getChildFile ("b/up"), ".."));
    // Opening a pipe for reading blocks until something opens it for writing, and nothing here
    // does.
    ASSERT_TRUE (makeNamedPipe (t.root.getChildFile ("pipe.mfxscl")));
    // A device that gives nothing, so that listing it by mistake never reads without end.
    ASSERT_TRUE (makeLink (t.root.getChildFile ("null.mfxscl"), "/dev/null"));
    // A link to a scale file is one.
    ASSERT_TRUE (makeLink (t.root.getChildFile ("linked.mfxscl"), "a.mfxscl"));
    // As deep as the size bound lets through: enough to run the parser off the stack.
    const auto deep = t.root.getChildFile ("deep.mfxscl");
    ASSERT_TRUE (deep.replaceWithText (openTagsWithin (UntrustedXml::maxSmallFileBytes, "<Preset J_C_d1=\"1\">")));
    // Small, well formed and with a valid flag, yet refused for what the element contains.
    const auto instruction = t.root.getChildFile ("instruction.mfxscl");
    ASSERT_TRUE (instruction.replaceWithText ("<Preset J_C_d1=\"1\"><?pi?>text</Preset>"));

    UserScaleList list;
    {
        const HangWatchdog watchdog ("scanning the scale folder");
        list = ScalePresetFile::scan (t.root);
    }
    EXPECT_EQ (list.names, juce::StringArray ({ "c", "a", "linked" }));

    for (const auto& file : { deep, instruction, t.root.getChildFile ("pipe.mfxscl") })
    {
        // The 99 is a marker: a failed read must leave the caller's vector as it was, neither
        // emptied nor half filled.
        Intervals read { 99 };
        {
            const HangWatchdog watchdog ("reading " + file.getFileName());
            EXPECT_FALSE (ScalePresetFile::readIntervals (file, read)) << file.getFileName();
        }
        EXPECT_EQ (read, Intervals { 99 }) << file.getFileName();
    }
}
