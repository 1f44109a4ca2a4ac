/*
 * Builds the editor's pop-up menus and gives the presets in a folder tree one flat numbering,
 * shared by menu clicks and by stepping to the previous or next preset. A build walks the tree
 * and, for each preset, adds a menu item and a path to presetPaths in the same step, so id n
 * stands for presetPaths[n - 1]. Menus open asynchronously, and a chosen id comes back through
 * menuCallback() to the virtual menuCommand(). Since every build starts the list afresh, an id is
 * good only until the next build.
 */
#include "KvMainMenuHandler.h"

#include "processor/UntrustedXml.h"

#include <algorithm>

namespace
{
constexpr int initialPresetSlots = 1000;

bool isPresetFile (const juce::File& file)
{
    // Any letter case: a preset copied from a system that upper-cases names is still a preset.
    return file.getFileExtension().equalsIgnoreCase (KvMainMenuHandler::presetSuffix);
}

void sortByPath (std::vector<juce::File>& files)
{
    std::sort (files.begin(),
               files.end(),
               [] (const juce::File& a, const juce::File& b)
               { return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0; });
}

/** Child folders that are not hidden and not links, sorted by path ignoring case. */
std::vector<juce::File> childFolders (const juce::File& folder)
{
    std::vector<juce::File> folders;

    for (const auto& entry :
         juce::RangedDirectoryIterator (folder,
                                        false,
                                        "*",
                                        juce::File::findDirectories | juce::File::ignoreHiddenFiles))
    {
        // A link may point back up the tree; following none keeps every scan finite.
        if (! entry.getFile().isSymbolicLink())
            folders.push_back (entry.getFile());
    }

    sortByPath (folders);
    return folders;
}

/** Preset files of the folder that are not hidden, in the order the file system lists them. Pipes and
    devices (or links to them) are no presets: reading one never ends. */
std::vector<juce::File> childPresets (const juce::File& folder)
{
    std::vector<juce::File> files;

    for (const auto& entry :
         juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFiles | juce::File::ignoreHiddenFiles))
        if (isPresetFile (entry.getFile()) && UntrustedXml::isRegularFile (entry.getFile()))
            files.push_back (entry.getFile());

    return files;
}

/** The folder as a file, or none when the text is not an absolute path. */
juce::File folderOf (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

// The order carries meaning: the n-th text, counted from 0, gets id menuResizeFirst + n, and
// scaleForResizeItem() works from that offset and not from the text. The 16 entries end exactly at
// menuResizeLast.
const char* const resizeItems[] = { "50%",  "60%",  "70%",  "80%",  "90%",  "100%", "110%", "120%",
                                    "130%", "140%", "150%", "160%", "170%", "180%", "190%", "200%" };
} // namespace

//==============================================================================
KvMainMenuHandler::KvMainMenuHandler() : lifetime (std::make_shared<KvMainMenuHandler*> (this))
{
    // Until the first build the list holds blank paths, so it does not count as empty:
    // getPresetFile() finds a blank entry for these ids and returns no file, without scanning.
    presetPaths.resize (initialPresetSlots);
    homePageLink.setURL (juce::URL (homePageAddress));
    manualPageLink.setURL (juce::URL (manualPageAddress));
    contactPageLink.setURL (juce::URL (contactPageAddress));
}

// Dropping the shared pointer first makes the weak pointers in menus that are still open fail to
// lock before the other members go.
KvMainMenuHandler::~KvMainMenuHandler() { lifetime.reset(); }

void KvMainMenuHandler::menuCommand (int) {}

std::function<void (int)> KvMainMenuHandler::menuCallback()
{
    // The callback holds a weak pointer, not this, because the menu may close after the handler
    // has been destroyed. JUCE reports 0 when a menu is dismissed without a choice, so only
    // positive ids are passed on.
    return [weak = std::weak_ptr<KvMainMenuHandler*> (lifetime)] (int id)
    {
        if (auto handler = weak.lock(); handler != nullptr && id > 0)
            (*handler)->menuCommand (id);
    };
}

