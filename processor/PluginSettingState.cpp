#include "PluginSettingState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include "processor/FileChooserSeam.h"
#include "processor/UntrustedXml.h"

#include <atomic>
#include <cmath>

namespace
{
const char* const presetSubPath = "Korvalis/Orvexo/Orvexo Preset";
const char* const scaleSubPath = "Korvalis/Orvexo/Scale";
const char* const chordSubPath = "Korvalis/Orvexo/Chord";

// Keys count from 1 in the file: index 0 is "blkcol1" and index 8 is "blkcol9".
juce::String colourKey (int index) { return "blkcol" + juce::String (index + 1); }

// Alpha is part of the text, so an opaque mid grey is written as "ff808080" and loadSettings gets
// the same colour back.
juce::String colourText (juce::Colour colour) { return juce::String::toHexString (colour.getARGB()); }

// One source for all instances. It is atomic because it may be installed on one thread while
// another builds its settings.
std::atomic<PluginSettingState::UserColours (*)()> defaultColourSource { nullptr };

float clampScale (double scale)
{
    // "nan" parses as a number; treat it like any other unreadable scale.
    if (std::isnan (scale))
        scale = 0.0;

    // The limit is applied as a double, before the narrowing, so a huge number never reaches the
    // cast: 20 gives 8 and 0.1 gives 0.25. NaN would pass through jlimit, as its comparisons are
    // all false.
    return static_cast<float> (
        juce::jlimit ((double) PluginSettingState::minScaleFactor, (double) PluginSettingState::maxScaleFactor, scale));
}
} // namespace

PluginSettingState::PluginSettingState()
{
    // Read once per instance: a source installed later does not recolour settings that already
    // exist. These colours are also what loadSettings falls back on for a missing key.
    blockColours = defaultUserColours();

    const auto documents = getDocumentsFolder();
    scalePresetFolder = documents.getChildFile (scaleSubPath).getFullPathName();
    chordPresetFolder = documents.getChildFile (chordSubPath).getFullPathName();
}

// The chooser's callback captures this, so the chooser goes first, while every other member is
// still alive.
PluginSettingState::~PluginSettingState() { folderChooser.reset(); }

void PluginSettingState::setDefaultColourSource (UserColours (*source)()) noexcept
{
    defaultColourSource.store (source);
}

PluginSettingState::UserColours PluginSettingState::defaultUserColours()
{
    // A single load, so the pointer that is tested is also the one called, even if another thread
    // replaces it in between.
    if (auto source = defaultColourSource.load())
        return source();

    UserColours colours;
    colours.fill (juce::Colours::grey);
    return colours;
}

juce::File PluginSettingState::firstAbsoluteFolder (const juce::File& documents, const juce::File& home)
{
    // An empty path is not absolute, so an empty documents folder falls through to home, and an
    // empty home to the temp folder.
    for (auto& candidate : { documents, home })
        if (candidate != juce::File() && juce::File::isAbsolutePath (candidate.getFullPathName()))
            return candidate;

    const auto temp = juce::File::getSpecialLocation (juce::File::tempDirectory);

    if (temp != juce::File() && juce::File::isAbsolutePath (temp.getFullPathName()))
        return temp;

    // The last resort is the root, so callers that append a sub-path never start from an empty
    // one.
    return juce::File (juce::File::getSeparatorString());
}

juce::File PluginSettingState::getDocumentsFolder()
{
    return firstAbsoluteFolder (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory),
                                juce::File::getSpecialLocation (juce::File::userHomeDirectory));
}

juce::PropertiesFile::Options PluginSettingState::getStorageOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Orvexo";
    options.filenameSuffix = "ini";
    options.folderName = "Korvalis";
    options.osxLibrarySubFolder = "Application Support";
    // A changed value starts JUCE's three-second save timer. saveSettings does not wait for it,
    // since it ends by calling saveIfNeeded.
    options.millisecondsBeforeSaving = 3000;
    // The content is XML despite the "ini" suffix, and isSafeSettingsFile counts on that when it
    // turns the binary form away.
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.processLock = nullptr;
    return options;
}

