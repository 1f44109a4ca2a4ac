#include <gtest/gtest.h>

#include "processor/OrvexoProcessorTestSeam.h"
#include "support/ProcessorProbe.h"

#include <map>
#include <thread>

namespace
{
constexpr int chainerSnapIndex = 1640;
constexpr int scaleSnapIndex = 1653;

struct ChainerScaleSnapshotTest : testing::Test
{
    OrvexoAudioProcessor p;

    juce::ValueTree chainerNode (int s) { return probe::node (p, "snaptree/bc/snp" + juce::String (s)); }
    juce::var cell (const char* letter, int n)
    {
        return p.getMasterTree()[juce::String ("I_") + letter + juce::String (n)];
    }
    void setCell (const juce::String& name, float value) { p.setTreeProperty (p.getMasterTree(), name, value); }

    // Ends of a live chainer unlike the defaults: the six parameters, and cells 5 and 63.
    void makeChainerDistinct()
    {
        const std::pair<const char*, float> params[] = { { "I_c", 2 }, { "I_d", 10 }, { "I_n", 0.75f },
                                                         { "I_q", 1 }, { "I_r", 4 },  { "I_s", 7 } };
        for (auto [id, value] : params)
            probe::set (p, id, value);

        setCell ("I_f5", 9);
        setCell ("I_i5", 20);
        setCell ("I_l510", 1);
        setCell ("I_k63", 3);
    }

    void expectDefaultChainer (const char* where)
    {
        SCOPED_TRACE (where);
        EXPECT_EQ (probe::param (p, "I_c"), 6.0f);
        EXPECT_EQ (probe::param (p, "I_d"), 3.0f);
        EXPECT_FLOAT_EQ (probe::param (p, "I_n"), 0.5f);
        EXPECT_EQ (probe::param (p, "I_q") + probe::param (p, "I_r") + probe::param (p, "I_s"), 0.0f);

        const auto& row = p.getModel().blockChainer.rows[p.getModel().blockChainer.currentRow];

        for (int n = 0; n < 64; ++n)
        {
            EXPECT_EQ ((int) cell ("f", n), n % 4 + 1) << n;
            EXPECT_EQ ((int) cell ("i", n), 12) << n;
            EXPECT_EQ ((int) cell ("g", n) + (int) cell ("h", n) + (int) cell ("p", n) + (int) cell ("k", n), 0) << n;
            EXPECT_EQ (row.cells[n].block, n % 4 + 1) << n;
            EXPECT_EQ (row.cells[n].transpose, 12) << n;
        }

        EXPECT_EQ ((int) p.getMasterTree()["I_l510"], 0);
    }
};
} // namespace

TEST_F (ChainerScaleSnapshotTest, chainerSwitchStoresLoadsDefaultsAndComesBack)
{
    // On a fresh plug-in A -> B -> A gives back the default chain: cells never written are stored as
    // their defaults, not as 0.
    probe::set (p, "I_e", 1);
    probe::set (p, "I_e", 0);
    expectDefaultChainer ("fresh A after B");

    makeChainerDistinct();
    probe::set (p, "I_e", 1);

    EXPECT_EQ (p.getModel().blockChainer.currentRow, 1);
    expectDefaultChainer ("B never stored");

    const auto stored = chainerNode (0);
    EXPECT_EQ ((float) stored["I_c"], 2.0f);
    EXPECT_FLOAT_EQ ((float) stored["I_n"], 0.75f);
    EXPECT_EQ ((float) stored["I_f5"], 9.0f);
    EXPECT_EQ ((float) stored["I_f6"], 3.0f);
    EXPECT_EQ ((float) stored["I_i7"], 12.0f);
    EXPECT_FALSE (stored.hasProperty ("I_e"));
    EXPECT_FALSE (stored.hasProperty ("I_a"));

    probe::set (p, "I_e", 0);
    EXPECT_EQ (probe::param (p, "I_d"), 10.0f);
    EXPECT_EQ (probe::param (p, "I_s"), 7.0f);
    EXPECT_EQ ((int) cell ("f", 5), 9);
    EXPECT_EQ ((int) cell ("k", 63), 3);
    EXPECT_EQ ((int) p.getMasterTree()["I_l510"], 1);

    const auto& row = p.getModel().blockChainer.rows[0];
    EXPECT_EQ (row.cells[5].block, 9);
    EXPECT_EQ (row.cells[5].transpose, 20);
    EXPECT_EQ (row.cells[5].randomize[0], 1);
    EXPECT_EQ (row.size, 10);
}

