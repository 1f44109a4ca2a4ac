/*
 * Tests how the user settings load from and save to an XML properties file, with their defaults,
 * ranges and text forms. The fixture points HOME at a fresh folder and installs a source of
 * default colours before a test creates its settings. Tests then write the file by hand, load it
 * through TestSettings and compare the members, or save and read the file back through a separate
 * PropertiesFile. The last test puts files that must be refused in its place and checks that
 * loading falls back to the defaults and saving leaves them as they were.
 */
#include <gtest/gtest.h>

#include "processor/PluginSettingState.h"
#include "processor/UntrustedXml.h"
#include "support/HostileFiles.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <unistd.h>

namespace
{
// Opens up the helpers that the folder chooser and the documents fallback go through.
struct TestSettings : public PluginSettingState
{
    using PluginSettingState::firstAbsoluteFolder;
    using PluginSettingState::getChooserStart;
    using PluginSettingState::presetFolderChosen;
};

// Stands in for the editor's theme, which gives the default colours in the plug-in.
PluginSettingState::UserColours testDefaultColours()
{
    PluginSettingState::UserColours colours;
    // Gives each slot its own colour, from ff405060 for the first to ff405068 for the ninth, so a
    // mix-up between slots shows.
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = juce::Colour ((juce::uint32) (0xff405060 + i));
    return colours;
}

// Every test runs with HOME pointing at a fresh folder, so the settings file and the documents folder
// land there and the real user's files stay untouched.
class UserSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Copied because the pointer from getenv may no longer hold the old value after setenv.
        // The optional stays empty when HOME was not set at all.
        if (const char* old = std::getenv ("HOME"))
            oldHome = std::string (old);

        // ctest runs each case in its own process, in parallel: the folder name must be unique per
        // process, or two cases race for one name and one of them deletes the other's home.
        home = juce::File::getSpecialLocation (juce::File::tempDirectory)
                   .getChildFile ("orvexo-settings-home-" + juce::String (::getpid()) + "-"
                                  + juce::Uuid().toDashedString());
        ASSERT_TRUE (home.createDirectory());
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        // The source is static, not part of a settings object, so it must be in place before a
        // test loads and be taken out again in TearDown.
        PluginSettingState::setDefaultColourSource (testDefaultColours);
    }

    // GoogleTest also calls this after a failed ASSERT, so HOME and the colour source are put back
    // in that case too.
    void TearDown() override
    {
        PluginSettingState::setDefaultColourSource (nullptr);
        // An unset HOME is not the same as an empty one, so it is removed again instead of being
        // set to "".
        if (oldHome.has_value())
            ::setenv ("HOME", oldHome->c_str(), 1);
        else
            ::unsetenv ("HOME");

        home.deleteRecursively();
    }

    // Built from the test's own home instead of being asked from the settings class, so the tests
    // also pin down where the file lies.
    juce::File settingsFile() const { return home.getChildFile ("Korvalis/Orvexo.ini"); }
    juce::File documents() const { return home.getChildFile ("Documents"); }

    static juce::PropertiesFile::Options xmlOptions()
    {
        juce::PropertiesFile::Options options;
        options.storageFormat = juce::PropertiesFile::storeAsXML;
        // A negative delay turns off the timed save, so no write comes at a moment the test did
        // not choose.
        options.millisecondsBeforeSaving = -1;
        return options;
    }

    // Writes the settings file by hand, as another instance or an older version might have left it.
    void writeFile (const std::map<juce::String, juce::String>& values) const
    {
        // Opening loads what the file already holds, so keys from an earlier call stay unless they
        // are set again. Tests that loop over cases overwrite the same keys each time.
        juce::PropertiesFile file (settingsFile(), xmlOptions());
        for (auto& [key, value] : values)
            file.setValue (key, value);
        // An ASSERT needs a void function and leaves only this helper; the calling test goes on
        // with the failure recorded.
        ASSERT_TRUE (file.save());
    }

    // A new object each time, so the values come from the disk at that moment. A missing file
    // gives an empty set, in which getIntValue returns 0.
    std::unique_ptr<juce::PropertiesFile> readFile() const
    {
        return std::make_unique<juce::PropertiesFile> (settingsFile(), xmlOptions());
    }

    juce::File home;
    std::optional<std::string> oldHome;
};

