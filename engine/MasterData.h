#pragma once

#include "engine/BcData.h"
#include "engine/BlkMainData.h"
#include "engine/KvDataModelBase.h"
#include "engine/LearnedNoteQueue.h"
#include "engine/MidiFxData.h"
#include "engine/ParamRangeTable.h"
#include "engine/PlayPosition.h"
#include "engine/RelaxedAtomic.h"

#include <atomic>
#include <cstdint>

/** The pattern model: a plain-data mirror of the parameters and of "mastertree" that the engines read
    on the audio thread without lookups, strings or locks.

    Every parameter change and every "mastertree" property change arrives through parameterChanged (id,
    value); whole snapshots arrive through the tree loaders. Values from outside are checked there:
    non-finite values are ignored, values of known parameters are limited to their catalogue range (once
    setParameterRanges has been called), and indices taken from ids or values that lie outside their
    ranges are ignored.
*/
class MasterData : public KvDataModelBase
{
public:
    static constexpr int numBlocks = 8;

    MasterData();
    ~MasterData() override;

    /** Gives the model the catalogue's ranges (parallel id and range tables). Call once, before any
        change is dispatched; the tables are only read afterwards. */
    void setParameterRanges (const juce::StringArray& ids, const juce::Array<juce::NormalisableRange<float>>& ranges);

    /** The dispatcher: routes by the first letter of the id ("A".."H" blocks, "I" chainer, "J" MIDI FX,
        "Z" master); anything else is ignored. Never allocates or locks. */
    void parameterChanged (const juce::String& id, float value) override;

    /** After a state restore: the scale rows, then (when "snaptree" exists) every block and chainer
        snapshot that is not current. */
    void loadFromTree (const juce::ValueTree& root);

    /** Fills every unit of block except its current one from "snaptree"/"blk" + blockIndex. */
    void loadBlocksFromTree (BlkMainData& block, const juce::ValueTree& root, int blockIndex);

    /** Fills the chainer rows that are not current from "snaptree"/"bc"/"snp" + r, and every row's block
        weights from its node; a missing node gives the defaults. */
    void loadChainerFromTree (const juce::ValueTree& root);

    /** What "mastertree" itself holds for the model: the current chainer row's cells, the velocity-curve
        points and the MIDI FX chain text (parsed at once); missing properties give the defaults. The end
        of a state restore calls it, as JUCE notifies only the properties that changed. */
    void loadWorkingCopyFromTree (const juce::ValueTree& root);

    /** Copies units 0..7 and the current unit of block from onto block to; exchanges them. Indices
        outside 0..7 are ignored. */
    void copyBlock (int from, int to);
    void swapBlocks (int a, int b);

    const ParamRangeTable& getParameterRanges() const noexcept { return parameterRanges; }

    //==============================================================================
    // Every field here is written by one thread while the other reads it: the dispatcher, the snapshot
    // operations and the restore write the pattern, the audio thread writes the transport, the play
    // position and the MIDI scan's flags, and both write a few flags (the repeat key, the step marker).
    RelaxedAtomic<double> ppqPosition = -1.0;
    RelaxedAtomic<double> bpm = 60.0;
    RelaxedAtomic<double> bpmInverse = 1.0 / 60.0;
    RelaxedAtomic<std::uint8_t> isPlaying = 0;
    RelaxedAtomic<std::uint8_t> isLooping = 0;
    RelaxedAtomic<float> chainSpeedFactor = 1.0f;
    RelaxedAtomic<int> chordKeyLearnTarget = -1;
    RelaxedAtomic<std::uint8_t> loopWrapped = 0;
    RelaxedAtomic<float> loopStart = 0.0f, loopEnd = 0.0f;
    RelaxedAtomic<int> mainMode = 0;
    RelaxedAtomic<std::uint8_t> heldChanged = 0;
    RelaxedAtomic<std::uint8_t> arpActive = 0;
    RelaxedAtomic<float> swingFactor = 1.0f;
    RelaxedAtomic<std::uint8_t> oddStep = 0;
    RelaxedAtomic<int> trigMode = 0;
    RelaxedAtomic<int> trigNote = 48;
    RelaxedAtomic<std::uint8_t> trigOn = 0;
    RelaxedAtomic<std::uint8_t> trigStarted = 0;
    RelaxedAtomic<std::uint8_t> learnedNotesReady = 0;
    LearnedNoteQueue learnedNotes;
    RelaxedAtomic<int> transposeBaseNote = 60;
    RelaxedAtomic<int> baseNote = 48;
    RelaxedAtomic<int> ccNumbers[4] = { 0, 0, 0, 0 };
    BcData blockChainer;
    BlkMainData blocks[numBlocks];
    MidiFxData midiFx;
    PlayPosition playPosition;
    // Set after every new play position (and snapshot); the editor takes it with an exchange, which
    // pairs with these stores, so it never sees the flag without the position that raised it.
    std::atomic<std::uint8_t> stepChanged { 1 }; // the dispatcher and the editor write it too
    RelaxedAtomic<int> playingSnapshot = 0; // the dispatcher writes it too
    RelaxedAtomic<std::uint8_t> clipRendering = 0;
    RelaxedAtomic<std::uint8_t> clipReady = 0;
    RelaxedAtomic<std::uint8_t> midiFxChordOn = 1;
    RelaxedAtomic<std::uint8_t> repeatOn = 0;
    RelaxedAtomic<int> repeatNote = 48;
    RelaxedAtomic<std::uint8_t> repeatHeld = 0; // the MIDI scan sets it, the dispatcher clears it
    RelaxedAtomic<std::uint8_t> latch = 0;
    // Where in its block the trigger key set trigOn (MIDI scan); the engine takes it.
    RelaxedAtomic<int> trigPressSample = 0;
    juce::CriticalSection modelLock;

private:
    void applyMaster (const ModelId& id, double value) noexcept;
    static void loadCells (BcRow& row, const juce::ValueTree& node);
    double readLimited (const juce::ValueTree& node, const juce::Identifier& name, double defaultValue) const;

    ParamRangeTable parameterRanges;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MasterData)
};
