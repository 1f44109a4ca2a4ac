/*
 * Exercises the header above a block's column in an open editor: where its controls sit, the step
 * size knob, the direction buttons and the randomizer popup, plus one velocity menu in a column
 * below. Each test builds its own EditorRig and goes through openArea first, because sizes and
 * positions are not final until the columns have settled. Input then goes in as clicks, drags,
 * keys or automation, and the result is read from parameters whose first letter is the block: A
 * for column 0, B for column 1, C for column 2. Parts of the editor that catch up on later message
 * loop turns are waited for with pumpUntil.
 */
#include <gtest/gtest.h>

#include "sequencer_ui/BlkUnitRndPnl.h"
#include "sequencer_ui/DivVelPanel.h"
#include "sequencer_ui/Mslider.h"
#include "sequencer_ui/OrvexoSeqMasterPanel.h"
#include "support/EditorRig.h"

namespace
{
// The returned area belongs to the rig's editor, so the rig must outlive the reference.
OrvexoSeqMasterPanel& openArea (EditorRig& rig)
{
    rig.open();
    auto& area = rig.editor().mainPanel->sequencerArea;
    // Column 7 is the last of the eight blocks.
    EXPECT_TRUE (rig.pumpUntil ([&] { return area.column (7).mainMode == 0; }));
    pumpPastTimersDueWithin (350); // the columns apply their size 300 ms after they were built
    return area;
}
} // namespace

TEST (BlockHeader, laysOutItsControlsAndShowsTheStepSize)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& header = openArea (rig).column (0).header;

    // 266 wide: s = 39 (the top row's height), free width 219.
    const auto H = header.getHeight();
    // Two rows share the height: the top one spans y 8 to half + 5, the lower one starts 6 px
    // further down at half + 11 and ends 4 px above the bottom edge. With an odd d the lower row
    // is a pixel taller.
    const auto d = H - 12, half = d / 2, g = half - 3;
    ASSERT_GT (g, 0);
    // 258 is the width less 4 px at either side. With s = 39, f is 219 and o is 148 + 6 = 154, so
    // the direction buttons span x 49 to 197 and the knob x 201 to 262. Both products are cut to
    // whole pixels before anything is added, and the order matters for an exact match.
    const auto s = std::min (258, g), f = 258 - s, o = std::min (f, (int) (f * 0.68) + 6);
    EXPECT_EQ (header.randomizerButton.getBounds(), juce::Rectangle<int> (4, 8, s, g));
    EXPECT_EQ (header.direction.getBounds(), juce::Rectangle<int> (s + 10, 8, o - 6, g));
    EXPECT_EQ (header.sizeKnob.getBounds(), juce::Rectangle<int> (s + 4 + o + 4, 8, f - o - 4, g));
    EXPECT_EQ (header.dragHandle.getBounds(), juce::Rectangle<int> (4, half + 11, s, d - half - 3));
    EXPECT_EQ (header.snapshots.getBounds(),
               juce::Rectangle<int> (s + 10, half + 11, std::min (f, (int) (f * 0.94)) - 6, d - half - 3));
    EXPECT_EQ ((int) header.sizeKnob.getProperties()["fnth"], 16);

    // Six equal direction buttons, centred.
    const auto bw = (int) (header.direction.getWidth() * 0.166666);
    // 148 px of width gives 24 px a button, 144 in all; the 4 px left over are why the row has to
    // be centred.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (header.direction.getButton (i).getWidth(), bw) << i;

    for (int size = 0; size < 8; ++size)
    {
        // The parameter counts from zero and the caption from one: 3 reads "Size 4". The knob
        // picks up automation later, hence the wait.
        rig.automate ("A_b", (float) size);
        EXPECT_TRUE (rig.pumpUntil (
            [&] {
                return header.sizeKnob.getTextFromValue (header.sizeKnob.getValue())
                       == "Size " + juce::String (size + 1);
            }))
            << size;
    }
    EXPECT_EQ (EditorRig::tooltip (header.sizeKnob), "Sets the step size");
    EXPECT_EQ (EditorRig::tooltip (header.randomizerButton), "Opens randomizer panel");
}

