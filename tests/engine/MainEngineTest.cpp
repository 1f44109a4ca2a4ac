/*
 * Plays MainEngine block by block under a simulated host and checks the MIDI it writes, down to
 * the sample. Host holds the model, the engine and the transport; its block() tells the engine the
 * position, collects the messages with absolute sample times and then moves the transport on.
 * Tests set up the model, drive Host through run() or block(), and compare the collected messages.
 * The tests of allocation, of the unprepared engine and of positionAfter call the engine directly,
 * without block().
 */
#include "engine/MainEngine.h"
#include "engine/MasterData.h"

#include "support/AllocationCounter.h"
#include "support/MidiRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using Msg = RigMessage;

// A host with a play head we drive: it advances its position with the samples it plays, splits blocks at
// its loop end and jumps back to the loop start, as hosts do.
struct Host
{
    // At these defaults a quarter note is 24000 samples and a sixteenth 6000, the figures behind
    // most expected times below.
    double sampleRate = 48000.0;
    double bpm = 120.0;
    bool playing = true;
    bool looping = false;
    double loopStart = 0.0, loopEnd = 0.0;
    // The position in quarter notes. It moves while playing and goes back at the loop end.
    double ppq = 0.0;
    // Counts the samples processed since the start, also while stopped and across loop jumps, so
    // message times never run backwards.
    long sample = 0;

    // Has to come before the engine, which is given its address during construction.
    MasterData model;
    MainEngine engine { &model };
    std::vector<HeldNote> held;
    juce::MidiBuffer out;
    std::vector<Msg> messages;
    // Runs before the block is cut at the loop end and before the position is filled in, so a
    // change to tempo, transport or model applies to the very next block.
    std::function<void (Host&)> beforeBlock;

    // The tests keep their block sizes at or below maxBlock. The seed is fixed so that two hosts
    // with the same settings draw the same random values; a test can set another one afterwards.
    explicit Host (int maxBlock = 4096)
    {
        // Room reserved up front, so that writing messages does not have to grow the buffer during
        // process.
        out.ensureSize (16384);
        engine.prepare (sampleRate, maxBlock);
        engine.setRandomSeed (1);
    }

    // Uses the present tempo, so the result changes when a test changes bpm.
    long beatSamples() const { return (long) std::llround (sampleRate * 60.0 / bpm); }

    // Plays one block and returns its messages, which are also added to the full list. The block
    // can be shorter than n when it reaches the loop end.
    std::vector<Msg> block (int n)
    {
        if (beforeBlock)
            beforeBlock (*this);

        // Cuts a block that would run past the loop end. With the end at beat 6 and the position
        // at 5.99, 0.01 * 24000 = 240 samples remain. The small tolerance leaves a block that ends
        // right on the loop end whole, and the minimum of 1 keeps time moving even if the position
        // already lies past the end.
        if (playing && looping && ppq + n * bpm / (60.0 * sampleRate) > loopEnd + 1.0e-9)
            n = juce::jmax (1, (int) std::llround ((loopEnd - ppq) * 60.0 * sampleRate / bpm));

        juce::AudioPlayHead::PositionInfo info;
        info.setIsPlaying (playing);
        info.setPpqPosition (ppq);
        info.setBpm (bpm);
        if (looping)
        {
            info.setIsLooping (true);
            info.setLoopPoints (juce::AudioPlayHead::LoopPoints { loopStart, loopEnd });
        }

        out.clear();
        engine.process (out, held, info, n);

        std::vector<Msg> result;
        for (const auto meta : out)
        {
            // An event outside the block would be lost or misplaced by a host, so each position
            // has to lie from 0 to n - 1.
            EXPECT_GE (meta.samplePosition, 0);
            EXPECT_LT (meta.samplePosition, n);
            // Stored as three bytes, the size of note and controller messages, with the time
            // counted from the start of the test.
            result.push_back ({ sample + meta.samplePosition, meta.data[0], meta.data[1], meta.data[2] });
        }
        messages.insert (messages.end(), result.begin(), result.end());

        sample += n;
        if (playing)
        {
            ppq += n * bpm / (60.0 * sampleRate);
            // The tolerance catches a position that summing has left just short of the loop end;
            // without it an extra tiny block would be played before the jump.
            if (looping && ppq >= loopEnd - 1.0e-9)
                ppq = loopStart;
        }
        return result;
    }

