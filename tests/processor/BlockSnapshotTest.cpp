/*
 * Checks how a block switches between its snapshots and how these are stored, cleared and pasted.
 * The playing snapshot lives in the block's parameters, the others in nodes such as
 * "snaptree/blk2/snp0" of the master tree, and the model holds a unit for each. Setting the snap
 * parameter, such as "C_c", runs a switch: the live values go into the node of the snapshot being
 * left, then the new one is loaded. Most checks compare images of the processor taken around an
 * operation, or ask whether the model still agrees with the parameters.
 */
#include <gtest/gtest.h>

#include "processor/OrvexoProcessorTestSeam.h"
#include "support/ProcessorProbe.h"

using probe::blockId;

namespace
{
// Block 2 has the parameter prefix "C_" and the node name "blk2". The tests spell both out, so a
// change of this number means changing those strings too.
constexpr int blockC = 2;

struct BlockSnapshotTest : testing::Test
{
    OrvexoAudioProcessor p;

    // A block state unlike the defaults in every lane that a snapshot stores, plus the unstored lanes.
    void makeDistinct (int block)
    {
        probe::set (p, blockId (block, 'a'), 4);
        probe::set (p, blockId (block, 'b'), 6);

        for (int s = 0; s < 8; ++s)
        {
            // Pitch and lane i differ from step to step, so a value that lands on the wrong step
            // shows.
            probe::set (p, blockId (block, 'd', s), (float) (s + 1));
            probe::set (p, blockId (block, 'e', s), 0);
            probe::set (p, blockId (block, 'g', s), 4);
            probe::set (p, blockId (block, 'i', s), (float) (10 + s));
            probe::set (p, blockId (block, 'j', s), 90);
            probe::set (p, blockId (block, 'h', s), 33);
            probe::set (p, blockId (block, 'x', s), 5);
            probe::set (p, blockId (block, 'y', s), 3);
            probe::set (p, blockId (block, 'z', s), 0);
            probe::set (p, blockId (block, 'A', s), -7);
            probe::set (p, blockId (block, 'B', s), 2);
        }
    }

    // No range check happens here, so tests can pass numbers such as -4 and 99 and see what each
    // operation makes of them.
    SnapshotRef ref (int block, int snapshot) { return BlockSnapshots::makeRef (block, snapshot); }
};
} // namespace

TEST_F (BlockSnapshotTest, switchStoresTheLeftSnapshotAndLoadsANewOneWithDefaults)
{
    makeDistinct (blockC);
    const auto before = probe::image (p);

    probe::set (p, "C_c", 3);

    EXPECT_EQ (p.getModel().blocks[blockC].currentUnit, 3);

    // The node left holds the 186 values the block had; never the snap entry or lanes "A" and "B".
    const auto stored = probe::node (p, "snaptree/blk2/snp0");
    ASSERT_TRUE (stored.isValid());
    EXPECT_EQ (stored.getNumProperties(), 186);
    EXPECT_FALSE (stored.hasProperty ("C_c"));
    EXPECT_FALSE (stored.hasProperty ("C_A0"));
    EXPECT_FALSE (stored.hasProperty ("C_B0"));

    for (int i = 0; i < stored.getNumProperties(); ++i)
    {
        const auto name = stored.getPropertyName (i).toString();
        // The expected values come from the image taken before the switch, because the live
        // parameters already hold the defaults by now.
        EXPECT_EQ ((float) stored[name], before.params[(size_t) probe::indexOf (p, name)]) << name;
    }

    // A snapshot never stored loads the defaults; the unstored lanes keep what they had.
    struct Case
    {
        char letter;
        int step;
        float expected;
    };

    // Step -1 marks a parameter of the whole block. Lane x defaults to step % 4, hence 2 at step 6
    // and 3 at step 7; the -7 and 2 are what makeDistinct wrote.
    const Case cases[] = { { 'a', -1, 0 }, { 'b', -1, 3 },  { 'd', 0, 0 },  { 'e', 0, 1 },
                           { 'g', 2, 2 },  { 'i', 7, 100 }, { 'j', 1, 50 }, { 'h', 3, 100 },
                           { 'x', 0, 0 },  { 'x', 1, 1 },   { 'x', 6, 2 },  { 'x', 7, 3 },
                           { 'y', 5, 12 }, { 'z', 4, 1 },   { 'A', 0, -7 }, { 'B', 7, 2 } };

    for (const auto& c : cases)
        EXPECT_EQ (probe::param (p, blockId (blockC, c.letter, c.step)), c.expected) << c.letter << c.step;

    EXPECT_TRUE (probe::modelFollowsBlockParameters (p, blockC));

    // Back again: the values come back, and the defaults were stored into the snapshot left.
    probe::set (p, "C_c", 0);
    EXPECT_EQ (probe::firstDifference (probe::image (p), before), -1);
    // Lane i at step 7 was 17 in snapshot 0, so this 100 is the default that was stored on leaving
    // snapshot 3.
    EXPECT_EQ ((float) probe::node (p, "snaptree/blk2/snp3")["C_i7"], 100.0f);
    EXPECT_TRUE (probe::modelFollowsBlockParameters (p, blockC));
}