// Drags the knob in block C and checks both ends of its range, in the parameter and in the steps
// the velocity strip shows.
TEST (BlockHeader, sizeKnobDraggedByTheUserResizesEveryLane)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& column = openArea (rig).column (2);
    auto& knob = column.header.sizeKnob;
    // The starting value 3 means four steps, and lastStep is the index of the last one, so the two
    // numbers are equal.
    ASSERT_EQ (rig.parameter ("C_b"), 3.0f);
    ASSERT_EQ (column.lastStep, 3);

    // Upward drags raise it: to the top of the range, eight steps.
    const auto from = rig.centreOf (knob);
    // 400 px is more than the whole range needs, so the value stops at its end and the check does
    // not depend on the knob's sensitivity.
    rig.drag (from, from - juce::Point<float> (0.0f, 400.0f), 20);
    EXPECT_EQ (rig.parameter ("C_b"), 7.0f);
    // The parameter is already set when the drag returns, but the column follows later; the steps
    // may only be looked at after this.
    ASSERT_TRUE (rig.pumpUntil ([&] { return column.lastStep == 7; }));
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE (EditorRig::showing (column.velocityStrip->steps[(size_t) i])) << i;

    // Down to one step, which then spans the lane.
    rig.drag (from, from + juce::Point<float> (0.0f, 400.0f), 20);
    EXPECT_EQ (rig.parameter ("C_b"), 0.0f);
    ASSERT_TRUE (rig.pumpUntil ([&] { return column.lastStep == 0; }));
    EXPECT_TRUE (EditorRig::showing (column.velocityStrip->steps[0]));
    EXPECT_FALSE (EditorRig::showing (column.velocityStrip->steps[1]));
    EXPECT_GT (column.velocityStrip->steps[0].getWidth(), 200);
    EXPECT_EQ (knob.getTextFromValue (knob.getValue()), "Size 1");
}

// Clicks go from button to parameter, automation from parameter to button; in both directions
// exactly one button may be lit.
TEST (BlockHeader, directionButtonsSetTheBlocksDirectionAndFollowTheHost)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& direction = openArea (rig).column (1).header.direction;

    struct Case
    {
        const char* text;
        const char* tooltip;
    };
    const Case cases[] = {
        { ">", "Forward direction,  e.g. 1 > 2 > 3 > 4..." },
        { "<", "Backward direction,  e.g. 4 > 3 > 2 > 1..." },
        { ">>", "Forward every other,  e.g. 1 > 3 > 2 > 4 > 1 > 3 > 2 > 4..." },
        { "<<", "Backward every other,  e.g. 4 > 2 > 3 > 1 > 4 > 2 > 3 > 1..." },
        { "?", "Random direction" },
        { "??", "Random direction without repeating same step" },
    };

    ASSERT_EQ (direction.getNumButtons(), 6);
    EXPECT_TRUE (direction.getButton (0).getToggleState());

    // Button 0 is lit at the start, so the order begins elsewhere and reaches 0 only once another
    // is lit, making each click a real change. It ends on 2, which the click on the lit button
    // below relies on.
    for (int i : { 3, 5, 0, 4, 1, 2 })
    {
        auto& button = direction.getButton (i);
        EXPECT_EQ (EditorRig::text (button), cases[i].text);
        EXPECT_EQ (EditorRig::tooltip (button), cases[i].tooltip);
        rig.clickOn (button);
        EXPECT_EQ (rig.parameter ("B_a"), (float) i) << cases[i].text;
        EXPECT_EQ (rig.parameter ("A_a"), 0.0f) << "only its own block";
        for (int j = 0; j < 6; ++j)
            EXPECT_EQ (direction.getButton (j).getToggleState(), j == i) << i << " " << j;
    }

    // Clicking the lit button keeps it lit and the value.
    rig.clickOn (direction.getButton (2));
    EXPECT_TRUE (direction.getButton (2).getToggleState());
    EXPECT_EQ (rig.parameter ("B_a"), 2.0f);

    // Host automation and undo relight on a later turn of the message loop.
    rig.automate ("B_a", 4.0f);
    EXPECT_TRUE (rig.pumpUntil ([&] { return direction.getButton (4).getToggleState(); }));
    EXPECT_EQ (direction.selected, 4);
    rig.automate ("B_a", 1.0f, true);
    EXPECT_TRUE (rig.pumpUntil ([&] { return direction.getButton (1).getToggleState(); }));
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ (direction.getButton (j).getToggleState(), j == 1) << j;
}