    // The last block is shortened to end exactly after the given samples. The loop follows sample
    // rather than adding up the requested sizes, because block() may play fewer than asked at a
    // loop end.
    void run (long samples, const std::function<int (int)>& blockSizeOf)
    {
        for (long end = sample + samples, b = 0; sample < end; ++b)
            block ((int) std::min<long> (blockSizeOf ((int) b), end - sample));
    }

    void run (long samples, int blockSize = 512)
    {
        run (samples, [blockSize] (int) { return blockSize; });
    }

    std::vector<Msg> noteOns() const
    {
        std::vector<Msg> r;
        for (const auto& m : messages)
            if (m.isNoteOn())
                r.push_back (m);
        return r;
    }

    std::vector<long> noteOnTimes() const
    {
        std::vector<long> r;
        for (const auto& m : noteOns())
            r.push_back (m.at);
        return r;
    }

    // Block b: every step plays note 48 + b.
    void distinctBlocks()
    {
        for (int b = 0; b < 8; ++b)
            for (auto& s : model.blocks[b].units[0].steps)
                s.pitch = b;
    }
};

// Empty when equal; else the first message that differs, with its neighbours.
std::string firstDifference (const std::vector<Msg>& a, const std::vector<Msg>& b)
{
    // Skips the common beginning. If one list is just longer, i stops at the end of the shorter
    // one and the size check reports the difference there.
    const auto n = std::min (a.size(), b.size());
    size_t i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    if (i == n && a.size() == b.size())
        return {};

    std::ostringstream os;
    os << "at index " << i << " of " << a.size() << " / " << b.size() << ":";
    // Shows up to two messages on either side of the difference. The test for i > 2 keeps the
    // unsigned index from going below zero, and a list that has ended leaves its column blank.
    for (size_t k = i > 2 ? i - 2 : 0; k < i + 3; ++k)
    {
        os << "\n  ";
        if (k < a.size())
            os << a[k];
        os << "  |  ";
        if (k < b.size())
            os << b[k];
    }
    return os.str();
}
} // namespace

TEST (MainEngine, DefaultPatternPlaysSixteenthsFromTheStart)
{
    Host host;
    // Stops 100 samples before the next bar, so its first note at 96000 is not counted. The last
    // note-off, at 92999, is still inside.
    host.run (4 * host.beatSamples() - 100);

    const auto ons = host.noteOns();
    ASSERT_EQ (ons.size(), 16u);
    for (size_t i = 0; i < ons.size(); ++i)
    {
        EXPECT_EQ (ons[i], (Msg { (long) i * 6000, 0x90, 48, 100 }));
    }

    std::vector<Msg> offs;
    for (const auto& m : host.messages)
        if (m.isNoteOff())
            offs.push_back (m);
    ASSERT_EQ (offs.size(), 16u);
    EXPECT_EQ (offs[0], (Msg { 2999, 0x80, 48, 0 }));
    EXPECT_EQ (offs[15].at, 15 * 6000 + 2999);
    EXPECT_EQ (host.model.isPlaying, 1);
    // Four beats play cells 0 to 3, one per beat.
    EXPECT_EQ (host.model.blockChainer.playingCell, 3);
}

TEST (MainEngine, StartsMidPatternAtTheHostsCellAndStep)
{
    Host host;
    host.distinctBlocks();
    // The default chain repeats after four cells, so beat 9 is in cell 1 and 9.5 is its third
    // step. Two steps of note 49 remain, and cell 2 with note 50 begins 12000 samples later.
    host.ppq = 9.5; // cell 1 (block B), half-way through its beat
    host.run (host.beatSamples());

    const auto ons = host.noteOns();
    ASSERT_EQ (ons.size(), 4u);
    EXPECT_EQ (ons[0], (Msg { 0, 0x90, 49, 100 }));
    EXPECT_EQ (ons[1], (Msg { 6000, 0x90, 49, 100 }));
    EXPECT_EQ (ons[2], (Msg { 12000, 0x90, 50, 100 }));
    EXPECT_EQ (ons[3], (Msg { 18000, 0x90, 50, 100 }));

    // A start a hair before a beat counts as the beat.
    Host early;
    early.distinctBlocks();
    // Beat 8 is 0.0005 * 24000 = 12 samples away. Taken literally, the position would still be in
    // cell 3 and play note 51; instead cell 0 starts at sample 0.
    early.ppq = 7.9995;
    early.run (1000);
    ASSERT_FALSE (early.noteOns().empty());
    EXPECT_EQ (early.noteOns()[0], (Msg { 0, 0x90, 48, 100 }));
}

