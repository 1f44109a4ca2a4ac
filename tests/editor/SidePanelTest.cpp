/*
 * Checks the side panel's layout and the live behaviour of its mode panels. The layout tests build
 * the panel on a bare processor and an editor context, set sizes by hand and read the bounds at
 * once. The other tests open a whole editor through the rig, drive it by clicks, host automation
 * and stored settings, and read back parameters, visibility and note texts. Changes that reach the
 * panel over the message loop are polled for before they are checked, so a pump usually comes
 * before the plain expectations.
 */
#include <gtest/gtest.h>

#include "editor/MainModeButton.h"
#include "editor/ModePanelLayout.h"
#include "editor/OrvexoSidePanelMain.h"
#include "support/EditorContextFixture.h"
#include "support/EditorRig.h"

namespace
{
using Rect = juce::Rectangle<int>;

juce::StringPairArray settings (std::initializer_list<std::pair<const char*, const char*>> values)
{
    juce::StringPairArray out;
    for (auto& [key, value] : values)
        out.set (key, value);
    return out;
}

/** Whether a caption path holds a line above the split between its two lines and one below it, all
    right of the middle piece: "TRIG NOTE" over the note name. */
void expectTwoLineCaption (const juce::DrawablePath& caption, const juce::Component& panel, float titleFactor)
{
    const ModePanelLayout layout (panel.getWidth(), panel.getHeight(), titleFactor);
    // The split and the left limit come from the panel's current size, so call this after layout.
    // For a panel 45 high the split is 3 + 39 × 0.38 = 17.82, and the caption must start above it
    // and reach below 25.82. With a title of 94 and a middle piece of 195, it must also start at x
    // 297 or further right.
    const auto split = 3.0f + (float) (panel.getHeight() - 6) * 0.38f;
    const auto area = caption.getPath().getBounds();

    EXPECT_FALSE (area.isEmpty());
    EXPECT_LT (area.getY(), split);
    EXPECT_GT (area.getBottom(), split + 8.0f);
    EXPECT_GE (area.getX(), (float) (layout.titleWidth + 8 + layout.piece));
    EXPECT_LE (area.getRight(), (float) panel.getWidth());
}

bool showing (const juce::Component& c) { return EditorRig::showing (c); }
} // namespace

TEST (SidePanelLayout, chainerAndModeSlotsAtTheDesignHeights)
{
    // Declaration order matters: the fixture is built on the processor and the panel on the
    // fixture's context, so each has to be destroyed before what it was given.
    OrvexoAudioProcessor processor;
    EditorContextFixture fixture (processor);
    OrvexoSidePanelMain panel (fixture.context);

    struct Case
    {
        int height;
        Rect chainer, trig, repeat, clip;
    };

    // 1000 high: the rest of 150 gives a third of 49, since 150 × 0.333333 falls just below 50.
    const Case cases[] = {
        { 986, { 0, 0, 448, 838 }, { 10, 840, 428, 45 }, { 10, 889, 428, 45 }, { 10, 938, 428, 46 } },
        { 1000, { 0, 0, 448, 850 }, { 10, 852, 428, 45 }, { 10, 901, 428, 46 }, { 10, 951, 428, 47 } },
        { 0, { 0, 0, 448, 0 }, { 10, 2, 428, 0 }, { 10, 2, 428, 0 }, { 10, 2, 428, 0 } }
    };

    for (const auto& c : cases)
    {
        // At 1000 the chainer takes 850 and the three slots below it are 49, 50 and 51 high, so
        // the last one absorbs the rounding and ends at 1000. Each mode panel is inset by 10 at
        // the sides and 2 above and below: the first starts at 852 and is 49 - 4 = 45 high. At
        // height 0 the subtraction must stop at 0 instead of giving -4.
        panel.setSize (448, c.height);
        SCOPED_TRACE (c.height);
        EXPECT_EQ (panel.getBlockChainer().getBounds(), c.chainer);
        EXPECT_EQ (panel.getTrigPanel().getBounds(), c.trig);
        EXPECT_EQ (panel.getLatchPanel().getBounds(), c.trig);
        EXPECT_EQ (panel.getRepeatPanel().getBounds(), c.repeat);
        EXPECT_EQ (panel.getClipPanel().getBounds(), c.clip);
    }

    EXPECT_EQ (panel.getBlockChainer().getComponentID(), "OrvexoBlkChnrMainPanel");
    EXPECT_EQ (panel.getClipPanel().getComponentID(), "OrvexoClipPanel");
}