TEST_F (BlockSnapshotTest, valuesFromADocumentAreKeptInTheirRanges)
{
    // A stored snapshot as a hostile or damaged document may carry it.
    auto blk = SnapshotNodes::getOrCreateChild (probe::node (p, "snaptree"), "blk2", nullptr);
    // Snapshot 0 is playing, so these values reach the parameters only through the switch to 4
    // below.
    auto node = SnapshotNodes::getOrCreateChild (blk, "snp4", nullptr);
    node.setProperty ("C_d0", "1e9", nullptr);
    node.setProperty ("C_g0", -5, nullptr);
    node.setProperty ("C_i0", "nan", nullptr);
    node.setProperty ("C_j0", "inf", nullptr);
    node.setProperty ("C_h0", "loud", nullptr);

    probe::set (p, "C_c", 4);

    // A finite number outside the range goes to its nearest end: 1e9 becomes 12 and -5 becomes 0.
    EXPECT_EQ (probe::param (p, "C_d0"), 12.0f);
    EXPECT_EQ (probe::param (p, "C_g0"), 0.0f);
    EXPECT_EQ (probe::param (p, "C_i0"), 100.0f) << "not a number: the catalogue default";
    EXPECT_EQ (probe::param (p, "C_j0"), 50.0f);
    // The default of this lane is 100, so the 0 shows that such text is read as a number and not
    // replaced by the default.
    EXPECT_EQ (probe::param (p, "C_h0"), 0.0f) << "text that holds no number reads as 0";
    EXPECT_TRUE (probe::modelFollowsBlockParameters (p, blockC));
}

TEST_F (BlockSnapshotTest, switchToTheSnapshotThatPlaysDoesNothing)
{
    const auto before = probe::image (p);
    p.switchBlockSnapshot (blockC, blockC, 0, 0);

    EXPECT_TRUE (probe::image (p) == before);
    p.updateUndoRedoState();
    // A switch that changes nothing must not leave an empty undo step either.
    EXPECT_FALSE (OrvexoProcessorTestSeam::canUndo (p));
}

TEST_F (BlockSnapshotTest, clearResetsTheActiveSnapshotButItsArpLanesAndDeletesAStoredOne)
{
    makeDistinct (blockC);
    probe::set (p, "C_c", 1); // stores snapshot 0
    // The switch has just loaded the defaults, so the block is made distinct again; otherwise the
    // clear of snapshot 1 would have nothing to reset.
    makeDistinct (blockC);

    p.initBlockSnapshot (ref (blockC, 0));
    EXPECT_FALSE (probe::node (p, "snaptree/blk2/snp0").isValid());
    EXPECT_EQ (probe::param (p, "C_d3"), 4.0f) << "a stored snapshot's clear leaves the playing one";
    EXPECT_EQ (p.getModel().blocks[blockC].units[0].steps[3].pitch, 0) << "and the model's unit plays the defaults";

    p.initBlockSnapshot (ref (blockC, 1));

    for (int s = 0; s < 8; ++s)
    {
        EXPECT_EQ (probe::param (p, blockId (blockC, 'd', s)), 0.0f);
        EXPECT_EQ (probe::param (p, blockId (blockC, 'i', s)), 100.0f);
        // Lanes x, y and z keep what makeDistinct wrote; at step 0 their defaults would be 0, 12
        // and 1.
        EXPECT_EQ (probe::param (p, blockId (blockC, 'x', s)), 5.0f);
        EXPECT_EQ (probe::param (p, blockId (blockC, 'y', s)), 3.0f);
        EXPECT_EQ (probe::param (p, blockId (blockC, 'z', s)), 0.0f);
    }

    EXPECT_EQ (probe::param (p, "C_b"), 3.0f);
    EXPECT_TRUE (probe::modelFollowsBlockParameters (p, blockC));

    // Out-of-range references are clamped: block -4 snapshot 99 is block 0 snapshot 7.
    probe::set (p, "A_c", 7);
    probe::set (p, "A_d2", 9);
    // Snapshot 7 is playing, so the clamped clear lands on the live parameters and takes A_d2 from
    // 9 back to 0.
    p.initBlockSnapshot (ref (-4, 99));
    EXPECT_EQ (probe::param (p, "A_d2"), 0.0f);
}