TEST (MainEngine, SameMidiWhateverTheBlockSize)
{
    // Switches on many features whose state carries over from one block to the next, such as
    // shuffle, repeats, divided and slurred steps, chords, chance and effects. Chance matters in
    // particular: the random draws must not depend on how time is cut into blocks.
    const auto busy = [] (Host& host)
    {
        auto& row = host.model.blockChainer.rows[0];
        row.speed = 5;
        row.shuffle = 0.62f;
        row.cells[1].repeats = 1;
        row.cells[2].block = 9;
        row.cells[3].transpose = 15;
        host.model.ccNumbers[0] = 75;
        for (int b = 0; b < 4; ++b)
        {
            auto& unit = host.model.blocks[b].units[0];
            unit.size = 7 - b;
            for (int s = 0; s < 8; ++s)
            {
                auto& step = unit.steps[s];
                step.pitch = (3 * s + b) % 13;
                step.divide = (s + b) % 4;
                step.divideVelocity = s % 3;
                step.slur = (s + 2 * b) % 5 == 0 ? 1 : 0;
                step.gate = 10 + 13 * s;
                step.cc[0] = 10 * s;
                step.chance = 70 + 4 * s;
            }
        }
        host.model.blocks[2].units[0].steps[3].chordOn = 1;
        host.model.blocks[2].units[0].steps[3].chordNotes[0] = 61;
        host.model.blocks[2].units[0].steps[3].chordNotes[1] = 65;
        host.model.midiFx.setChainText ("FX:20 30 50 60 70 90", 0);
        host.model.midiFx.tpAmount = 14;
        host.model.midiFx.chanceKeep = 0.7f;
    };

    // The second start lies inside a step, so the entry into a running pattern is compared as
    // well.
    for (const auto startBeat : { 0.0, 5.3 })
    {
        SCOPED_TRACE (startBeat);
        // Each call builds a new Host, which sets the model and the random seed back to the same
        // starting point.
        const auto play = [&] (const std::function<int (int)>& sizes)
        {
            Host host;
            busy (host);
            host.ppq = startBeat;
            host.run (24 * host.beatSamples(), sizes);
            return host.messages;
        };

        const auto reference = play ([] (int) { return 32; });
        ASSERT_GT (reference.size(), 100u);
        // The false is passed here, as in other tests, where the run ends while the pattern is
        // still playing.
        expectNoStuckNotes (reference, false);

        for (int size : { 64, 512, 2048, 4096 })
            EXPECT_EQ (firstDifference (play ([size] (int) { return size; }), reference), "") << "block size " << size;

        // Sizes from 1 to 4096 in changing order bring the boundaries to places the fixed sizes
        // miss. The seed makes the order repeatable.
        juce::Random random (4);
        EXPECT_EQ (firstDifference (play ([&] (int) { return 1 + random.nextInt (4096); }), reference), "")
            << "changing block sizes";
    }
}

TEST (MainEngine, TempoChangeOnACellStartTimesThatCellAtTheNewTempo)
{
    // 120 bpm for the first beat (cell 0), 60 bpm from sample 24000, where cell 1 begins on a block
    // boundary at every block size here: cell 1's four steps are 12000 samples apart, not 6000, and its
    // first note (or sub-note) lasts as long as the same note later in the cell.
    struct Case
    {
        int divide;
        std::vector<long> cellOne;
        size_t sameLengthAs; // index in cellOne of a note that must last as long as the first
    };
    // With divide 1 the first step is split into two sub-notes 6000 samples apart, half of the new
    // 12000-sample step. In both cases entry 1 is the note to compare with: the second step in the
    // first case, the second sub-note in the other.
    const Case cases[] = { { 0, { 24000, 36000, 48000, 60000 }, 1 }, { 1, { 24000, 30000, 36000, 48000, 60000 }, 1 } };

    for (const auto& c : cases)
        for (const int blockSize : { 32, 64, 480, 1000 })
        {
            SCOPED_TRACE (testing::Message() << "divide " << c.divide << ", block " << blockSize);
            Host host;
            host.distinctBlocks();
            host.model.blocks[1].units[0].steps[0].divide = c.divide;
            // 24000 is a multiple of 32, 64, 480 and 1000, so a block starts exactly there at each
            // size and takes the new tempo from its first sample.
            host.beforeBlock = [] (Host& h) { h.bpm = h.sample < 24000 ? 120.0 : 60.0; };
            // Cell 1 lasts 48000 samples at 60 bpm. The extra 100 samples let the first note of
            // cell 2, at 72000, be seen.
            host.run (24000 + 48000 + 100, blockSize);

            std::vector<long> cellOne, lengths;
            for (const auto& m : host.messages)
            {
                // Note 49 belongs to cell 1, so the notes of the neighbouring cells are left out.
                if (m.data1 != 49 || m.at < 24000)
                    continue;
                // A note-off is measured from the latest note-on, and the size check accepts no
                // more than one off for each on.
                if (m.isNoteOn())
                    cellOne.push_back (m.at);
                else if (m.isNoteOff() && lengths.size() < cellOne.size())
                    lengths.push_back (m.at - cellOne.back());
            }

            EXPECT_EQ (cellOne, c.cellOne);
            ASSERT_GT (lengths.size(), c.sameLengthAs);
            EXPECT_EQ (lengths[0], lengths[c.sameLengthAs]);
            EXPECT_EQ (host.noteOns().back().at, 72000) << "cell 2 follows on the new beat";
            expectNoStuckNotes (host.messages, false);
        }
}

