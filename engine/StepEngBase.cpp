/*
 * Plays one block snapshot as a pass of up to eight steps spread over one chain unit. setCell
 * stores what to play, startStep times the pass and finds its first step, renderDue plays the
 * steps and sub-notes that fall into a range of samples, and advance moves the pending times on to
 * the next block. Times count in samples from the start of the current block, so advance belongs
 * once after the last renderDue of each block. Subclasses supply the notes through chooseSource,
 * randomizePitch and buildNotes, while timing, chance and randomizers are shared.
 */
#include "engine/StepEngBase.h"

#include "engine/MasterData.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
// Draws that must land in a range are retried this often; after that the last draw is limited, so a
// value that no draw can bring into range never stalls the audio thread.
constexpr int maxRedraws = 32;

// Times of a pass that is over, or of an owner that stopped rendering, stop moving here.
constexpr int earliestTime = INT_MIN / 4;

// At most five notes: an insertion sort that never reads outside them.
void sortNotes (int* notes, int count, bool ascending) noexcept
{
    count = juce::jlimit (0, StepEngBase::maxNotes, count);
    for (int i = 1; i < count; ++i)
    {
        const auto note = notes[i];
        auto j = i;
        for (; j > 0 && (ascending ? notes[j - 1] > note : notes[j - 1] < note); --j)
            notes[j] = notes[j - 1];
        notes[j] = note;
    }
}

void append (std::vector<NoteEvent>& events, const NoteEvent& e)
{
    // The owner reserves the list; it is never grown on the audio thread.
    jassert (events.capacity() > 0);
    // A full list drops the event instead of reallocating.
    if (events.size() < events.capacity())
        events.push_back (e);
}

// The gate is an end position, counted from the same origin as the offset. Velocity is limited
// only from above, because the callers drop notes whose velocity is not above 0.
NoteEvent makeEvent (int note,
                     int shift,
                     int offset,
                     int length,
                     bool tied,
                     int kind,
                     const int cc[4],
                     float velocity,
                     bool scaleOn,
                     int scaleRow)
{
    NoteEvent e;
    e.note = juce::jlimit (0, 127, note);
    e.shift = shift;
    e.offset = offset;
    // The shortest note counts from its own start.
    e.gate = offset + juce::jmax (length, NoteEvent::minGate);
    e.tied = tied;
    e.kind = kind;
    std::copy (cc, cc + 4, e.cc);
    e.velocity = juce::jmin (velocity, 1.0f);
    e.channel = 1;
    e.scaleOn = scaleOn;
    e.scaleRow = scaleRow;
    return e;
}
} // namespace

StepEngBase::StepEngBase (MasterData* modelToUse) : model (modelToUse) { random.setSeedRandomly(); }

void StepEngBase::prepare (double sampleRate)
{
    clock.prepare (sampleRate);
    reset();
}

void StepEngBase::setTempo (double bpm) { clock.setTempo (bpm); }

void StepEngBase::reset()
{
    // A stepCounter of -1 means that no step of the pass has played, and a negative resyncFraction
    // that no resync is waiting. The block, scale row and randomizer switches survive until the
    // next setCell.
    running = false;
    stepCounter = -1;
    subNoteCount = 0;
    transposition = 0;
    dirOverride = 0;
    snapshotChoice = 0;
    resyncFraction = -1.0;
    oddStep = false;
    boundaryPass = false;
    firstStepBuilt = false;
}

void StepEngBase::setRandomSeed (juce::int64 seed)
{
    random.setSeed (seed);
    // The chord source gets a seed of its own derived from the same number, so both sequences
    // repeat without being equal.
    chordSource.random.setSeed (seed ^ 0x5deece66dLL);
    // Emptying the stored order makes stepOrder draw a new one; a leftover from before the seeding
    // would make the result depend on the past.
    shuffledCount = 0;
    shuffleSize = 0;
}