bool PluginSettingState::isSafeSettingsFile (const juce::File& file)
{
    // A link to nowhere reads as no file, as JUCE reads it.
    if (! file.exists())
        return true;

    juce::String text;

    if (! UntrustedXml::readText (file, UntrustedXml::maxSettingsBytes, text))
        return false;

    // JUCE tries its binary form first, which may be compressed; this file is only ever written as XML.
    if (text.startsWith ("PROP") || text.startsWith ("CPRP"))
        return false;

    return UntrustedXml::isSafeToParse (text);
}

// Chooses the storage on the first call and keeps that choice until loadSettings clears
// storageConfigured. A save made before any load configures the file too, but then writes the
// members' current values over the stored ones, as nothing has been read into them.
juce::PropertiesFile* PluginSettingState::getSettingsFile()
{
    if (! storageConfigured)
    {
        const auto options = getStorageOptions();
        storageConfigured = true;
        standInFile.reset();

        // JUCE reads the file as it opens it, with no bound on size or nesting and by a call that waits on
        // a pipe. A file refused here is never opened: this instance keeps the defaults and never writes
        // over it (the stand-in has no file).
        if (! isSafeSettingsFile (options.getDefaultFile()))
            standInFile = std::make_unique<juce::PropertiesFile> (juce::File(), options);
        else
            appProperties.setStorageParameters (options);
    }

    if (standInFile != nullptr)
        return standInFile.get();

    return appProperties.getUserSettings();
}

void PluginSettingState::loadSettings()
{
    storageConfigured = false; // always take the options afresh
    auto* file = getSettingsFile();

    if (file == nullptr)
        return;

    const auto documents = getDocumentsFolder();
    const auto location = file->getValue ("presetLocation", documents.getChildFile (presetSubPath).getFullPathName());

    // An empty stored location is ignored and the current value stays.
    if (location.isNotEmpty())
        presetLocation = location;

    // The members serve as their own fallback, so a missing key keeps the constructor's folder.
    // Empty stored text is taken as it is here, unlike the preset location.
    scalePresetFolder = file->getValue ("scalepresetLocation", scalePresetFolder);
    chordPresetFolder = file->getValue ("chordpresetLocation", chordPresetFolder);

    const auto w = file->getIntValue ("window_width", defaultWidth);
    const auto h = file->getIntValue ("window_height", defaultHeight);

    // A missing key gives 0.7, not the 0.6 the member starts with. Text that is no number reads as
    // 0 and is raised to 0.25.
    scaleFactor = clampScale (file->getDoubleValue ("window_scalefactor", 0.7));
    resizeRightCorner = file->getBoolValue ("resize_rightcorner", true);

    // A stored width of 0 or less is kept, and getWindowSize then answers with the default size.
    setWindowSize (w, h);

    for (int i = 0; i < numUserColours; ++i)
    {
        auto& colour = blockColours[(size_t) i];
        // The default goes through the same hex text as a stored colour. Text without a single hex
        // digit reads as 0, which is fully transparent.
        colour = juce::Colour ((juce::uint32) file->getValue (colourKey (i), colourText (colour)).getHexValue32());
    }

    wideMode = file->getBoolValue ("widemode", false);
    // Clamped here, once: every user of these notes adds to them.
    midiTrigNote = juce::jlimit (0, maxTrigNote, file->getIntValue ("miditrignote", midiTrigNote));
    // A stored 120 loads as 104 and -5 as 0.
    midiTpNote = juce::jlimit (0, maxRangeNote, file->getIntValue ("miditpnote", midiTpNote));
    midiRptNote = juce::jlimit (0, maxRangeNote, file->getIntValue ("midirptnote", midiRptNote));
}