TEST (MainEngine, StopSendsOneBurstAndARestartBeginsAfresh)
{
    Host host;
    host.distinctBlocks();
    // Stops at sample 25000. Note 49 started at 24000 and would sound until about 26999, so the
    // stop falls in the middle of a note.
    host.run (host.beatSamples() + 1000);
    EXPECT_GE (host.model.playPosition.step(), 0) << "a step plays";

    host.playing = false;
    // The note-offs do not come at once: two stopped blocks pass in silence and the third holds an
    // off for each of the 128 notes, at a single position.
    const auto first = host.block (512);
    const auto second = host.block (512);
    const auto third = host.block (512);
    EXPECT_TRUE (first.empty());
    EXPECT_TRUE (second.empty());
    ASSERT_EQ (third.size(), 128u);
    for (int note = 0; note < 128; ++note)
        EXPECT_EQ (third[(size_t) note], (Msg { third[0].at, 0x80, note, 0 }));
    EXPECT_TRUE (host.block (4096).empty()) << "only one burst";
    EXPECT_TRUE (host.engine.getOutput().getSounding().empty());
    EXPECT_EQ (host.model.playingSnapshot, -1);
    EXPECT_EQ (host.model.playPosition.step(), -1) << "the playhead goes dark on stop";
    EXPECT_EQ (host.model.stepChanged, 1);

    // Play again from beat 2: cell 2 from its first step.
    host.playing = true;
    host.ppq = 2.0;
    // The sample count went on while stopped, so the restart time is taken from it. One step of
    // 6000 samples is played, which makes the restart note the last one.
    const auto restartAt = host.sample;
    host.run (6000);
    const auto ons = host.noteOns();
    ASSERT_FALSE (ons.empty());
    EXPECT_EQ (ons.back(), (Msg { restartAt, 0x90, 50, 100 }));

    // A slurred note sounding at a short stop ends at the restart instead of swallowing the next note.
    Host slur;
    // With equal pitches and slur on each step, note 48 is held on from step to step and has no
    // gate end of its own.
    for (auto& s : slur.model.blocks[0].units[0].steps)
        s.slur = 1;
    slur.run (7000);
    slur.playing = false;
    // A single block of 256 samples is too short for the burst of note-offs, so the note is still
    // sounding when playback resumes.
    slur.block (256);
    slur.playing = true;
    slur.ppq = 0.0;
    const auto at = slur.sample;
    const auto restart = slur.block (512);
    ASSERT_EQ (restart.size(), 2u);
    // The order matters: the old note must end before the new one starts on the same sample, or
    // the off would cut the new note.
    EXPECT_EQ (restart[0], (Msg { at, 0x80, 48, 0 }));
    EXPECT_EQ (restart[1], (Msg { at, 0x90, 48, 100 }));
    expectNoStuckNotes (slur.messages, false);
}

TEST (MainEngine, HostLoopResumesAtTheCellOfTheLoopStart)
{
    Host host;
    host.distinctBlocks();
    host.looping = true;
    host.loopStart = 4.0;
    host.loopEnd = 6.0;
    host.ppq = 4.0;
    // 48000 samples are not a multiple of 512, so the last block of each pass is cut to 384
    // samples, and the loop start begins a new block.
    host.run (4 * host.beatSamples());

    // Beats 4, 5, then back to 4, 5: cells 0, 1, 0, 1.
    std::vector<int> perBeat;
    // Picks the note on each beat, whose pitch names the block being played.
    for (const auto& m : host.noteOns())
        if (m.at % host.beatSamples() == 0)
            perBeat.push_back (m.data1);
    EXPECT_EQ (perBeat, (std::vector<int> { 48, 49, 48, 49 }));
    // Four notes in each of the four beats: the jump neither drops a step nor plays one twice.
    EXPECT_EQ (host.noteOns().size(), 16u);
    expectNoStuckNotes (host.messages, false);
}

