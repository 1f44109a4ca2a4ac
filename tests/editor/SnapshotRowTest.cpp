/*
 * Drives the rows of eight snapshot buttons in a real editor and checks what they do to the
 * processor. The helpers open the editor, walk the context menu by keyboard and perform a held
 * drag; the tests then compare the lit button, the parameters, the snapshot nodes in the state
 * tree and the clipboard. A block row and the chainer row share the same button class but must
 * keep to their own clipboard and nodes. Menu choices act directly, while a drag first opens a
 * confirmation window. State images taken before and after show that a refused action changed
 * nothing.
 */
#include <gtest/gtest.h>

#include "processor/OrvexoProcessorTestSeam.h"
#include "sequencer_ui/KvConfirmWndw.h"
#include "sequencer_ui/OrvexoSeqMasterPanel.h"
#include "sequencer_ui/PatternButton.h"
#include "support/EditorRig.h"
#include "support/ProcessorProbe.h"
#include "support/WidgetScreenshot.h"

#include <utility>
#include <vector>

namespace
{
// Opens the editor and returns its sequencer area once start-up work has run out: the last column
// has its mode, timers due within 350 ms have fired and the state has gone quiet. Without this,
// late start-up changes could spoil the state images the tests compare. It uses EXPECT because
// ASSERT needs a void function. The area belongs to the editor, so the reference must not be used
// after the editor closes.
OrvexoSeqMasterPanel& openSnapshotArea (EditorRig& rig)
{
    rig.open();
    auto& area = rig.editor().mainPanel->sequencerArea;
    EXPECT_TRUE (rig.pumpUntil ([&] { return area.column (7).mainMode == 0; }));
    pumpPastTimersDueWithin (350);
    EXPECT_TRUE (rig.waitUntilStateIsQuiet());
    return area;
}

// The value is also the number of Down presses that reach the item, so the order must match the
// menu: `clearItem` is 3 and takes three presses.
enum MenuItem
{
    copyItem = 1,
    pasteItem,
    clearItem
};

/** Right-clicks a snapshot button and chooses a menu item with the keys, as a user at the keyboard does. */
bool chooseSnapshotMenuItem (EditorRig& rig, juce::Button& button, MenuItem item)
{
    rig.clickOn (button, juce::ModifierKeys::rightButtonModifier);
    // Without a menu the keys would go to whatever has the focus, so the helper gives up here and
    // the caller's ASSERT ends the test.
    if (! EditorRig::pumpUntil (EditorRig::modalShowing, 3000))
        return false;
    EditorRig::settle();
    for (int i = 0; i < (int) item; ++i)
    {
        rig.key (juce::KeyPress (juce::KeyPress::downKey));
        EditorRig::settle();
    }
    rig.key (juce::KeyPress (juce::KeyPress::returnKey));
    const auto closed = EditorRig::pumpUntil ([] { return ! EditorRig::modalShowing(); }, 3000);
    EditorRig::settle();
    return closed;
}

/** A snapshot drag: the press is held past the drag delay, with the left button kept down at every
    step (the drag image's window makes JUCE ask the X server, where no real button is held). */
void dragSnapshotOnto (EditorRig& rig, juce::Point<float> from, juce::Point<float> to)
{
    rig.mouseDown (from);
    // Steps 1 to 11 alternate between one pixel right of `from` and `from` itself to sit out the
    // delay. Steps 12 to 16 go 1/5, 2/5 and so on of the way, so step 16 lands on `to` before the
    // release.
    constexpr int steps = 16;
    for (int i = 1; i <= steps; ++i)
    {
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys::leftButtonModifier;
        // Held in place first (a drag event needs a move, so it shakes by a pixel), then on its way.
        const auto shake = juce::Point<float> ((float) (i % 2), 0.0f);
        rig.mouseDrag (i < 12 ? from + shake : from + (to - from) * ((float) (i - 11) / 5.0f));
    }
    rig.mouseUp (to);
}

// Returns the index of the single lit button, -1 if none is lit and -2 if several are. With 0 and
// 3 lit, `lit` goes from -1 to 0 to -2 and stays there, so a row that lights two buttons fails an
// index comparison instead of passing on the first one.
int litButton (PatternButton& row)
{
    int lit = -1;
    for (int i = 0; i < PatternButton::numSnapshots; ++i)
        if (row.getButton (i).getToggleState())
            lit = lit == -1 ? i : -2;
    return lit;
}
} // namespace

