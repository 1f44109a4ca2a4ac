/*
 * Tests the editor's top bar: button order, captions and slots, the preset name, undo and redo,
 * the Save tooltip and the Save menu. Most tests open the editor through openBar, which waits
 * until the start-up step has named the buttons, then act by mouse, key or direct calls on the
 * processor. Button states and captions follow later through the message loop, so they are polled
 * with a time limit. The save test answers file dialogs through a ChooserRecorder and reads the
 * written preset back.
 */
#include <gtest/gtest.h>

#include "support/EditorContextFixture.h"
#include "support/EditorRig.h"
#include "support/PresetFixtures.h"

#include <algorithm>

namespace
{

/** Waits for the editor's start-up step, which names Save and Save As. */
MenuPanel& openBar (EditorRig& rig)
{
    auto& bar = rig.open().mainPanel->topBar;
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return bar.saveAsButton.getButtonText() == "Save As"; }));
    return bar;
}

/** The time the undo state needs to reach the buttons: the first refresh comes 1 s after the processor
    was made, then every 300 ms. */
constexpr int undoRefreshMs = 2500;
} // namespace

TEST (TopBar, showsItsButtonsFromTheLeftWithTheirIdsTooltipsAndSlots)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    rig.processor().getSettings().setPresetName ("Warm Pad");
    auto& bar = openBar (rig);

    std::vector<juce::TextButton*> buttons;
    for (auto* child : bar.getChildren())
        if (auto* b = dynamic_cast<juce::TextButton*> (child); b != nullptr && EditorRig::showing (*b))
            buttons.push_back (b);

    // Child order need not match screen order, so the buttons are sorted by their left edge to
    // line up with the table.
    std::sort (buttons.begin(),
               buttons.end(),
               [&] (auto* a, auto* b) { return rig.bounds (*a).getX() < rig.bounds (*b).getX(); });

    struct Expected
    {
        const char* caption;
        const char* id;
        const char* tooltip;
        juce::Rectangle<int> bounds;
        int edges;
    };

    const int both = juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight;
    // Neighbours leave a gap of 2: Menu ends at 70 + 44 = 114 and the preset button starts at 116.
    // Undo and Redo leave 1, as 548 + 42 = 590. The wide gap from 523 to 548 divides two groups,
    // so Save As has no right edge flag and Undo no left one.
    const Expected expected[] = {
        { "Menu", "menu", "Opens plugin menu", { 70, 5, 44, 22 }, both },
        { "Warm Pad", "preset", "Selects preset", { 116, 5, 239, 22 }, both },
        { "<", "preset_left", "Previous preset", { 357, 5, 23, 22 }, both },
        { ">", "preset_right", "Next preset", { 382, 5, 23, 22 }, both },
        { "Save", "save", "Overwrites the existing preset", { 407, 5, 48, 22 }, both },
        { "Save As", "saveas", "Saves as a new preset", { 457, 5, 66, 22 }, juce::Button::ConnectedOnLeft },
        { "Undo", "undo", "Undo", { 548, 5, 42, 22 }, juce::Button::ConnectedOnRight },
        { "Redo", "redo", "Redo", { 591, 5, 42, 22 }, juce::Button::ConnectedOnLeft },
    };

    ASSERT_EQ (bar.getBounds().getWidth(), 635);
    // The loop indexes the table by the number of buttons found, so a mismatch must stop the test
    // here.
    ASSERT_EQ (buttons.size(), std::size (expected));
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        const auto& e = expected[i];
        EXPECT_EQ (buttons[i]->getButtonText(), e.caption) << i;
        EXPECT_EQ (buttons[i]->getComponentID(), e.id) << e.caption;
        EXPECT_EQ (buttons[i]->getTooltip(), e.tooltip) << e.caption;
        EXPECT_EQ (buttons[i]->getBounds(), e.bounds) << e.caption;
        EXPECT_EQ (buttons[i]->getConnectedEdgeFlags(), e.edges) << e.caption;
        EXPECT_EQ (buttons[i]->findColour (juce::TextButton::buttonColourId), juce::Colour (0xff333333)) << e.caption;
    }

    rig.screenshot ("top-bar");

    // The bar alone at three times its design size, to look at the captions closely.
    {
        const auto file = EditorRig::screenshotFolder().getChildFile ("top-bar-x3.png");
        // FileOutputStream appends to an existing file, so an old image must go first.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        EXPECT_TRUE (out.openedOk()
                     && png.writeImageToStream (bar.createComponentSnapshot (bar.getLocalBounds(), true, 3.0f), out));
    }

    // A bar too narrow for anything gets empty slots, never negative ones.
    EditorContextFixture fixture (rig.processor());
    MenuPanel narrow (fixture.context);
    narrow.setSize (3, 8);
    for (auto* child : narrow.getChildren())
        EXPECT_GE (child->getWidth(), 0);
    for (const auto& slot : narrow.slots)
        EXPECT_GE (slot.getWidth(), 0);
}

TEST (TopBar, presetNameFollowsTheValueIncludingAnEmptyName)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& bar = openBar (rig);

    // Each name differs from the one before, so a caption left from the last round cannot satisfy
    // the wait; the empty name must blank the button, not keep "Bright Keys".
    for (const auto* name : { "Bright Keys", "", "Dark" })
    {
        rig.processor().getSettings().setPresetName (name);
        EXPECT_TRUE (EditorRig::pumpUntil ([&] { return bar.presetButton.getButtonText() == name; })) << name;
    }
}