TEST_F (UserSettingsTest, DefaultsBeforeAndAfterLoadingWithoutAFile)
{
    TestSettings settings;

    // The value from construction, 0.6, differs from the 0.7 that loading sets without a file, so
    // the two checks tell the stages apart.
    EXPECT_FLOAT_EQ (settings.scaleFactor, 0.6f);
    // Void until the first load, while the scale and chord folders already have their defaults.
    EXPECT_TRUE (settings.presetLocation.getValue().isVoid());
    EXPECT_EQ (settings.scalePresetFolder, documents().getChildFile ("Korvalis/Orvexo/Scale").getFullPathName());
    EXPECT_EQ (settings.chordPresetFolder, documents().getChildFile ("Korvalis/Orvexo/Chord").getFullPathName());

    settings.loadSettings();

    EXPECT_FLOAT_EQ (settings.scaleFactor, 0.7f);
    EXPECT_EQ (settings.getWindowSize(), std::make_pair (1280, 980));
    EXPECT_EQ (settings.midiTrigNote, 48);
    EXPECT_EQ (settings.midiTpNote, 60);
    EXPECT_EQ (settings.midiRptNote, 36);
    EXPECT_TRUE (settings.resizeRightCorner);
    EXPECT_FALSE (settings.wideMode);
    EXPECT_EQ (settings.presetLocation.toString(),
               documents().getChildFile ("Korvalis/Orvexo/Orvexo Preset").getFullPathName());

    // The installed source's colours (the theme's, in the plug-in: tests/editor).
    EXPECT_EQ (settings.blockColours, testDefaultColours());

    EXPECT_FALSE (settingsFile().exists()); // reading never creates the file
}

TEST_F (UserSettingsTest, DefaultSaveWritesEveryKeyInItsForm)
{
    TestSettings settings;
    settings.loadSettings();
    settings.saveSettings();

    ASSERT_TRUE (settingsFile().existsAsFile());
    auto xml = juce::parseXML (settingsFile());
    ASSERT_NE (xml, nullptr); // stored as XML, not binary
    // Eleven single settings and nine colours. The table below lists only four of the colours and
    // leaves out the scale factor, so this count is what covers the other five colour keys.
    EXPECT_EQ (xml->getNumChildElements(), 20);

    const auto file = readFile();
    // The values are compared as stored text: booleans are "1" and "0", colours are hex digits
    // such as ff405060.
    const std::map<juce::String, juce::String> expected {
        { "presetLocation", documents().getChildFile ("Korvalis/Orvexo/Orvexo Preset").getFullPathName() },
        { "scalepresetLocation", documents().getChildFile ("Korvalis/Orvexo/Scale").getFullPathName() },
        { "chordpresetLocation", documents().getChildFile ("Korvalis/Orvexo/Chord").getFullPathName() },
        { "window_width", "1280" },
        { "window_height", "980" },
        { "resize_rightcorner", "1" },
        { "blkcol1", testDefaultColours()[0].toString() },
        { "blkcol2", testDefaultColours()[1].toString() },
        { "blkcol8", testDefaultColours()[7].toString() },
        { "blkcol9", testDefaultColours()[8].toString() },
        { "widemode", "0" },
        { "miditrignote", "48" },
        { "miditpnote", "60" },
        { "midirptnote", "36" },
    };

    for (auto& [key, value] : expected)
        EXPECT_EQ (file->getValue (key), value) << key;

    // Kept out of the table because 0.7f is not exactly 0.7 as a double; it is about 0.69999999.
    EXPECT_NEAR (file->getDoubleValue ("window_scalefactor"), 0.7, 1.0e-6);
}