TEST (SidePanelLayout, modePanelControlsSitInTheMiddlePiece)
{
    OrvexoAudioProcessor processor;
    EditorContextFixture fixture (processor);
    OrvexoSidePanelMain side (fixture.context);
    auto& trig = side.getTrigPanel();
    auto& latch = side.getLatchPanel();
    auto& repeat = side.getRepeatPanel();

    // 428 × 45: titles 94 (trig, latch) and 102 (repeat) wide, middle pieces 195 and 190.
    trig.setSize (428, 45);
    latch.setSize (428, 45);
    repeat.setSize (428, 45);
    // The middle piece starts 8 after the title: 94 + 8 = 102 for trig and latch, 102 + 8 = 110
    // for repeat. The switch is inset by 12 on both sides (102 + 12 = 114, 195 - 24 = 171), the
    // power buttons start 3 in, and all three lose 8 above and below, which leaves 45 - 16 = 29.
    EXPECT_EQ (trig.modeSwitch.getBounds(), Rect (114, 8, 171, 29));
    EXPECT_EQ (latch.powerButton.getBounds(), Rect (105, 8, 72, 29));
    EXPECT_EQ (repeat.powerButton.getBounds(), Rect (113, 8, 70, 29));

    // Titles stay left of the controls.
    EXPECT_LT (trig.titlePath.getPath().getBounds().getRight(), 94.0f);
    EXPECT_LT (latch.titlePath.getPath().getBounds().getRight(), 94.0f);
    EXPECT_LT (repeat.titlePath.getPath().getBounds().getRight(), 102.0f);

    // No room: nothing gets a negative size.
    trig.setSize (10, 4);
    // These sizes are smaller than the insets alone, so width and height have to be clamped at 0.
    // The caption path has to end up empty rather than keep its shape from the 428 × 45 layout.
    repeat.setSize (0, 0);
    EXPECT_EQ (trig.modeSwitch.getWidth(), 0);
    EXPECT_EQ (trig.modeSwitch.getHeight(), 0);
    EXPECT_EQ (repeat.powerButton.getWidth(), 0);
    EXPECT_TRUE (repeat.captionPath.getPath().isEmpty());
}

TEST (SidePanel, seqShowsTrigRepeatAndClipWhileArpShowsOnlyLatch)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& editor = rig.open();
    auto& side = *editor.sidePanel;
    auto* mode = rig.find<MainModeButton>();
    ASSERT_NE (mode, nullptr);

    // The side panel at its design size in the 1121 × 690 window.
    EXPECT_EQ (side.getBounds(), Rect (0, 0, 448, 986));
    EXPECT_EQ (side.getTrigPanel().getBounds(), Rect (10, 840, 428, 45));
    EXPECT_EQ (side.getRepeatPanel().getBounds(), Rect (10, 889, 428, 45));
    EXPECT_EQ (side.getClipPanel().getBounds(), Rect (10, 938, 428, 46));

    // The mode reaches the panels over the message loop. Waiting for the latch panel to go first
    // lets the checks below read a settled state.
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return ! showing (side.getLatchPanel()); }, 3000));
    EXPECT_TRUE (showing (side.getTrigPanel()));
    EXPECT_TRUE (showing (side.getRepeatPanel()));
    EXPECT_TRUE (showing (side.getClipPanel()));
    EXPECT_TRUE (showing (side.getBlockChainer()));
    rig.screenshot ("side-panel-seq");

    rig.clickOn (mode->getButton (1));
    EXPECT_EQ (rig.parameter ("Z_a"), 1.0f);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return showing (side.getLatchPanel()); }, 3000));
    EXPECT_FALSE (showing (side.getTrigPanel()));
    EXPECT_FALSE (showing (side.getRepeatPanel()));
    EXPECT_FALSE (showing (side.getClipPanel()));
    EXPECT_TRUE (showing (side.getBlockChainer()));

    // The latch panel has the trig slot; its power button is what the pointer reaches there.
    auto& latch = side.getLatchPanel();
    EXPECT_EQ (rig.bounds (latch), rig.bounds (side.getTrigPanel()));
    // Both panels cover the same spot, so a trig panel that still took the mouse would fail here,
    // and the click below would miss the latch button.
    EXPECT_EQ (rig.componentAt (rig.centreOf (latch.powerButton)), &latch.powerButton);
    rig.clickOn (latch.powerButton);
    EXPECT_EQ (rig.parameter ("Z_r"), 1.0f);
    EXPECT_TRUE (latch.powerButton.getToggleState());
    rig.screenshot ("side-panel-arp");

    rig.clickOn (mode->getButton (0));
    EXPECT_EQ (rig.parameter ("Z_a"), 0.0f);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return showing (side.getTrigPanel()); }, 3000));
    EXPECT_FALSE (showing (latch));
    EXPECT_TRUE (showing (side.getRepeatPanel()));
    EXPECT_TRUE (showing (side.getClipPanel()));
}