TEST (SnapshotRow, followsTheHostAndAClickSelectsTheSnapshot)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& row = openSnapshotArea (rig).column (1).header.snapshots;

    // The cell width is cut to a whole number before it is multiplied, so all cells are equal and
    // the remainder stays free at the right: a width of 100 would give cells of 12 and leave 4.
    const auto w = row.getWidth();
    for (int i = 0; i < 8; ++i)
    {
        auto& button = row.getButton (i);
        EXPECT_EQ (EditorRig::text (button), juce::String::charToString ((juce::juce_wchar) ('A' + i)));
        EXPECT_EQ (EditorRig::tooltip (button),
                   "Selects the active snapshot of sequencer block. Drag&drop/right-click to copy/paste the contents");
        EXPECT_EQ (button.getBounds(),
                   juce::Rectangle<int> (i * (int) (w * 0.125), 0, (int) (w * 0.125), row.getHeight()));
        EXPECT_TRUE (EditorRig::showing (button));
    }
    EXPECT_EQ (litButton (row), 0);

    // Host automation lights "F" on a later turn of the loop, without a click.
    rig.automate ("B_c", 5.0f);
    ASSERT_TRUE (rig.pumpUntil ([&] { return litButton (row) == 5; }));
    // `previousSnapshot` follows host changes as well as clicks: it is 0 after the host's switch
    // to 5, and 5 after the click on 2. `A_c` stays at 0 because column 1 is block B.
    EXPECT_EQ (row.currentSnapshot, 5);
    EXPECT_EQ (row.previousSnapshot, 0);
    EXPECT_EQ (rig.parameter ("A_c"), 0.0f);

    rig.clickOn (row.getButton (2));
    EXPECT_EQ (rig.parameter ("B_c"), 2.0f);
    EXPECT_TRUE (rig.pumpUntil ([&] { return litButton (row) == 2; }));
    EXPECT_EQ (row.previousSnapshot, 5);

    // The lit button clicked again changes nothing, not even the undo history.
    const auto transactions = rig.processor().getUndoManager().getNumActionsInCurrentTransaction();
    // The number of descriptions reveals a new undo transaction. The action count taken above
    // reveals an action added to the current transaction, which would leave the number of
    // descriptions the same.
    const auto canUndo = rig.processor().getUndoManager().getUndoDescriptions().size();
    rig.clickOn (row.getButton (2));
    EXPECT_EQ (rig.parameter ("B_c"), 2.0f);
    EXPECT_EQ (rig.processor().getUndoManager().getUndoDescriptions().size(), canUndo);
    EXPECT_EQ (rig.processor().getUndoManager().getNumActionsInCurrentTransaction(), transactions);

    rig.automate ("B_c", 7.0f, true);
    EXPECT_TRUE (rig.pumpUntil ([&] { return litButton (row) == 7; }));

    widgetScreenshot (rig.editor().mainPanel->sequencerArea.column (1).header, "BlockHeaderSnapshotRow");
}