TEST (MainEngine, MidiTriggerStartsOnTheNextSixteenthAndStops)
{
    Host host;
    // In this mode the running transport alone plays nothing; trigOn has to be set as well.
    host.model.trigMode = 1;
    host.run (10000);
    EXPECT_TRUE (host.messages.empty());

    // Pressed at sample 10000: playback starts on the sixteenth at 12000, with the first cell.
    host.model.trigOn = 1;
    // From sample 10000 the next multiple of 6000 is 12000. The run ends at 30000, after the steps
    // at 12000, 18000 and 24000.
    host.run (20000);
    auto times = host.noteOnTimes();
    ASSERT_GE (times.size(), 3u);
    EXPECT_EQ (times[0], 12000);
    EXPECT_EQ (times[1], 18000);
    EXPECT_EQ (times[2], 24000);
    EXPECT_EQ (host.model.trigStarted, 1);

    // The second press stops generation; the sounding note ends by its gate. (The step due on the very
    // sample of the stop was already on its way.)
    host.model.trigOn = 0;
    const auto stoppedAt = host.sample;
    // Two beats, long enough for eight more steps to show if generation had not stopped.
    host.run (48000);
    for (const auto& m : host.messages)
        if (m.at > stoppedAt)
        {
            EXPECT_FALSE (m.isNoteOn()) << m;
        }
    expectNoStuckNotes (host.messages);

    // In hold mode a slurred note is let go when the key is released.
    Host hold;
    hold.model.trigMode = 2;
    // Slurred notes have no gate end in sight, so letting go of the key must end the note itself.
    for (auto& s : hold.model.blocks[0].units[0].steps)
        s.slur = 1;
    hold.model.trigOn = 1;
    hold.run (7000);
    hold.model.trigOn = 0;
    hold.run (2000);
    expectNoStuckNotes (hold.messages);
}

TEST (MainEngine, RepeatKeyHoldsTheChainOnItsCell)
{
    Host host;
    host.distinctBlocks();
    // The key is down across the cell ends at 48000 and 72000, so cell 1 plays again both times.
    // At 96000 it is up and the chain goes on with cell 2 rather than jumping to where it would
    // have been.
    host.beforeBlock = [] (Host& h) { h.model.repeatHeld = h.sample > 30000 && h.sample < 80000 ? 1 : 0; };
    host.run (6 * host.beatSamples());

    std::vector<int> perBeat;
    for (const auto& m : host.noteOns())
        if (m.at % host.beatSamples() == 0)
            perBeat.push_back (m.data1);
    EXPECT_EQ (perBeat, (std::vector<int> { 48, 49, 49, 49, 50, 51 }));
}

TEST (MainEngine, ArpeggiatorFollowsTheHeldKeysWithLatchAndRelease)
{
    Host host;
    host.model.mainMode = 1;
    host.run (10000);
    EXPECT_TRUE (host.messages.empty());

    // Keys pressed at 10000: the arpeggiator starts on the next sixteenth; steps name keys 1 to 4.
    host.held = { { 0, 64 }, { 5, 60 } };
    // Set along with the new list to tell the engine that the held keys changed.
    host.model.heldChanged = 1;
    host.run (38000);
    auto ons = host.noteOns();
    ASSERT_EQ (ons.size(), 4u);
    EXPECT_EQ (ons[0], (Msg { 12000, 0x90, 60, 100 }));
    EXPECT_EQ (ons[1], (Msg { 18000, 0x90, 64, 100 }));
    // The chain counts its beats from the start at 12000, so its second beat is at 36000 and not
    // on the host's beat at 48000.
    EXPECT_EQ (ons[2], (Msg { 36000, 0x90, 60, 100 })); // the next chain step, a beat later
    EXPECT_EQ (ons[3], (Msg { 42000, 0x90, 64, 100 }));
    EXPECT_EQ (host.model.arpActive, 1);

    // Released without latch: it stops; pressed again at 79000, it starts on the next sixteenth, 84000.
    host.held.clear();
    host.model.heldChanged = 1;
    host.run (31000);
    // The steps that would have followed at 60000 and 66000 stay silent.
    EXPECT_EQ (host.noteOns().size(), 4u);
    EXPECT_EQ (host.model.arpActive, 0);

    host.held = { { 0, 67 } };
    host.model.heldChanged = 1;
    host.run (10000);
    ons = host.noteOns();
    ASSERT_EQ (ons.size(), 5u);
    // A fresh start begins at the first step again. With one key held, just the first step of each
    // beat sounds, so a single note is added by 89000.
    EXPECT_EQ (ons[4], (Msg { 84000, 0x90, 67, 100 }));

    // With latch the arpeggiator goes on after the release.
    host.model.latch = 1;
    host.held.clear();
    // Two more beats of the chain begin in this time, at 108000 and 132000, after the key has
    // gone.
    host.run (48000);
    EXPECT_GT (host.noteOns().size(), 5u);
    EXPECT_EQ (host.model.arpActive, 1);
    expectNoStuckNotes (host.messages, false);
}

