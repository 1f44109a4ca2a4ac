#include <gtest/gtest.h>

#include "support/EditorRig.h"
#include "support/PresetFixtures.h"

namespace
{

/** Opens the plug-in menu with a click on "Menu" and presses Down count times, then Return (or Right and
    Return into a sub-menu). */
bool choosePluginItem (EditorRig& rig, int downs, bool intoSubMenu = false)
{
    rig.clickOn (rig.editor().mainPanel->topBar.menuButton);
    return rig.chooseWithKeys (downs, intoSubMenu);
}

/** As choosePluginItem, but with the pointer taken off the window while the menu is up. A message that the
    item shows blurs the window as it is when the menu closes, and the hint bar polls what the pointer is
    on: left on "Menu", the bar would hold its hint in that picture or not, as the poll happened to fall. */
bool choosePluginItemPointerAway (EditorRig& rig, int downs)
{
    rig.clickOn (rig.editor().mainPanel->topBar.menuButton);
    if (! EditorRig::pumpUntil (EditorRig::modalShowing))
        return false;

    rig.moveOutside();
    const auto& hint = rig.editor().mainPanel->tooltipBar.tooltipText;
    if (! EditorRig::pumpUntil ([&] { return hint.getText().isEmpty(); }))
        return false;

    return rig.chooseWithKeys (downs);
}

void setPresetFolder (EditorRig& rig, const juce::File& folder)
{
    juce::StringPairArray settings;
    settings.set ("presetLocation", folder.getFullPathName());
    rig.writeSettings (settings);
}
} // namespace

TEST (PluginMenu, holdsItsItemsIdsAndSeparatorsInOrder)
{
    struct Item
    {
        juce::String text;
        int id;
        bool separator;
        bool subMenu;
    };

    std::vector<Item> items;
    const auto menu = KvMainMenuHandler::buildPluginMenu();
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        items.push_back ({ item.text, item.itemID, item.isSeparator, item.subMenu != nullptr });
        EXPECT_TRUE (item.isEnabled) << item.text;
        EXPECT_FALSE (item.isTicked) << item.text;
    }

    const std::vector<std::pair<const char*, int>> expected = {
        { "Set Preset Folder Location", 100000006 },
        { "Open Preset Folder", 100000007 },
        { "-", 0 },
        { "Resize", 0 },
        { "-", 0 },
        { "Reset Window Size", 100000014 },
        { "-", 0 },
        { "Visit Korvalis", 100000008 },
        { "Go to Manual Page", 100000009 },
        { "Bug Report", 100000010 },
        { "-", 0 },
        { "About", 100000013 },
    };

    ASSERT_EQ (items.size(), expected.size());
    for (size_t i = 0; i < items.size(); ++i)
    {
        const auto separator = juce::String (expected[i].first) == "-";
        EXPECT_EQ (items[i].separator, separator) << i;
        if (! separator)
        {
            EXPECT_EQ (items[i].text, expected[i].first) << i;
        }
        EXPECT_EQ (items[i].id, expected[i].second) << i;
        EXPECT_EQ (items[i].subMenu, items[i].text == "Resize") << i;
    }

    // "Resize": 50 % to 200 % in steps of ten, ids in order.
    juce::PopupMenu::MenuItemIterator it (menu);
    while (it.next() && it.getItem().text != "Resize")
    {
    }
    int id = 100000019, percent = 50;
    for (juce::PopupMenu::MenuItemIterator sub (*it.getItem().subMenu); sub.next(); ++id, percent += 10)
    {
        EXPECT_EQ (sub.getItem().text, juce::String (percent) + "%");
        EXPECT_EQ (sub.getItem().itemID, id);
    }
    EXPECT_EQ (id, 100000035);

    // "100%" is the 0.7 that "Reset Window Size" stores.
    EXPECT_EQ (KvMainMenuHandler::scaleForResizeItem (100000024), 0.7f);
    EXPECT_FLOAT_EQ (KvMainMenuHandler::scaleForResizeItem (100000019), 0.35f);
    EXPECT_FLOAT_EQ (KvMainMenuHandler::scaleForResizeItem (100000034), 1.4f);
}

TEST (PluginMenu, resizeAndResetChangeTheWindowAndStoreTheScale)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& editor = rig.open();
    ASSERT_EQ (editor.getBounds().getWidth(), 1121);

    // Down to "Resize", Right into it, Return on "50%".
    ASSERT_TRUE (choosePluginItem (rig, 3, true));
    EXPECT_EQ (editor.getWidth(), 560);
    EXPECT_EQ (editor.getHeight(), 345);
    EXPECT_NEAR (rig.processor().getSettings().scaleFactor, 0.35f, 0.001f);
    // The size store that follows a resize may refine the scale to width / 1602.
    EXPECT_NEAR (rig.readSetting ("window_scalefactor").getFloatValue(), 0.35f, 0.001f);
    rig.screenshot ("plugin-menu-resized-50");

    // Further sizes by their ids, as the sub-menu hands them over.
    struct Case
    {
        int id;
        int width, height;
    };
    for (const auto& c : { Case { 100000034, 2242, 1381 }, Case { 100000029, 1682, 1036 } })
    {
        editor.menuCommand (c.id);
        EditorRig::settle();
        EXPECT_EQ (editor.getWidth(), c.width) << c.id;
        EXPECT_EQ (editor.getHeight(), c.height) << c.id;
    }

    // "Reset Window Size" is the fourth item.
    ASSERT_TRUE (choosePluginItem (rig, 4));
    EXPECT_EQ (editor.getWidth(), 1121);
    EXPECT_EQ (editor.getHeight(), 690);
    EXPECT_NEAR (rig.readSetting ("window_scalefactor").getFloatValue(), 0.7f, 0.001f);
}