// Limits the values here because block and snapshotChoice index the model later. A snapshotChoice
// of 0 follows the block's current unit and a directionOverride of 0 follows the unit's own
// direction; higher values are one above the index they select. The transposition starts again
// from the cell's value, discarding what the randomizer had added.
void StepEngBase::setCell (const Cell& cell)
{
    block = juce::jlimit (0, MasterData::numBlocks - 1, cell.block);
    snapshotChoice = juce::jlimit (0, BlkMainData::numUnits, cell.snapshotChoice);
    scaleRow = juce::jlimit (0, 4, cell.scaleRow);
    transposition = juce::jlimit (-12, 12, cell.transposition);
    dirOverride = juce::jlimit (0, 6, cell.directionOverride);
    std::copy (cell.randomize, cell.randomize + numRandomize, randomize);
}

float StepEngBase::uniform() noexcept { return juce::jmin (random.nextFloat(), 0.9999999f); }

// With a stepLength of 1000 and a swingOffset of 100 the steps start at 0, 1100, 2000 and 3100, so
// the pairs stay on the grid. A negative offset makes the odd steps come early instead.
int StepEngBase::stepStart (int k) const noexcept
{
    // Even steps are lengthened and odd steps shortened by the shuffle.
    return k * stepLength + ((k & 1) != 0 ? swingOffset : 0);
}

void StepEngBase::timePass()
{
    // The steps share one chain unit.
    timedSamplesPerBeat = clock.getSamplesPerBeat();
    // At 48000 Hz and 120 beats per minute a beat has 24000 samples, so eight steps in a one-beat
    // unit get 3000 each. The swing offset stays below half a step, which keeps the steps in
    // order.
    stepLengthExact = timedSamplesPerBeat / passSteps * beatsPerUnit;
    stepLength = juce::jmax (1, static_cast<int> (stepLengthExact));
    swingOffset = static_cast<int> (static_cast<float> (stepLength) * swingWeight * 0.49f);
}

// One sample is taken off so that a full gate ends before the next step: 3000 samples at 100
// percent without swing give 2999. Very short steps can give -1, which makeEvent raises to the
// minimum gate.
int StepEngBase::noteLength (int gatePercent, float swing) const noexcept
{
    return static_cast<int> (juce::jmax (gatePercent, 1) * 0.01 * stepLengthExact * swing) - 1;
}

int StepEngBase::retimeBoundaryPass()
{
    if (! boundaryPass)
        return -1;

    // Cleared before the tempo test, so a pass is timed again at most once, and only in the block
    // right after the one that started it.
    boundaryPass = false;
    if (clock.getSamplesPerBeat() == timedSamplesPerBeat)
        return -1;

    timePass();
    if (lastStep > 0)
        nextStepAt = cellStart + stepStart (1);

    // The first step was silent, so no notes need a new length; the time of the second step is
    // already corrected.
    if (! firstStepBuilt)
        return -1;

    const auto length = noteLength (firstGatePercent, firstSwing);
    if (firstDivide == 0)
        return length;

    // As buildStep places them; none has played yet.
    const auto k = 1.0 / (firstDivide + 1);
    const auto subLength = static_cast<int> (length * k);
    const auto subStep = juce::jmax (1, static_cast<int> ((stepStart (1) - stepStart (0)) * k));
    for (int i = 0; i < subNoteCount; ++i)
    {
        subNotes[i].length = subLength;
        subNotes[i].due = cellStart + (i + 1) * subStep;
    }

    return subLength;
}

void StepEngBase::publishSwing()
{
    if (publishing && model != nullptr)
        model->swingFactor = swingFactor;
}