TEST (MainEngine, AlignedStartWaitsForABeatAfterEveryStop)
{
    Host host;
    host.engine.setAlignStart (true);
    host.ppq = 3.5;
    // Goes from beat 3.5 to 3.75 without coming near a beat, so the engine keeps waiting.
    host.run (6000);
    EXPECT_TRUE (host.messages.empty());
    host.run (12000 + 512); // passes beat 4

    // The first block that begins less than 0.09 beat after a beat: 6000 + 12 * 512 at beat 4.006.
    ASSERT_FALSE (host.noteOns().empty());
    EXPECT_EQ (host.noteOns()[0], (Msg { 12144, 0x90, 48, 100 }));

    host.playing = false;
    // Long enough for the burst of note-offs to come and go. The list is cleared afterwards so
    // that the burst is not taken for new output.
    host.run (4096);
    host.messages.clear();
    host.playing = true;
    host.ppq = 6.5;
    // From 6.5 to 6.75 no beat is passed, so any message would mean that the waiting was not armed
    // again by the stop.
    host.run (6000);
    EXPECT_TRUE (host.messages.empty()) << "aligned again after the stop";
}

TEST (MainEngine, NoStuckNotesOverRandomPatternsAndTransports)
{
    // One generator with a fixed seed makes both the patterns and the transport changes, so a
    // failing round can be repeated. Adding or removing a draw changes what follows it.
    juce::Random random (2024);
    for (int round = 0; round < 12; ++round)
    {
        SCOPED_TRACE (round);
        Host host (2048);
        host.engine.setRandomSeed (round);
        auto& model = host.model;

        // Fills the whole pattern with random settings. It also runs in the middle of playback, so
        // notes may be sounding when their steps, slurs and effects change.
        const auto randomize = [&]
        {
            auto& row = model.blockChainer.rows[0];
            row.speed = 3 + random.nextInt (4);
            row.size = random.nextInt (8);
            row.shuffle = random.nextFloat();
            row.loopOn = random.nextBool() ? 1 : 0;
            row.loopStart = random.nextInt (64);
            row.loopLength = random.nextInt (16);
            for (int c = 0; c < 8; ++c)
            {
                // Block numbers count from 1, and 9 and 10 go beyond the eight blocks on purpose
                // of coverage.
                row.cells[c].block = 1 + random.nextInt (10);
                row.cells[c].repeats = random.nextInt (3);
                row.cells[c].transpose = random.nextInt (25);
                for (auto& r : row.cells[c].randomize)
                    r = random.nextInt (4) == 0 ? 1 : 0;
            }
            for (int b = 0; b < 8; ++b)
            {
                auto& unit = model.blocks[b].units[0];
                unit.size = random.nextInt (8);
                unit.direction = random.nextInt (6);
                for (auto& s : unit.steps)
                {
                    s.pitch = random.nextInt (13);
                    s.slur = random.nextInt (3) == 0 ? 1 : 0;
                    s.divide = random.nextInt (4);
                    s.gate = random.nextInt (101);
                    s.chance = random.nextInt (101);
                    s.chordOn = random.nextInt (4) == 0 ? 1 : 0;
                    s.chordNotes[0] = 40 + random.nextInt (40);
                    s.chordNotes[1] = 40 + random.nextInt (40);
                    s.arpKey = random.nextInt (6);
                }
            }
            static const char* racks[] = { "FX:", "FX:10 20 30", "FX:40 60 70", "FX:50 90 30 40", "FX:70 60 10" };
            model.midiFx.setChainText (racks[random.nextInt (5)], 0);
            model.midiFx.chanceKeep = random.nextFloat();
            // Shifts run from 36 to 48 and the upper note limit from 60 to 127.
            model.midiFx.harmVoices[0].shift = 36 + random.nextInt (13);
            model.midiFx.rangeNoteHigh = 60 + random.nextInt (68);
        };

        randomize();
        host.bpm = 80.0 + random.nextInt (100);
        host.beforeBlock = [&] (Host& h)
        {
            // Twelve of the 80 values do something, so most blocks pass undisturbed. With about
            // 5600 blocks in a round, each change still comes up some 70 times.
            switch (random.nextInt (80))
            {
                case 0:
                    h.playing = ! h.playing;
                    break;
                case 1:
                    // Jumps while playing, with no stop in between, as when a user clicks
                    // elsewhere on the timeline.
                    h.ppq = random.nextFloat() * 32.0;
                    break;
                case 2:
                    h.looping = ! h.looping;
                    // The loop starts on the current beat and lasts one to four beats, so the
                    // position lies inside it at first.
                    h.loopStart = std::floor (h.ppq);
                    h.loopEnd = h.loopStart + 1 + random.nextInt (4);
                    break;
                case 3:
                    h.bpm = 60.0 + random.nextInt (140);
                    break;
                case 4:
                    model.mainMode = 1 - model.mainMode;
                    break;
                case 5:
                    randomize();
                    break;
                case 6:
                    model.trigMode = random.nextInt (3);
                    break;
                case 7:
                    model.trigOn = model.trigOn ? 0 : 1;
                    break;
                case 8:
                    model.latch = model.latch ? 0 : 1;
                    break;
                case 9:
                    model.repeatHeld = model.repeatHeld ? 0 : 1;
                    break;
                case 10:
                case 11:
                    // With no key held a key is added in any case, so the erase below has an
                    // element to remove.
                    if (h.held.empty() || random.nextBool())
                        h.held.push_back ({ 0, 48 + random.nextInt (24) });
                    else
                        h.held.erase (h.held.begin());
                    model.heldChanged = 1;
                    break;
                default:
                    break;
            }
        };

        host.run (240 * 24000, [&] (int) { return 1 + random.nextInt (2048); });

        // Stop long enough for the burst: nothing may sound afterwards.
        host.beforeBlock = nullptr;
        // The random changes are switched off first, because one of them could start playback
        // again. The 4096 samples are eight blocks of 512, enough for the burst that is sent in
        // the third.
        host.playing = false;
        host.run (4096);
        expectNoStuckNotes (host.messages);
        // Guards against a round that passes simply because it hardly played.
        EXPECT_GT (host.noteOns().size(), 50u);
    }
}