TEST (PluginMenu, openPresetFolderShowsTheFolderOrSaysItIsMissing)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    OpenRecorder opened (rig.tempFolder());
    const auto folder = rig.tempFolder().getChildFile ("My Presets");
    setPresetFolder (rig, folder);
    auto& editor = rig.open();
    EXPECT_TRUE (EditorRig::waitUntilStill()); // the message's blurred picture is of the settled window

    // Missing: the message, and nothing is started.
    ASSERT_TRUE (choosePluginItemPointerAway (rig, 2));
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return editor.messageWindow != nullptr; }, 3000));
    ASSERT_EQ (EditorRig::shownMessage (editor), "Preset folder not found");
    EXPECT_TRUE (opened.calls (1, 300).isEmpty());
    rig.screenshot ("plugin-menu-folder-not-found");
    rig.clickOn (*editor.messageWindow);
    EXPECT_EQ (editor.messageWindow, nullptr);

    // Present: the file browser is asked to show it.
    ASSERT_TRUE (folder.createDirectory());
    ASSERT_TRUE (choosePluginItem (rig, 2));
    EXPECT_EQ (opened.calls (1), juce::StringArray (folder.getFullPathName()));
    EXPECT_EQ (editor.messageWindow, nullptr);
}

TEST (PluginMenu, webItemsOpenTheirPagesAndAboutShowsItsFourLines)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    OpenRecorder opened (rig.tempFolder());
    auto& editor = rig.open();
    EXPECT_TRUE (EditorRig::waitUntilStill()); // the message's blurred picture is of the settled window

    // Each page is waited for before the next item: the opener runs as a process of its own, and three
    // started at once may write in any order.
    ASSERT_TRUE (choosePluginItem (rig, 5)); // "Visit Korvalis"
    EXPECT_EQ (opened.calls (1), juce::StringArray ({ KvMainMenuHandler::homePageAddress }));
    ASSERT_TRUE (choosePluginItem (rig, 6)); // "Go to Manual Page"
    EXPECT_EQ (opened.calls (2),
               juce::StringArray ({ KvMainMenuHandler::homePageAddress, KvMainMenuHandler::manualPageAddress }));
    ASSERT_TRUE (choosePluginItem (rig, 7)); // "Bug Report"
    EXPECT_EQ (opened.calls (3),
               juce::StringArray ({ KvMainMenuHandler::homePageAddress,
                                    KvMainMenuHandler::manualPageAddress,
                                    KvMainMenuHandler::contactPageAddress }));

    ASSERT_TRUE (choosePluginItemPointerAway (rig, 8)); // "About"
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return editor.messageWindow != nullptr; }, 3000));
    const auto text = EditorRig::shownMessage (editor);
    juce::StringArray lines;
    lines.addLines (text);
    ASSERT_EQ (lines.size(), 4) << text;
    EXPECT_TRUE (lines[0].contains ("Orvexo") && lines[0].contains ("Korvalis")) << lines[0];
    EXPECT_EQ (lines[1], " ");
    EXPECT_EQ (lines[2], "VST is a trademark of Steinberg Media Technologies GmbH");
    EXPECT_EQ (lines[3], "Audio Units is a trademark of Apple Inc");

    // The blur comes up behind it; a click removes both.
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return editor.blurOverlay->isShowing(); }, 2000));
    rig.screenshot ("plugin-menu-about");
    rig.clickOn (*editor.messageWindow);
    EXPECT_EQ (editor.messageWindow, nullptr);
    EXPECT_FALSE (editor.blurOverlay->isShowing());
}

TEST (PluginMenu, setPresetFolderLocationAsksForAFolderAndStoresIt)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    ChooserRecorder chooser;
    const auto start = rig.tempFolder().getChildFile ("Start");
    setPresetFolder (rig, start.getChildFile ("Old"));
    rig.open();

    ASSERT_TRUE (choosePluginItem (rig, 1));
    ASSERT_EQ (chooser.requests.size(), 1u);
    const auto& request = chooser.requests.front();
    EXPECT_EQ (request.title, "Choose a Patch to open...");
    EXPECT_EQ (request.start, start);
    // Open mode with directories: JUCE's own browser asserts on directory selection alone.
    EXPECT_EQ (request.flags, juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories);

    // Cancelled: nothing changes; chosen: it is the preset folder, in the settings file at once.
    ASSERT_TRUE (chooser.answer ({}));
    EXPECT_EQ (rig.readSetting ("presetLocation"), start.getChildFile ("Old").getFullPathName());

    const auto chosen = rig.tempFolder().getChildFile ("New Presets");
    ASSERT_TRUE (chosen.createDirectory());
    ASSERT_TRUE (choosePluginItem (rig, 1));
    ASSERT_TRUE (chooser.answer (chosen));
    EXPECT_EQ (rig.processor().getSettings().presetLocation.toString(), chosen.getFullPathName());
    EXPECT_EQ (rig.readSetting ("presetLocation"), chosen.getFullPathName());
}