TEST_F (UserSettingsTest, EveryKeyRoundTripsIntoAnotherInstance)
{
    {
        // The writer is gone before the reader is made. Its stored values all differ from the
        // defaults, so a key that is not saved or not loaded shows up as a default in the reader.
        TestSettings writer;
        writer.loadSettings();
        writer.presetLocation = "/music/presets";
        writer.scalePresetFolder = "/music/scales";
        writer.chordPresetFolder = "/music/chords";
        writer.setWindowSize (1600, 1100);
        writer.scaleFactor = 1.25f;
        writer.resizeRightCorner = false;
        writer.wideMode = true;
        writer.midiTrigNote = 12;
        writer.midiTpNote = 72;
        writer.midiRptNote = 100;
        for (size_t i = 0; i < PluginSettingState::numUserColours; ++i)
            writer.blockColours[i] = juce::Colour ((juce::uint32) (0xff102030 + i));
        // These three are set only to check that they stay out of the reader.
        writer.setPresetName ("Deep Bass");
        writer.setCurrentPresetPath ("/music/presets/Deep Bass.orvexo");
        writer.setLastPresetFolder ("/music/presets");
        writer.saveSettings();
    }

    TestSettings reader;
    reader.loadSettings();

    EXPECT_EQ (reader.presetLocation.toString(), "/music/presets");
    EXPECT_EQ (reader.scalePresetFolder, "/music/scales");
    EXPECT_EQ (reader.chordPresetFolder, "/music/chords");
    EXPECT_EQ (reader.getWindowSize(), std::make_pair (1600, 1100));
    EXPECT_FLOAT_EQ (reader.scaleFactor, 1.25f);
    EXPECT_FALSE (reader.resizeRightCorner);
    EXPECT_TRUE (reader.wideMode);
    EXPECT_EQ (reader.midiTrigNote, 12);
    EXPECT_EQ (reader.midiTpNote, 72);
    EXPECT_EQ (reader.midiRptNote, 100);
    for (size_t i = 0; i < PluginSettingState::numUserColours; ++i)
        EXPECT_EQ (reader.blockColours[i].getARGB(), 0xff102030 + i) << i;

    // Per-instance state never travels through the file.
    EXPECT_TRUE (reader.getPresetName().isEmpty());
    EXPECT_TRUE (reader.currentPresetPath.isEmpty());
    EXPECT_TRUE (reader.lastPresetFolder.isEmpty());
    // Searches the raw text, so it would find the name under any key. The preset path contains the
    // name too and is covered by the same search.
    EXPECT_FALSE (settingsFile().loadFileAsString().contains ("Deep Bass"));
}

TEST_F (UserSettingsTest, ScaleFactorIsClampedWhenReadAndWritten)
{
    struct Case
    {
        const char* text;
        float expected;
    };

    // The range is 0.25 to 8. "abc" holds no number and ends at the lower bound, not at the
    // default of 0.7. "nan" needs care because NaN compares false with both bounds, so a clamp
    // made of plain comparisons would let it through.
    const Case cases[] = { { "12", 8.0f },   { "0.1", 0.25f }, { "-3", 0.25f }, { "abc", 0.25f },
                           { "nan", 0.25f }, { "inf", 8.0f },  { "1.5", 1.5f }, { "0.25", 0.25f } };

    for (auto& c : cases)
    {
        writeFile ({ { "window_scalefactor", c.text } });
        TestSettings settings;
        settings.loadSettings();
        EXPECT_FLOAT_EQ (settings.scaleFactor, c.expected) << c.text;
    }

    TestSettings settings;
    settings.loadSettings();
    settings.scaleFactor = 20.0f;
    settings.saveSettings();
    // An exact comparison works here because 8.0, unlike 0.7, has an exact binary form.
    EXPECT_DOUBLE_EQ (readFile()->getDoubleValue ("window_scalefactor"), 8.0);
    EXPECT_FLOAT_EQ (settings.scaleFactor, 20.0f); // the member itself is left to its writer
}

