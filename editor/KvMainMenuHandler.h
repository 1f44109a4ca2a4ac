#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

/** Menu ids that reach menuCommand(). Preset items use their own ids, 1 to the number of presets. */
enum MenuCommandId
{
    menuOverwritePreset = 100000001,
    menuSavePresetAsNew = 100000002,
    menuSetPresetFolder = 100000006,
    menuOpenPresetFolder = 100000007,
    menuVisitHomePage = 100000008,
    menuManualPage = 100000009,
    menuBugReport = 100000010,
    menuAbout = 100000013,
    menuResetWindowSize = 100000014,
    menuResizeFirst = 100000019, // "50%"
    menuResizeLast = 100000034 // "200%"
};

/** The preset and plug-in menus of the editor. The preset menu shows the preset folder as nested
    sub-menus (folders first, then presets) and keeps the flat list of files behind its ids; previous
    and next step through the same list with wrap-around. Every choice goes to menuCommand(), which the
    editor carries out. Message thread only.

    Scanning a folder only lists it: no preset file is opened until one is loaded. Folder links are not
    followed and the nesting is capped, so a folder that links back into itself still opens at once.
*/
class KvMainMenuHandler
{
public:
    KvMainMenuHandler();
    virtual ~KvMainMenuHandler();

    virtual void menuCommand (int id);

    /** Shows the preset menu of folder under target, with currentPath ticked. Nothing without a parent
        or a folder. area is not used. */
    void openMyPresetMenu (const juce::Rectangle<int>& area,
                           juce::Button* target,
                           juce::String& folder,
                           juce::String& currentPath,
                           juce::Component* parent);

    /** Shows the plug-in menu under target. Nothing without a parent; area, the flags and the number
        are not used. */
    void openMyPluginMenu (const juce::Rectangle<int>& area,
                           juce::Button* target,
                           bool,
                           bool,
                           bool,
                           bool,
                           bool,
                           int,
                           juce::Component* parent);

    /** The preset file behind a menu id of the last build, or an empty file. */
    juce::File getPresetFile (int id, juce::String& chosenPath, const juce::String& folder);

    /** Rescans folder and gives the id of the preset before or after the current one, wrapping at the
        ends; 0 when there is none. Without a current path the preset named presetName is the current
        one. */
    int stepPreset (bool next, juce::String& currentPath, const juce::String& folder, const juce::String& presetName);

    /** Rebuilds presetPaths and returns the preset menu of folder. The top level's presets keep the
        order the file system lists them in unless sortTopLevel is set. */
    juce::PopupMenu
        buildPresetMenu (const juce::String& folder, const juce::String& currentPath, bool sortTopLevel = false);

    static juce::PopupMenu buildPluginMenu();

    /** The window scale that a "Resize" item stands for. */
    static float scaleForResizeItem (int id);

    static juce::String aboutText();

    /** How deep the preset menu follows sub-folders. */
    static constexpr int maxFolderDepth = 16;

    static constexpr const char* presetWildcard = "*.orvexo";
    static constexpr const char* presetExtension = ".orvexo";
    static constexpr const char* presetSuffix = ".orvexo";

    static constexpr const char* homePageAddress = "https://www.orvexo.example/";
    static constexpr const char* manualPageAddress = "https://www.orvexo.example/manual";
    static constexpr const char* contactPageAddress = "https://www.orvexo.example/contact";

    std::vector<juce::String> presetPaths;
    juce::HyperlinkButton homePageLink, manualPageLink, contactPageLink;
    bool currentPresetTicked = false;

private:
    void addPresetFolder (juce::PopupMenu& menu, const juce::File& folder, const juce::String& currentPath, int depth);
    void addPresetItem (juce::PopupMenu& menu, const juce::File& file, const juce::String& currentPath);
    void addPresetItems (juce::PopupMenu& menu, const juce::File& folder, const juce::String& currentPath, bool sorted);
    std::function<void (int)> menuCallback();

    // Lets a menu that closes after this handler has gone send nothing.
    std::shared_ptr<KvMainMenuHandler*> lifetime;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvMainMenuHandler)
};