TEST (TrigPanel, switchShowsTheNoteCaptionUnlessOff)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    // The settings have to be stored before the editor opens, as the panel picks up the note while
    // it starts; until then its text is "-".
    rig.writeSettings (settings ({ { "miditrignote", "50" } }));
    auto& editor = rig.open();
    auto& trig = editor.sidePanel->getTrigPanel();
    const juce::SharedResourcePointer<SharedTable> table;

    // "Z_i" starts off: once the settings are read, the caption is hidden and the title stays.
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return trig.noteText != "-"; }, 3000));
    EditorRig::settle();
    EXPECT_EQ (trig.noteText, table->getNoteName (50));
    EXPECT_FALSE (showing (trig.captionPath));
    EXPECT_TRUE (showing (trig.titlePath));

    // Button 0 of the switch is off; buttons 1 and 2 both show the caption, so moving between
    // those two must not hide it.
    rig.clickOn (trig.modeSwitch.getButton (1));
    EXPECT_EQ (rig.parameter ("Z_i"), 1.0f);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return showing (trig.captionPath); }, 3000));
    expectTwoLineCaption (trig.captionPath, trig, OrvexoTrigPanel::titleFactor);
    rig.screenshot ("side-panel-trig-1");

    rig.clickOn (trig.modeSwitch.getButton (2));
    EditorRig::settle();
    EXPECT_TRUE (showing (trig.captionPath));

    // The host turns it off, then a click turns it on and off again.
    rig.automate ("Z_i", 0.0f, true);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return ! showing (trig.captionPath); }, 3000));
    rig.clickOn (trig.modeSwitch.getButton (1));
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return showing (trig.captionPath); }, 3000));

    rig.clickOn (trig.modeSwitch.getButton (0));
    EXPECT_EQ (rig.parameter ("Z_i"), 0.0f);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return ! showing (trig.captionPath); }, 3000));
    EXPECT_TRUE (showing (trig.titlePath));
    EXPECT_FALSE (trig.titlePath.getPath().isEmpty());
}

TEST (TrigPanel, storedKeyNotesOutsideTheNoteRangeShowTheNearestNote)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    rig.writeSettings (settings ({ { "miditrignote", "200" }, { "midirptnote", "-7" } }));
    auto& editor = rig.open();
    auto& trig = editor.sidePanel->getTrigPanel();
    auto& repeat = editor.sidePanel->getRepeatPanel();
    const juce::SharedResourcePointer<SharedTable> table;

    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return trig.noteText != "-" && repeat.noteText != "-"; }, 3000));
    // Stored notes are limited to 0..127 for display: 200 becomes 127 and -7 becomes 0. The
    // expected names come from the shared table, so the test does not depend on how notes are
    // spelled.
    EXPECT_EQ (trig.noteText, table->getNoteName (127));
    EXPECT_EQ (repeat.noteText, table->getNoteName (0));

    // A key note picked later shows after the panel's refresh.
    rig.processor().getSettings().midiTrigNote = 61;
    trig.updateTrigNote();
    EXPECT_EQ (trig.noteText, table->getNoteName (61));
}

TEST (RepeatPanel, powerButtonSetsRepeatAndTheCaptionFollowsIt)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& editor = rig.open();
    auto& repeat = editor.sidePanel->getRepeatPanel();

    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return repeat.noteText != "-"; }, 3000));
    EditorRig::settle();
    EXPECT_FALSE (showing (repeat.captionPath));
    EXPECT_EQ (rig.tooltip (repeat.powerButton),
               "When the trig note is held down, the block chainer repeat the current step.");

    rig.clickOn (repeat.powerButton);
    EXPECT_EQ (rig.parameter ("Z_p"), 1.0f);
    // There is no wait after the click, unlike after the host change below: the caption has to be
    // visible by the time `clickOn` returns.
    EXPECT_TRUE (showing (repeat.captionPath));
    expectTwoLineCaption (repeat.captionPath, repeat, OrvexoRepeatPanel::titleFactor);

    // The host switches it off.
    rig.automate ("Z_p", 0.0f, true);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return ! showing (repeat.captionPath); }, 3000));
    EXPECT_FALSE (repeat.powerButton.getToggleState());
}