TEST (SnapshotRow, copyPasteAndClearOfABlockSnapshotGoThroughTheProcessor)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& row = openSnapshotArea (rig).column (1).header.snapshots;
    auto& p = rig.processor();

    // Paste before any Copy changes nothing.
    const auto fresh = probe::image (p);
    ASSERT_TRUE (chooseSnapshotMenuItem (rig, row.getButton (5), pasteItem));
    EXPECT_TRUE (probe::image (p) == fresh) << probe::firstDifference (probe::image (p), fresh);
    EXPECT_EQ (OrvexoProcessorTestSeam::snapshotClipboard (p).srcBlock, -1);

    // Snapshot D gets its own pitch and velocity, then F plays.
    rig.clickOn (row.getButton (3));
    // The edits go to the playing snapshot D. The click on F then brings in F's own values, so
    // `B_d0` must read 0 again before the paste can prove anything.
    rig.automate ("B_d0", 7.0f);
    rig.automate ("B_i0", 40.0f);
    rig.clickOn (row.getButton (5));
    ASSERT_EQ (rig.parameter ("B_c"), 5.0f);
    ASSERT_EQ (rig.parameter ("B_d0"), 0.0f);

    ASSERT_TRUE (chooseSnapshotMenuItem (rig, row.getButton (3), copyItem));
    EXPECT_EQ (OrvexoProcessorTestSeam::snapshotClipboard (p).srcBlock, 1);
    EXPECT_EQ (OrvexoProcessorTestSeam::snapshotClipboard (p).srcSnap, 3);

    const auto beforePaste = probe::image (p);
    ASSERT_TRUE (chooseSnapshotMenuItem (rig, row.getButton (5), pasteItem));
    // F is playing, so the paste has to reach both places: the live parameters and the stored node
    // `blk1/snp5`, where block B is 1 and F is 5 because both count from 0.
    EXPECT_EQ (rig.parameter ("B_d0"), 7.0f);
    EXPECT_EQ (rig.parameter ("B_i0"), 40.0f);
    EXPECT_EQ ((float) probe::node (p, "snaptree/blk1/snp5")["B_d0"], 7.0f);
    EXPECT_EQ (rig.parameter ("A_d0"), 0.0f) << "only block B";
    EXPECT_TRUE (row.getButton (5).getToggleState());

    // One undo step takes the whole paste back.
    probe::undo (p);
    EXPECT_TRUE (probe::image (p) == beforePaste) << probe::firstDifference (probe::image (p), beforePaste);
    probe::redo (p);
    EXPECT_EQ (rig.parameter ("B_d0"), 7.0f);

    // Clear puts the playing snapshot back to the defaults and drops its node.
    ASSERT_TRUE (chooseSnapshotMenuItem (rig, row.getButton (5), clearItem));
    EXPECT_EQ (rig.parameter ("B_d0"), 0.0f);
    // `A_i0` is not touched in this test, so it supplies the default without the number being
    // written here.
    EXPECT_EQ (rig.parameter ("B_i0"), probe::param (p, "A_i0"));
    EXPECT_FALSE (probe::node (p, "snaptree/blk1/snp5").isValid());
    EXPECT_EQ ((float) probe::node (p, "snaptree/blk1/snp3")["B_d0"], 7.0f) << "D keeps its own";
    EXPECT_FALSE (EditorRig::modalShowing());
}