TEST_F (ChainerScaleSnapshotTest, chainerProbabilitiesOnlyFromTheActiveSnapshot)
{
    auto bc = SnapshotNodes::getOrCreateChild (probe::node (p, "snaptree"), "bc", nullptr);

    // As the probability popup writes: into the active snapshot's node.
    SnapshotNodes::getOrCreateChild (bc, "snp0", nullptr).setProperty ("I_o5_3", 0.25, &p.getUndoManager());
    EXPECT_FLOAT_EQ (p.getModel().blockChainer.rows[0].cells[5].blockWeights[3], 0.25f);

    // A stored snapshot's node does not reach the row that plays.
    SnapshotNodes::getOrCreateChild (bc, "snp6", nullptr).setProperty ("I_o5_3", 0.5, nullptr);
    SnapshotNodes::getOrCreateChild (bc, "snp6", nullptr).setProperty ("I_f5", 7, nullptr);
    EXPECT_FLOAT_EQ (p.getModel().blockChainer.rows[0].cells[5].blockWeights[3], 0.25f);
    EXPECT_EQ (p.getModel().blockChainer.rows[0].cells[5].block, 2);
}

TEST_F (ChainerScaleSnapshotTest, aSwitchHandsTheNewRowTheCellsTheLiveChainAlreadyHolds)
{
    // Stored node 6 gives cell 5 the block the live chain already shows, so loading it changes nothing
    // on "mastertree"; its transposition does change there. Row 6 of the model was never told either.
    auto bc = SnapshotNodes::getOrCreateChild (probe::node (p, "snaptree"), "bc", nullptr);
    auto stored = SnapshotNodes::getOrCreateChild (bc, "snp6", nullptr);
    stored.setProperty ("I_f5", 7, nullptr);
    stored.setProperty ("I_i5", 3, nullptr);
    setCell ("I_f5", 7);

    const auto& row = p.getModel().blockChainer.rows[6];
    ASSERT_NE (row.cells[5].block, 7);

    probe::set (p, "I_e", 6);

    EXPECT_EQ (row.cells[5].block, 7);
    EXPECT_EQ (row.cells[5].transpose, 3);
    EXPECT_EQ ((int) cell ("i", 5), 3);
}