TEST_F (UserSettingsTest, ColoursAreReadAsHexAndWrittenLowerCaseWithoutLeadingZeros)
{
    struct Case
    {
        const char* text;
        juce::uint32 expected;
    };

    // Characters that are not hex digits are skipped, so "zz12g3" leaves 123. With more than eight
    // digits the last eight count: "123456789a" becomes 3456789a. A key that is present but empty
    // gives 0, unlike a missing key, which keeps the default.
    const Case cases[] = {
        { "ff74bece", 0xff74bece },
        { "FF00FF00", 0xff00ff00 },
        { "zz12g3", 0x123 },
        { "123456789a", 0x3456789a },
        { "xyz", 0 },
        { "", 0 },
    };

    for (auto& c : cases)
    {
        // Keys count from 1 and the array from 0, so blkcol3 lands in blockColours[2].
        writeFile ({ { "blkcol3", c.text } });
        TestSettings settings;
        settings.loadSettings();
        EXPECT_EQ (settings.blockColours[2].getARGB(), c.expected) << c.text;
        EXPECT_EQ (settings.blockColours[3], testDefaultColours()[3]) << "missing keys keep the default colour";
    }

    TestSettings settings;
    settings.loadSettings();
    // The zero alpha and the zeros after it vanish in the text: 00001234 is stored as "1234".
    settings.blockColours[4] = juce::Colour (0x00001234u);
    settings.blockColours[5] = juce::Colour (0xABCDEF01u);
    settings.saveSettings();

    const auto file = readFile();
    EXPECT_EQ (file->getValue ("blkcol5"), "1234");
    EXPECT_EQ (file->getValue ("blkcol6"), "abcdef01");
}

TEST_F (UserSettingsTest, WindowSizeFollowsEitherSide)
{
    struct Case
    {
        int width, height;
        std::pair<int, int> expected;
    };

    // A width of zero or less discards the height as well: 0 x 500 gives 1280 x 980, not 1280 x
    // 500.
    const Case cases[] = {
        { 1280, 700, { 1280, 700 } }, // only the height differs: it is kept
        { 1000, 980, { 1000, 980 } }, // only the width differs
        { 1500, 1200, { 1500, 1200 } }, { 0, 500, { 1280, 980 } }, // no stored width: the default size
        { -20, 500, { 1280, 980 } },
    };

    for (auto& c : cases)
    {
        // Without this, the size saved in the round before would be loaded as the starting point
        // instead of the default.
        settingsFile().deleteFile();
        TestSettings settings;
        settings.loadSettings();
        settings.setWindowSize (c.width, c.height);
        EXPECT_EQ (settings.getWindowSize(), c.expected) << c.width << " x " << c.height;

        settings.saveSettings();
        const auto file = readFile();
        // A missing key would read as 0, so this also shows that the default size is written out.
        EXPECT_EQ (file->getIntValue ("window_width"), c.expected.first);
        EXPECT_EQ (file->getIntValue ("window_height"), c.expected.second);
    }

    // The same rule applies when loading: a file that differs from the defaults only in the height.
    writeFile ({ { "window_width", "1280" }, { "window_height", "640" } });
    TestSettings settings;
    settings.loadSettings();
    EXPECT_EQ (settings.getWindowSize(), std::make_pair (1280, 640));
}

