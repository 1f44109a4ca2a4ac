/*
 * Drives the block chainer editor through simulated mouse, wheel, key and host input, then
 * compares what the widgets show with the parameters, the master tree and the model. Step values
 * live in the tree under a prefix plus the step number, row * 8 + column, so I_f12 belongs to
 * column 4 of row 1; probability weights live apart, in one node per chainer snapshot. All tests
 * but one open the full editor through openChainer, and the remaining one builds a single row by
 * itself. Much of the editor reacts through timers and posted messages, so the tests pump the
 * message loop until a condition holds before they check it.
 */
#include <gtest/gtest.h>

#include "lookandfeel/KvStyleTools.h"
#include "sequencer_ui/BcRndSelPanel.h"
#include "sequencer_ui/BlkProPanel.h"
#include "sequencer_ui/OrvexoBlkChnrMainPanel.h"
#include "support/EditorContextFixture.h"
#include "support/EditorRig.h"
#include "support/ProcessorRig.h"
#include "support/WidgetScreenshot.h"

namespace
{
using Row = OrvexoBlkChnrGridUnitPnl;

// Leaves the panel ready to be clicked: found, laid out and past its start-up timers. The checks
// are EXPECT and not ASSERT because gtest's ASSERT macros return without a value, which a function
// returning a reference cannot do.
OrvexoBlkChnrMainPanel& openChainer (EditorRig& rig)
{
    rig.open();
    auto* panel = rig.find<OrvexoBlkChnrMainPanel>();
    EXPECT_NE (panel, nullptr);
    // The rows take their colours and lay out their cells 200 ms after they are built.
    EXPECT_TRUE (pumpPastTimersDueWithin (350));
    return *panel;
}

// Asks the slider to format its own value, so a test sees the custom text, such as "Size 4" for a
// stored 3, and not the raw number.
juce::String boxText (juce::Slider& box) { return box.getTextFromValue (box.getValue()); }

/** How many pixels differ between the two paths filled white inside area (in the paths' coordinates). */
int differingPixels (const juce::Path& shown, const juce::Path& expected, juce::Rectangle<int> area)
{
    // Draws at double size on a cleared image, so shifts of half a pixel also show up.
    const auto render = [&] (const juce::Path& p)
    {
        juce::Image image (juce::Image::RGB, area.getWidth() * 2, area.getHeight() * 2, true);
        juce::Graphics g (image);
        // Moves the area's corner to the origin first and doubles afterwards: with an area
        // starting at x = 10, a point at x = 12 lands on pixel (12 - 10) * 2 = 4.
        g.addTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()).scaled (2.0f));
        // The transform is already in place, so the clip is given in the paths' coordinates. It
        // keeps glyphs outside the area, such as neighbouring captions in the same path, out of
        // the count.
        g.reduceClipRegion (area);
        g.setColour (juce::Colours::white);
        g.fillPath (p);
        return image;
    };

    const auto a = render (shown), b = render (expected);
    // A pixel counts as one however much its colour differs, so 0 means the two renderings are
    // identical inside the area.
    int n = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return n;
}

/** The rig's drag with the left button held at every step, after holding the press as long as a drag
    block needs before it lets go of a drag. */
void holdAndDrag (EditorRig& rig, juce::Point<float> from, juce::Point<float> to)
{
    const auto pressedAt = juce::Time::currentTimeMillis();
    rig.mouseDown (from);
    // The press is held by the clock: JUCE reads its length from the events' times.
    EditorRig::pumpUntil (
        [&] { return juce::Time::currentTimeMillis() > pressedAt + ddButtonBase::holdBeforeDragMs + 60; });
    // The pointer moves in twelve equal parts of the way; the last has i / steps = 1 and so lands
    // exactly on the target before the button is released there.
    constexpr int steps = 12;
    for (int i = 1; i <= steps; ++i)
    {
        // The modifiers are global state in JUCE, so they are set again before each step and not
        // just once ahead of the loop.
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys::leftButtonModifier;
        rig.mouseDrag (from + (to - from) * ((float) i / (float) steps));
    }
    rig.mouseUp (to);
    // The drop is finished only when the container reports no active drag. Callers read the tree
    // right after this function returns, so the wait belongs here.
    EditorRig::pumpUntil ([&] { return ! rig.editor().isDragAndDropActive(); }, 3000);
}

/** Opens a block menu with a click and moves by keys to the item, as the user does. */
bool chooseBlockItem (EditorRig& rig, juce::ComboBox& box, int itemIndex)
{
    // The number of key presses is the distance from the item selected now, so this must be read
    // before the menu opens. Going from Block3 (index 2) to Random (index 8) takes six presses
    // down. Indices count from 0 while the tree stores index + 1, so index 8 is stored as 9.
    const auto from = box.getSelectedItemIndex();
    rig.clickOn (box);
    if (! EditorRig::pumpUntil ([&] { return box.isPopupActive(); }, 3000))
        return false;
    EditorRig::settle();
    const auto key = itemIndex > from ? juce::KeyPress::downKey : juce::KeyPress::upKey;
    // When the wanted item is already selected the loop sends nothing and return confirms the
    // current item.
    for (int i = 0; i < std::abs (itemIndex - from); ++i)
    {
        rig.key (juce::KeyPress (key));
        // Lets the menu handle one key before the next arrives, so that presses are not lost or
        // merged.
        EditorRig::settle();
    }
    rig.key (juce::KeyPress (juce::KeyPress::returnKey));
    // Returns false if the menu is still open after three seconds, as it does above when the menu
    // did not open, so callers can assert on the result.
    return EditorRig::pumpUntil ([&] { return ! box.isPopupActive(); }, 3000);
}