TEST (SnapshotRow, chainerRowPastesClearsAndAsksThePanelForItsRefreshes)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    openSnapshotArea (rig);
    auto& editor = rig.editor();
    auto& p = rig.processor();

    // A chainer row made by hand: attached to `I_e`, laid over the editor and brought to the front
    // so that the rig's clicks reach it. `onChainerTimerRequest` only records what would be
    // refreshed: timer 0 with 50 is the grid, timer 1 with 100 the cells.
    PatternButton row (0, false);
    row.setContext (editor.context);
    row.setChainerStyle();
    row.setAttachment (p.getParameterState(), "I_e");
    std::vector<std::pair<int, int>> requests;
    row.onChainerTimerRequest = [&] (int timer, int ms) { requests.emplace_back (timer, ms); };
    editor.addAndMakeVisible (row);
    row.setBounds (40, 200, 400, 40);
    row.toFront (false);

    // Centred: 48 wide each, from x = 8.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (row.getButton (i).getBounds(), juce::Rectangle<int> (8 + 48 * i, 0, 48, 40)) << i;
    EXPECT_EQ ((int) row.getButton (0).getProperties()["fnth"], 22);
    EXPECT_EQ (EditorRig::tooltip (row.getButton (0)), "Snapshots of this block parameters");
    EXPECT_EQ (row.getButton (3).findColour (juce::TextButton::buttonColourId), juce::Colour (0xff323232));
    ASSERT_EQ (rig.componentAt (rig.centreOf (row.getButton (3))), &row.getButton (3));

    using Requests = std::vector<std::pair<int, int>>;

    // Paste before any Copy: nothing changes, the cells are still refreshed.
    const auto fresh = probe::image (p);
    ASSERT_TRUE (chooseSnapshotMenuItem (rig, row.getButton (5), pasteItem));
    EXPECT_TRUE (probe::image (p) == fresh) << probe::firstDifference (probe::image (p), fresh);
    EXPECT_EQ (requests, (Requests { { 1, 100 } }));

    // A switch in the first second asks no grid refresh.
    requests.clear();
    rig.automate ("I_e", 3.0f);
    ASSERT_TRUE (rig.pumpUntil ([&] { return litButton (row) == 3; }));
    EXPECT_TRUE (requests.empty());

    // Chainer snapshot D: clock "2/1" and chain step 5 on block 9.
    rig.automate ("I_c", 3.0f);
    p.setTreeProperty (p.getMasterTree(), juce::String ("I_f5"), 9.0f);
    // `ready` has to be waited for, because a switch made too early asks for no refresh, as
    // checked above. The click back to A then asks for the grid once.
    ASSERT_TRUE (rig.pumpUntil ([&] { return row.ready; }, 3000));
    rig.clickOn (row.getButton (0));
    ASSERT_EQ (rig.parameter ("I_e"), 0.0f);
    ASSERT_TRUE (rig.pumpUntil ([&] { return ! requests.empty(); }));
    EXPECT_EQ (requests, (Requests { { 0, 50 } }));

    requests.clear();
    ASSERT_TRUE (chooseSnapshotMenuItem (rig, row.getButton (3), copyItem));
    EXPECT_EQ (OrvexoProcessorTestSeam::snapshotClipboard (p).chainerSnap, 3);
    EXPECT_EQ (OrvexoProcessorTestSeam::snapshotClipboard (p).srcBlock, -1) << "the block clipboard stays";
    ASSERT_TRUE (chooseSnapshotMenuItem (rig, row.getButton (5), pasteItem));
    const auto f = probe::node (p, "snaptree/bc/snp5");
    EXPECT_EQ ((float) f["I_c"], 3.0f);
    EXPECT_EQ ((float) f["I_f5"], 9.0f);
    EXPECT_EQ (rig.parameter ("I_c"), 6.0f) << "A plays on";
    // Copy and Paste each ask for the cells, and neither asks for the grid while A is the snapshot
    // playing.
    EXPECT_EQ (requests, (Requests { { 1, 100 }, { 1, 100 } }));

    // Clear resets the chainer's F, not a block's, and asks for the grid and the cells.
    requests.clear();
    probe::set (p, "A_d0", 4.0f);
    ASSERT_TRUE (chooseSnapshotMenuItem (rig, row.getButton (5), clearItem));
    EXPECT_FALSE (probe::node (p, "snaptree/bc/snp5").isValid());
    EXPECT_TRUE (probe::node (p, "snaptree/bc/snp3").isValid());
    EXPECT_EQ (rig.parameter ("A_d0"), 4.0f);
    EXPECT_EQ (requests, (Requests { { 0, 50 }, { 1, 100 } }));

    // Each row takes only its own kind of snapshot drag.
    auto& blockButton = rig.editor().mainPanel->sequencerArea.column (0).header.snapshots.getSnapButton (2);
    // The source passed in is the other row's button, so the answer must depend on the whole
    // description text: "blkall1" and "blk3" are refused although they begin like "blksnap".
    for (auto* description : { "blksnap", "bcsnap", "blkall1", "blk3" })
    {
        const juce::String d (description);
        EXPECT_EQ (row.getSnapButton (1).isInterestedInDragSource ({ d, &blockButton, {} }), d == "bcsnap") << d;
        EXPECT_EQ (blockButton.isInterestedInDragSource ({ d, &row.getSnapButton (1), {} }), d == "blksnap") << d;
    }

    // D dragged onto F, confirmed: the chainer's paste, and the grid is asked to refresh.
    requests.clear();
    dragSnapshotOnto (rig, rig.centreOf (row.getButton (3)), rig.centreOf (row.getButton (5)));
    ASSERT_TRUE (rig.pumpUntil ([&] { return rig.find<KvConfirmWndw>() != nullptr; }));
    EXPECT_EQ (rig.find<KvConfirmWndw>()->message, "Copy Snapshot from D into F ?");
    EXPECT_TRUE (rig.pumpUntil ([&] { return ! rig.editor().isDragAndDropActive(); }));
    rig.clickOn (rig.find<KvConfirmWndw>()->okButton);
    ASSERT_TRUE (rig.pumpUntil ([&] { return probe::node (p, "snaptree/bc/snp5").isValid(); }));
    EXPECT_EQ ((float) probe::node (p, "snaptree/bc/snp5")["I_c"], 3.0f);
    EXPECT_EQ (OrvexoProcessorTestSeam::snapshotClipboard (p).chainerSnap, 3);
    EXPECT_EQ (requests, (Requests { { 0, 50 } }));
    EXPECT_TRUE (rig.pumpUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); }));

    editor.removeChildComponent (&row);
}

