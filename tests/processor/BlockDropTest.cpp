#include <gtest/gtest.h>

#include "support/MessagePump.h"
#include "support/ProcessorProbe.h"

using probe::blockId;

namespace
{
struct BlockDropTest : testing::Test
{
    OrvexoAudioProcessor p;

    // Live values that tell the blocks apart: pitch of step s is (tag + s) mod 13, velocity the tag.
    void tagLive (int block, int tag)
    {
        for (int s = 0; s < 8; ++s)
        {
            probe::set (p, blockId (block, 'd', s), (float) ((tag + s) % 13));
            probe::set (p, blockId (block, 'i', s), (float) tag);
        }
        probe::set (p, blockId (block, 'a'), (float) (tag % 6));
    }

    // Switches to each listed snapshot in turn, tagging it, so each gets a node; ends on the last.
    void makeSnapshots (int block, std::initializer_list<int> snapshots, int tag)
    {
        for (int s : snapshots)
        {
            probe::set (p, blockId (block, 'c'), (float) s);
            tagLive (block, tag + s);
        }
    }

    juce::StringArray nodeTypes (int block)
    {
        juce::StringArray types;
        for (const auto& child : probe::node (p, "snaptree/blk" + juce::String (block)))
            types.add (child.getType().toString());
        types.sort (false);
        return types;
    }

    std::vector<float> live (int block)
    {
        std::vector<float> values;
        for (int e = 0; e < SnapshotNodes::numBlockValues; ++e)
            values.push_back (probe::param (p, SnapshotNodes::blockValueParam (block, e)));
        return values;
    }

    void finish()
    {
        p.finishBlockDrop();
        EXPECT_FALSE (p.getBlockDrop().isPending());
    }
};
} // namespace

TEST_F (BlockDropTest, swapExchangesLiveValuesSnapshotsNodesAndRandomizerSettings)
{
    makeSnapshots (0, { 0, 2 }, 10);
    makeSnapshots (7, { 1, 5 }, 40);
    p.getMasterTree().setProperty ("K_A_b3", 1, nullptr);
    p.getMasterTree().setProperty ("K_H_a4", 0.25, nullptr);

    const auto liveA = live (0), liveH = live (7);
    const auto nodesA = nodeTypes (0), nodesH = nodeTypes (7);

    p.dropBlock (0, 7, false);
    EXPECT_TRUE (p.getBlockDrop().isPending());
    finish();

    EXPECT_EQ (probe::param (p, "A_c"), 5.0f);
    EXPECT_EQ (probe::param (p, "H_c"), 2.0f);
    EXPECT_EQ (live (0), liveH);
    EXPECT_EQ (live (7), liveA);
    EXPECT_EQ (nodeTypes (0), nodesH);
    EXPECT_EQ (nodeTypes (7), nodesA);

    // Locks and amounts change places; never-written ones read and travel as their defaults.
    EXPECT_EQ ((float) p.getMasterTree()["K_A_b3"], 0.0f);
    EXPECT_EQ ((float) p.getMasterTree()["K_H_b3"], 1.0f);
    EXPECT_EQ ((float) p.getMasterTree()["K_A_a4"], 0.25f);
    EXPECT_EQ ((float) p.getMasterTree()["K_H_a4"], 1.0f);
    EXPECT_EQ ((float) p.getMasterTree()["K_A_a0"], 1.0f);

    // Each rebuilt node holds the unit it now belongs to; the model plays the swapped units.
    EXPECT_EQ ((float) probe::node (p, "snaptree/blk7/snp0")["H_i0"], 10.0f);
    EXPECT_EQ ((float) probe::node (p, "snaptree/blk0/snp1")["A_i0"], 41.0f);
    EXPECT_TRUE (probe::modelFollowsBlockParameters (p, 0));
    EXPECT_TRUE (probe::modelFollowsBlockParameters (p, 7));
}