// Looks up without creating anything: getChildWithName gives an invalid tree for a missing child,
// and asking an invalid tree for a child gives another invalid one. Callers can therefore use
// isValid to tell whether the snapshot has been stored yet.
juce::ValueTree chainerSnapshotNode (EditorRig& rig, int snapshot)
{
    return rig.processor()
        .getMasterTree()
        .getChildWithName ("snaptree")
        .getChildWithName ("bc")
        .getChildWithName ("snp" + juce::String (snapshot));
}
} // namespace

// Compares a new instance three ways: the texts the controls show, the values found in the tree,
// and the caption glyphs, which are rendered again from the expected layout and compared by
// pixels.
TEST (BlockChainerGrid, aFreshInstanceShowsCaptionsStepNumbersBlocksAndDefaults)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& panel = openChainer (rig);
    auto& grid = panel.getGrid();
    auto tree = rig.processor().getMasterTree();

    for (int r = 0; r < 8; ++r)
    {
        auto& row = grid.getRow (r);
        SCOPED_TRACE ("row " + juce::String (r));
        // Rows repeat every 311 pixels but are 299 high, which leaves a gap of 12 between them.
        // The scrolling test relies on the same 311.
        EXPECT_EQ (row.getBounds(), juce::Rectangle<int> (4, r * 311, grid.getWidth() - 6, 299));

        for (int c = 0; c < 8; ++c)
        {
            const auto n = juce::String (r * 8 + c);
            // The default blocks run 1 to 4 and repeat, so columns 0 to 7 show 1, 2, 3, 4, 1, 2,
            // 3, 4 in each row.
            EXPECT_EQ (EditorRig::text (row.blockBoxes[(size_t) c]), "Block" + juce::String (c % 4 + 1));
            EXPECT_EQ (boxText (row.repeatBoxes[(size_t) c]), "-");
            EXPECT_EQ (boxText (row.blockSnapshotBoxes[(size_t) c]), "-");
            EXPECT_EQ (boxText (row.scaleSnapshotBoxes[(size_t) c]), "-");
            EXPECT_EQ (boxText (row.directionBoxes[(size_t) c]), "-");
            EXPECT_EQ (boxText (row.transposeBoxes[(size_t) c]), "-");
            EXPECT_FALSE (row.probabilityButtons[(size_t) c].isVisible());

            // Binding wrote the defaults the model plays; the randomize flags wait for their popup.
            EXPECT_EQ ((int) tree["I_f" + n], c % 4 + 1);
            // Transposition is stored with an offset: 12 stands for none and is shown as "-",
            // while 9 would be shown as "-3".
            EXPECT_EQ ((int) tree["I_i" + n], 12);
            for (const char* letter : { "I_g", "I_h", "I_p", "I_k" })
                EXPECT_EQ ((int) tree[juce::String (letter) + n], 0) << letter;
            EXPECT_FALSE (tree.hasProperty ("I_l" + n + "10"));
        }
    }

    // The band captions right-aligned in the label column, the step numbers centred in the headers.
    const char* const captions[] = { "BLOCK", "REPEAT", "BLK SNP", "SCL SNP", "DIR", "TP", "RND" };
    // The first and the last row are enough to cover both ends of the numbering, 1 to 8 and 57 to
    // 64.
    for (int r : { 0, 7 })
    {
        auto& row = grid.getRow (r);
        // The label column takes 15 percent of the width and the eight steps share the rest. Both
        // casts cut off the fraction, and the expected areas must round the same way for the
        // pixels to match.
        const auto L = (int) (row.getWidth() * 0.15);
        const auto C = (int) ((row.getWidth() - L) * 0.125);
        for (int k = 0; k < 7; ++k)
        {
            // Each caption band is 34 high below a header of 18, so SCL SNP (k = 3) starts at 18 +
            // 102 = 120. The last band, RND, is twice as high.
            auto area = juce::Rectangle<int> (0, 18 + 34 * k, L, k == 6 ? 68 : 34).reduced (2, 1);
            area.removeFromRight (2);
            area.removeFromRight ((int) (area.getWidth() * 0.2));
            const auto expected = KvStyleTools::textPath (captions[k],
                                                          "Medium",
                                                          area.toFloat(),
                                                          13.0f,
                                                          juce::Justification::centredRight,
                                                          0.8f);
            // The row keeps its captions and step numbers in one path, so each is compared within
            // its own area.
            EXPECT_EQ (differingPixels (row.captions.getPath(), expected, area), 0) << captions[k];
        }
        for (int c = 0; c < 8; ++c)
        {
            const juce::Rectangle<int> header (L + c * C, 0, C, 18);
            const auto number = juce::String (r * 8 + c + 1);
            const auto expected =
                KvStyleTools::textPath (number, "Numb", header.toFloat(), 13.0f, juce::Justification::centred, 0.9f);
            // Without this check a number that produced no glyphs would match an equally blank
            // header and pass unnoticed.
            EXPECT_FALSE (expected.isEmpty());
            EXPECT_EQ (differingPixels (row.captions.getPath(), expected, header), 0) << number;
        }
    }
    EXPECT_EQ (grid.getRow (0).getPlayheadColumn(), -1);
}