TEST (MainEngine, BusiestPatternPlaysWithoutAllocating)
{
    // Prepared for small blocks of 64 samples, the size used in the measured loop.
    Host host (64);
    auto& model = host.model;
    auto& row = model.blockChainer.rows[0];
    row.size = 7;
    // Each step is divided and sends a controller, every other one plays a five-note chord, and
    // the effects add more on top. This puts a heavy load on whatever storage the engine reserved
    // in prepare.
    for (int b = 0; b < 8; ++b)
    {
        row.cells[b].block = b + 1;
        auto& unit = model.blocks[b].units[0];
        unit.size = 7;
        for (int s = 0; s < 8; ++s)
        {
            auto& step = unit.steps[s];
            step.divide = 3;
            step.cc[0] = s * 9;
            step.chordOn = (s + b) % 2;
            for (int i = 0; i < 5; ++i)
                step.chordNotes[i] = 49 + 3 * i + b;
        }
    }
    for (int c = 0; c < 4; ++c)
        model.ccNumbers[c] = 20 + c;
    for (auto& v : model.midiFx.harmVoices)
        v.shift = 38;
    model.midiFx.veloRandom = 0.2f;
    model.midiFx.chanceKeep = 0.9f;
    model.midiFx.setChainText ("FX:10 20 30 40 50 60 70 80 90", 0);

    // Straight after prepare, as the host plays it.
    juce::AudioPlayHead::PositionInfo info;
    info.setIsPlaying (true);
    info.setBpm (120.0);
    long written = 0;

    AllocationCounter::start();
    // 16 beats in 6000 blocks. The counter runs from the first block on, so memory that is set up
    // on first use would be caught.
    for (long start = 0; start < 16 * 24000; start += 64)
    {
        info.setPpqPosition ((double) start / 24000.0);
        host.out.clear();
        host.engine.process (host.out, host.held, info, 64);
        written += host.out.getNumEvents();
    }
    const auto allocations = AllocationCounter::stop();
    // Shows that the pattern really produced output, so that zero allocations mean something.
    EXPECT_GT (written, 1000);
    SKIP_IF_ALLOCATIONS_NOT_COUNTED();
    EXPECT_EQ (allocations, 0);
}

