/*
 * Walks the cells of the current chainer row in time with a phase ramp and has the step or the
 * arpeggiator engine play the block each cell names. process looks for unit changes in the ramp,
 * renders what is due before each one, then lets chainStep choose the cell, hand its settings to
 * the engine and start it. The chain's place lives in a few counters that carry over from block to
 * block; reset clears them, and syncToPosition sets them from the host position when a resync is
 * pending. prepare and setTempo supply the rate and tempo used for that position.
 */
#include "engine/SequencerCore.h"

#include "engine/MasterData.h"

#include <cmath>

namespace
{
// Chain counters wrap long before they could overflow (years of playing at the fastest speed).
constexpr int counterWrap = 1 << 30;

// A position this close before a chain step counts as the step.
constexpr double positionTolerance = 1.0e-6;
} // namespace

SequencerCore::SequencerCore (MasterData* modelToUse)
    : seqEngine (modelToUse), arpEngine (modelToUse), model (modelToUse)
{
    random.setSeedRandomly();
}

void SequencerCore::prepare (double newSampleRate, int newBlockSize)
{
    // The finite check comes first because jmax cannot be relied on to reject NaN; chainStep later
    // divides by this rate.
    sampleRate =
        std::isfinite (newSampleRate) ? juce::jmax (newSampleRate, StepClock::minSampleRate) : StepClock::minSampleRate;
    blockSize = juce::jmax (1, newBlockSize);
    seqEngine.prepare (sampleRate);
    arpEngine.prepare (sampleRate);
}

void SequencerCore::setTempo (double bpm)
{
    tempo = std::isfinite (bpm) ? juce::jmax (bpm, StepClock::minTempo) : StepClock::minTempo;
    seqEngine.setTempo (tempo);
    arpEngine.setTempo (tempo);
}

int SequencerCore::retimeBoundaryPass()
{
    // Only the engine that played the cell began one.
    const auto seqLength = seqEngine.retimeBoundaryPass();
    const auto arpLength = arpEngine.retimeBoundaryPass();
    return juce::jmax (seqLength, arpLength);
}

void SequencerCore::setPublishing (bool shouldPublish) noexcept
{
    publishing = shouldPublish;
    seqEngine.setPublishing (shouldPublish);
    arpEngine.setPublishing (shouldPublish);
}

void SequencerCore::setRandomSeed (juce::int64 seed)
{
    // The offsets give the two engines and the block picker different random sequences, while the
    // same seed still repeats all three.
    random.setSeed (seed);
    seqEngine.setRandomSeed (seed + 101);
    arpEngine.setRandomSeed (seed + 202);
}

void SequencerCore::clearSubNotes() noexcept
{
    seqEngine.clearSubNotes();
    arpEngine.clearSubNotes();
}

float SequencerCore::speedFactor (int speed) noexcept
{
    // Speed 6 gives 1 chain unit per beat, 4 gives 1/4 and 0 gives 1/64; each lower speed halves
    // the rate.
    return 1.0f / static_cast<float> (1 << (6 - juce::jlimit (0, 6, speed)));
}

void SequencerCore::reset (bool force)
{
    const auto arpMode = model != nullptr && model->mainMode == 1;

    // In arpeggiator mode an unforced reset keeps the engines and the chain's place and only marks
    // the next scan as the first. A full reset also drops a pending resync, so a resync has to be
    // requested after it.
    if (force || ! arpMode)
    {
        seqEngine.reset();
        arpEngine.reset();
        lastUnit = -1;
        // At -1 the first chain step counts up to 0 and so plays the first cell.
        chainPosition = -1;
        cellCounter = -1;
        repeatCountdown = -1;
        unitCount = 0;
        resyncPending = false;
        lastCell = -1;
    }

    firstAfterReset = true;
}

void SequencerCore::process (const double* chainPhase,
                             std::vector<NoteEvent>& events,
                             const std::vector<HeldNote>& held,
                             const Transport& transport,
                             int numSamples,
                             StepEngBase::GroupListener* listener)
{
    // The array must hold numSamples + 1 phases, the last being the first of the next block.
    if (chainPhase != nullptr && numSamples > 0)
        process (StepClock::Ramp (chainPhase, numSamples + 1), events, held, transport, numSamples, listener);
}