TEST (TopBar, undoAndRedoFollowTheUndoManager)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;

    // A VST3 host hands the plug-in a stored state before it opens the window.
    {
        // A second processor supplies a valid state and is gone again before the window opens.
        OrvexoAudioProcessor other;
        juce::MemoryBlock state;
        other.getStateInformation (state);
        rig.processor().setStateInformation (state.getData(), (int) state.getSize());
    }

    auto& editor = rig.open();
    auto& bar = editor.mainPanel->topBar;

    // Fresh: both stay off through the processor's first refresh and the editor's polling.
    EXPECT_FALSE (
        EditorRig::pumpUntil ([&] { return bar.undoButton.isEnabled() || bar.redoButton.isEnabled(); }, undoRefreshMs));

    // An edit through the undo manager: the lock button.
    auto& lock = editor.mainPanel->lockButton;
    rig.clickOn (lock);
    ASSERT_EQ (rig.treeProperty ("Z_s").toString().getIntValue(), 1);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return bar.undoButton.isEnabled(); }, undoRefreshMs));
    EXPECT_FALSE (bar.redoButton.isEnabled());

    rig.clickOn (bar.undoButton);
    // The undo takes effect with the click, while the buttons follow at a later refresh. The wait
    // below also makes sure that Redo is enabled before it is clicked.
    EXPECT_EQ (rig.treeProperty ("Z_s").toString().getIntValue(), 0);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return ! bar.undoButton.isEnabled() && bar.redoButton.isEnabled(); },
                                       undoRefreshMs));

    rig.clickOn (bar.redoButton);
    EXPECT_EQ (rig.treeProperty ("Z_s").toString().getIntValue(), 1);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return bar.undoButton.isEnabled() && ! bar.redoButton.isEnabled(); },
                                       undoRefreshMs));
}

TEST (TopBar, hoveringSaveShowsItsTooltipInTheBar)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& bar = openBar (rig);
    const auto& text = rig.editor().mainPanel->tooltipBar.tooltipText;

    rig.moveOnto (bar.saveButton);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return text.getText() == "Overwrites the existing preset"; }, 3000))
        << text.getText();
}

TEST (TopBar, saveAsksForANameFirstThenOffersOverwriteOrANewOne)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    ChooserRecorder chooser;
    const auto folder = rig.tempFolder().getChildFile ("Presets");
    ASSERT_TRUE (folder.createDirectory());
    juce::StringPairArray settings;
    settings.set ("presetLocation", folder.getFullPathName());
    // Written before the editor opens; the dialog is expected to start in this folder.
    rig.writeSettings (settings);
    auto& bar = openBar (rig);

    // A fresh instance has no preset to overwrite: Save opens the dialog at once.
    rig.clickOn (bar.saveButton);
    ASSERT_EQ (chooser.requests.size(), 1u);
    EXPECT_FALSE (EditorRig::modalShowing());
    const auto& request = chooser.requests.front();
    EXPECT_EQ (request.title, "Save preset as...");
    EXPECT_EQ (request.start, folder);
    EXPECT_EQ (request.flags,
               juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                   | juce::FileBrowserComponent::warnAboutOverwriting);
    // The answer below has no extension; the saved file gets .orvexo.
    const auto saved = folder.getChildFile ("Pluck.orvexo");
    ASSERT_TRUE (chooser.answer (folder.getChildFile ("Pluck")));
    ASSERT_TRUE (saved.existsAsFile());

    // Now Save asks; the first choice overwrites the file with the current state.
    rig.automate ("Z_c", 3.0f);
    // Opens the Save menu, presses Down the given number of times and confirms with Return: 1
    // takes the first entry, 2 the second. Returns false if the menu does not open or close within
    // 3 s, which stops the test at the caller's ASSERT.
    const auto choose = [&] (int downs)
    {
        rig.clickOn (bar.saveButton);
        if (! EditorRig::pumpUntil (EditorRig::modalShowing, 3000))
            return false;
        EditorRig::settle();
        for (int i = 0; i < downs; ++i)
            rig.key (juce::KeyPress (juce::KeyPress::downKey));
        rig.key (juce::KeyPress (juce::KeyPress::returnKey));
        const auto closed = EditorRig::pumpUntil ([] { return ! EditorRig::modalShowing(); }, 3000);
        EditorRig::settle(); // the choice arrives in a message of its own
        return closed;
    };

    ASSERT_TRUE (choose (1));
    EXPECT_EQ (presetParameter (saved, "Z_c"), 3.0f);
    EXPECT_EQ (chooser.requests.size(), 1u);

    // The second opens the dialog again.
    ASSERT_TRUE (choose (2));
    EXPECT_EQ (chooser.requests.size(), 2u);
    // An empty File answers as a cancelled dialog does, and the preset on disk keeps its 3.
    ASSERT_TRUE (chooser.answer ({}));

    // Dismissed without a choice, it saves nothing.
    rig.automate ("Z_c", 1.0f);
    rig.clickOn (bar.saveButton);
    ASSERT_TRUE (EditorRig::pumpUntil (EditorRig::modalShowing, 3000));
    rig.key (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (EditorRig::pumpUntil ([] { return ! EditorRig::modalShowing(); }, 3000));
    EXPECT_EQ (presetParameter (saved, "Z_c"), 3.0f);
    EXPECT_EQ (chooser.requests.size(), 2u);
}