// Follows one cell into the split layout and back. The cell's full bounds are taken before the
// first choice, since both later layouts are measured against them.
TEST (BlockChainerGrid, randomSplitsTheBlockCellAndShowsEightFullBars)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& panel = openChainer (rig);
    auto& row = panel.getGrid().getRow (0);
    auto& box = row.blockBoxes[2];
    auto& cell = row.probabilityButtons[2];
    const auto whole = row.cellBounds[2];

    ASSERT_TRUE (chooseBlockItem (rig, box, 8));
    EXPECT_EQ ((int) rig.treeProperty ("I_f2"), 9);
    EXPECT_EQ (EditorRig::text (box), "Random");

    ASSERT_TRUE (EditorRig::showing (cell));
    // The bars take the upper part and the menu the lower. A cell 34 high gives 17 to each; at 33
    // the halving rounds down to 16, so both parts are 17 high and share one pixel row.
    EXPECT_EQ (cell.getBounds(), whole.withHeight (whole.getHeight() - whole.getHeight() / 2));
    EXPECT_EQ (box.getBounds(), whole.withTrimmedTop (whole.getHeight() / 2));
    // Being visible is not enough: the cell must also be the component that receives a click at
    // its centre.
    EXPECT_EQ (rig.componentAt (rig.centreOf (cell)), &cell);
    // The button carries the eight weights as its own properties val0 to val7, which the tests
    // read as the values the cell shows.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ ((double) cell.getProperties()["val" + juce::String (k)], 1.0) << k;
    EXPECT_EQ (cell.getProperties()["col0"].toString(),
               juce::String::toHexString ((int) rig.processor().getSettings().blockColours[0].getARGB()));

    // Any other item gives the menu the whole cell again.
    ASSERT_TRUE (chooseBlockItem (rig, box, 9));
    EXPECT_EQ ((int) rig.treeProperty ("I_f2"), 10);
    EXPECT_FALSE (cell.isVisible());
    EXPECT_EQ (box.getBounds(), whole);
}

// Works the controls in sequence on one editor, so the order matters: the size knob has to be used
// before the loop switch hides it, and the loop knobs after the switch has shown them.
TEST (BlockChainerPanel, controlsWriteTheirParametersAndShowTheirTexts)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& panel = openChainer (rig);

    // Power.
    ASSERT_EQ (rig.parameter ("I_a"), 1.0f);
    rig.clickOn (panel.powerSwitch);
    EXPECT_EQ (rig.parameter ("I_a"), 0.0f);
    EXPECT_EQ (EditorRig::tooltip (panel.powerSwitch), "Toggles Pattern Chainer on/off");

    // Knobs dragged up or down as the user does.
    const auto dragKnob = [&] (juce::Slider& knob, float dy)
    {
        const auto c = rig.centreOf (knob);
        rig.drag (c, c.translated (0.0f, dy), 10);
        EditorRig::settle();
    };
    ASSERT_TRUE (EditorRig::showing (panel.clockKnob));
    dragKnob (panel.clockKnob, 60.0f);
    EXPECT_LT (rig.parameter ("I_c"), 6.0f);
    EXPECT_EQ (EditorRig::tooltip (panel.clockKnob), "Adjusts the clock speed");

    ASSERT_TRUE (EditorRig::showing (panel.sizeKnob));
    // The parameter counts from 0 and the text from 1, so a stored 3 reads "Size 4". Loop start
    // and loop length follow the same rule.
    EXPECT_EQ (boxText (panel.sizeKnob), "Size 4");
    dragKnob (panel.sizeKnob, -80.0f);
    EXPECT_GT (rig.parameter ("I_d"), 3.0f);
    EXPECT_EQ (boxText (panel.sizeKnob), "Size " + juce::String ((int) rig.parameter ("I_d") + 1));

    dragKnob (panel.shuffleKnob, -40.0f);
    EXPECT_GT (rig.parameter ("I_n"), 0.5f);

    // Loop on swaps the size knob for the loop start and length knobs.
    EXPECT_FALSE (EditorRig::showing (panel.loopStartKnob));
    rig.clickOn (panel.loopSwitch);
    EXPECT_EQ (rig.parameter ("I_q"), 1.0f);
    EXPECT_FALSE (panel.sizeKnob.isVisible());
    ASSERT_TRUE (EditorRig::showing (panel.loopStartKnob));
    ASSERT_TRUE (EditorRig::showing (panel.loopLengthKnob));
    // The loop start knob takes over the left edge of the hidden size knob. The hidden knob keeps
    // its bounds, which is why they can still be compared.
    EXPECT_EQ (panel.loopStartKnob.getBounds().getX(), panel.sizeKnob.getBounds().getX());
    dragKnob (panel.loopStartKnob, -60.0f);
    EXPECT_GT (rig.parameter ("I_r"), 0.0f);
    dragKnob (panel.loopLengthKnob, -60.0f);
    EXPECT_GT (rig.parameter ("I_s"), 0.0f);
    EXPECT_EQ (boxText (panel.loopStartKnob), "Loop Start " + juce::String ((int) rig.parameter ("I_r") + 1));
    EXPECT_EQ (boxText (panel.loopLengthKnob), "Loop Leng " + juce::String ((int) rig.parameter ("I_s") + 1));

    // The shuffle text follows the host.
    struct Case
    {
        float value;
        const char* text;
    };
    // The middle, 0.5, means no shuffle, and the percentage is the distance from it times 200:
    // 0.75 gives (0.75 - 0.5) * 200 = +50, and 0.25 gives -50.
    for (const auto& c : { Case { 0.5f, "Shuffle 0%" },
                           Case { 0.75f, "Shuffle +50%" },
                           Case { 0.25f, "Shuffle -50%" },
                           Case { 1.0f, "Shuffle +100%" },
                           Case { 0.0f, "Shuffle -100%" } })
    {
        rig.automate ("I_n", c.value);
        EXPECT_TRUE (EditorRig::pumpUntil ([&] { return boxText (panel.shuffleKnob) == c.text; }, 3000))
            << c.value << ": " << boxText (panel.shuffleKnob);
    }
}

