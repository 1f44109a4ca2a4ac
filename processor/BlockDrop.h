#pragma once

#include "engine/BlkMainData.h"

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

class OperationHost;

/** A block's live values in block-value order (see SnapshotNodes): 186 floats. */
using BlockValues = std::vector<float>;

/** Copying or swapping whole blocks when one block is dropped on another: live values, snapshot nodes,
    the model's units, the active snapshots and the randomizer settings.

    The drop captures the live values, rebuilds trees and model at once, and writes the captured values
    into the parameters 50 ms later (the processor's timer 4). A drop that comes while another one waits
    finishes that one first.
*/
class BlockDrop
{
public:
    static constexpr int finishTimerId = 4;
    static constexpr int finishDelayMs = 50;

    explicit BlockDrop (OperationHost& processorToUse);

    /** An empty list with room for one block's values, so that captures never allocate. */
    static BlockValues makeCaptureList();

    void dropBlock (int from, int to, bool copyOnly);
    void applyBlockDrop (int from, int to, bool copyOnly);
    void applyBlockValues (const BlockValues& values, int block);
    void storeBlockSnapshot (juce::ValueTree node, int block, const BlkUnit& unit);

    /** The last step of a drop: timer 4, or a new drop while this one waits. */
    void finishBlockDrop();

    /** Between a drop and its last step: the parameters do not hold the blocks' values yet. */
    bool isPending() const noexcept { return pending; }

    /** What the drop waiting for its last step captured; empty otherwise. */
    const BlockValues& getCapturedSourceValues() const noexcept { return capturedSourceValues; }
    const BlockValues& getCapturedTargetValues() const noexcept { return capturedTargetValues; }

private:
    void capture (BlockValues& values, int block);
    void rebuild (int from, int to, bool copyOnly);
    void exchangeRandomizerSettings (int from, int to, bool copyOnly);

    OperationHost& processor;

    // The record of the last drop, kept for its last step.
    bool pending = false;
    bool dropCopyOnly = true;
    int dropSourceBlock = 0, dropSourceSnapshot = 0, dropTargetBlock = 0, dropTargetSnapshot = 0;
    BlockValues capturedSourceValues = makeCaptureList();
    BlockValues capturedTargetValues = makeCaptureList();

    JUCE_DECLARE_NON_COPYABLE (BlockDrop)
};