void PluginSettingState::saveSettings()
{
    auto* file = getSettingsFile();

    if (file == nullptr)
        return;

    file->setValue ("presetLocation", presetLocation.toString());
    file->setValue ("scalepresetLocation", scalePresetFolder);
    file->setValue ("chordpresetLocation", chordPresetFolder);

    // Taken from getWindowSize rather than the members, so an unusable width is saved as the
    // default pair.
    const auto [w, h] = getWindowSize();
    file->setValue ("window_width", w);
    file->setValue ("window_height", h);

    // setScaleFactor keeps what it is given, so the limit is applied again here: a scale of 10
    // stays 10 in memory and is written as 8.
    file->setValue ("window_scalefactor", (double) clampScale (scaleFactor));
    file->setValue ("resize_rightcorner", resizeRightCorner);

    for (int i = 0; i < numUserColours; ++i)
        file->setValue (colourKey (i), colourText (blockColours[(size_t) i]));

    file->setValue ("widemode", wideMode);
    file->setValue ("miditrignote", midiTrigNote);
    file->setValue ("miditpnote", midiTpNote);
    file->setValue ("midirptnote", midiRptNote);

    // Failing to write is not reported: the values stay in memory and go out with the next save.
    file->saveIfNeeded();
}

void PluginSettingState::setPresetLocation (const juce::String& path)
{
    presetLocation = path;
    saveSettings();
}

void PluginSettingState::setCurrentPresetPath (const juce::String& path)
{
    // The copy is made before the member changes, so passing the member's own string works too.
    // The old text is released when the local goes out of scope.
    juce::String replacement (path);
    currentPresetPath.swapWith (replacement);
}

// The name is a juce::Value, so its listeners are told of the change asynchronously.
void PluginSettingState::setPresetName (const juce::String& name) { presetName = name; }

juce::String PluginSettingState::getPresetName() { return presetName.toString(); }

void PluginSettingState::setLastPresetFolder (const juce::String& path)
{
    juce::String replacement (path);
    lastPresetFolder.swapWith (replacement);
}

void PluginSettingState::setScaleFactor (float scale)
{
    if (scale != scaleFactor)
    {
        scaleFactor = scale;
        saveSettings();
    }
}

void PluginSettingState::setWindowSize (int width, int height)
{
    if (width != windowWidth || height != windowHeight)
    {
        windowWidth = width;
        windowHeight = height;
    }
}

std::pair<int, int> PluginSettingState::getWindowSize() const
{
    // Only the width decides: 0 by 500 gives 1280 by 980.
    if (windowWidth > 0)
        return { windowWidth, windowHeight };

    return { defaultWidth, defaultHeight };
}

// "/a/b" gives "/a", and "/a/b/" gives "/a/b", because only the text from the last separator on is
// dropped.
juce::String PluginSettingState::getChooserStart (const juce::String& location)
{
    const auto separator = juce::File::getSeparatorChar();
    const auto cut = location.lastIndexOfChar (separator);

    // Without a separator, or when empty, the text comes back whole; selectPresetFolderLocation
    // then finds it is not absolute and passes no start folder.
    if (cut < 0)
        return location;

    // Cutting "/Music" at 0 would leave nothing, so the root itself is returned.
    if (cut == 0)
        return juce::String::charToString (separator);

    return location.substring (0, cut);
}

void PluginSettingState::selectPresetFolderLocation()
{
    const auto start = getChooserStart (presetLocation.toString());

    // juce::File only takes absolute paths; anything else lets the dialog pick its own start.
    const auto startFolder = juce::File::isAbsolutePath (start) ? juce::File (start) : juce::File();

    // Open mode as well: JUCE's own browser, used where no system dialog exists, asserts on a chooser
    // that only selects directories.
    FileChooserSeam::Request request;
    request.title = "Choose a Patch to open...";
    request.start = startFolder;
    request.flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories;

    FileChooserSeam::launch (folderChooser,
                             request,
                             [this] (const juce::File& folder) { presetFolderChosen (folder); });
}

void PluginSettingState::presetFolderChosen (const juce::File& folder)
{
    const auto path = folder.getFullPathName();

    // A cancelled dialog yields an empty File, whose path is empty too.
    if (path.isNotEmpty())
    {
        // Sets the member directly, so an override of the virtual setPresetLocation does not run
        // for a chosen folder.
        presetLocation = path;
        saveSettings();
    }
}
