/*
 * Opens real editor windows at a fixed screen size and checks the main panel's layout, its strip
 * of buttons, the windows those buttons open and the switch between ARP and SEQ. Clicks act at
 * once on parameters and buttons, while the mode's layout change, call-out boxes and timers need
 * the message loop, so the tests check the first directly and pump for the second until a
 * condition holds. Tests that count refreshes or draws go through openSettled, which keeps
 * start-up work out of the count. Values written by the panel are read back through the rig, from
 * parameters and tree properties.
 */
#include <gtest/gtest.h>

#include "editor/KvMidiMapPanel.h"
#include "support/EditorContextFixture.h"
#include "support/EditorRig.h"

namespace
{
// True just for a direct child of the editor; an id that is not found gives null and counts as
// closed, which lets tests use it for both states.
bool isChildOfEditor (EditorRig& rig, const juce::String& componentId)
{
    auto* c = rig.findById (componentId);
    return c != nullptr && c->getParentComponent() == &rig.editor();
}

/** Opens an editor and waits for the mode switch's own play-mode refresh, 300 ms after it was attached
    (the editor's constructor made the first). */
OrvexoAudioProcessorEditor& openSettled (EditorRig& rig)
{
    auto& editor = rig.open();
    // EXPECT_ is used here because a failing ASSERT_ returns without a value, which a function
    // returning a reference cannot do.
    EXPECT_GE (editor.playModeRefreshes, 1);
    EXPECT_TRUE (rig.pumpUntil ([&] { return editor.playModeRefreshes >= 2; }));
    return editor;
}
} // namespace

TEST (MainPanel, laysOutItsChildrenAtTheDesignSize)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& panel = *rig.open().mainPanel;
    // Design coordinates, whatever the window's scale: 448 + 1154 gives the full design width of
    // 1602.
    ASSERT_EQ (panel.getBounds(), juce::Rectangle<int> (448, 0, 1154, 986));

    struct Case
    {
        const char* what;
        juce::Component& child;
        juce::Rectangle<int> bounds;
    };

    // The bounds interlock, so moving one tends to move others: the rack spans 771 to 960, where
    // the tooltip bar begins, and that ends at 986, the panel's height.
    const Case cases[] = {
        { "colour button", panel.colourButton, { 5, 3, 28, 26 } },
        { "mode switch", panel.modeSwitch, { 40, 6, 94, 20 } },
        { "WIDE", panel.wideButton, { 158, 6, 49, 20 } },
        { "MAP", panel.mapButton, { 216, 6, 49, 20 } },
        { "CHORD", panel.chordPoolButton, { 274, 6, 49, 20 } },
        { "top bar", panel.topBar, { 367, 0, 635, 32 } },
        { "tooltip bar", panel.tooltipBar, { 1, 960, 1152, 26 } },
        { "lock button", panel.lockButton, { 2, 774, 26, 26 } },
        { "chord on/off button", panel.chordButton, { 2, 806, 26, 26 } },
        { "MIDI FX rack", panel.midiFxRack, { 32, 771, 1122, 189 } },
        { "randomizer position", panel.randomizerPositionSwitch, { 1, 35, 38, 28 } },
        { "side randomizer area", panel.sideRandomizerArea, { 0, 32, 88, 809 } },
        { "top randomizer area", panel.topRandomizerArea, { 0, -11, 1154, 110 } },
        { "CC panel", panel.ccPanel, { 1, 662, 76, 64 } },
        { "sequencer area", panel.sequencerArea, { 81, 32, 1073, 736 } },
    };

    for (auto& c : cases)
        EXPECT_EQ (c.child.getBounds(), c.bounds) << c.what;

    // Two right-aligned title lines inside the 134 wide area from x 1014, the name and version above
    // the maker.
    const auto title = panel.title.getDrawableBounds();
    EXPECT_GE (title.getX(), 1014.0f);
    // The area ends at 1014 + 134 = 1148, with half a pixel of slack; the next check, above 1140,
    // holds the text to that right edge.
    EXPECT_LE (title.getRight(), 1148.5f);
    EXPECT_GT (title.getRight(), 1140.0f);
    EXPECT_GE (title.getY(), 0.0f);
    EXPECT_LE (title.getBottom(), 32.0f);
    EXPECT_EQ (panel.title.getFill().colour, juce::Colour (0xffaaaaaa));
}