// Starts a pass of the cell given to setCell. Size, speed and shuffle are read once here, so edits
// to them wait for the next pass, while playStep reads the direction and the steps afresh each
// time.
void StepEngBase::startStep (int chainerRow, int offset)
{
    if (model == nullptr)
        return;

    const auto& row = model->blockChainer.rows[juce::jlimit (0, BcData::numRows - 1, chainerRow)];
    const auto& blk = model->blocks[block];
    snapshot =
        snapshotChoice >= 1 ? snapshotChoice - 1 : juce::jlimit (0, BlkMainData::numUnits - 1, blk.currentUnit.get());

    const auto size = juce::jlimit (0, numSteps - 1, blk.units[snapshot].size.get());
    // Speed 0 makes the unit 64 beats long and speed 6 one beat.
    beatsPerUnit = 64.0 / static_cast<double> (1 << juce::jlimit (0, 6, row.speed.get()));
    passSteps = size + 1;
    lastStep = size;
    stepCounter = -1;
    subNoteCount = 0;
    boundaryPass = false;
    firstStepBuilt = false;

    auto shuffle = std::isfinite (row.shuffle.get()) ? juce::jlimit (0.0f, 1.0f, row.shuffle.get()) : 0.5f;
    // Exactly 0.5 bypasses the interpolated curve, so straight timing has a weight of exactly 0. A
    // shuffle that is not finite counts as 0.5.
    swingWeight = shuffle == 0.5f ? 0.0f : tables->shuffleCurve (shuffle);
    // The length of an even step relative to an unshuffled one; an odd step gets 2 minus this. The
    // 0.49 must match the one in timePass, or note lengths and step starts drift apart.
    swingFactor = 1.0f + 0.49f * swingWeight;
    timePass();
    publishSwing();

    // Drawn once for the whole pass, as 1 to 6 because 0 means no override.
    if (randomize[randDirection])
        dirOverride = random.nextInt (6) + 1;

    offset = juce::jmax (0, offset);
    running = true;
    cellStart = offset;
    nextStepAt = offset;

    if (resyncFraction >= 0.0)
    {
        // The cell began before this point: find the step sounding now. Within its first sixth it
        // still plays (a little late); otherwise the pass waits for the next step on the grid.
        const auto elapsed = juce::jlimit (0.0, 1.0, resyncFraction) * stepLengthExact * (size + 1);
        auto c = 0;
        for (int k = lastStep; k >= 0; --k)
            if (stepStart (k) <= elapsed)
            {
                c = k;
                break;
            }

        // The start may lie before the block, which keeps later steps on the original grid. With
        // eight unshuffled steps of 3000 samples, a fraction of 0.3 is 7200 samples: step 2 began
        // 1200 ago, beyond the limit of 480, so step 3 comes 1800 samples after the offset. A
        // fraction of 0.26 is only 240 samples into step 2, which then plays at once.
        cellStart = offset - static_cast<int> (std::llround (elapsed));
        if (elapsed - stepStart (c) <= 0.16 * stepLength)
        {
            stepCounter = c - 1;
            nextStepAt = offset;
        }
        else
        {
            stepCounter = c;
            nextStepAt = juce::jmax (offset, cellStart + stepStart (c + 1));
        }
    }

    resyncFraction = -1.0;
}

void StepEngBase::renderDue (std::vector<NoteEvent>& events, int from, int to, GroupListener* listener)
{
    from = juce::jmax (0, from);

    // Steps and sub-notes in time order; a pass holds at most eight steps, each with at most a few
    // sub-notes, so the bound is never what ends the loop.
    for (int guard = 0; guard < maxEventsPerRange; ++guard)
    {
        // Something due before the range plays at its first sample instead of being lost. INT_MAX
        // stands for nothing pending.
        const auto stepDue = hasNextStep() ? juce::jmax (nextStepAt, from) : INT_MAX;
        const auto subDue = subNoteCount > 0 ? juce::jmax (subNotes[0].due, from) : INT_MAX;

        if (juce::jmin (stepDue, subDue) >= to)
            return;

        const auto before = events.size();
        // On a tie the sub-note goes first, because building the step empties the sub-note queue
        // and would drop it.
        if (subDue <= stepDue)
            playSubNote (events, subDue);
        else
            playStep (events, stepDue);

        if (listener != nullptr && events.size() > before)
            listener->noteGroupAdded (events, before);
    }
}

void StepEngBase::advance (int numSamples)
{
    const auto n = juce::jmax (0, numSamples);

    // Begun on the next block's first sample, with its first step played: timed at this block's tempo.
    boundaryPass = running && n > 0 && cellStart == n && stepCounter == 0;

    // All pending times move together: a step due at 700 in a block of 512 samples is due at 188
    // in the next.
    cellStart = juce::jmax (earliestTime, cellStart - n);
    nextStepAt = juce::jmax (earliestTime, nextStepAt - n);
    for (int i = 0; i < subNoteCount; ++i)
        subNotes[i].due = juce::jmax (earliestTime, subNotes[i].due - n);
}