TEST (SnapshotRow, aSnapshotDraggedOntoAnotherBlocksButtonIsCopiedAfterOk)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& area = openSnapshotArea (rig);
    auto& p = rig.processor();
    auto& rowA = area.column (0).header.snapshots;
    auto& rowB = area.column (1).header.snapshots;

    // Block A's snapshot C gets its own pitch.
    rig.clickOn (rowA.getButton (2));
    rig.automate ("A_d0", 9.0f);
    // Going back to A leaves the 9 only in the stored snapshot C, so a 9 found in block B later
    // can only come from the copy.
    rig.clickOn (rowA.getButton (0));
    ASSERT_EQ (rig.parameter ("A_d0"), 0.0f);

    // A quick press-drag (80 ms) drags nothing: it stays a press.
    rig.drag (rig.centreOf (rowA.getButton (2)), rig.centreOf (rowB.getButton (2)), 4);
    EXPECT_FALSE (rig.editor().isDragAndDropActive());
    EXPECT_FALSE (rowA.getButton (2).getProperties().contains ("snapindex"));

    // Onto itself: no question.
    dragSnapshotOnto (rig, rig.centreOf (rowA.getButton (2)), rig.centreOf (rowA.getButton (2)));
    EXPECT_TRUE (rig.pumpUntil ([&] { return ! rig.editor().isDragAndDropActive(); }));
    pumpPastTimersDueWithin (200);
    EXPECT_EQ (rig.find<KvConfirmWndw>(), nullptr);
    // The properties show that the drag itself did start, even though no question followed.
    // `snapindex` counts from 1 (C is 3), `blkindex` from 0 (A is 0).
    EXPECT_EQ ((int) rowA.getButton (2).getProperties()["snapindex"], 3);
    EXPECT_EQ ((int) rowA.getButton (2).getProperties()["blkindex"], 0);

    dragSnapshotOnto (rig, rig.centreOf (rowA.getButton (2)), rig.centreOf (rowB.getButton (2)));
    ASSERT_TRUE (rig.pumpUntil ([&] { return rig.find<KvConfirmWndw>() != nullptr; }));
    auto* window = rig.find<KvConfirmWndw>();
    EXPECT_EQ (window->message, "Copy Snapshot from C into C ?");
    EXPECT_EQ (window->getWidth(), 254);
    EXPECT_EQ (window->getHeight(), 102);
    // 254 × 102: content 204 × 72 at (25, 15), a text strip 20 high, a button row 31 high before its inset.
    EXPECT_EQ (window->textArea, juce::Rectangle<int> (25, 15, 204, 20));
    // The content ends at 15 + 72 = 87, so the button row spans 56 to 87, and an inset of 1 gives
    // y 57 and height 29. The outer edges of the buttons, 29 and 225, lie 4 inside the content's
    // 25 to 229.
    EXPECT_EQ (window->cancelButton.getBounds(), juce::Rectangle<int> (29, 57, 85, 29));
    EXPECT_EQ (window->okButton.getBounds(), juce::Rectangle<int> (140, 57, 85, 29));
    EXPECT_EQ (EditorRig::text (window->cancelButton), "Cancel");
    EXPECT_EQ (EditorRig::text (window->okButton), "OK");
    EXPECT_TRUE (rig.pumpUntil ([&] { return ! rig.editor().isDragAndDropActive(); }));
    EXPECT_TRUE (rig.pumpUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); }));
    rig.screenshot ("SnapshotConfirmWindow");

    // Its buttons brighten under the mouse.
    const auto okColour = window->okButton.findColour (juce::TextButton::buttonColourId);
    EXPECT_EQ (okColour, juce::Colour (0xff98605e));
    rig.moveOnto (window->okButton);
    EXPECT_TRUE (rig.pumpUntil (
        [&] {
            return window->okButton.findColour (juce::TextButton::buttonColourId).getBrightness()
                   > okColour.getBrightness();
        }));

    // Nothing is copied before OK.
    EXPECT_FALSE (probe::node (p, "snaptree/blk1/snp2").isValid());
    rig.clickOn (window->okButton);
    ASSERT_TRUE (rig.pumpUntil ([&] { return probe::node (p, "snaptree/blk1/snp2").isValid(); }));
    EXPECT_EQ ((float) probe::node (p, "snaptree/blk1/snp2")["B_d0"], 9.0f);
    // The paste goes into B's stored C while B plays its A, so the live parameter must not move.
    // No menu Copy was used in this test, so the clipboard values below come from the drop itself.
    EXPECT_EQ (rig.parameter ("B_d0"), 0.0f) << "B plays A";
    EXPECT_EQ (OrvexoProcessorTestSeam::snapshotClipboard (p).srcBlock, 0);
    EXPECT_EQ (OrvexoProcessorTestSeam::snapshotClipboard (p).srcSnap, 2);
    EXPECT_TRUE (rig.pumpUntil ([&] { return rig.find<KvConfirmWndw>() == nullptr; }));

    // Cancel copies nothing.
    dragSnapshotOnto (rig, rig.centreOf (rowA.getButton (2)), rig.centreOf (rowB.getButton (6)));
    ASSERT_TRUE (rig.pumpUntil ([&] { return rig.find<KvConfirmWndw>() != nullptr; }));
    rig.clickOn (rig.find<KvConfirmWndw>()->cancelButton);
    EXPECT_TRUE (rig.pumpUntil ([&] { return rig.find<KvConfirmWndw>() == nullptr; }));
    EditorRig::settle();
    EXPECT_FALSE (probe::node (p, "snaptree/blk1/snp6").isValid());
    EXPECT_TRUE (rig.pumpUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); }));
}