//==============================================================================
juce::PopupMenu KvMainMenuHandler::buildPresetMenu (const juce::String& folderPath,
                                                    const juce::String& currentPath,
                                                    bool sortTopLevel)
{
    // Both are reset before the folder test, so an invalid folder leaves an empty list and not the
    // ids of the previous folder.
    presetPaths.clear();
    currentPresetTicked = false;

    juce::PopupMenu menu;
    const auto folder = folderOf (folderPath);

    if (! folder.isDirectory())
        return menu;

    // Sub-folders come first, so their presets get the lower ids. With two presets in a sub-folder
    // and three at the top level, the sub-folder has ids 1 and 2 and the top level 3 to 5. Each
    // sub-menu is filled before it is added, because addSubMenu() takes it by value.
    for (const auto& sub : childFolders (folder))
    {
        juce::PopupMenu subMenu;
        addPresetFolder (subMenu, sub, currentPath, 1);
        menu.addSubMenu (sub.getFileName(), subMenu, true);
    }

    addPresetItems (menu, folder, currentPath, sortTopLevel);
    return menu;
}

void KvMainMenuHandler::addPresetFolder (juce::PopupMenu& menu,
                                         const juce::File& folder,
                                         const juce::String& currentPath,
                                         int depth)
{
    // The folders directly below the top level have depth 1. A folder at depth 16 still lists its
    // own presets, but its sub-folders are left out.
    if (depth < maxFolderDepth)
    {
        for (const auto& sub : childFolders (folder))
        {
            juce::PopupMenu subMenu;
            addPresetFolder (subMenu, sub, currentPath, depth + 1);
            menu.addSubMenu (sub.getFileName(), subMenu, true);
        }
    }

    addPresetItems (menu, folder, currentPath, true);
}

void KvMainMenuHandler::addPresetItems (juce::PopupMenu& menu,
                                        const juce::File& folder,
                                        const juce::String& currentPath,
                                        bool sorted)
{
    auto files = childPresets (folder);

    if (sorted)
        sortByPath (files);

    for (const auto& file : files)
        addPresetItem (menu, file, currentPath);
}

void KvMainMenuHandler::addPresetItem (juce::PopupMenu& menu, const juce::File& file, const juce::String& currentPath)
{
    const auto path = file.getFullPathName();
    // Taken before the path is appended: with an empty list the first preset gets id 1, which
    // keeps 0 free for a dismissed menu.
    const auto id = (int) presetPaths.size() + 1;
    // The flag is shared by the whole recursion, so at most one item per build is ticked. The
    // paths must match exactly, including letter case.
    const auto ticked = ! currentPresetTicked && path == currentPath;

    if (ticked)
        currentPresetTicked = true;

    menu.addItem (id, file.getFileNameWithoutExtension(), true, ticked);
    presetPaths.push_back (path);
}

void KvMainMenuHandler::openMyPresetMenu (const juce::Rectangle<int>&,
                                          juce::Button* target,
                                          juce::String& folder,
                                          juce::String& currentPath,
                                          juce::Component* parent)
{
    if (parent == nullptr || folder.isEmpty())
        return;

    // Scans anew on each opening, so the menu shows the folder as it is now and its ids match the
    // list just built.
    auto menu = buildPresetMenu (folder, currentPath);
    auto options = juce::PopupMenu::Options().withMinimumWidth (220).withStandardItemHeight (32);

    if (target != nullptr)
        options = options.withTargetComponent (target).withTargetScreenArea (target->getScreenBounds());

    menu.showMenuAsync (options, menuCallback());
}

//==============================================================================
juce::File KvMainMenuHandler::getPresetFile (int id, juce::String& chosenPath, const juce::String& folder)
{
    const auto entryFor = [this, &chosenPath] (int index) -> juce::File
    {
        // Ids count from 1 and the vector from 0. An id outside the list, a blank entry or a path
        // that is now a directory gives an empty file and leaves chosenPath as it was. Existence
        // is not tested, so a preset deleted since the scan is still returned.
        if (index < 1 || index > (int) presetPaths.size())
            return {};

        const auto& path = presetPaths[(size_t) index - 1];
        const auto file = folderOf (path);

        if (path.isEmpty() || file == juce::File() || file.isDirectory())
            return {};

        chosenPath = path;
        return file;
    };

    // An empty list means that there is nothing to look the id up in, so the folder is scanned
    // once before the lookup.
    if (presetPaths.empty() && id >= 1)
        buildPresetMenu (folder, {}, true);

    return entryFor (id);
}