TEST_F (BlockSnapshotTest, pasteThroughTheClipboard)
{
    // Block A: snapshot 2 stored with its own values, then live values in snapshot 0.
    probe::set (p, "A_c", 2);
    probe::set (p, "A_d0", 7);
    probe::set (p, "A_b", 5);
    // This switch stores pitch 7 and block size value 5 as snapshot 2. The 11 set next is in the
    // live parameters alone, since node snp0 dates from the first switch.
    probe::set (p, "A_c", 0);
    probe::set (p, "A_d0", 11);

    // The clipboard starts empty: a paste changes nothing.
    const auto untouched = probe::image (p);
    const auto clipboardRef = [this]
    {
        return BlockSnapshots::makeRef (OrvexoProcessorTestSeam::snapshotClipboard (p).srcBlock,
                                        OrvexoProcessorTestSeam::snapshotClipboard (p).srcSnap);
    };
    p.pasteBlockSnapshot (clipboardRef(), ref (5, 2));
    EXPECT_TRUE (probe::image (p) == untouched);

    struct Case
    {
        const char* what;
        int srcBlock, srcSnap, dstBlock, dstSnap;
        const char* targetNode;
        const char* targetPitch;
        float pitch;
        bool targetPlays;
    };

    // The second row tells the two sources apart: the node of snapshot 0 still holds pitch 0, so a
    // paste that read it instead of the parameters would not give 11.
    const Case cases[] = {
        { "stored onto stored, renamed to the target block", 0, 2, 5, 2, "snaptree/blk5/snp2", "F_d0", 7, false },
        { "the playing snapshot gives its live values", 0, 0, 5, 4, "snaptree/blk5/snp4", "F_d0", 11, false },
        { "onto the snapshot that plays", 0, 2, 6, 0, "snaptree/blk6/snp0", "G_d0", 7, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const int playingBefore = p.getModel().blocks[c.dstBlock].currentUnit;
        OrvexoProcessorTestSeam::snapshotClipboard (p).srcBlock = c.srcBlock;
        OrvexoProcessorTestSeam::snapshotClipboard (p).srcSnap = c.srcSnap;
        p.pasteBlockSnapshot (clipboardRef(), ref (c.dstBlock, c.dstSnap));

        const auto target = probe::node (p, c.targetNode);
        EXPECT_EQ ((float) target[c.targetPitch], c.pitch);
        EXPECT_EQ (target.getNumProperties(), 186);
        EXPECT_EQ (p.getModel().blocks[c.dstBlock].units[c.dstSnap].steps[0].pitch, (int) c.pitch);

        // Onto the playing snapshot the parameters change at once; otherwise the block keeps playing
        // what its parameters show.
        EXPECT_EQ (probe::param (p, c.targetPitch), c.targetPlays ? c.pitch : 0.0f);
        EXPECT_EQ (p.getModel().blocks[c.dstBlock].currentUnit, playingBefore);
        EXPECT_TRUE (probe::modelFollowsBlockParameters (p, c.dstBlock));
    }

    // More than the steps travels: the third case also brought over the block size value from
    // snapshot 2 of block A.
    EXPECT_EQ (probe::param (p, "G_b"), 5.0f);
}

TEST_F (BlockSnapshotTest, storedSnapshotWritesNeverReachThePlayingUnit)
{
    probe::set (p, "B_d0", 4);

    // As the editor or a stale listener might: a write into a stored node of the playing block.
    auto stored =
        SnapshotNodes::getOrCreateChild (SnapshotNodes::getOrCreateChild (probe::node (p, "snaptree"), "blk1", nullptr),
                                         "snp5",
                                         nullptr);
    stored.setProperty ("B_d0", 9, nullptr);

    EXPECT_EQ (p.getModel().blocks[1].units[0].steps[0].pitch, 4);
    // The stored unit does not follow a bare property write either: it keeps pitch 0 and not 9.
    EXPECT_EQ (p.getModel().blocks[1].units[5].steps[0].pitch, 0);

    // Not even a write into the playing snapshot's own (stale) node.
    SnapshotNodes::getOrCreateChild (probe::node (p, "snaptree/blk1"), "snp0", nullptr)
        .setProperty ("B_d0", 2, nullptr);
    EXPECT_EQ (p.getModel().blocks[1].units[0].steps[0].pitch, 4);
}

TEST_F (BlockSnapshotTest, undoAndRedoOfEachOperation)
{
    makeDistinct (blockC);
    // Leaves snapshot 0 stored and 4 playing, so that the cases find one of each.
    probe::set (p, "C_c", 4);
    makeDistinct (blockC);
    OrvexoProcessorTestSeam::snapshotClipboard (p) = { blockC, 4, 0 };

    struct Case
    {
        const char* what;
        std::function<void()> operation;
    };

    // The order matters. Each case ends with a redo, so the first leaves snapshot 6 playing, which
    // the second clears and the last pastes onto.
    const Case cases[] = {
        { "switch by the snap parameter", [this] { probe::set (p, "C_c", 6); } },
        { "clear of the playing snapshot", [this] { p.initBlockSnapshot (ref (blockC, 6)); } },
        { "clear of a stored snapshot", [this] { p.initBlockSnapshot (ref (blockC, 0)); } },
        { "paste onto a stored snapshot", [this] { p.pasteBlockSnapshot (ref (blockC, 4), ref (3, 5)); } },
        { "paste onto the playing snapshot", [this] { p.pasteBlockSnapshot (ref (blockC, 0), ref (blockC, 6)); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto before = probe::image (p);
        c.operation();
        const auto after = probe::image (p);
        // An operation that changed nothing would make the undo and redo checks below meaningless.
        ASSERT_TRUE (after != before);

        probe::undo (p);
        EXPECT_EQ (probe::firstDifference (probe::image (p), before), -1);
        EXPECT_TRUE (probe::image (p) == before);
        EXPECT_TRUE (probe::modelFollowsBlockParameters (p, blockC));
        EXPECT_TRUE (probe::modelFollowsBlockParameters (p, 3));

        probe::redo (p);
        EXPECT_EQ (probe::firstDifference (probe::image (p), after), -1);
        EXPECT_TRUE (probe::image (p) == after);
        EXPECT_TRUE (probe::modelFollowsBlockParameters (p, blockC));

        // Stored units follow their nodes again once the undo history has moved.
        const auto& unit = p.getModel().blocks[blockC].units[0];
        const auto node = probe::node (p, "snaptree/blk2/snp0");
        // While snapshot 0 plays, its unit follows the parameters and may differ from the node, so
        // it is compared only when another one plays.
        if (p.getModel().blocks[blockC].currentUnit != 0)
        {
            // The pitch is 1 + 1 = 2 while the node from makeDistinct exists. Once the snapshot is
            // cleared, the fallback 0 equals the default pitch that the unit then plays.
            EXPECT_EQ (unit.steps[1].pitch, (int) OrvexoAudioProcessor::getPropertyAsFloat (node, "C_d1", 0.0f));
        }
    }
}

TEST_F (BlockSnapshotTest, anEmptyOrHalfWrittenClipboardPacksToASourceThatPastesNothing)
{
    probe::set (p, "B_d0", 6);
    // The switch stores pitch 6 in snapshot 0 and leaves snapshot 1 playing with pitch 0. If the
    // source (1, -1) were clamped to (1, 0), the first paste below would therefore change the
    // image.
    probe::set (p, "B_c", 1);
    const auto before = probe::image (p);

    struct Case
    {
        int block, snapshot;
    };

    // The packing goes through unsigned halves: a -1 stays -1 in its own half and never spills over.
    for (const auto c : { Case { -1, -1 }, Case { 1, -1 }, Case { -1, 0 }, Case { -1, 7 } })
    {
        SCOPED_TRACE (juce::String (c.block) + ", " + juce::String (c.snapshot));
        // Block 1 with snapshot -1 is the telling case: a sign carried from one half into the
        // other would spoil the 1.
        const auto packed = BlockSnapshots::makeRef (c.block, c.snapshot);
        EXPECT_EQ (BlockSnapshots::refBlock (packed), c.block);
        EXPECT_EQ (BlockSnapshots::refSnapshot (packed), c.snapshot);

        // Both targets are playing snapshots, so a paste that went through by mistake would reach
        // live parameters.
        p.pasteBlockSnapshot (packed, ref (1, 1));
        p.pasteBlockSnapshot (packed, ref (4, 0));
        EXPECT_TRUE (probe::image (p) == before);
    }
}