TEST (SnapshotRow, aConfirmationWithoutValidOperandsOrAGoneSourceDoesNothing)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& button = openSnapshotArea (rig).column (1).header.snapshots.getSnapButton (1);
    auto& p = rig.processor();
    const auto before = probe::image (p);

    struct Case
    {
        const char* what;
        juce::var srctrk, srcsnp, tarsnp;
    };
    // Operands left as `{}` are void and are not written at all. Blocks count from 0, so 8 is the
    // first past H; 9 is the first snapshot past H when A is 1, as in `snapindex`. The last case
    // passes its number as text, which must be refused as well.
    const Case cases[] = {
        { "nothing written", {}, {}, {} },         { "source block -1", -1, 2, 1 },
        { "source block beyond H", 8, 2, 1 },      { "source snapshot beyond H", 0, 9, 1 },
        { "target as text beyond H", 0, 2, "12" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& props = button.getProperties();
        props.clear();
        for (auto [name, value] : { std::pair { "srctrk", c.srctrk }, { "srcsnp", c.srcsnp }, { "tarsnp", c.tarsnp } })
            if (! value.isVoid())
                props.set (name, value);
        // The command is posted, not run in place, so the state may be compared only after the
        // loop has delivered it.
        button.postCommandMessage (1000);
        EditorRig::settle();
        EXPECT_TRUE (probe::image (p) == before);
    }

    // A drop whose source is gone reads -1 and opens no question.
    button.itemDropped ({ "blksnap", nullptr, {} });
    pumpPastTimersDueWithin (200);
    EXPECT_EQ (rig.find<KvConfirmWndw>(), nullptr);

    // The host closes the window while a snapshot menu is open: the menu goes and acts on nothing.
    ASSERT_TRUE (EditorRig::showing (button));
    rig.clickOn (button, juce::ModifierKeys::rightButtonModifier);
    ASSERT_TRUE (EditorRig::pumpUntil (EditorRig::modalShowing, 3000));
    rig.close();
    EXPECT_TRUE (EditorRig::pumpUntil ([] { return ! EditorRig::modalShowing(); }, 3000));
    EditorRig::settle();
    EXPECT_TRUE (probe::image (p) == before);
    EXPECT_EQ (OrvexoProcessorTestSeam::snapshotClipboard (p).srcBlock, -1);
}

TEST (SnapshotRow, theSnapshotABlockPlaysWhileAnotherIsSelectedFlashes)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& header = openSnapshotArea (rig).column (2).header;
    auto& button = header.snapshots.getButton (4);
    const auto rest = button.findColour (juce::TextButton::buttonColourId);
    // If both colours were equal, the flash checks below would pass without any flash.
    ASSERT_NE (rest, button.baseOnColour);

    header.setPlayingSnapshot (4);
    // The flash colour has to be there as soon as the call returns, with no pumping; only the way
    // back to the rest colour needs the loop, and the pulse timer must have stopped by then.
    EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId), button.baseOnColour);
    EXPECT_TRUE (rig.pumpUntil ([&] { return button.findColour (juce::TextButton::buttonColourId) == rest; }, 1000));
    EXPECT_FALSE (header.snapshots.isTimerRunning (PatternButton::pulseTimer));

    // Stopping mid-flash puts the colour back at once.
    header.setPlayingSnapshot (4);
    // -1 means that no snapshot plays. The colour is compared without pumping, so this call itself
    // must restore it and reset `pulseIndex`, not a later timer tick.
    header.setPlayingSnapshot (-1);
    EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId), rest);
    EXPECT_EQ (header.snapshots.pulseIndex, -1);
}