TEST (MainPanel, aPanelNarrowerThanItsTopStripGivesEmptyButtonsNeverNegativeOnes)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& panel = *rig.open().mainPanel;

    // These widths end at different places in the strip: 30 cuts the colour button (5 to 33), 150
    // falls between the mode switch and WIDE, and 330 ends just past CHORD, whose right edge is
    // 323.
    for (int width : { 0, 30, 150, 330 })
    {
        panel.setBounds (0, 0, width, 120);
        for (auto* child : panel.getChildren())
            EXPECT_TRUE (child->getWidth() >= 0 && child->getHeight() >= 0)
                << width << " " << child->getComponentID() << " " << child->getBounds().toString();
    }
}

TEST (MainPanel, topStripButtonsShowTheirTextsAndTooltips)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& panel = *rig.open().mainPanel;

    struct Case
    {
        juce::Button& button;
        const char* text;
        const char* tooltip;
        juce::uint32 on, off;
    };

    const Case cases[] = {
        { panel.wideButton, "WIDE", "Toggles the wide panel mode on/off", 0xffc0c0c0, 0xff363636 },
        { panel.mapButton, "MAP", "Opens the Midi map window", 0xffc0c0c0, 0xff363636 },
        { panel.chordPoolButton, "CHORD", "Opens the chord pool window", 0xffc0c0c0, 0xff363636 },
        { panel.colourButton, "col", "Opens the color edit window", 0xffdddddd, 0xff7a7a7a },
        { panel.lockButton,
          "clock",
          "Lock Midi FX. When active, preset change will not affect the Midi FX units.",
          0xffc0c0c0,
          0xff363636 },
        { panel.chordButton, "chrd", "", 0xffc0c0c0, 0xff505050 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_TRUE (rig.showing (c.button));
        EXPECT_EQ (rig.text (c.button), c.text);
        EXPECT_EQ (rig.tooltip (c.button), c.tooltip);
        EXPECT_EQ (c.button.findColour (juce::TextButton::buttonOnColourId), juce::Colour (c.on));
        EXPECT_EQ (c.button.findColour (juce::TextButton::buttonColourId), juce::Colour (c.off));
    }

    EXPECT_EQ (panel.chordButton.findColour (juce::TextButton::textColourOffId), juce::Colour (0xffafafaf));
}

TEST (MainPanel, chordAndLockButtonsEditTheirParameterAndTreeProperty)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& panel = *rig.open().mainPanel;

    // The chord button is bound to a parameter that starts on, so the first click must switch it
    // off.
    EXPECT_EQ (rig.parameter ("Z_o"), 1.0f);
    EXPECT_TRUE (panel.chordButton.getToggleState());
    rig.clickOn (panel.chordButton);
    EXPECT_EQ (rig.parameter ("Z_o"), 0.0f);

    EXPECT_EQ ((int) rig.treeProperty ("Z_s"), 0);
    rig.clickOn (panel.lockButton);
    EXPECT_EQ ((int) rig.treeProperty ("Z_s"), 1);
    EXPECT_TRUE (rig.processor().getUndoManager().canUndo());
}

TEST (MainPanel, chordButtonOpensAndClosesTheChordWindowAndStoresItsState)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& editor = rig.open();
    editor.setSize (1000, 600);
    auto& chord = editor.mainPanel->chordPoolButton;

    rig.clickOn (chord);
    ASSERT_TRUE (isChildOfEditor (rig, "chordwndw"));
    auto& window = editor.mainPanel->chordWindow;
    EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (400, 180, 403, 168));
    EXPECT_TRUE (rig.showing (window));
    EXPECT_EQ ((int) rig.treeProperty ("Z_t"), 1);

    // A click while the window shows closes it, whatever the button says.
    editor.mainPanel->chordPoolButton.setToggleState (false, juce::dontSendNotification);
    rig.clickOn (chord);
    EXPECT_FALSE (isChildOfEditor (rig, "chordwndw"));
    rig.clickOn (chord);
    EXPECT_TRUE (isChildOfEditor (rig, "chordwndw"));

    // Its close button closes it and switches CHORD off.
    window.closeButtonPressed();
    EXPECT_FALSE (isChildOfEditor (rig, "chordwndw"));
    EXPECT_FALSE (chord.getToggleState());
}

TEST (MainPanel, anEditorOpenedWithTheChordWindowStoredOpenShowsIt)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    // Set before the editor exists, so the stored state is there when it opens; the null undo
    // manager keeps this write out of the undo history.
    rig.processor().getMasterTree().setProperty ("Z_t", 1, nullptr);
    rig.open();
    EXPECT_TRUE (rig.pumpUntil ([&] { return isChildOfEditor (rig, "chordwndw"); }));
}