TEST_F (ChainerScaleSnapshotTest, chainerPasteAndClear)
{
    makeChainerDistinct();
    auto bc = SnapshotNodes::getOrCreateChild (probe::node (p, "snaptree"), "bc", nullptr);
    SnapshotNodes::getOrCreateChild (bc, "snp0", nullptr).setProperty ("I_o5_3", 0.25, nullptr);

    // Right after construction the clipboard is empty: a paste changes nothing.
    EXPECT_EQ (OrvexoProcessorTestSeam::snapshotClipboard (p).chainerSnap, -1);
    const auto fresh = probe::image (p);
    p.pasteChainerSnapshot (3);
    EXPECT_TRUE (probe::image (p) == fresh);

    // Once "A" is copied, the live "A" goes onto stored "D".
    OrvexoProcessorTestSeam::snapshotClipboard (p).chainerSnap = 0;
    p.pasteChainerSnapshot (3);
    EXPECT_EQ ((float) chainerNode (3)["I_f5"], 9.0f);
    EXPECT_EQ ((float) chainerNode (3)["I_c"], 2.0f);
    EXPECT_FLOAT_EQ ((float) chainerNode (3)["I_o5_3"], 0.25f);
    EXPECT_EQ (p.getModel().blockChainer.rows[3].cells[5].block, 9);
    EXPECT_EQ (p.getModel().blockChainer.currentRow, 0);

    // Negative or equal references paste nothing.
    const auto before = probe::image (p);
    p.pasteChainerSnapshot (-1);
    OrvexoProcessorTestSeam::snapshotClipboard (p).chainerSnap = -2;
    p.pasteChainerSnapshot (4);
    OrvexoProcessorTestSeam::snapshotClipboard (p).chainerSnap = 12; // clamped to "H"
    p.pasteChainerSnapshot (9); // capped at "H"
    EXPECT_TRUE (probe::image (p) == before);

    // Onto the active snapshot: parameters, grid and the model's probabilities at once.
    OrvexoProcessorTestSeam::snapshotClipboard (p).chainerSnap = 5; // never stored: all defaults
    p.pasteChainerSnapshot (0);
    expectDefaultChainer ("after pasting a default snapshot onto the active one");
    EXPECT_FLOAT_EQ (p.getModel().blockChainer.rows[0].cells[5].blockWeights[3], 1.0f);

    // Clearing the active snapshot also switches the chainer on and resets the probabilities.
    makeChainerDistinct();
    probe::set (p, "I_a", 0);
    SnapshotNodes::getOrCreateChild (bc, "snp0", nullptr).setProperty ("I_o9_1", 0.1, nullptr);
    p.initChainerSnapshot (0);
    EXPECT_FALSE (chainerNode (0).isValid());
    EXPECT_EQ (probe::param (p, "I_a"), 1.0f);
    expectDefaultChainer ("cleared");
    EXPECT_FLOAT_EQ (p.getModel().blockChainer.rows[0].cells[9].blockWeights[1], 1.0f);

    // A stored one only loses its node; its row plays the defaults when switched to.
    p.initChainerSnapshot (3);
    EXPECT_FALSE (chainerNode (3).isValid());
    EXPECT_EQ (p.getModel().blockChainer.rows[3].cells[5].block, 2);
}

TEST_F (ChainerScaleSnapshotTest, scaleSwitchStoresRootShiftKeysAndKeepsTheName)
{
    auto& scale = p.getModel().midiFx.scale;
    auto snp0 = probe::node (p, "snp0");
    const char* offKeys[] = {
        "J_C_e1", "J_C_e2", "J_C_d4", "J_C_e3", "J_C_e4", "J_C_d6", "J_C_e5", "J_C_d7", "J_C_d2"
    };
    for (auto* key : offKeys)
        snp0.setProperty (key, 0, nullptr);
    snp0.setProperty ("J_C_z", "Triad", nullptr);
    scale.loadRow (0); // keys C, E, G

    probe::set (p, "J_C_b", 5);
    probe::set (p, "J_C_c", 1);
    probe::set (p, "J_C_f", 2);

    EXPECT_EQ (scale.currentRow, 2);
    EXPECT_EQ ((int) snp0["J_C_b"], 5);
    EXPECT_EQ ((int) snp0["J_C_c"], 1);
    EXPECT_EQ (snp0["J_C_z"].toString(), "Triad") << "no new name keeps the old one";

    const char* keyIds[] = { "J_C_d1", "J_C_e1", "J_C_d2", "J_C_e2", "J_C_d3", "J_C_d4",
                             "J_C_e3", "J_C_d5", "J_C_e4", "J_C_d6", "J_C_e5", "J_C_d7" };
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ ((int) snp0[keyIds[k]], k == 0 || k == 4 || k == 7 ? 1 : 0) << keyIds[k];

    // Root and root shift come from the new snapshot, which was never stored.
    EXPECT_EQ (probe::param (p, "J_C_b"), 0.0f);
    EXPECT_EQ (probe::param (p, "J_C_c"), 0.0f);
    EXPECT_EQ (scale.roots[2].root, 0);

    // The keys stored are the model's view: an edit the model has not loaded yet is overwritten.
    auto snp2 = probe::node (p, "snp2");
    snp2.setProperty ("J_C_d2", 0, nullptr);
    probe::set (p, "J_C_f", 0);
    EXPECT_EQ ((int) snp2["J_C_d2"], 1);
    EXPECT_EQ (probe::param (p, "J_C_b"), 5.0f);
    EXPECT_EQ (probe::param (p, "J_C_c"), 1.0f);

    // A switch to the same snapshot rewrites it, and a given name is written.
    p.switchScaleSnapshot (0, 0, "Renamed");
    EXPECT_EQ (snp0["J_C_z"].toString(), "Renamed");
    EXPECT_EQ (scale.scaleSwitching, 0);

    // A missing node is made again.
    p.getMasterTree().removeChild (p.getMasterTree().getChildWithName ("snp3"), nullptr);
    probe::set (p, "J_C_f", 3);
    EXPECT_TRUE (probe::node (p, "snp3").isValid());
}