// Chooses an entry by keyboard and checks that neither the same step in block A nor the
// neighbouring step in block B moves with it.
TEST (BlockHeader, divideVelocityDownOfStepTwoSetsItsParameter)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& column = openArea (rig).column (1);
    auto& menu = column.divideVelocity->menus[2];
    ASSERT_TRUE (EditorRig::showing (menu));
    ASSERT_EQ (rig.parameter ("B_w2"), 0.0f);

    // In the column of block B: open the menu, Down twice from "Flat" to "Down", Return.
    rig.clickOn (menu);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return menu.isPopupActive(); }, 3000));
    EditorRig::settle();
    // Each Down raises the value by one entry, 0 to 2 here. Settling after each key lets the popup
    // handle it before the next arrives.
    for (auto key : { juce::KeyPress::downKey, juce::KeyPress::downKey, juce::KeyPress::returnKey })
    {
        rig.key (juce::KeyPress (key));
        EditorRig::settle();
    }
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return ! menu.isPopupActive(); }, 3000));

    EXPECT_TRUE (rig.pumpUntil ([&] { return rig.parameter ("B_w2") == 2.0f; })) << rig.parameter ("B_w2");
    EXPECT_EQ (menu.getText(), "Down");
    EXPECT_EQ (rig.parameter ("A_w2"), 0.0f);
    EXPECT_EQ (rig.parameter ("B_w1"), 0.0f);
}

// Opens the same popup in both placements and checks its shape, its host component and that the
// button is unlit after the click.
TEST (BlockHeader, randomizerButtonOpensThePopupAtTheChosenPlaceAndNeverStaysLit)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& area = openArea (rig);
    auto& panel = *rig.editor().mainPanel;
    auto& header = area.column (2).header;
    const auto H = panel.getHeight();

    // Gives null if no popup turns up in time, so callers assert on the result before using it.
    const auto openPopup = [&]() -> BlkUnitRndPnl*
    {
        rig.clickOn (header.randomizerButton);
        EXPECT_FALSE (header.randomizerButton.getToggleState());
        BlkUnitRndPnl* popup = nullptr;
        EXPECT_TRUE (
            rig.pumpUntil ([&] { return (popup = rig.find<BlkUnitRndPnl>()) != nullptr && popup->isShowing(); }));
        return popup;
    };

    // Placement 0: a wide bar in a call-out box in the top host, pointing at the button.
    rig.clickOn (panel.randomizerPositionSwitch.getButton (0));
    ASSERT_EQ (rig.parameter ("Z_q"), 0.0f);
    // The parameter state writes the change into the history on its own timer, up to half a second
    // later; were that after the switch back below, it would find the value unchanged and write nothing,
    // and the screenshot's Undo button would depend on which came first.
    ASSERT_TRUE (rig.pumpUntil ([&] { return rig.processor().getUndoManager().canUndo(); }));
    auto* bar = openPopup();
    ASSERT_NE (bar, nullptr);
    EXPECT_EQ (bar->block, 2);
    EXPECT_EQ (bar->orientation, 0);
    // Sizes follow the panel's height, cut to whole pixels: at 986 high the bar is 739 by 69 and
    // the strip below 59 by 739.
    EXPECT_EQ (bar->getWidth(), (int) (H * 0.75));
    EXPECT_EQ (bar->getHeight(), (int) (H * 0.07));
    auto* box = bar->findParentComponentOfClass<juce::CallOutBox>();
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getParentComponent(), &panel.topRandomizerArea);
    EXPECT_TRUE (box->isAlwaysOnTop());
    box->dismiss();
    // The old popup has to be gone before the next opening, or find could return it instead of the
    // new one.
    ASSERT_TRUE (rig.pumpUntil ([&] { return rig.find<BlkUnitRndPnl>() == nullptr; }));

    // Placement 1: a tall strip in the side host, which ends 16 px into the column.
    rig.clickOn (panel.randomizerPositionSwitch.getButton (1));
    ASSERT_EQ (rig.parameter ("Z_q"), 1.0f);
    EXPECT_TRUE (rig.waitUntilStateIsQuiet());
    auto* strip = openPopup();
    ASSERT_NE (strip, nullptr);
    EXPECT_EQ (strip->orientation, 1);
    EXPECT_EQ (strip->getWidth(), (int) (H * 0.06));
    EXPECT_EQ (strip->getHeight(), (int) (H * 0.75));
    box = strip->findParentComponentOfClass<juce::CallOutBox>();
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getParentComponent(), &panel.sideRandomizerArea);
    const auto columnX = area.getUnitPanelX (2);
    // Columns start at 81 and repeat every 268 px, so column 2 is at 617 and the side host is 633
    // wide.
    EXPECT_EQ (columnX, 81 + 2 * 268);
    EXPECT_EQ (panel.sideRandomizerArea.getBounds(),
               juce::Rectangle<int> (0, (int) (H * 0.04), columnX + 16, H - (int) (H * 0.04)));
    rig.screenshot ("block-randomizer-side");
    box->dismiss();

    // Command 1000 switches the button off again 300 ms later.
    header.randomizerButton.setToggleState (true, juce::dontSendNotification);
    header.postCommandMessage (1000);
    EXPECT_TRUE (rig.pumpUntil ([&] { return ! header.randomizerButton.getToggleState(); }, 2000));
}