TEST (MainEngine, UnpreparedEnginePlaysNothingAndAllocatesNothing)
{
    MasterData model;
    MainEngine engine (&model);
    EXPECT_FALSE (engine.isPrepared());

    juce::MidiBuffer out;
    // Reserved before counting, so the buffer itself cannot be the cause of an allocation.
    out.ensureSize (4096);
    const std::vector<HeldNote> held;
    juce::AudioPlayHead::PositionInfo info;
    info.setIsPlaying (true);
    info.setBpm (120.0);
    info.setPpqPosition (0.0);

    AllocationCounter::start();
    // The position says that playback is running, so an engine that had been prepared would start
    // its first note here.
    for (int b = 0; b < 8; ++b)
        engine.process (out, held, info, 512);
    const auto allocations = AllocationCounter::stop();
    EXPECT_TRUE (out.isEmpty());
    SKIP_IF_ALLOCATIONS_NOT_COUNTED();
    EXPECT_EQ (allocations, 0);
}

TEST (MainEngine, PositionAfterMovesBeatsTimeAndBarStartAsTheHostWould)
{
    using Info = juce::AudioPlayHead::PositionInfo;
    // Builds a host position at 120 bpm that starts at sample 1000 and has quarter notes as the
    // beat of the bar.
    const auto make = [] (bool playing, double ppq, double barStart, int numerator)
    {
        Info info;
        info.setIsPlaying (playing);
        info.setBpm (120.0);
        info.setPpqPosition (ppq);
        info.setPpqPositionOfLastBarStart (barStart);
        info.setTimeSignature (juce::AudioPlayHead::TimeSignature { numerator, 4 });
        info.setTimeInSamples (1000);
        return info;
    };

    // The position to start from, the number of samples to move and the expected position, bar
    // start and sample time.
    struct Case
    {
        const char* what;
        Info info;
        int samples;
        double ppq, barStart;
        juce::int64 time;
    };

    // At 120 bpm, 24000 samples are one beat. In 3/4, seven beats from beat 2 lead to beat 9; bars
    // start at 3, 6 and 9, and a position right on a bar line already counts as the new bar. The
    // sample time is 1000 + 7 * 24000 = 169000.
    const Case cases[] = {
        { "within the bar", make (true, 1.0, 0.0, 4), 24000, 2.0, 0.0, 25000 },
        { "into the next bar", make (true, 3.5, 0.0, 4), 24000, 4.5, 4.0, 25000 },
        { "two bars of 3/4 on", make (true, 2.0, 0.0, 3), 7 * 24000, 9.0, 9.0, 169000 },
        { "stopped: nothing moves", make (false, 3.5, 0.0, 4), 24000, 3.5, 0.0, 1000 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The fallback of 90 bpm differs from the host's 120, so using it by mistake would give
        // wrong beats.
        const auto moved = MainEngine::positionAfter (c.info, c.samples, 48000.0, 90.0);
        ASSERT_TRUE (moved.hasValue());
        EXPECT_NEAR (*moved->getPpqPosition(), c.ppq, 1.0e-9);
        EXPECT_NEAR (*moved->getPpqPositionOfLastBarStart(), c.barStart, 1.0e-9);
        EXPECT_EQ (*moved->getTimeInSamples(), c.time);
    }

    // Without a tempo from the host the fallback sets the pace.
    Info noTempo;
    noTempo.setIsPlaying (true);
    noTempo.setPpqPosition (0.0);
    // 48000 samples are one second, which is 1.5 beats at the fallback of 90 bpm.
    EXPECT_NEAR (*MainEngine::positionAfter (noTempo, 48000, 48000.0, 90.0)->getPpqPosition(), 1.5, 1.0e-9);
    // With no position to start from there is none to return.
    EXPECT_FALSE (MainEngine::positionAfter ({}, 512, 48000.0, 120.0).hasValue());
}