// A host syncs every parameter once at load with the values it already has, and JUCE notifies the first
// set of each even so: from another thread or the message thread, that switches no snapshot, makes no
// undo step and leaves the document as it was. A direct switch to the same snapshot still rewrites it.
TEST_F (ChainerScaleSnapshotTest, aNotificationOfTheValueAlreadyThereSwitchesNothing)
{
    juce::MemoryBlock before;
    p.getStateInformation (before);

    const auto sync = [this]
    {
        for (auto* param : p.getParameters())
            param->setValueNotifyingHost (param->getValue());
    };
    std::thread host (sync);
    host.join();
    sync();
    p.processPendingSnapshotSwitches();

    p.updateUndoRedoState();
    EXPECT_FALSE (OrvexoProcessorTestSeam::canUndo (p));
    juce::MemoryBlock after;
    p.getStateInformation (after);
    EXPECT_TRUE (after == before);
    EXPECT_FALSE (probe::node (p, "snp0").hasProperty ("J_C_b"));

    p.switchScaleSnapshot (0, 0, {});
    EXPECT_TRUE (probe::node (p, "snp0").hasProperty ("J_C_b"));
}

// A switch tells the host only of the parameters it changes: an edit of an unchanged value may reach a
// host late (after a state restore, say) and would then move the parameter away from what was restored.
TEST_F (ChainerScaleSnapshotTest, aSwitchTellsTheHostOnlyOfTheValuesItChanges)
{
    struct EditCounter : juce::AudioProcessorListener
    {
        std::map<int, int> edits;
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { ++edits[index]; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    } host;

    const int root = probe::indexOf (p, "J_C_b"), shift = probe::indexOf (p, "J_C_c");
    probe::set (p, "J_C_b", 4);
    probe::node (p, "snp1").setProperty ("J_C_b", 4, nullptr);
    p.addListener (&host);

    p.switchScaleSnapshot (0, 0, {}); // rewrites snapshot 0 and loads the root it holds: the same
    EXPECT_EQ (host.edits[root], 0);
    EXPECT_EQ (host.edits[shift], 0);

    p.switchScaleSnapshot (0, 1, {}); // snapshot 1 has the same root, and the default root shift
    EXPECT_EQ (host.edits[root], 0);
    EXPECT_EQ (host.edits[shift], 0);

    p.switchScaleSnapshot (1, 2, {}); // snapshot 2 was never stored: root 0
    EXPECT_EQ (host.edits[root], 1);
    EXPECT_EQ (probe::param (p, "J_C_b"), 0.0f);
    EXPECT_EQ (host.edits[shift], 0);

    p.removeListener (&host);
}

TEST_F (ChainerScaleSnapshotTest, undoAndRedoOfEachOperation)
{
    makeChainerDistinct();
    probe::set (p, "I_e", 2);
    makeChainerDistinct();
    setCell ("I_g8", 4);
    probe::set (p, "J_C_b", 7);

    struct Case
    {
        const char* what;
        std::function<void()> operation;
    };

    const Case cases[] = {
        { "chainer switch", [this] { probe::set (p, "I_e", 0); } },
        { "chainer paste onto a stored snapshot",
          [this]
          {
              OrvexoProcessorTestSeam::snapshotClipboard (p).chainerSnap = 0;
              p.pasteChainerSnapshot (6);
          } },
        { "chainer paste onto the active snapshot",
          [this]
          {
              OrvexoProcessorTestSeam::snapshotClipboard (p).chainerSnap = 2;
              p.pasteChainerSnapshot (0);
          } },
        { "chainer clear of a stored snapshot", [this] { p.initChainerSnapshot (2); } },
        { "chainer clear of the active snapshot", [this] { p.initChainerSnapshot (0); } },
        { "scale switch", [this] { probe::set (p, "J_C_f", 1); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto before = probe::image (p);
        c.operation();
        const auto after = probe::image (p);
        ASSERT_TRUE (after != before);

        probe::undo (p);
        EXPECT_EQ (probe::firstDifference (probe::image (p), before), -1);
        EXPECT_TRUE (probe::image (p) == before);
        EXPECT_EQ (p.getModel().blockChainer.currentRow, (int) probe::param (p, "I_e"));
        EXPECT_EQ (p.getModel().midiFx.scale.currentRow, (int) probe::param (p, "J_C_f"));
        EXPECT_EQ (p.getModel().blockChainer.rows[p.getModel().blockChainer.currentRow].cells[8].repeats,
                   (int) cell ("g", 8));

        probe::redo (p);
        EXPECT_TRUE (probe::image (p) == after);
        EXPECT_EQ (p.getModel().blockChainer.currentRow, (int) probe::param (p, "I_e"));
        EXPECT_EQ (p.getModel().blockChainer.rows[p.getModel().blockChainer.currentRow].cells[8].repeats,
                   (int) cell ("g", 8));
    }
}

//==============================================================================
TEST_F (ChainerScaleSnapshotTest, automationOffTheMessageThreadIsHandedOverInOrder)
{
    const auto treeBefore = p.getMasterTree().toXmlString();

    std::thread host (
        [this]
        {
            p.setParameterValue (chainerSnapIndex, 2);
            p.setParameterValue (scaleSnapIndex, 1);
            p.setParameterValue (SnapshotNodes::blockSnapParam (1), 3);
            p.setParameterValue (SnapshotNodes::blockSnapParam (1), 5);
        });
    host.join();

    // Nothing of the switch ran on that thread: no tree write, no undo step, the model unchanged.
    EXPECT_EQ (p.getMasterTree().toXmlString(), treeBefore);
    p.updateUndoRedoState();
    EXPECT_FALSE (OrvexoProcessorTestSeam::canUndo (p));
    EXPECT_EQ (p.getModel().blocks[1].currentUnit, 0);
    EXPECT_EQ (p.getModel().blockChainer.currentRow, 0);
    EXPECT_EQ (probe::param (p, "B_c"), 5.0f);

    p.processPendingSnapshotSwitches();

    // On the message thread, each parameter's last value: B went 0 -> 3 -> 5 while nothing played 3, so
    // it is one switch from 0 to 5, and snapshot 3 was never loaded.
    EXPECT_EQ (p.getModel().blocks[1].currentUnit, 5);
    EXPECT_EQ (p.getModel().blockChainer.currentRow, 2);
    EXPECT_EQ (p.getModel().midiFx.scale.currentRow, 1);
    EXPECT_TRUE (probe::node (p, "snaptree/blk1/snp0").isValid());
    EXPECT_TRUE (probe::node (p, "snaptree/blk1/snp5").isValid());
    EXPECT_FALSE (probe::node (p, "snaptree/blk1/snp3").isValid());
    EXPECT_TRUE (probe::node (p, "snaptree/bc/snp0").isValid());
    EXPECT_TRUE (probe::modelFollowsBlockParameters (p, 1));
}

TEST_F (ChainerScaleSnapshotTest, automationWhileBlocksAreProcessedNeverDeadlocksAndEndsConsistent)
{
    // Snapshots that tell each other apart: chainer speed r mod 7, scale root s + 2.
    auto bc = SnapshotNodes::getOrCreateChild (probe::node (p, "snaptree"), "bc", nullptr);
    for (int r = 0; r < 8; ++r)
        SnapshotNodes::getOrCreateChild (bc, SnapshotNodes::snapshotType (r), nullptr)
            .setProperty ("I_c", r % 7, nullptr);
    for (int s = 0; s < 4; ++s)
        probe::node (p, "snp" + juce::String (s)).setProperty ("J_C_b", s + 2, nullptr);
    probe::set (p, "I_c", 0);
    probe::set (p, "J_C_b", 2);

    // A host transport that plays, so the engine reads the blocks and the chainer on every block.
    struct PlayingHead : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setIsPlaying (true);
            info.setBpm (120.0);
            info.setPpqPosition (ppq);
            return info;
        }

        double ppq = 0.0;
    } head;

    probe::set (p, "I_a", 1); // the chainer plays the blocks
    p.setPlayHead (&head);
    p.prepareToPlay (48000.0, 256);
    std::atomic<bool> done { false };
    int eventsOut = 0;
    constexpr int numBlocks = 900;

    // The host's audio thread: automation of the three kinds of snapshot parameter between blocks.
    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, 256);
            juce::MidiBuffer midi;
            for (int i = 0; i < numBlocks; ++i)
            {
                if (i % 6 == 0)
                    p.setParameterValue (chainerSnapIndex, (float) ((i / 6) % 8));
                if (i % 5 == 0)
                    p.setParameterValue (scaleSnapIndex, (float) ((i / 5) % 4));
                if (i % 7 == 0)
                    p.setParameterValue (SnapshotNodes::blockSnapParam (1), (float) ((i / 7) % 8));

                midi.clear();
                p.processBlock (buffer, midi);
                head.ppq += 256.0 / 48000.0 * 2.0;
                eventsOut += midi.getNumEvents();
                std::this_thread::sleep_for (std::chrono::microseconds (300));
            }
            done = true;
        });

    // The editor meanwhile: drops that set the same snapshot parameter under the processor lock,
    // switches of it, block pastes; and the message loop that applies the handed-over switches.
    const auto start = juce::Time::getMillisecondCounter();
    int round = 0;

    while (! done)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (3);

        switch (round++ % 4)
        {
            case 0:
                p.dropBlock (1, 2, false);
                break;
            case 1:
                probe::set (p, "B_c", (float) (round % 8));
                break;
            case 2:
                p.pasteBlockSnapshot (BlockSnapshots::makeRef (1, round % 8),
                                      BlockSnapshots::makeRef (3, (round + 3) % 8));
                break;
            default:
                p.finishBlockDrop();
                break;
        }

        if (juce::Time::getMillisecondCounter() - start > 120000)
        {
            ADD_FAILURE() << "the audio thread did not finish: deadlock";
            std::abort();
        }
    }

    audio.join();
    p.setPlayHead (nullptr);
    EXPECT_GT (eventsOut, 0) << "the engine played meanwhile";
    p.finishBlockDrop();
    p.processPendingSnapshotSwitches();

    const int chainerRow = (int) probe::param (p, "I_e");
    const int scaleRow = (int) probe::param (p, "J_C_f");
    EXPECT_EQ (chainerRow, ((numBlocks - 1) / 6) % 8);
    EXPECT_EQ (p.getModel().blockChainer.currentRow, chainerRow);
    EXPECT_EQ (p.getModel().midiFx.scale.currentRow, scaleRow);
    EXPECT_EQ (probe::param (p, "I_c"), (float) (chainerRow % 7));
    EXPECT_EQ (probe::param (p, "J_C_b"), (float) (scaleRow + 2));
    EXPECT_TRUE (probe::modelFollowsBlockParameters (p, 1));
    EXPECT_TRUE (probe::modelFollowsBlockParameters (p, 2));
}
