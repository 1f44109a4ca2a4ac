#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_graphics/juce_graphics.h>

#include <array>
#include <memory>
#include <utility>

namespace juce
{
class FileChooser;
}

/** What belongs to the user rather than to a pattern: window size and scale, preset folders, block
    colours, the wide layout and the MIDI trigger, transpose and repeat keys. They live in one per-user
    properties file shared by every instance; each instance reads it once and writes all of its keys on
    every save, so the last instance to save wins.

    The preset name and the current preset path are per instance and never stored in the file.
    Everything here runs on the message thread.
*/
class PluginSettingState
{
public:
    PluginSettingState();
    virtual ~PluginSettingState();

    /** Configures the settings file and reads every key; missing keys leave the defaults. */
    void loadSettings();

    /** Writes every key from the members and saves the file at once if any value changed. */
    void saveSettings();

    virtual void setPresetLocation (const juce::String& path);
    virtual void setCurrentPresetPath (const juce::String& path);
    virtual void setPresetName (const juce::String& name);
    virtual juce::String getPresetName();

    void setLastPresetFolder (const juce::String& path);

    /** Stores and saves a changed scale; the same scale writes nothing. */
    void setScaleFactor (float scale);

    /** Replaces the stored size when either side differs; does not save. */
    void setWindowSize (int width, int height);

    /** The stored size, or the default size while no width was stored. */
    std::pair<int, int> getWindowSize() const;

    /** Opens an asynchronous folder chooser; a confirmed folder becomes the preset folder. */
    void selectPresetFolderLocation();

    /** The user's documents folder, never a relative or empty path. */
    static juce::File getDocumentsFolder();

    static constexpr float minScaleFactor = 0.25f;
    static constexpr float maxScaleFactor = 8.0f;
    static constexpr int numUserColours = 9;

    /** Highest MIDI trigger key, and highest lowest key of the 25 transpose keys and of the repeat key. */
    static constexpr int maxTrigNote = 127;
    static constexpr int maxRangeNote = 104;

    juce::ApplicationProperties appProperties;
    juce::String currentPresetPath;
    juce::String lastPresetFolder;
    juce::Value presetName;
    int windowWidth = 1280, windowHeight = 980;
    int defaultWidth = 1280, defaultHeight = 980;
    float scaleFactor = 0.6f;
    bool resizeRightCorner = true;
    bool wideMode = false;
    int midiTrigNote = 48;
    int midiTpNote = 60;
    int midiRptNote = 36;
    juce::Value presetLocation;
    std::array<juce::Colour, numUserColours> blockColours; // blocks "A" to "H", then the MIDI FX colour
    std::unique_ptr<juce::FileChooser> folderChooser;
    juce::String scalePresetFolder;
    juce::String chordPresetFolder;

    using UserColours = std::array<juce::Colour, numUserColours>;

    /** Where the defaults of blockColours come from: the editor installs its theme's colours
        (installOrvexoEditor) before the first settings are built. Without a source every colour starts
        grey; nothing shows them then. Any thread. */
    static void setDefaultColourSource (UserColours (*source)()) noexcept;

    /** The defaults of blockColours, from the installed source. */
    static UserColours defaultUserColours();

protected:
    /** The options of the per-user settings file. */
    static juce::PropertiesFile::Options getStorageOptions();

    /** Where the folder chooser starts for a preset folder: the location cut before its last separator. */
    static juce::String getChooserStart (const juce::String& location);

    /** Picks the first usable folder of documents, home and temp. */
    static juce::File firstAbsoluteFolder (const juce::File& documents, const juce::File& home);

    /** What a confirmed folder chooser does; an empty result changes nothing. */
    void presetFolderChosen (const juce::File& folder);

    /** False for a settings file that must not be opened: no regular file, too large, JUCE's binary form,
        or XML the parser cannot be trusted with. A missing file is safe. */
    static bool isSafeSettingsFile (const juce::File& file);

private:
    juce::PropertiesFile* getSettingsFile();

    bool storageConfigured = false;
    std::unique_ptr<juce::PropertiesFile> standInFile; // in place of a refused file

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginSettingState)
};