int KvMainMenuHandler::stepPreset (bool next,
                                   juce::String& currentPath,
                                   const juce::String& folder,
                                   const juce::String& presetName)
{
    // The scan comes first because the id returned below is an index into the new list; the caller
    // can pass it to getPresetFile().
    buildPresetMenu (folder, currentPath);

    if (currentPath.isEmpty() && presetName.isNotEmpty())
    {
        // The first preset in list order with exactly this name wins, and its path is written back
        // to the caller's currentPath. If none matches, the path stays empty and stepping starts
        // at an end of the list.
        for (const auto& path : presetPaths)
        {
            if (juce::File::isAbsolutePath (path) && juce::File (path).getFileNameWithoutExtension() == presetName)
            {
                currentPath = path;
                break;
            }
        }
    }

    const auto n = (int) presetPaths.size();

    if (n == 0)
        return 0;

    if (currentPath.isEmpty())
        return next ? 1 : n;

    // A path that is not in the list gives i == n, which acts like no current preset: next yields
    // 1 and previous yields n. With n = 5 and i = 2 (id 3), next gives 4 and previous 2; from i =
    // 4 next wraps to 1, and from i = 0 previous wraps to 5.
    const auto found = std::find (presetPaths.begin(), presetPaths.end(), currentPath);
    const auto i = (int) std::distance (presetPaths.begin(), found);

    if (next)
        return (i + 1 <= n - 1 ? i + 1 : 0) + 1;

    return i >= 1 ? i : n;
}

//==============================================================================
juce::PopupMenu KvMainMenuHandler::buildPluginMenu()
{
    juce::PopupMenu resize;
    int id = menuResizeFirst;

    for (auto* text : resizeItems)
        resize.addItem (id++, text);

    juce::PopupMenu menu;
    menu.addItem (menuSetPresetFolder, "Set Preset Folder Location");
    menu.addItem (menuOpenPresetFolder, "Open Preset Folder");
    menu.addSeparator();
    menu.addSubMenu ("Resize", resize, true);
    menu.addSeparator();
    menu.addItem (menuResetWindowSize, "Reset Window Size");
    menu.addSeparator();
    menu.addItem (menuVisitHomePage, "Visit Korvalis");
    menu.addItem (menuManualPage, "Go to Manual Page");
    menu.addItem (menuBugReport, "Bug Report");
    menu.addSeparator();
    menu.addItem (menuAbout, "About");
    return menu;
}

void KvMainMenuHandler::openMyPluginMenu (const juce::Rectangle<int>&,
                                          juce::Button* target,
                                          bool,
                                          bool,
                                          bool,
                                          bool,
                                          bool,
                                          int,
                                          juce::Component* parent)
{
    if (parent == nullptr)
        return;

    auto options =
        juce::PopupMenu::Options().withMinimumWidth (300).withStandardItemHeight (32).withMaximumNumColumns (16);

    if (target != nullptr)
        options = options.withTargetComponent (target).withTargetScreenArea (target->getScreenBounds());

    buildPluginMenu().showMenuAsync (options, menuCallback());
}

// The offset is subtracted as an integer, since a float cannot hold ids of this size exactly. The
// first item gives 0.5 * 0.7 = 0.35 and the last (1.5 + 0.5) * 0.7 = 1.4. The id is not checked,
// so pass only ids from menuResizeFirst to menuResizeLast.
float KvMainMenuHandler::scaleForResizeItem (int id)
{
    // Single precision throughout, so "100%" is exactly the 0.7 that "Reset Window Size" stores.
    return ((float) (id - menuResizeFirst) * 0.1f + 0.5f) * 0.7f;
}

juce::String KvMainMenuHandler::aboutText()
{
    return juce::String (JucePlugin_Name) + " by " + JucePlugin_Manufacturer + "\n "
           + "\nVST is a trademark of Steinberg Media Technologies GmbH" + "\nAudio Units is a trademark of Apple Inc";
}