TEST (MainPanel, colourButtonTogglesTheColourWindow)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& editor = rig.open();

    rig.clickOn (editor.mainPanel->colourButton);
    ASSERT_TRUE (isChildOfEditor (rig, "colwndw"));
    // Each product is truncated before it is used, so the order matters: at 1121 × 690 the x is
    // 1121 - 369 = 752, whereas truncating the finished difference would give 751. The rest is y
    // 34, width 345, height 124.
    const auto EW = editor.getWidth(), EH = editor.getHeight();
    EXPECT_EQ (editor.mainPanel->colourWindow.getBounds(),
               juce::Rectangle<int> (EW - (int) (EW * 0.33), (int) (EH * 0.05), (int) (EH * 0.5), (int) (EH * 0.18)));

    rig.clickOn (editor.mainPanel->colourButton);
    EXPECT_FALSE (isChildOfEditor (rig, "colwndw"));
}

TEST (MainPanel, mapFlashesWhileTheKeyMapOpens)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& editor = rig.open();

    rig.clickOn (editor.mainPanel->mapButton);
    EXPECT_FALSE (editor.mainPanel->mapButton.getToggleState());
    ASSERT_TRUE (rig.pumpUntil ([&] { return rig.find<juce::CallOutBox>() != nullptr; }));
    auto* box = rig.find<juce::CallOutBox>();
    EXPECT_EQ (box->getParentComponent(), &editor);
    EXPECT_EQ (box->findColour (juce::BubbleComponent::backgroundColourId), juce::Colour (0xff222433));
    auto* keyMap = rig.find<KvMidiMapPanel>();
    ASSERT_NE (keyMap, nullptr);
    // The width follows the editor's height, not its width: 690 gives 759.
    EXPECT_EQ (keyMap->getWidth(), (int) (editor.getHeight() * 1.1));

    // A stored key note (1000 from the key map) switches MAP off 200 ms later.
    // The command handled as its message would be: MAP stays on until the delay has run in the loop. Timed
    // from before the call: JUCE's timer thread counts a new timer's wait from its own last wake-up, which
    // can lie before the timer started, but not before the loop last ran.
    editor.mainPanel->mapButton.setToggleState (true, juce::dontSendNotification);
    const auto calledAt = juce::Time::getMillisecondCounterHiRes();
    editor.mainPanel->handleCommandMessage (1000);
    EXPECT_TRUE (editor.mainPanel->mapButton.getToggleState());
    EXPECT_TRUE (rig.pumpUntil ([&] { return ! editor.mainPanel->mapButton.getToggleState(); }));
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - calledAt, 180.0);

    // Outside the editor MAP only flashes too; the key map opens in the window of the context it was
    // handed.
    EditorContextFixture fixture (rig.processor());
    fixture.services.window.setSize (1602, 986);
    // Declared after the fixture and so destroyed before it, while the context it was given still
    // exists.
    OrvexoMainPanel loose (fixture.context, {});
    loose.mapButton.setToggleState (true, juce::dontSendNotification);
    loose.openMidiMap();
    EXPECT_FALSE (loose.mapButton.getToggleState());
    // Looks through the fixture window's own children, so the box already opened in the editor
    // cannot be taken for this one.
    const auto looseBox = [&]
    {
        for (auto* child : fixture.services.window.getChildren())
            if (auto* b = dynamic_cast<juce::CallOutBox*> (child))
                return b;
        // The cast gives both returns one type; a plain nullptr would break the lambda's return
        // type deduction.
        return static_cast<juce::CallOutBox*> (nullptr);
    };
    ASSERT_TRUE (rig.pumpUntil ([&] { return looseBox() != nullptr; }));
    // Dismissing works through the message loop, so the test waits for the box to go before the
    // fixture's window is destroyed.
    looseBox()->dismiss();
    ASSERT_TRUE (rig.pumpUntil ([&] { return looseBox() == nullptr; }));
}