// Checks that the wheel is ignored over the content and the title, then that turning it over the
// scroll bar moves the view and leaves it on a row boundary.
TEST (BlockChainerPanel, theGridScrollsInRowsOf311AndTheWheelOverItScrollsNothing)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& panel = openChainer (rig);
    auto& viewport = panel.viewport;

    // The view is 2 * 311 high and so shows two of the eight rows at once. The furthest scroll
    // position is 2488 - 622 = 1866, the top of the seventh row.
    EXPECT_EQ (viewport.getHeight(), 622);
    EXPECT_EQ (panel.getGrid().getHeight(), 8 * 311);
    ASSERT_TRUE (viewport.getVerticalScrollBar().isVisible());

    // Over the grid and over the title the wheel moves nothing.
    rig.wheel (rig.centreOf (panel.getGrid().getRow (0)), 0.0f, -0.5f);
    rig.wheel (rig.pointIn (panel, { panel.getWidth() * 0.5f, 12.0f }), 0.0f, -0.5f);
    // A move the wheel started would reach the view through the scroll bar's message, posted before
    // this one.
    EditorRig::settle();
    EXPECT_EQ (viewport.getViewPositionY(), 0);

    // The scroll bar moves the view, which settles on a whole row; until the snap has settled the wheel
    // steps nothing, so each turn waits for it.
    auto& bar = viewport.getVerticalScrollBar();
    for (int turn = 1; turn <= 3; ++turn)
    {
        ASSERT_TRUE (EditorRig::pumpUntil ([&] { return ! viewport.snapPending; })) << turn;
        // Read only after the pending snap has ended; otherwise the rest of an earlier snap could
        // pass for movement caused by this turn.
        const auto before = viewport.getViewPositionY();
        rig.wheel (rig.centreOf (bar), 0.0f, -0.05f);
        EditorRig::pumpUntil ([&] { return viewport.getViewPositionY() != before && ! viewport.snapPending; });
        const auto y = viewport.getViewPositionY();
        EXPECT_GT (y, before) << turn;
        EXPECT_EQ (y % 311, 0) << turn << ": " << y;
    }
}

// Drops blocks on a plain menu and on an open probability cell and checks that both write the same
// property. Blocks are numbered from 0, while the tree stores the number plus one: block 3 becomes
// 4 and shows as Block4.
TEST (BlockChainerDrag, dragBlocksAssignBlocksToStepsAndToProbabilityCells)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& panel = openChainer (rig);
    auto& row = panel.getGrid().getRow (0);
    auto& blocks = panel.dragBlocks;

    EXPECT_EQ (EditorRig::text (blocks.block (3)), "3");
    ASSERT_TRUE (EditorRig::showing (row.blockBoxes[5]));

    holdAndDrag (rig, rig.centreOf (blocks.block (3)), rig.centreOf (row.blockBoxes[5]));
    EXPECT_EQ ((int) rig.treeProperty ("I_f5"), 4);
    EXPECT_EQ (EditorRig::text (row.blockBoxes[5]), "Block4");
    EXPECT_EQ ((int) rig.treeProperty ("I_f4"), 1) << "its neighbour keeps its block";

    // Block 8 is Random and opens the probability cell, on which block 3 selects Block4 again.
    holdAndDrag (rig, rig.centreOf (blocks.block (8)), rig.centreOf (row.blockBoxes[6]));
    EXPECT_EQ ((int) rig.treeProperty ("I_f6"), 9);
    auto& cell = row.probabilityButtons[6];
    ASSERT_TRUE (EditorRig::showing (cell));

    holdAndDrag (rig, rig.centreOf (blocks.block (8)), rig.centreOf (cell));
    EXPECT_EQ ((int) rig.treeProperty ("I_f6"), 9) << "Random on Random stays";
    // Dropping an ordinary block on the probability cell ends the random state, so the cell that
    // took the drop disappears as a result.
    holdAndDrag (rig, rig.centreOf (blocks.block (3)), rig.centreOf (cell));
    EXPECT_EQ ((int) rig.treeProperty ("I_f6"), 4);
    EXPECT_EQ (EditorRig::text (row.blockBoxes[6]), "Block4");
    EXPECT_FALSE (cell.isVisible());

    holdAndDrag (rig, rig.centreOf (blocks.block (9)), rig.centreOf (row.blockBoxes[7]));
    EXPECT_EQ (EditorRig::text (row.blockBoxes[7]), "None");

    // Descriptions the cell must not take.
    juce::DragAndDropTarget::SourceDetails other ("blkall3", nullptr, {});
    EXPECT_FALSE (cell.isInterestedInDragSource (other));
    juce::DragAndDropTarget::SourceDetails shortText ("b", nullptr, {});
    EXPECT_FALSE (cell.isInterestedInDragSource (shortText));
}

