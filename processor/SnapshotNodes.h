#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Node types, property names and parameter indices shared by the snapshot operations.

    Block values come in one fixed order, used for captures and for the node writes of the switches:
    element 0 is header "a" (direction), element 1 header "b" (size), element 2 + 23 * step + lane the
    stored lane (catalogue order "d" .. "z") of that step. The snap entry "c" and the lanes "A" and "B"
    are never stored.
*/
class SnapshotNodes
{
public:
    static constexpr int numBlocks = 8;
    static constexpr int numSnapshots = 8;
    static constexpr int numScaleSnapshots = 4;
    static constexpr int numSteps = 8;
    static constexpr int numStoredLanes = 23;
    static constexpr int arpKeyLane = 20; // stored lane "x"
    static constexpr int numBlockValues = 2 + numStoredLanes * numSteps;
    static constexpr int numCells = 64;
    static constexpr int numCellToggles = 15;
    static constexpr int numBlockWeights = 8;

    // Chainer parameters: "I_a" power, "I_e" the active chainer snapshot, and the six that snapshots store.
    static constexpr int chainerPowerParam = 1636;
    static constexpr int chainerSnapParam = 1640;
    static constexpr int numStoredChainerParams = 6;
    static const int storedChainerParams[numStoredChainerParams];
    static const float storedChainerDefaults[numStoredChainerParams];

    static constexpr int scaleRootParam = 1651;
    static constexpr int scaleRootShiftParam = 1652;
    static constexpr int scaleSnapParam = 1653;

    static const juce::Identifier snaptreeType;
    static const juce::Identifier chainerType;

    /** "snp" + index for 0..7; "blk" + block for 0..7. Indices are limited to that range. */
    static const juce::Identifier& snapshotType (int index);
    static const juce::Identifier& blockType (int block);

    /** The child of that type, created and appended when missing. An empty node reads like a missing
        one; appending it through the undo manager lets undo give back the tree exactly as it was. */
    static juce::ValueTree
        getOrCreateChild (juce::ValueTree parent, const juce::Identifier& type, juce::UndoManager* undoManager);

    /** A property as a number through its text, or the default when missing: the processor's
        getPropertyAsFloat with one lookup instead of two, for the operations that read thousands. */
    static float read (const juce::ValueTree& node, const juce::Identifier& name, float defaultValue);

    /** A property value as a number through its text, as read gives it. */
    static float toFloat (const juce::var& value);

    /** Whether property changes of this node feed the pattern model: "mastertree" itself, its scale
        snapshots and the active chainer snapshot (the block probabilities live only there). Stored block
        and chainer snapshots do not: they are not what plays. */
    static bool feedsModel (const juce::ValueTree& node, const juce::ValueTree& masterTree, int activeChainerRow);

    //==============================================================================
    static int blockSnapParam (int block) noexcept;
    static int blockValueParam (int block, int element) noexcept;
    static const juce::Identifier& blockValueName (int block, int element);

    /** What a switch or paste loads when a node lacks the element (arp keys cycle 0, 1, 2, 3). */
    static float blockValueDefault (int element) noexcept;

    static constexpr int blockValueElement (int lane, int step) noexcept { return 2 + numStoredLanes * step + lane; }

    //==============================================================================
    /** Cell properties of the chainer, by field letter ("f", "g", "h", "i", "k", "p") and cell 0..63. */
    static const juce::Identifier& cellName (char letter, int cell);
    static float cellDefault (char letter, int cell) noexcept;

    /** "I_l" + cell + (10 + toggle), toggle 0..14; "I_o" + cell + "_" + block. */
    static const juce::Identifier& cellToggleName (int cell, int toggle);
    static const juce::Identifier& cellWeightName (int cell, int block);

    /** The cell fields in the order the chainer stores them, and in the order it loads them. */
    static constexpr const char* cellStoreOrder = "fghikp";
    static constexpr const char* cellLoadOrder = "fghpik";

    static const juce::Identifier& storedChainerName (int i);
};