void StepEngBase::playStep (std::vector<NoteEvent>& events, int at)
{
    const auto c = stepCounter + 1;
    // Set before buildStep, which reads the counter and oddStep. The swing follows the position in
    // the pass and not the index of the step chosen, so a reversed or random order keeps the same
    // rhythm.
    stepCounter = c;
    oddStep = (c & 1) != 0;
    if (publishing)
        model->oddStep = oddStep ? 1 : 0;

    const auto& blk = model->blocks[block];
    const auto& unit = blk.units[snapshot];
    const auto direction =
        dirOverride != 0 ? juce::jlimit (0, 5, dirOverride - 1) : juce::jlimit (0, 5, unit.direction.get());
    const auto stepIndex = juce::jlimit (0, numSteps - 1, stepOrder (c % (lastStep + 1), direction, lastStep + 1));
    const auto step = unit.steps[stepIndex]; // a copy: the message thread may write the model meanwhile

    StepBuild build;
    const auto hasSource = chooseSource (step, build);

    auto on = step.on != 0;
    auto chance = juce::jlimit (0, 100, step.chance.get());
    const auto gatePercent = juce::jlimit (0, 100, step.gate.get());

    if (randomize[randOnOff] && random.nextInt (3) == 2)
        on = ! on;

    if (randomize[randChance])
    {
        // Drawn within 50 either side of the set chance. For 80 that is 30 to 130, and drawing
        // again above 100 spreads the result over the allowed range instead of piling it up at the
        // limit.
        auto drawn = chance - 50 + random.nextInt (101);
        for (int i = 1; i < maxRedraws && (drawn < 0 || drawn > 100); ++i)
            drawn = chance - 50 + random.nextInt (101);
        chance = juce::jlimit (0, 100, drawn);
    }

    // Chance 100 plays without a draw.
    const auto sounds = hasSource && on && gatePercent > 0 && chance > 0
                        && (chance >= 100 || uniform() <= static_cast<float> (chance) * 0.01f);

    if (sounds)
    {
        build.gatePercent = gatePercent;
        buildStep (events, step, build, at);
    }

    // Silent steps are reported too, so the displayed position keeps moving.
    if (publishing)
    {
        model->playPosition.publish (block, reportedStep (stepIndex));
        model->playingSnapshot = snapshot;
        model->stepChanged = 1;
    }

    // Counted from the start of the cell and not from this step, so a step played late does not
    // delay the ones after it.
    if (c < lastStep)
        nextStepAt = cellStart + stepStart (c + 1);
}

// The draws are made in a fixed order from one generator; moving or adding one changes what a
// given seed plays.
void StepEngBase::applyRandomizers (StepBuild& b)
{
    if (randomize[randPitch])
        randomizePitch (b);

    if (randomize[randSlur] && random.nextInt (3) == 2)
        b.slur = ! b.slur;

    if (randomize[randOctave])
    {
        auto drawn = b.octaveShift + 12 * (random.nextInt (3) - 1);
        for (int i = 1; i < maxRedraws && (drawn < -24 || drawn > 24); ++i)
            drawn = b.octaveShift + 12 * (random.nextInt (3) - 1);
        b.octaveShift = juce::jlimit (-24, 24, drawn);
    }

    // Stays in the engine: it adds up over the steps of the cell.
    if (randomize[randTranspose])
        transposition = juce::jlimit (-12, 12, transposition + random.nextInt (9) - 3);

    if (randomize[randVelocity])
    {
        auto drawn = b.velocity - 0.5f + uniform();
        for (int i = 1; i < maxRedraws && (drawn < 0.0f || drawn > 1.0f); ++i)
            drawn = b.velocity - 0.5f + uniform();
        b.velocity = juce::jlimit (0.0f, 1.0f, drawn);
    }

    if (randomize[randGate])
    {
        auto drawn = b.gatePercent - 50 + random.nextInt (101);
        for (int i = 1; i < maxRedraws && (drawn < 0 || drawn > 100); ++i)
            drawn = b.gatePercent - 50 + random.nextInt (101);
        // At least 1, since the decision that this step sounds has already been made.
        b.gatePercent = juce::jmax (1, juce::jlimit (0, 100, drawn));
    }

    // Undivided steps stay undivided, while a division of 1 can fall to 0 and one of 3 can rise to
    // 4.
    if (randomize[randDivide] && b.divide > 0)
        b.divide = b.divide - 1 + random.nextInt (3);

    for (int lane = 0; lane < 4; ++lane)
        if (randomize[randCc1 + lane])
        {
            const auto sign = random.nextBool() ? 1.0f : -1.0f;
            // The cast drops the fraction, so a controller moves by at most 31 either way before
            // the limit.
            b.cc[lane] = juce::jlimit (0, 127, b.cc[lane] + static_cast<int> (32.0f * uniform() * sign));
        }
}