void SequencerCore::process (const StepClock::Ramp& chainPhase,
                             std::vector<NoteEvent>& events,
                             const std::vector<HeldNote>& held,
                             const Transport& transport,
                             int numSamples,
                             StepEngBase::GroupListener* listener)
{
    if (model == nullptr || numSamples <= 0 || chainPhase.size() < numSamples + 1)
        return;

    const auto n = numSamples;
    const auto rowIndex = juce::jlimit (0, BcData::numRows - 1, model->blockChainer.currentRow.get());
    const auto& row = model->blockChainer.rows[rowIndex];
    const auto arpMode = model->mainMode == 1;
    const auto hold = ! arpMode && transport.repeatHeld;
    // An inactive arpeggiator renders nothing, yet the chain steps below still run, so the chain
    // keeps its place in time.
    const auto renders = ! arpMode || transport.arpActive;
    StepEngBase& engine = arpMode ? static_cast<StepEngBase&> (arpEngine) : seqEngine;

    arpEngine.setActive (transport.arpActive);
    if (arpMode && renders)
        arpEngine.takeKeys (held);

    if (! arpMode && row.power == 0 && publishing)
    {
        model->blockChainer.playingCell = -1;
        model->blockChainer.cellChanged = 1;
    }

    auto from = 0;

    // A block that passes the host loop end starts no chain step.
    if (row.power != 0 && ! transport.loopWrapped)
    {
        auto previous = lastUnit;
        // Only the first scan after a reset begins at startOffset, which is held inside the block
        // and cleared at the end of process.
        const auto scanStart = firstAfterReset ? juce::jmin (startOffset, n - 1) : 0;

        // The last phase is the next block's first sample: a unit starting there is taken now, so its
        // events reach the output stage a block ahead and cut what still sounds one sample before them.
        for (int i = scanStart;; ++i)
        {
            i = chainPhase.nextUnitChange (i, n + 1, previous);
            if (i > n)
                break;

            // What is due before the new unit belongs to the cell that is ending.
            if (renders)
                engine.render (events, from, i, listener);
            from = i;

            if (! arpMode)
            {
                chainStep (i, false, hold, rowIndex, row, transport);
                continue;
            }

            // The arpeggiator's chain clock runs four times faster: every fourth unit is a chain step.
            if (unitCount == 0)
                chainStep (i, true, hold, rowIndex, row, transport);
            unitCount = (unitCount + 1) % 4;
        }

        lastUnit = previous;
        firstAfterReset = false;
    }

    if (renders)
        engine.render (events, from, n + 1, listener);

    // Both engines move on by n although the scan covers n + 1 phases, because sample n is sample
    // 0 of the next block.
    seqEngine.advance (n);
    arpEngine.advance (n);
    startOffset = 0;
}

void SequencerCore::chainStep (int sample,
                               bool arpMode,
                               bool hold,
                               int rowIndex,
                               const BcRow& row,
                               const Transport& transport)
{
    // Counts the units left in the current cell. After a reset it falls from -1 to -2, so the
    // chain advances at once; a cell with 2 repeats then loads 3 and plays at 3, 2 and 1 before 0
    // moves on. While hold is set the counters stay put and the same cell is loaded again.
    --repeatCountdown;
    if (repeatCountdown <= 0 && ! hold)
    {
        chainPosition = (chainPosition + 1) % counterWrap;
        cellCounter = (cellCounter + 1) % counterWrap;
    }

    const auto cells = juce::jlimit (0, BcRow::numCells - 1, row.size.get()) + 1;
    auto k = juce::jmax (0, arpMode ? cellCounter : chainPosition) % cells;
    auto fraction = -1.0;

    if (! arpMode && resyncPending)
    {
        // The host position belongs to the block start, so the beats up to this sample are added:
        // 480 samples at 120 bpm and 48000 Hz are 0.02 beats.
        const auto position = transport.ppqPosition + sample * tempo / (60.0 * sampleRate);
        const auto sync = syncToPosition (row, cells, position);
        k = sync.cell;
        fraction = sync.fraction;
    }

    if (row.loopOn != 0)
    {
        // The loop replaces the cell chosen above and wraps at the end of the whole row, not at
        // its size. The length is stored less one: start 2 and length 1 loop over cells 2 and 3,
        // and chainPosition 5 gives 2 + 5 % 2 = 3.
        const auto loopCells = juce::jlimit (0, 15, row.loopLength.get()) + 1;
        k = (juce::jlimit (0, BcRow::numCells - 1, row.loopStart.get()) + juce::jmax (0, chainPosition) % loopCells)
            % BcRow::numCells;
    }

    k = juce::jlimit (0, BcRow::numCells - 1, k);
    const auto& cell = row.cells[k];

    // Stored blocks 1 to 8 become 0 to 7, and 0 also becomes 0. A 9 becomes 8, which asks for a
    // weighted pick, and larger values stay above 8 and start nothing.
    auto blockIndex = juce::jmax (cell.block - 1, 0);
    if (blockIndex == 8)
        blockIndex = pickWeightedBlock (cell);

    // Runs before the block check, so a cell that starts nothing still lasts its full number of
    // units. After a resync the countdown is already at least 1 and is kept.
    if (repeatCountdown <= 0)
        repeatCountdown = juce::jlimit (0, 7, cell.repeats.get()) + 1;

    // "None", or a random cell whose weights are all 0: the cell takes its unit and starts nothing.
    if (blockIndex < 8)
    {
        StepEngBase::Cell settings;
        settings.block = blockIndex;
        settings.snapshotChoice = cell.blockSnapshot;
        settings.scaleRow = cell.scaleRow;
        // Stored 0..24 with 12 as no transposition, so 19 means 7 up.
        settings.transposition = juce::jlimit (0, 24, cell.transpose.get()) - 12;
        settings.directionOverride = cell.directionOverride;
        for (int j = 0; j < BcCell::numRandomize; ++j)
            settings.randomize[j] = cell.randomize[j] != 0;

        StepEngBase& engine = arpMode ? static_cast<StepEngBase&> (arpEngine) : seqEngine;
        engine.setCell (settings);
        // A fraction of 0 or more means a resync took place above, which happens only outside
        // arpeggiator mode, hence seqEngine directly.
        if (fraction >= 0.0)
            seqEngine.requestResync (fraction);
        engine.startStep (rowIndex, sample);
    }

    lastCell = k;
    if (publishing && (! arpMode || transport.arpActive))
    {
        model->blockChainer.playingCell = k;
        model->blockChainer.cellChanged = 1;
    }
}