// Follows a single weight through the tree, the popup and the cell, first in snapshot A and then
// in D. The later checks build on the earlier edits: A's node is kept throughout to show that
// editing D leaves it alone.
TEST (BlockChainerProbability, thePopupEditsTheStepsWeightsInTheCurrentChainerSnapshot)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& panel = openChainer (rig);
    auto& row = panel.getGrid().getRow (0);
    auto& cell = row.probabilityButtons[6];
    auto& um = rig.processor().getUndoManager();

    // A fresh instance stores no chainer snapshot yet.
    ASSERT_FALSE (rig.processor().getMasterTree().getChildWithName ("snaptree").getChildWithName ("bc").isValid());

    ASSERT_TRUE (chooseBlockItem (rig, row.blockBoxes[6], 8));
    ASSERT_TRUE (EditorRig::showing (cell));

    // Waits for the popup and then for its last bar, since the bars are clicked by position and
    // need their final layout. Gives null if no popup appeared.
    const auto openPopup = [&]() -> BlkProPanel*
    {
        rig.clickOn (cell);
        EditorRig::pumpUntil ([&] { return rig.find<BlkProPanel>() != nullptr; }, 3000);
        auto* popup = rig.find<BlkProPanel>();
        if (popup != nullptr)
            EditorRig::pumpUntil ([&] { return EditorRig::showing (popup->bars.steps[7]); }, 3000);
        return popup;
    };
    // Clicks an empty spot 200 pixels below the first drag block. It waits for the cell's button
    // to be released as well, because the next click on the cell is meant to open the popup again.
    const auto closePopup = [&]
    {
        rig.click (rig.centreOf (panel.dragBlocks.block (0)).translated (0.0f, 200.0f));
        EditorRig::pumpUntil ([&] { return rig.find<BlkProPanel>() == nullptr && ! cell.getToggleState(); }, 3000);
    };

    auto* popup = openPopup();
    ASSERT_NE (popup, nullptr);
    EXPECT_TRUE (cell.getToggleState());

    // Opening created the nodes and wrote the eight missing weights as 1.0.
    auto node = chainerSnapshotNode (rig, 0);
    ASSERT_TRUE (node.isValid());
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ ((double) node["I_o6_" + juce::String (k)], 1.0) << k;

    // Starts a new undo step, so that undoing the weight does not also take back the earlier
    // choice of Random.
    um.beginNewTransaction();
    auto& bar = popup->bars.steps[2];
    const auto barArea = rig.boundsF (bar);
    ASSERT_FALSE (barArea.isEmpty());
    // The lower a click lies in a bar, the smaller the weight. Three quarters of the way down must
    // give less than half but more than nothing.
    rig.click ({ barArea.getCentreX(), barArea.getY() + barArea.getHeight() * 0.75f });
    const auto written = (double) node["I_o6_2"];
    EXPECT_LT (written, 0.5);
    EXPECT_GT (written, 0.0);
    EXPECT_EQ ((double) node["I_o6_3"], 1.0);

    closePopup();
    EXPECT_EQ (rig.find<BlkProPanel>(), nullptr);
    EXPECT_FALSE (cell.getToggleState());
    EXPECT_DOUBLE_EQ ((double) cell.getProperties()["val2"], written);

    // Undo gives the weight back, and the cell shows it after the next refresh.
    um.beginNewTransaction();
    auto& undoButton = rig.editor().mainPanel->topBar.undoButton;
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return undoButton.isEnabled(); }, 3000));
    rig.clickOn (undoButton);
    EXPECT_EQ ((double) node["I_o6_2"], 1.0);
    // Starts the refresh by hand with a short delay, so the test does not depend on when something
    // else would start it.
    panel.startTimer (OrvexoBlkChnrMainPanel::refreshProbabilitiesTimer, 100);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return (double) cell.getProperties()["val2"] == 1.0; }, 3000));

    // In chainer snapshot D the popup edits that snapshot's node; A keeps its weights.
    rig.automate ("I_e", 3.0f);
    EditorRig::pumpUntil ([&] { return panel.getCurrentChainerSnapshot() == 3; }, 3000);
    // Snapshot D has a chain of its own: make its step 6 random as well.
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return EditorRig::text (row.blockBoxes[6]) == "Block3"; }, 3000));
    ASSERT_TRUE (chooseBlockItem (rig, row.blockBoxes[6], 8));
    ASSERT_TRUE (EditorRig::showing (cell));
    popup = openPopup();
    ASSERT_NE (popup, nullptr);
    const auto d = chainerSnapshotNode (rig, 3);
    ASSERT_TRUE (d.isValid());
    const auto topArea = rig.boundsF (popup->bars.steps[5]);
    // Two pixels above the lower edge of the bar the weight is close to 0, clearly different from
    // the 1.0 that A still holds for the same step.
    rig.click ({ topArea.getCentreX(), topArea.getBottom() - 2.0f });
    closePopup();
    EXPECT_LT ((double) d["I_o6_5"], 0.1);
    EXPECT_EQ ((double) node["I_o6_5"], 1.0);
    EXPECT_LT ((double) cell.getProperties()["val5"], 0.1);

    // Back in A the cell shows A's weights again.
    rig.automate ("I_e", 0.0f);
    EditorRig::pumpUntil ([&] { return panel.getCurrentChainerSnapshot() == 0; }, 3000);
    panel.startTimer (OrvexoBlkChnrMainPanel::refreshAllTimer, 50);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return (double) cell.getProperties()["val5"] == 1.0; }, 3000));
}