void StepEngBase::buildStep (std::vector<NoteEvent>& events, const BlkStep& step, StepBuild& b, int at)
{
    // Sub-notes of the step before that have not played yet are dropped.
    subNoteCount = 0;

    b.pitch = juce::jlimit (0, 12, step.pitch.get());
    b.slur = step.slur != 0;
    // A stored octave of 2 means no shift, and 3 gives 12 semitones up.
    b.octaveShift = (juce::jlimit (0, 4, step.octave.get()) - 2) * 12;
    b.velocity = static_cast<float> (juce::jlimit (0, 127, step.velocity.get())) * 0.007874f;
    b.divide = juce::jlimit (0, 3, step.divide.get());
    b.slope = juce::jlimit (0, 2, step.divideVelocity.get());
    for (int lane = 0; lane < 4; ++lane)
        b.cc[lane] = juce::jlimit (0, 127, step.cc[lane].get());

    // Has to run before the length and the notes are worked out, as both use the randomized
    // values.
    applyRandomizers (b);

    const auto swing = oddStep ? 2.0f - swingFactor : swingFactor;
    const auto length = noteLength (b.gatePercent, swing);

    buildNotes (step, b);

    const auto scaleOn = step.scaleOn != 0;
    const auto d = b.divide;
    const auto v = b.velocity;
    auto noteLength = length;
    auto noteVelocity = v;
    const auto divided = d > 0 && v > 0.0f;

    if (stepCounter == 0)
    {
        // Kept so that retimeBoundaryPass can work out the length at a new tempo without drawing
        // again; the gate is the one after randomizing.
        firstStepBuilt = true;
        firstGatePercent = b.gatePercent;
        firstSwing = swing;
        firstDivide = divided ? d : 0;
    }

    if (divided)
    {
        // The sub-notes share the step's own length, swing included; their gates count from their
        // own starts.
        const auto k = 1.0 / (d + 1);
        // A length of 2999 divided by 3 gives four notes of 749 samples, and with a step of 3000
        // the later ones are due 750, 1500 and 2250 samples after the first.
        const auto subLength = static_cast<int> (length * k);
        const auto subStep =
            juce::jmax (1, static_cast<int> ((stepStart (stepCounter + 1) - stepStart (stepCounter)) * k));

        auto base = v;
        auto increment = 0.0f;
        // Slope 1 rises to the step's velocity and slope 2 falls from it: 0.8 with three sub-notes
        // plays 0.2, 0.4, 0.6, 0.8 or the reverse. Otherwise all are equal.
        if (b.slope == 1)
        {
            base = v / static_cast<float> (d + 1);
            increment = base;
        }
        else if (b.slope == 2)
        {
            increment = -v / static_cast<float> (d + 1);
        }

        subNoteCount = juce::jmin (d, maxSubNotes);
        for (int i = 0; i < subNoteCount; ++i)
        {
            auto& s = subNotes[i];
            std::copy (b.notes, b.notes + maxNotes, s.notes);
            // Only the last sub-note carries the slur into the next step; the first note of a
            // divided step is not tied.
            s.tied = b.slur && i == subNoteCount - 1;
            s.velocity = juce::jlimit (0.0f, 1.0f, base + static_cast<float> (i + 1) * increment);
            s.length = subLength;
            std::copy (b.cc, b.cc + 4, s.cc);
            s.due = at + (i + 1) * subStep;
            // Copied now, so a later setCell does not reach sub-notes already queued.
            s.shift = transposition;
            s.scaleOn = scaleOn;
            s.scaleRow = scaleRow;
        }

        noteLength = subLength;
        noteVelocity = base;
    }

    // Written as a negation so that NaN is rejected too. No sub-notes are pending in this case,
    // because a step is divided only when its velocity is above 0.
    if (! (noteVelocity > 0.0f))
        return;

    for (const auto note : b.notes)
        if (note >= 0)
            append (events,
                    makeEvent (note,
                               transposition,
                               at,
                               noteLength,
                               b.slur && ! divided,
                               divided ? NoteEvent::kindFirst : NoteEvent::kindSingle,
                               b.cc,
                               noteVelocity,
                               scaleOn,
                               scaleRow));
}