TEST (MainPanel, clickingArpAndSeqSwitchesTheWholeWindow)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& editor = openSettled (rig);
    auto& panel = *editor.mainPanel;
    auto& side = *editor.sidePanel;
    // Taken after the start-up refresh, so a difference at the end can be put down to what this
    // test does.
    const auto imageDraws = editor.background.imageDrawCount;

    rig.clickOn (panel.chordPoolButton);
    ASSERT_TRUE (isChildOfEditor (rig, "chordwndw"));
    rig.screenshot ("editor-seq-100");

    auto* arp = rig.findButton ("ARP");
    ASSERT_NE (arp, nullptr);
    rig.clickOn (*arp);
    EXPECT_EQ (rig.parameter ("Z_a"), 1.0f);
    // The parameter has changed by now, but the layout follows in the message loop; the hidden
    // CHORD button marks that it has been done.
    ASSERT_TRUE (rig.pumpUntil ([&] { return ! panel.chordPoolButton.isVisible(); }));

    EXPECT_FALSE (isChildOfEditor (rig, "chordwndw"));
    EXPECT_FALSE (panel.chordPoolButton.getToggleState());
    EXPECT_TRUE (rig.showing (side.getLatchPanel()));
    EXPECT_FALSE (rig.showing (side.getTrigPanel()));
    EXPECT_FALSE (rig.showing (side.getRepeatPanel()));
    EXPECT_FALSE (rig.showing (side.getClipPanel()));
    // The latch panel takes exactly the place of the trig panel, so the two must not show
    // together.
    EXPECT_EQ (rig.bounds (side.getLatchPanel()), rig.bounds (side.getTrigPanel()));
    EXPECT_FALSE (editor.background.captionPaths[0].isVisible());
    EXPECT_TRUE (editor.background.captionPaths[1].isVisible());
    EXPECT_TRUE (editor.background.captionPaths[2].isVisible());
    EXPECT_EQ (editor.background.mainMode, 1);
    rig.screenshot ("editor-arp-100");

    rig.clickOn (*rig.findButton ("SEQ"));
    EXPECT_EQ (rig.parameter ("Z_a"), 0.0f);
    ASSERT_TRUE (rig.pumpUntil ([&] { return panel.chordPoolButton.isVisible(); }));
    EXPECT_FALSE (panel.chordPoolButton.getToggleState());
    EXPECT_TRUE (rig.showing (side.getTrigPanel()));
    EXPECT_TRUE (rig.showing (side.getRepeatPanel()));
    EXPECT_FALSE (rig.showing (side.getLatchPanel()));
    EXPECT_TRUE (editor.background.captionPaths[0].isVisible());
    EXPECT_FALSE (editor.background.captionPaths[1].isVisible());

    // Only the visible layer changed; the frame was not drawn again.
    EXPECT_EQ (editor.background.imageDrawCount, imageDraws);
}

TEST (MainPanel, hostAutomationOfTheModeRelightsTheSwitchWithOneRefreshPerBurst)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& editor = openSettled (rig);
    rig.settle();
    const auto before = editor.playModeRefreshes;
    auto* arp = rig.findButton ("ARP");

    // A separate thread stands for the host; it writes 21 values, and the last, for i = 20, is 21
    // % 2 = 1.
    std::thread host (
        [&]
        {
            // 1, 0, 1, … 1: a burst that ends in ARP.
            for (int i = 0; i <= 20; ++i)
                rig.automate ("Z_a", (float) ((i + 1) % 2));
        });
    // Joining blocks the message thread until the burst is over, so the writes have all been made
    // when the loop next runs.
    host.join();

    EXPECT_FALSE (arp->getToggleState()); // nothing moves before the message loop runs
    ASSERT_TRUE (rig.pumpUntil ([&] { return arp->getToggleState(); }));
    // Further rounds of the loop give a surplus refresh time to show up before the count is
    // checked.
    for (int i = 0; i < 3; ++i)
        rig.settle();

    EXPECT_EQ (editor.playModeRefreshes - before, 1);
    EXPECT_FALSE (editor.mainPanel->chordPoolButton.isVisible());
    EXPECT_TRUE (rig.showing (editor.sidePanel->getLatchPanel()));
}

TEST (MainPanel, screenshotAtTwoHundredPercent)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    juce::StringPairArray values;
    values.set ("window_scalefactor", "1.4");
    // Has to come before the editor is opened, which takes its size from this setting.
    rig.writeSettings (values);
    auto& editor = openSettled (rig);
    // 1602 × 1.4 = 2242.8, truncated to 2242: twice the 1121 of the default scale 0.7, hence 200
    // percent.
    EXPECT_EQ (editor.getWidth(), 2242);
    EXPECT_EQ (editor.getHeight(), 1381);
    rig.settle();
    rig.screenshot ("editor-seq-200");
}