// Row 1, column 4 is step 1 * 8 + 4 = 12. A flag's name is I_l, the step and a number from 10 to
// 24, so target 14 (CC4) of this step is I_l1224. The last part always has two digits, which keeps
// the names of different steps distinct.
TEST (BlockChainerRandomize, tickingCc4OnStep12WritesItsFlagAndLightsTheStepsRndCell)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& panel = openChainer (rig);
    auto& row = panel.getGrid().getRow (1);
    auto& rnd = row.randomizeButtons[4];

    ASSERT_TRUE (EditorRig::showing (rnd));
    EXPECT_FALSE (rig.processor().getMasterTree().hasProperty ("I_l1210"));
    rig.clickOn (rnd);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return rig.find<BcRndSelPanel>() != nullptr; }, 3000));
    auto* popup = rig.find<BcRndSelPanel>();
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return EditorRig::showing (popup->closeButton); }, 3000));

    // Opening writes the fifteen flags of step 12 as 0, and only those.
    for (int k = 10; k <= 24; ++k)
        EXPECT_EQ ((int) rig.treeProperty ("I_l12" + juce::String (k)), 0) << k;
    // The step before has a similar name and must stay unwritten.
    EXPECT_FALSE (rig.processor().getMasterTree().hasProperty ("I_l1110"));
    EXPECT_EQ (EditorRig::text (popup->targets[14]), "CC4");
    EXPECT_EQ (popup->getWidth(), (int) (0.15 * rig.editor().getHeight()));

    rig.clickOn (popup->targets[14]);
    EXPECT_EQ ((int) rig.treeProperty ("I_l1224"), 1);
    // The refresh copies the flags from the tree to the button's properties rnd0 to rnd14 and also
    // releases the button, which the next check relies on.
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return (bool) rnd.getProperties()["rnd14"]; }, 3000));
    EXPECT_FALSE (rnd.getToggleState());
    for (int k = 0; k < 14; ++k)
        EXPECT_FALSE ((bool) rnd.getProperties()["rnd" + juce::String (k)]) << k;
    EXPECT_FALSE ((bool) row.randomizeButtons[3].getProperties()["rnd14"]);
    // The model's cells are indexed by the step number in the whole chain, not by the column
    // within a grid row.
    EXPECT_EQ (rig.processor().getModel().blockChainer.rows[0].cells[12].randomize[14], 1);

    // Close posts the same refresh and takes the popup down; opening again shows the tick as left.
    rig.clickOn (popup->closeButton);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return rig.find<BcRndSelPanel>() == nullptr; }, 3000));
    rig.clickOn (rnd);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return rig.find<BcRndSelPanel>() != nullptr; }, 3000));
    EXPECT_TRUE (rig.find<BcRndSelPanel>()->targets[14].getToggleState());
    EXPECT_FALSE (rig.find<BcRndSelPanel>()->targets[13].getToggleState());
}

// Uses the button's toggle state as a detector: the test switches it on, and a refresh that gets
// through switches it off again. A state still on therefore means that the row did not act.
TEST (BlockChainerRandomize, aRowHearsItsPopupOnlyWhileItIsInTheWindow)
{
    // Locals are destroyed in reverse order, so the row goes first, then the fixture and the
    // parent, and the processor outlives everything that was built on it.
    OrvexoAudioProcessor processor;
    juce::Component parent;
    EditorContextFixture fixture (processor);
    Row row (fixture.context, 2);
    parent.addAndMakeVisible (row);
    row.setValueTree (processor.getMasterTree());
    // Sets target 14 of step 20 behind the row's back. When it later appears on the button, the
    // refresh must have read the tree and not just the target that was clicked.
    processor.getMasterTree().setProperty ("I_l2024", 1, nullptr);

    {
        BcRndSelPanel popup (processor.getMasterTree(), "I_l20", 4, row);
        row.randomizeButtons[4].setToggleState (true, juce::dontSendNotification);
        // triggerClick posts the click and does not run it at once, so the effect is seen only
        // after pumping.
        popup.targets[0].triggerClick();
        EditorRig::pumpUntil ([&] { return ! row.randomizeButtons[4].getToggleState(); }, 1000);
        EXPECT_FALSE (row.randomizeButtons[4].getToggleState());
        EXPECT_TRUE ((bool) row.randomizeButtons[4].getProperties()["rnd14"]);
        EXPECT_EQ ((int) processor.getMasterTree()["I_l2010"], 1);

        // Taken out of its parent, the row gets nothing.
        parent.removeChildComponent (&row);
        row.randomizeButtons[4].setToggleState (true, juce::dontSendNotification);
        popup.closeButton.triggerClick();
        EditorRig::settle(); // the refresh is a posted command
        EXPECT_TRUE (row.randomizeButtons[4].getToggleState());
    }

    // Commands outside 1000..1007, and any while hidden, leave the buttons alone.
    parent.addAndMakeVisible (row);
    row.randomizeButtons[0].setToggleState (true, juce::dontSendNotification);
    // Command 1000 + c refreshes column c. The ids 999 and 1008 lie just outside the eight valid
    // ones and would index past the buttons if they were accepted.
    for (int id : { 999, 1008, 2000 })
        row.handleCommandMessage (id);
    row.setVisible (false);
    row.handleCommandMessage (1000);
    EXPECT_TRUE (row.randomizeButtons[0].getToggleState());
}