TEST_F (UserSettingsTest, SavesOnlyWhatChanged)
{
    TestSettings settings;
    settings.loadSettings();
    settings.saveSettings();
    // The deleted file works as a detector: if one of the next two calls writes, the file is back.
    ASSERT_TRUE (settingsFile().deleteFile());

    settings.saveSettings();
    settings.setScaleFactor (settings.scaleFactor);
    EXPECT_FALSE (settingsFile().exists()) << "unchanged values must not rewrite the file";

    // Unlike a plain assignment to scaleFactor, the setter saves by itself when the value changes.
    settings.setScaleFactor (2.0f);
    ASSERT_TRUE (settingsFile().existsAsFile());
    EXPECT_DOUBLE_EQ (readFile()->getDoubleValue ("window_scalefactor"), 2.0);

    settings.setPresetLocation ("/elsewhere/presets");
    EXPECT_EQ (readFile()->getValue ("presetLocation"), "/elsewhere/presets");

    // setWindowSize leaves saving to its caller.
    settings.setWindowSize (900, 600);
    // The file was deleted above and the size was not set before its return, so finding 1280 also
    // shows that one changed value brings the other keys back with it.
    EXPECT_EQ (readFile()->getIntValue ("window_width"), 1280);
}

TEST_F (UserSettingsTest, ChosenPresetFolderIsStoredAtOnce)
{
    TestSettings settings;
    settings.loadSettings();
    const auto before = settings.presetLocation.toString();

    // An empty File must neither change the location nor cause a save.
    settings.presetFolderChosen (juce::File()); // cancelled dialog
    EXPECT_EQ (settings.presetLocation.toString(), before);
    EXPECT_FALSE (settingsFile().exists());

    // Only a path; the folder is not created, and its location is stored all the same.
    const auto chosen = home.getChildFile ("My Presets");
    settings.presetFolderChosen (chosen);
    EXPECT_EQ (settings.presetLocation.toString(), chosen.getFullPathName());
    EXPECT_EQ (readFile()->getValue ("presetLocation"), chosen.getFullPathName());

    // The chooser starts in the parent of an absolute location, and the parent of "/presets" is
    // the root. A relative or empty location comes back unchanged.
    const std::pair<const char*, const char*> starts[] = {
        { "/music/presets/Orvexo Preset", "/music/presets" },
        { "/presets", "/" },
        { "presets", "presets" },
        { "", "" },
    };

    for (auto& [location, start] : starts)
        EXPECT_EQ (TestSettings::getChooserStart (location), start) << location;
}

TEST_F (UserSettingsTest, DocumentsFallbackIsAlwaysAbsolute)
{
    EXPECT_EQ (PluginSettingState::getDocumentsFolder(), documents());

    const auto docs = home.getChildFile ("Docs");
    // The first argument wins when it is set, an empty File passes the choice to the second, and
    // when both are empty the temporary folder is used.
    EXPECT_EQ (TestSettings::firstAbsoluteFolder (docs, home), docs);
    EXPECT_EQ (TestSettings::firstAbsoluteFolder (juce::File(), home), home);

    const auto last = TestSettings::firstAbsoluteFolder (juce::File(), juce::File());
    EXPECT_EQ (last, juce::File::getSpecialLocation (juce::File::tempDirectory));
    EXPECT_TRUE (juce::File::isAbsolutePath (last.getFullPathName()));
}
} // namespace

TEST_F (UserSettingsTest, MidiNotesAreClampedToTheirRangesWhenRead)
{
    struct Case
    {
        const char* stored;
        int trig, range; // the trigger key, and the transpose and repeat keys
    };

    // The trigger key may reach 127, the other two stop at 104, so 105 becomes 105 and 104. The
    // largest and smallest int check the ends of the type. "abc" reads as 0, which lies in range
    // and therefore replaces the default.
    const Case cases[] = {
        { "64", 64, 64 }, { "104", 104, 104 },        { "105", 105, 104 },     { "127", 127, 104 }, { "128", 127, 104 },
        { "-1", 0, 0 },   { "2147483647", 127, 104 }, { "-2147483648", 0, 0 }, { "abc", 0, 0 },
    };

    for (const auto& c : cases)
    {
        // One text goes into all three keys, so a single load shows both upper limits.
        writeFile ({ { "miditrignote", c.stored }, { "miditpnote", c.stored }, { "midirptnote", c.stored } });

        TestSettings settings;
        settings.loadSettings();
        EXPECT_EQ (settings.midiTrigNote, c.trig) << c.stored;
        EXPECT_EQ (settings.midiTpNote, c.range) << c.stored;
        EXPECT_EQ (settings.midiRptNote, c.range) << c.stored;
    }
}