void StepEngBase::playSubNote (std::vector<NoteEvent>& events, int at)
{
    // Needs at least one pending sub-note. The first entry is the earliest, as buildStep fills the
    // queue in time order, and it is copied out because closing the gap overwrites it.
    const auto s = subNotes[0];
    std::copy (subNotes + 1, subNotes + subNoteCount, subNotes);
    --subNoteCount;

    const auto velocity = juce::jlimit (0.0f, 1.0f, s.velocity);
    if (! (velocity > 0.0f))
        return;

    for (const auto note : s.notes)
        if (note >= 0)
            append (events,
                    makeEvent (juce::jmin (note, 127),
                               s.shift,
                               at,
                               s.length,
                               s.tied,
                               NoteEvent::kindLater,
                               s.cc,
                               velocity,
                               s.scaleOn,
                               s.scaleRow));
}

// Gives the index only when the snapshot playing is the block's current unit, and -1 otherwise.
int StepEngBase::reportedStep (int stepIndex) const
{
    if (snapshotChoice == 0 || snapshotChoice - 1 == model->blocks[block].currentUnit)
        return stepIndex;

    return -1;
}

int StepEngBase::stepOrder (int position, int direction, int count)
{
    count = juce::jlimit (1, numSteps, count);
    const auto p = juce::jlimit (0, count - 1, position);

    // A new random order is made when the step count changes or the old order is used up. This
    // happens whatever the direction, although only direction 5 takes entries from it.
    if (count != shuffleSize || shuffledCount == 0)
    {
        for (int i = 0; i < count; ++i)
            shuffled[i] = i;

        // The seed comes from the engine's own generator, so setRandomSeed fixes these orders as
        // well.
        shuffler.seed (static_cast<std::uint64_t> (random.nextInt (5000)));
        for (int i = count - 1; i > 0; --i)
            std::swap (shuffled[i], shuffled[static_cast<int> (shuffler() % static_cast<std::uint64_t> (i + 1))]);

        shuffleSize = count;
        shuffledCount = count;
    }

    // Even positions first, then the odd ones: five steps play as 0, 2, 4, 1, 3, and direction 3
    // mirrors that to 4, 2, 0, 3, 1.
    const auto half = (count + 1) / 2;
    const auto everyOther = p < half ? 2 * p : 2 * (p - half) + 1;

    switch (juce::jlimit (0, 5, direction))
    {
        case 1:
            return count - 1 - p;
        case 2:
            return everyOther;
        case 3:
            return juce::jmax (0, count - 1 - everyOther);
        case 4:
            // Steps can repeat or be left out here, whereas direction 5 uses up every step before
            // one returns. Both ignore the position.
            return random.nextInt (count);
        case 5:
        {
            const auto next = shuffled[0];
            std::copy (shuffled + 1, shuffled + shuffledCount, shuffled);
            --shuffledCount;
            return next;
        }
        default:
            return p;
    }
}

void StepEngBase::randomizeChord (int notes[maxNotes], juce::Random& rng)
{
    int held[maxNotes];
    int count = 0;
    for (int i = 0; i < maxNotes; ++i)
        if (notes[i] >= 0)
            held[count++] = notes[i];

    if (count < 2)
        return;

    // Makes an inversion. Upwards, the lowest none to two notes rise an octave; downwards, the
    // highest one may fall. At least one note stays in place. Moving two notes of 60, 64, 67 up
    // gives 67, 72, 76.
    const auto up = rng.nextBool();
    sortNotes (held, count, up);

    const auto moved = juce::jmin (rng.nextInt (up ? 3 : 2), count - 1);
    for (int i = 0; i < moved; ++i)
        held[i] = juce::jlimit (0, 127, held[i] + (up ? 12 : -12));

    for (int i = 0; i < maxNotes; ++i)
        notes[i] = i < count ? held[i] : -1;

    // Unused slots hold -1 and so end up in front of the notes; a reader must test each slot and
    // not stop at the first negative one.
    sortNotes (notes, maxNotes, true);
}