// The test acts as host and audio thread at once: it processes blocks, advances the position
// itself and pumps messages so that the grid's polling timer can catch up with the model.
TEST (BlockChainerPlayhead, theGridLightsThePlayingChainStepAndClearsWhenStopped)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& panel = openChainer (rig);
    auto& grid = panel.getGrid();
    auto& chainer = rig.processor().getModel().blockChainer;

    DrivenPlayHead head;
    rig.processor().setPlayHead (&head);
    // Each pass handles 512 samples at 48 kHz, which at 120 bpm is 512 * 120 / 2880000, about
    // 0.021 beats. The position moves after the block, so the processor sees the block's start.
    // The run ends on a whole block and can go slightly past the beats asked for.
    const auto playBeats = [&] (double beats)
    {
        const auto end = head.ppq + beats;
        while (head.ppq < end)
        {
            rig.processBlock (512);
            head.ppq += 512.0 * head.bpm / (60.0 * 48000.0);
        }
    };
    // Lists the lit column of each row in one string, so a single comparison shows both that the
    // right row is lit and that no other is.
    const auto litColumns = [&]
    {
        juce::String lit;
        for (int r = 0; r < 8; ++r)
            lit << grid.getRow (r).getPlayheadColumn() << " ";
        return lit.trim();
    };

    // Eight chain steps of a quarter beat each, the second row included.
    rig.automate ("I_d", 9.0f);
    EditorRig::settle();

    // The grid starts polling once it has been showing for a moment.
    ASSERT_TRUE (
        EditorRig::pumpUntil ([&] { return grid.isTimerRunning (OrvexoBlkChnrGridPnl::playheadTimer); }, 3000));

    playBeats (0.05);
    ASSERT_EQ (chainer.playingCell, 0);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return grid.getRow (0).getPlayheadColumn() == 0; }, 3000));
    EXPECT_EQ (litColumns(), "0 -1 -1 -1 -1 -1 -1 -1");
    auto& marker = grid.getRow (0).playheadMarker;
    EXPECT_EQ (marker.getPath().getBounds(), grid.getRow (0).headerPaths[0].getBounds());

    // It follows the chain, step by step, into the second row and back to the first.
    for (int expected = 1; expected <= 10; ++expected)
    {
        const int before = chainer.playingCell;
        // Plays in short pieces and stops as soon as the chain moves, so no step is skipped. The
        // limit of 200 makes a stuck chain fail the next check instead of looping forever.
        for (int i = 0; i < 200 && chainer.playingCell == before; ++i)
            playBeats (0.05);
        const int playing = chainer.playingCell;
        // A stored size of 9 means ten steps, 0 to 9. Step 9 is row 9 / 8 = 1, column 9 % 8 = 1,
        // and expected = 10 wraps to step 0.
        ASSERT_EQ (playing, expected % 10);
        ASSERT_TRUE (
            EditorRig::pumpUntil ([&] { return grid.getRow (playing / 8).getPlayheadColumn() == playing % 8; }, 3000))
            << playing;
        for (int r = 0; r < 8; ++r)
            EXPECT_EQ (grid.getRow (r).getPlayheadColumn(), r == playing / 8 ? playing % 8 : -1) << playing;
    }

    head.playing = false;
    // The processor learns of the stop only from the play head, so one more block has to run
    // before the playing cell is cleared.
    rig.processBlock (512);
    EXPECT_EQ (chainer.playingCell, -1);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return litColumns() == "-1 -1 -1 -1 -1 -1 -1 -1"; }, 3000))
        << litColumns();
    EXPECT_TRUE (grid.getRow (1).playheadMarker.getPath().isEmpty());

    // The play head is declared after the rig and is destroyed before it, so the processor must
    // let go of the pointer first.
    rig.processor().setPlayHead (nullptr);
}

// Writes a varied chain straight into the tree, checks a few texts against it so that the pictures
// show what was intended, and then takes the screenshots.
TEST (BlockChainerScreenshots, aNonDefaultChainAndTheProbabilityPopup)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& panel = openChainer (rig);
    auto tree = rig.processor().getMasterTree();

    // A chain a user might build: random steps, repeats, snapshots, directions, transpositions, flags.
    for (int n = 0; n < 16; ++n)
    {
        const auto s = juce::String (n);
        // Stores 9, Random, for steps 2, 7 and 12, and the second formula gives it to step 8 too.
        // Step 2 is the one whose popup is opened below.
        tree.setProperty ("I_f" + s, n % 5 == 2 ? 9 : n % 10 + 1, nullptr);
        tree.setProperty ("I_g" + s, n % 8, nullptr);
        tree.setProperty ("I_h" + s, n % 9, nullptr);
        tree.setProperty ("I_p" + s, n % 5, nullptr);
        tree.setProperty ("I_k" + s, n % 7, nullptr);
        // Even steps go up from 12 and odd ones down, so step 3 stores 12 - 3 = 9 and shows "-3".
        tree.setProperty ("I_i" + s, 12 + (n % 2 == 0 ? n : -n), nullptr);
        for (int k = 0; k < 15; ++k)
            tree.setProperty ("I_l" + s + juce::String (10 + k), (n + k) % 3 == 0 ? 1 : 0, nullptr);
    }
    // No popup has been opened yet, so the node is obtained from the popup's own function and not
    // from the lookup helper, which creates nothing.
    auto node = BlkProPanel::snapshotNode (tree, 0);
    // The weights rise in eighths from 0.125 to 1.0, so each bar has its own height and a wrong
    // order would show.
    for (int k = 0; k < 8; ++k)
        node.setProperty ("I_o2_" + juce::String (k), (k + 1) / 8.0, nullptr);
    rig.automate ("I_q", 1.0f);
    rig.automate ("I_n", 0.75f);
    panel.startTimer (OrvexoBlkChnrMainPanel::refreshAllTimer, 50);
    pumpPastTimersDueWithin (400);

    auto& row = panel.getGrid().getRow (0);
    EXPECT_EQ (boxText (row.transposeBoxes[3]), "-3");
    // For repeats and snapshots 0 is shown as "-". Step 7 stores 7 % 8 = 7 repeats and reads "x8";
    // step 8 stores block snapshot 8 % 9 = 8 and reads "H"; step 4 stores scale snapshot 4 and
    // reads "D".
    EXPECT_EQ (boxText (row.repeatBoxes[7]), "x8");
    EXPECT_EQ (boxText (panel.getGrid().getRow (1).blockSnapshotBoxes[0]), "H");
    EXPECT_EQ (boxText (panel.getGrid().getRow (0).scaleSnapshotBoxes[4]), "D");
    EXPECT_TRUE (EditorRig::showing (row.probabilityButtons[2]));
    EXPECT_DOUBLE_EQ ((double) row.probabilityButtons[2].getProperties()["val0"], 0.125);
    widgetScreenshot (panel, "block-chainer-panel", 2.0f);

    rig.clickOn (row.probabilityButtons[2]);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return rig.find<BlkProPanel>() != nullptr; }, 3000));
    pumpPastTimersDueWithin (300);
    auto* popup = rig.find<BlkProPanel>();
    EXPECT_DOUBLE_EQ (popup->bars.steps[3].getValue(), 0.5);
    rig.screenshot ("block-chainer-probability-popup");

    rig.clickOn (row.probabilityButtons[2]);
    rig.click (rig.centreOf (panel.dragBlocks.block (0)).translated (0.0f, 200.0f));
    EditorRig::pumpUntil ([&] { return rig.find<BlkProPanel>() == nullptr; }, 3000);
    rig.clickOn (panel.getGrid().getRow (0).randomizeButtons[1]);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return rig.find<BcRndSelPanel>() != nullptr; }, 3000));
    pumpPastTimersDueWithin (300);
    rig.screenshot ("block-chainer-randomize-targets");
}

