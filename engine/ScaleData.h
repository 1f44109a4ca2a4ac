#pragma once

#include "engine/KvDataModelBase.h"
#include "engine/RelaxedAtomic.h"
#include "engine/SeqLockValue.h"
#include "engine/TreeGuard.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>

class MidiFxData;

/** One scale snapshot as a whole: the map of the twelve pitch classes to their scale notes (semitones
    from C, -6..17), the root pitch class and the root shift. */
struct ScaleRow
{
    int map[12] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 };
    int root = 0;
    std::uint8_t rootShift = 0;
};

/** The maps of all four scale snapshots, published together to the audio thread. */
struct ScaleMaps
{
    static constexpr int numRows = 4;

    int map[numRows][12];

    ScaleMaps() noexcept;
};

/** The scale model of the SCALE unit: four scale snapshots built from the snapshot nodes "snp0".."snp3"
    of "mastertree", and which one is current.

    Roots and root shifts are RelaxedAtomic fields that the dispatcher writes. The maps change only on the
    message thread (the loaders, under rowLock) and reach the audio thread through a lock-free published
    copy: readers call readMaps and get all four maps as one consistent value.
*/
class ScaleData
    : public KvDataModelBase
    , public juce::MultiTimer
{
public:
    static constexpr int numRows = ScaleMaps::numRows;
    static constexpr int reloadTimer = 0;
    static constexpr int scaleUnitIndex = 2; // engine index of the SCALE unit

    explicit ScaleData (MidiFxData* ownerToUse);
    ~ScaleData() override;

    /** Reads each row's root and root shift from "snp" + i of root and rebuilds its map; creates a
        missing node (without undo) and gives that row the defaults. */
    void loadFromTree (juce::ValueTree root);

    /** Rebuilds one row's map from its node in tree; -1 means the current row. A missing node or a row
        outside 0..3 changes nothing. */
    void loadRow (int rowIndex);

    /** Timer 0: reload the current row; while treeGuard says the tree is busy, on a later tick. */
    void timerCallback (int timerId) override;

    /** The pitch class 0..11 a step's note sounds as through the SCALE unit; the note itself when the
        unit is off or not in the rack. */
    int mapNoteThroughScale (int note) const;

    /** All four maps as one consistent copy; false (result untouched) when a write kept overlapping. */
    bool readMaps (ScaleMaps& result) const noexcept { return maps.tryRead (result); }

    /** A whole row, for copies and for the message thread. */
    ScaleRow getRow (int rowIndex) const;

    /** Replaces a whole row (root, root shift and map); rows outside 0..3 are ignored. */
    void setRow (int rowIndex, const ScaleRow& row);

    /** The map of a set of keys: each key that is off goes to the nearest key that is on, upward first
        on a tie and without wrapping; no key on gives the identity. */
    static void buildMap (const bool keysOn[12], int map[12]) noexcept;

    struct RowRoot
    {
        RelaxedAtomic<int> root = 0; // "J_C_b" 0..11
        RelaxedAtomic<std::uint8_t> rootShift = 0; // "J_C_c"
    };

    juce::ValueTree tree;
    TreeGuard* treeGuard = nullptr; // set by the tree's owner when others write the tree
    RelaxedAtomic<std::uint8_t> power = 1;
    RelaxedAtomic<int> currentRow = 0;
    RelaxedAtomic<std::uint8_t> scaleSwitching = 0;
    RowRoot roots[numRows];
    juce::CriticalSection rowLock;
    const juce::Identifier keyIds[12];
    std::atomic<std::uint8_t> mapChanged { 0 };
    MidiFxData* const owner;

private:
    void loadRowFrom (const juce::ValueTree& root, int rowIndex);
    void publishRow (int rowIndex, const int map[12]);

    ScaleMaps writerMaps; // the message side's copy, changed only under rowLock
    SeqLockValue<ScaleMaps> maps;

    JUCE_DECLARE_NON_COPYABLE (ScaleData)
};
