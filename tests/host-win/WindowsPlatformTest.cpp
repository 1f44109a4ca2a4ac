// The plug-in's own code, built for Windows, takes its folders from the Windows shell: the documents
// folder for the default preset folders, the temporary folder, and backslash-separated paths.
#include <gtest/gtest.h>

#include "processor/PluginSettingState.h"

#include <shlobj.h>

namespace
{
// A failed lookup gives an empty string, which the caller must check before using it in a path.
juce::String shellFolder (int csidl)
{
    wchar_t path[MAX_PATH] = {};
    return SUCCEEDED (SHGetFolderPathW (nullptr, csidl, nullptr, 0, path)) ? juce::String (path) : juce::String();
}

// Makes getChooserStart() public here so that the tests can call it directly.
struct SettingsProbe : public PluginSettingState
{
    using PluginSettingState::getChooserStart;
};
} // namespace

TEST (WindowsPlatform, defaultFoldersAreInTheUsersDocuments)
{
    const auto documents = shellFolder (CSIDL_PERSONAL);
    // Without this, a failed lookup would turn the expected paths below into wrong ones.
    ASSERT_TRUE (documents.isNotEmpty());
    EXPECT_EQ (PluginSettingState::getDocumentsFolder().getFullPathName(), documents);

    SettingsProbe settings;
    EXPECT_EQ (settings.scalePresetFolder, documents + "\\Korvalis\\Orvexo\\Scale");
    EXPECT_EQ (settings.chordPresetFolder, documents + "\\Korvalis\\Orvexo\\Chord");
}

TEST (WindowsPlatform, temporaryFolderIsTheSystemOne)
{
    wchar_t path[MAX_PATH + 1] = {};
    // GetTempPathW returns 0 on failure.
    ASSERT_GT (GetTempPathW (MAX_PATH + 1, path), 0u);
    // The system path ends in a backslash; passing it through juce::File brings both sides to the
    // same form.
    EXPECT_EQ (juce::File::getSpecialLocation (juce::File::tempDirectory).getFullPathName(),
               juce::File (juce::String (path)).getFullPathName());
}

TEST (WindowsPlatform, chooserStartsInTheFolderOfABackslashPath)
{
    EXPECT_EQ (SettingsProbe::getChooserStart ("C:\\Users\\me\\Presets\\Bass.orvexo"), "C:\\Users\\me\\Presets");
    // A file directly under the root keeps the backslash as its folder, and a name without any
    // separator comes back unchanged.
    EXPECT_EQ (SettingsProbe::getChooserStart ("\\Bass.orvexo"), "\\");
    EXPECT_EQ (SettingsProbe::getChooserStart ("Bass.orvexo"), "Bass.orvexo");
}