TEST_F (UserSettingsTest, RefusedFilesAreNeverOpenedNorWrittenOver)
{
    // Nothing has been saved yet, so the folder that will hold the settings file and the pipe does
    // not exist.
    ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());
    // The parser reads a DOCTYPE's outside file when an entity is used; a pipe makes that read wait.
    const auto pipe = home.getChildFile ("dtd-pipe");
    ASSERT_TRUE (makeNamedPipe (pipe));

    // beforeRoot goes between the XML declaration and the root element, the place where a DOCTYPE
    // belongs.
    const auto document = [] (const juce::String& body, const juce::String& beforeRoot = {})
    { return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + beforeRoot + "<PROPERTIES>" + body + "</PROPERTIES>\n"; };
    // 70 is neither the default of 60 nor the 72 set later, so a file that was read after all
    // would show in midiTpNote.
    const juce::String tpNote ("<VALUE name=\"miditpnote\" val=\"70\"/>");

    struct Case
    {
        const char* what;
        juce::String text; // empty: a named pipe
    };

    const Case cases[] = {
        { "nested too deep for the parser", document (tpNote + nestedElements (stackBreakingDepth)) },
        { "an instruction before text, on which the parser never ends", document ("<?pi?>text" + tpNote) },
        { "an outside DTD naming a pipe",
          document ("<VALUE name=\"miditpnote\" val=\"&e;\"/>",
                    "<!DOCTYPE PROPERTIES SYSTEM \"" + pipe.getFullPathName() + "\">") },
        { "a named pipe", {} },
    };

    for (const auto& c : cases)
    {
        const auto file = settingsFile();
        // The pipe needs a free name, so each round deletes its file at the end.
        ASSERT_TRUE (c.text.isEmpty() ? makeNamedPipe (file) : file.replaceWithText (c.text)) << c.what;

        // The raw bytes are kept for the comparison after saving. A pipe is left out, since
        // reading it would wait for a writer.
        juce::MemoryBlock before;
        if (c.text.isNotEmpty())
        {
            ASSERT_TRUE (file.loadFileAsData (before)) << c.what;
        }

        {
            // Declared before the settings and so destroyed after them, which keeps loading,
            // saving and the settings' destructor all under the watchdog.
            const HangWatchdog watchdog (juce::String ("loading settings from ") + c.what);
            TestSettings settings;
            settings.loadSettings();

            EXPECT_EQ (settings.midiTpNote, 60) << c.what;
            EXPECT_FLOAT_EQ (settings.scaleFactor, 0.7f) << c.what;
            EXPECT_EQ (settings.presetLocation.toString(),
                       documents().getChildFile ("Korvalis/Orvexo/Orvexo Preset").getFullPathName())
                << c.what;

            // Unchanged settings are not written, so without a change here the save would prove
            // nothing about the file being left alone.
            settings.midiTpNote = 72;
            settings.saveSettings();
        }

        if (c.text.isEmpty())
        {
            // Still there and still not a regular file, so the save has not put an ordinary file
            // in the pipe's place.
            EXPECT_TRUE (file.exists() && ! UntrustedXml::isRegularFile (file)) << c.what;
        }
        else
        {
            juce::MemoryBlock after;
            ASSERT_TRUE (file.loadFileAsData (after)) << c.what;
            EXPECT_TRUE (after == before) << c.what;
        }

        ASSERT_TRUE (file.deleteFile()) << c.what;
    }
}