// Gives step 1 a value that differs from its default and then loads a state that lacks the
// property. The grid must fall back to the default on screen without writing it to the tree.
TEST (BlockChainerGrid, aRestoredStateWithoutChainStepsShowsTheDefaultsAndWritesNothing)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& panel = openChainer (rig);
    auto& row = panel.getGrid().getRow (0);
    ASSERT_TRUE (chooseBlockItem (rig, row.blockBoxes[1], 9));
    ASSERT_EQ ((int) rig.treeProperty ("I_f1"), 10);

    // A state saved by an instance whose editor never bound the grid.
    juce::MemoryBlock state;
    {
        OrvexoAudioProcessor other;
        other.getStateInformation (state);
    }
    auto& processor = rig.processor();
    processor.setStateInformation (state.getData(), (int) state.getSize());
    // Empties the history after the load, so anything that can be undone later must have come from
    // the grid's reaction to the new state.
    processor.getUndoManager().clearUndoHistory();

    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return EditorRig::text (row.blockBoxes[1]) == "Block2"; }, 3000))
        << EditorRig::text (row.blockBoxes[1]);
    // Gives delayed refreshes time to run; an edit written back by one of them would otherwise
    // come too late for the next check.
    pumpPastTimersDueWithin (300);
    EXPECT_FALSE (processor.getUndoManager().canUndo()) << "the grid repeated what it read as an edit";
    EXPECT_FALSE (processor.getMasterTree().hasProperty ("I_f1"));
    EXPECT_EQ (boxText (row.transposeBoxes[1]), "-");
    // With no stored property the model falls back to the same pattern as the grid: 1 % 4 + 1 = 2.
    EXPECT_EQ (processor.getModel().blockChainer.rows[0].cells[1].block, 2);
}

// Checks the snapshot buttons, selects D from the host side, and then clears D with a weight in
// place that differs from the default, so that the reset can be seen in the cell.
TEST (BlockChainerPanel, itsSnapshotRowSelectsTheChainerSnapshotAndClearRefreshesTheCells)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& panel = openChainer (rig);
    auto& row = panel.snapshotRow;
    auto& cell = panel.getGrid().getRow (0).probabilityButtons[6];

    for (int i = 0; i < PatternButton::numSnapshots; ++i)
    {
        auto& button = row.getSnapButton (i);
        EXPECT_TRUE (EditorRig::showing (button)) << i;
        EXPECT_EQ (EditorRig::text (button), juce::String::charToString ((juce::juce_wchar) ('A' + i)));
        EXPECT_EQ (EditorRig::tooltip (button),
                   "Selects the active Block Chainer snapshot. Drag&drop to copy/past one snapshot to another. It also "
                   "can be done from the right-click menu.");
        EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff323232));
    }

    // The host selects D: the row lights it and the cells read D's weights.
    ASSERT_TRUE (chooseBlockItem (rig, panel.getGrid().getRow (0).blockBoxes[6], 8));
    rig.automate ("I_e", 3.0f);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return row.getSnapButton (3).getToggleState(); }));
    EXPECT_FALSE (row.getSnapButton (0).getToggleState());
    EXPECT_EQ (panel.getCurrentChainerSnapshot(), 3);

    auto node = chainerSnapshotNode (rig, 3);
    // The popup has not been opened in this test, so D's node may not exist; it is then added
    // under the path that chainerSnapshotNode looks up.
    if (! node.isValid())
    {
        rig.processor()
            .getMasterTree()
            .getOrCreateChildWithName ("snaptree", nullptr)
            .getOrCreateChildWithName ("bc", nullptr)
            .appendChild (juce::ValueTree ("snp3"), nullptr);
        node = chainerSnapshotNode (rig, 3);
    }
    node.setProperty ("I_o6_2", 0.25, nullptr);
    // Refreshes directly here, so that the cell is known to hold 0.25 before the menu is used.
    // Otherwise the final 1.0 could simply be a value the cell had all along.
    cell.refreshFromTree();
    ASSERT_EQ ((double) cell.getProperties()["val2"], 0.25);

    // Clear from D's menu: the processor resets D and the panel's timers bring the cells up to date.
    rig.click (rig.centreOf (row.getSnapButton (3)), juce::ModifierKeys::rightButtonModifier);
    ASSERT_TRUE (rig.chooseWithKeys (3));
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return (double) cell.getProperties()["val2"] == 1.0; }, 2000))
        << (double) cell.getProperties()["val2"];
}