TEST_F (BlockDropTest, copyReplacesTheTargetsNodesWithTheSourcesSet)
{
    makeSnapshots (1, { 0, 3, 2 }, 20);
    makeSnapshots (4, { 1, 4 }, 60);
    const auto liveSource = live (1);
    const auto sourceNodes = nodeTypes (1);

    p.dropBlock (1, 4, true);
    finish();

    EXPECT_EQ (nodeTypes (4), juce::StringArray ({ "snp0", "snp2", "snp3" }));
    EXPECT_EQ (nodeTypes (1), sourceNodes);
    EXPECT_EQ (probe::param (p, "E_c"), 2.0f);
    EXPECT_EQ (live (4), liveSource);
    EXPECT_EQ (live (1), liveSource);

    // Nodes are filled from the copied units, under the target's names.
    const auto node = probe::node (p, "snaptree/blk4/snp3");
    EXPECT_EQ (node.getNumProperties(), 186);
    EXPECT_EQ ((float) node["E_d0"], (float) ((20 + 3) % 13));
    EXPECT_FALSE (node.hasProperty ("B_d0"));
    EXPECT_TRUE (probe::modelFollowsBlockParameters (p, 4));
}

TEST_F (BlockDropTest, whileADropIsPendingPastesAndSnapshotStoresWait)
{
    makeSnapshots (2, { 1, 0 }, 30);
    p.dropBlock (2, 3, true);
    ASSERT_TRUE (p.getBlockDrop().isPending());

    const auto before = probe::image (p);
    p.pasteBlockSnapshot (BlockSnapshots::makeRef (2, 1), BlockSnapshots::makeRef (5, 5));
    EXPECT_TRUE (probe::image (p) == before);

    // A switch meanwhile loads, but does not store the parameters that still await the drop's values.
    probe::set (p, "F_c", 3);
    EXPECT_FALSE (probe::node (p, "snaptree/blk5/snp0").hasProperty ("F_d0"));

    // The timer finishes the drop 50 ms later.
    EXPECT_TRUE (pumpMessagesUntil ([&] { return ! p.getBlockDrop().isPending(); }));
    EXPECT_EQ (live (3), live (2));
}

TEST_F (BlockDropTest, twoDropsInQuickSuccessionBothLand)
{
    tagLive (0, 1);
    tagLive (1, 2);
    tagLive (2, 3);
    const auto liveA = live (0), liveC = live (2);

    // Within 50 ms: A onto B, then B swapped with C. The second finishes the first before it captures.
    p.dropBlock (0, 1, true);
    p.dropBlock (1, 2, false);
    finish();

    EXPECT_EQ (live (0), liveA);
    EXPECT_EQ (live (1), liveC);
    EXPECT_EQ (live (2), liveA) << "C holds what B held after the copy";
    EXPECT_EQ (p.getBlockDrop().getCapturedSourceValues().size(), 0u);
    EXPECT_EQ (p.getBlockDrop().getCapturedTargetValues().size(), 0u);
    EXPECT_GE (p.getBlockDrop().getCapturedSourceValues().capacity(), 186u);
}

TEST_F (BlockDropTest, indicesAreClampedFirstAndAMissingSnaptreeIsCreated)
{
    tagLive (7, 5);
    const auto before = probe::image (p);

    p.dropBlock (-3, 0, true); // both block 0
    p.dropBlock (9, 12, false); // both block 7
    EXPECT_FALSE (p.getBlockDrop().isPending());
    EXPECT_TRUE (probe::image (p) == before);

    // A document without "snaptree" leaves none; the drop makes its own.
    p.getMasterTree().removeChild (p.getMasterTree().getChildWithName ("snaptree"), nullptr);
    p.dropBlock (9, 3, true);
    finish();
    EXPECT_TRUE (probe::node (p, "snaptree/blk3/snp0").isValid());
    EXPECT_EQ (live (3), live (7));
}

TEST_F (BlockDropTest, undoAndRedoOfADrop)
{
    makeSnapshots (0, { 3, 1 }, 10);
    makeSnapshots (5, { 2, 6, 0 }, 50);
    p.getMasterTree().setProperty ("K_F_b2", 1, nullptr);

    for (bool copyOnly : { false, true })
    {
        SCOPED_TRACE (copyOnly ? "copy" : "swap");
        const auto before = probe::image (p);
        p.dropBlock (0, 5, copyOnly);
        finish();
        const auto after = probe::image (p);

        probe::undo (p);
        EXPECT_EQ (probe::firstDifference (probe::image (p), before), -1);
        EXPECT_TRUE (probe::image (p) == before);
        EXPECT_TRUE (probe::modelFollowsBlockParameters (p, 0));
        EXPECT_TRUE (probe::modelFollowsBlockParameters (p, 5));

        probe::redo (p);
        EXPECT_TRUE (probe::image (p) == after);
        EXPECT_TRUE (probe::modelFollowsBlockParameters (p, 5));
    }
}