SequencerCore::SyncResult SequencerCore::syncToPosition (const BcRow& row, int cellCount, double positionInBeats)
{
    const auto cells = juce::jlimit (1, BcRow::numCells, cellCount);

    // Every cell stands for repeats + 1 chain units; the position picks one of them.
    auto total = 0;
    for (int i = 0; i < cells; ++i)
        total += juce::jlimit (0, 7, row.cells[i].repeats.get()) + 1;

    const auto factor = static_cast<double> (speedFactor (row.speed));
    const auto position = std::isfinite (positionInBeats) ? juce::jlimit (0.0, 1.0e12, positionInBeats) : 0.0;
    const auto units = std::floor (factor * (position + positionTolerance));
    // The remainder is taken before the cast, so a large position still fits an int, and total is
    // at least 1. With repeats 0, 2 and 1 the cells span 1, 3 and 2 units; unit 8 leaves index 2,
    // which is the second unit of cell 1, with a count of 2 including the present one.
    auto index = static_cast<int> (std::fmod (units, static_cast<double> (total)));

    SyncResult result;
    auto count = 1;
    for (int i = 0; i < cells; ++i)
    {
        const auto m = juce::jlimit (0, 7, row.cells[i].repeats.get()) + 1;
        if (index < m)
        {
            result.cell = i;
            count = m - index;
            break;
        }
        index -= m;
    }

    // The tolerance can round units up just past the position, making this slightly negative. It
    // must not stay so, because chainStep takes a negative fraction as no resync.
    result.fraction = juce::jlimit (0.0, 1.0, factor * position - units);
    chainPosition = result.cell;
    repeatCountdown = count;
    resyncPending = false;
    return result;
}

int SequencerCore::pickWeightedBlock (const BcCell& cell)
{
    int weights[BcCell::numBlockWeights];
    auto total = 0;
    for (int i = 0; i < BcCell::numBlockWeights; ++i)
    {
        const auto w = cell.blockWeights[i].get();
        // Weights become whole hundredths, so 12.5 counts as 1250 and anything below 0.01 as 0.
        weights[i] = std::isfinite (w) ? static_cast<int> (juce::jlimit (0.0f, 100.0f, w) * 100.0f) : 0;
        total += weights[i];
    }

    if (total == 0)
        return 9;

    // Draws from 0 to total - 1 and takes off each weight until the rest falls inside one. With
    // weights 100, 0 and 300, a draw of 99 picks block 0 and 100 picks block 2; a zero weight is
    // never picked.
    auto x = random.nextInt (total);
    for (int i = 0; i < BcCell::numBlockWeights; ++i)
    {
        if (x < weights[i])
            return i;
        x -= weights[i];
    }

    return 9;
}
