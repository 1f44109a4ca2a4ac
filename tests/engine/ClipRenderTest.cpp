/*
 * Renders clips from a MasterData through MidiFileGenerator and checks the event list tick by
 * tick, then checks that the file ClipSequence writes has the same bytes as juce::MidiFile
 * produces for the same events. The fixture keeps one prepared generator; a test changes the model
 * and calls render(), which resets the generator first. The plain ClipSequence tests leave the
 * generator out and feed blocks by hand, in the order prepare, setTempo, setBars, begin, addBlock,
 * until the position passes the end of the clip and the sequence is published. Times are in ticks,
 * 960 to the quarter note.
 */
#include "engine/MasterData.h"
#include "engine/MidiFileGenerator.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
// GoogleTest builds a new fixture for each test, so changes a test makes to the model or the
// generator do not reach the next one.
struct ClipRender : ::testing::Test
{
    // Declared before the generator, which takes its address while being constructed and is
    // destroyed first.
    MasterData model;
    MidiFileGenerator generator { &model };

    ClipRender()
    {
        // At 120 bpm and 48000 Hz a quarter note is 24000 samples, so one sample is 960 / 24000 =
        // 0.04 tick and a 4/4 bar is 96000 samples or 3840 ticks. The expected numbers below rest
        // on this.
        model.bpm = 120.0;
        generator.prepare (48000.0, 512);
        // A fixed seed makes random choices repeat from run to run.
        generator.setRandomSeed (5);
    }

    // The result is a reference to the generator's own clip. Another render works on the same
    // generator, so a test that compares two renders must copy the first.
    const juce::MidiMessageSequence& render (int bars)
    {
        generator.reset();
        generator.render (bars);
        return generator.getClip();
    }

    // Collects times in clip order. JUCE's isNoteOff() also accepts a note-on of velocity 0 by
    // default, and isNoteOn() rejects it, so such a message would count as an off.
    static std::vector<double> ticks (const juce::MidiMessageSequence& seq, bool noteOns)
    {
        std::vector<double> t;
        for (const auto* e : seq)
            if (noteOns ? e->message.isNoteOn() : e->message.isNoteOff())
                t.push_back (e->message.getTimeStamp());
        return t;
    }

    // Every note-on has a later note-off of its channel and note, and nothing is left open.
    static void expectClosed (const juce::MidiMessageSequence& seq)
    {
        // Maps channel and note to the time of the note-on that is still waiting for its note-off.
        std::map<std::pair<int, int>, double> open;
        for (const auto* e : seq)
        {
            const auto& m = e->message;
            const auto key = std::make_pair (m.getChannel(), m.getNoteNumber());
            if (m.isNoteOn())
            {
                // A second note-on before the note-off would make it unclear which of the two the
                // off ends, so it fails here.
                EXPECT_EQ (open.count (key), 0u) << "note " << key.second << " started twice";
                open[key] = m.getTimeStamp();
            }
            else if (m.isNoteOff() && open.count (key) != 0)
            {
                // The comparison is strict: a note that ends on its own start tick fails. A
                // note-off without an open note never gets here and is tolerated.
                EXPECT_GT (m.getTimeStamp(), open[key]);
                open.erase (key);
            }
        }
        EXPECT_TRUE (open.empty()) << open.size() << " notes left open";
    }

    // The clip drag's file, written straight from the clip, is what juce::MidiFile writes for it.
    static juce::MemoryBlock expectFileAsJuceWritesIt (const ClipSequence& seq)
    {
        // The reference file is built with the same settings the direct writer has to match: 960
        // ticks per quarter note and, through the 1 passed to writeTo, MIDI file type 1.
        juce::MidiFile file;
        file.setTicksPerQuarterNote (960);
        file.addTrack (seq.getPublished());
        juce::MemoryOutputStream expected;
        EXPECT_TRUE (file.writeTo (expected, 1));

        juce::MemoryOutputStream direct;
        EXPECT_TRUE (seq.writeMidiFile (direct));
        // The sizes are compared first so that a failure shows them; comparing the blocks alone
        // would just report false.
        EXPECT_EQ (direct.getDataSize(), expected.getDataSize());
        EXPECT_TRUE (direct.getMemoryBlock() == expected.getMemoryBlock());
        return direct.getMemoryBlock();
    }
};
} // namespace

TEST_F (ClipRender, OneBarOfTheDefaultPattern)
{
    const auto& clip = render (1);
    const auto& seq = generator.getClipSequence();
    EXPECT_DOUBLE_EQ (seq.getTicksPerSample(), 0.04);
    // The cutoff is 0.9945 of the bar's 3840 ticks and the end tick 0.9997 of it. Note-ons after
    // the cutoff are dropped, while other messages are still recorded up to the end tick.
    EXPECT_NEAR (seq.getNoteOnCutoff(), 3818.88, 1.0e-9);
    EXPECT_NEAR (seq.getEndTick(), 3838.848, 1.0e-9);

    ASSERT_GT (clip.getNumEvents(), 0);
    // The tempo event must come first and at tick 0, so that a reader knows the tempo before the
    // first note.
    const auto& tempo = clip.getEventPointer (0)->message;
    EXPECT_TRUE (tempo.isTempoMetaEvent());
    EXPECT_EQ (tempo.getTimeStamp(), 0.0);
    EXPECT_NEAR (tempo.getTempoSecondsPerQuarterNote(), 0.5, 1.0e-9);

    // Sixteenths of note 48, a 2999-sample gate each.
    const auto ons = ticks (clip, true);
    ASSERT_EQ (ons.size(), 16u);
    const auto offs = ticks (clip, false);
    ASSERT_EQ (offs.size(), 16u);
    for (size_t i = 0; i < 16; ++i)
    {
        // A sixteenth is 960 / 4 = 240 ticks, so the last note starts at 15 * 240 = 3600 and ends
        // 119.96 ticks later at 3719.96, well inside the bar.
        EXPECT_NEAR (ons[i], 240.0 * (double) i, 1.0e-6);
        EXPECT_NEAR (offs[i], 240.0 * (double) i + 2999 * 0.04, 1.0e-6);
    }
    for (const auto* e : clip)
    {
        EXPECT_LT (e->message.getTimeStamp(), seq.getEndTick());
        // Meta events such as the tempo carry no channel, so they are left out of the channel
        // check.
        if (! e->message.isMetaEvent())
        {
            EXPECT_EQ (e->message.getChannel(), 1);
        }
    }

    // A finished render leaves the ready flag set and the rendering flag cleared.
    EXPECT_EQ (model.clipReady, 1);
    EXPECT_EQ (model.clipRendering, 0);
}

TEST_F (ClipRender, LongClipWithOpenNotesAtTheEndAndAFileThatReadsBack)
{
    // Slurred steps: the last note is still tied when the clip ends.
    for (auto& s : model.blocks[3].units[0].steps)
        s.slur = 1;
    // A different pitch on the fourth step breaks the tie there: steps 2 and 3 prolong the first
    // note, and step 4 starts a new one.
    model.blocks[3].units[0].steps[3].pitch = 7;
    // The stored 11 comes out as controller 10, which is the number counted in the file below.
    model.ccNumbers[1] = 11;

    const auto& clip = render (128);
    const auto endTick = generator.getClipSequence().getEndTick();
    // 127 full bars plus 0.9997 of the last give 491518.848 ticks: the margin before the end is
    // 1.152 ticks however long the clip is.
    EXPECT_NEAR (endTick, 3840.0 * 127 + 3840.0 * 0.9997, 1.0e-6);
    expectClosed (clip);

    const auto ons = ticks (clip, true);
    EXPECT_EQ (ons.size(), 128u * 16u - 128u * 2u); // two of block D's four slurred notes continue a tie
    const auto offs = ticks (clip, false);
    ASSERT_FALSE (offs.empty());
    // The end tick rounds down to 491518, so the closing note-off lies at 491508.
    EXPECT_DOUBLE_EQ (offs.back(), std::floor (endTick) - 10.0); // the open note closes just before the end
    EXPECT_LT (clip.getEndTime(), endTick);

    // Written as the clip drag does: type 1, 960 ticks per quarter note, one track.
    const auto bytes = expectFileAsJuceWritesIt (generator.getClipSequence());
    // The stream reads the block in place because of the false, so bytes has to outlive it.
    juce::MemoryInputStream in (bytes, false);
    juce::MidiFile readBack;
    ASSERT_TRUE (readBack.readFrom (in));
    EXPECT_EQ (readBack.getTimeFormat(), 960);
    ASSERT_EQ (readBack.getNumTracks(), 1);
    const auto* track = readBack.getTrack (0);
    auto notesRead = 0, tempoEvents = 0, controllers = 0;
    for (const auto* e : *track)
    {
        notesRead += e->message.isNoteOn() ? 1 : 0;
        tempoEvents += e->message.isTempoMetaEvent() ? 1 : 0;
        controllers += e->message.isController() && e->message.getControllerNumber() == 10 ? 1 : 0;
    }
    // Note-ons and controllers must both number 1792: one controller message accompanies each note
    // that starts, and none is written for the steps that prolong a tie.
    EXPECT_EQ (notesRead, (int) ons.size());
    EXPECT_EQ (tempoEvents, 1);
    EXPECT_EQ (controllers, (int) ons.size());

    // Once the lists have their room, a render allocates nothing per event.
    const auto events = clip.getNumEvents();
    // Reset before counting starts, so that only the render itself is measured. The first render
    // has already grown the lists to this clip's size.
    generator.reset();
    AllocationCounter::start();
    generator.render (128);
    const auto allocations = AllocationCounter::stop();
    // Checked ahead of the skip, so the repeated render is compared even where allocations cannot
    // be counted.
    EXPECT_EQ (generator.getClipSequence().getNumPublishedEvents(), events);
    SKIP_IF_ALLOCATIONS_NOT_COUNTED();
    // The clip has more than 3500 events, so even one allocation per event would go far beyond
    // this limit.
    EXPECT_LT (allocations, 16) << "for " << events << " events";
}

TEST_F (ClipRender, TempoEventAndTheSlowestTempo)
{
    model.bpm = 90.0;
    auto& clip = render (1);
    ASSERT_GT (clip.getNumEvents(), 0);
    const auto& tempo = clip.getEventPointer (0)->message;
    // A tempo event is FF 51 03 followed by three bytes of microseconds per quarter note, high
    // byte first. 60000000 / 90 = 666666.67 is cut to 666666, which is 0A 2C 2A; rounding up would
    // end in 2B.
    ASSERT_EQ (tempo.getRawDataSize(), 6);
    EXPECT_EQ (tempo.getRawData()[3], 0x0A);
    EXPECT_EQ (tempo.getRawData()[4], 0x2C);
    EXPECT_EQ (tempo.getRawData()[5], 0x2A);

    // Below 10 bpm the clip is rendered at 10, everywhere.
    model.bpm = 4.0;
    const auto& slow = render (1);
    // 60 / 10 = 6 seconds per quarter note; the model's 4 bpm would have given 15. The last note
    // still starts at tick 3600, since positions in ticks do not depend on the tempo.
    EXPECT_NEAR (slow.getEventPointer (0)->message.getTempoSecondsPerQuarterNote(), 6.0, 1.0e-6);
    EXPECT_EQ (ticks (slow, true).size(), 16u);
    EXPECT_NEAR (ticks (slow, true).back(), 3600.0, 1.0e-6);
}

TEST_F (ClipRender, TheFileIsWhatJuceWritesForTheClip)
{
    // One plain bar, one clip at an uneven tempo and one empty clip. At 97.3 bpm a sample is about
    // 0.03243 tick, so events fall between whole ticks and both writers must round them alike.
    struct Case
    {
        double bpm;
        int bars, mainMode;
    };

    for (const auto& c : { Case { 120.0, 1, 0 }, Case { 97.3, 3, 0 }, Case { 120.0, 1, 1 } })
    {
        SCOPED_TRACE (juce::String (c.bpm) + " bpm, " + juce::String (c.bars) + " bars, mode "
                      + juce::String (c.mainMode));
        model.bpm = c.bpm;
        model.mainMode = c.mainMode;
        const auto& clip = render (c.bars);
        // Compares two truth values: the clip must be empty in mode 1 and must not be empty in
        // mode 0.
        EXPECT_EQ (clip.getNumEvents() == 0, c.mainMode == 1); // the arpeggiator has no keys: an empty file
        expectFileAsJuceWritesIt (generator.getClipSequence());
    }
}

TEST_F (ClipRender, SameClipWhateverTheBlockSize)
{
    // Shuffle, a repeated cell, divided steps and gates from 30 to 93 put events at uneven places,
    // so that many of them fall differently against the block boundaries.
    auto& row = model.blockChainer.rows[0];
    row.shuffle = 0.7f;
    row.cells[1].repeats = 1;
    for (int s = 0; s < 8; ++s)
    {
        auto& step = model.blocks[0].units[0].steps[s];
        step.divide = s % 4;
        step.gate = 30 + 9 * s;
    }
    model.blocks[0].units[0].size = 7;

    // A copy, not a reference: the renders in the loop reuse the same generator.
    const auto reference = render (4);
    // Keeps the comparison from passing on a nearly empty clip.
    ASSERT_GT (reference.getNumEvents(), 50);

    for (int blockSize : { 64, 2048 })
    {
        generator.prepare (48000.0, blockSize);
        // The seed is set again after each prepare so that the random draws match those of the
        // reference, which was rendered in blocks of 512.
        generator.setRandomSeed (5);
        const auto& other = render (4);
        ASSERT_EQ (other.getNumEvents(), reference.getNumEvents()) << "block size " << blockSize;
        for (int i = 0; i < reference.getNumEvents(); ++i)
        {
            const auto& a = reference.getEventPointer (i)->message;
            const auto& b = other.getEventPointer (i)->message;
            // Times may differ by rounding because they are worked out from different block
            // starts. The description leaves the time out, so it has to match exactly.
            EXPECT_NEAR (a.getTimeStamp(), b.getTimeStamp(), 1.0e-6) << i;
            EXPECT_EQ (a.getDescription(), b.getDescription()) << i;
        }
    }
}

TEST_F (ClipRender, ARenderLeavesTheLiveStateAlone)
{
    // The live fields get known values here and are compared after the render. A live bar of the
    // default pattern ends in cell 3, for example, so playingCell would no longer be 2 if the
    // render wrote to it.
    model.blockChainer.rows[0].shuffle = 0.9f;
    model.swingFactor = 1.0f;
    model.oddStep = 0;
    model.playPosition.publish (-1, -1);
    model.stepChanged = 0;
    model.blockChainer.playingCell = 2;
    model.blockChainer.cellChanged = 0;
    model.heldChanged = 1;
    model.loopWrapped = 1; // a live block passing the host loop end
    model.repeatHeld = 1; // the repeat key held on the live side

    const auto& clip = render (1);
    EXPECT_EQ (ticks (clip, true).size(), 16u) << "neither the live loop nor the repeat key reaches the render";

    EXPECT_FLOAT_EQ (model.swingFactor, 1.0f);
    EXPECT_EQ (model.oddStep, 0);
    EXPECT_EQ (model.playPosition.step(), -1);
    EXPECT_EQ (model.playPosition.block(), -1);
    EXPECT_EQ (model.stepChanged, 0);
    EXPECT_EQ (model.blockChainer.playingCell, 2);
    EXPECT_EQ (model.blockChainer.cellChanged.load(), 0);
    EXPECT_EQ (model.heldChanged, 1);

    // The arpeggiator has no keys in a render: nothing is published.
    model.mainMode = 1;
    EXPECT_EQ (render (1).getNumEvents(), 0);
}

TEST (ClipSequence, LateNoteOnsAreDroppedAndOpenNotesClosed)
{
    // No generator takes part: the test plays its role and hands over blocks with their start in
    // quarter notes and their length in samples.
    ClipSequence seq;
    seq.prepare (48000.0, 512);
    seq.setTempo (120.0);
    seq.setBars (1);
    seq.begin();

    // Tick = sample * 0.04.
    juce::MidiBuffer buffer;
    buffer.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 10); // tick 0.4
    buffer.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 100), 20); // tick 0.8
    buffer.addEvent (juce::MidiMessage::noteOff (1, 64), 100); // tick 4
    seq.addBlock (buffer, 0.0, 512);

    buffer.clear();
    // Positions count from the block's start, which is sample 512, hence the subtraction. Note 71
    // was never started, yet its note-off is recorded.
    buffer.addEvent (juce::MidiMessage::noteOff (1, 71), 50000 - 512); // tick 2000, in the order written
    buffer.addEvent (juce::MidiMessage::noteOn (1, 72, (juce::uint8) 80), 50000 - 512);
    // The cutoff is tick 3818.88, so this note-on comes 1.12 ticks too late. Its note-off is kept
    // all the same, because the cutoff applies to note-ons.
    buffer.addEvent (juce::MidiMessage::noteOn (1, 67, (juce::uint8) 90), 95500 - 512); // tick 3820: dropped
    buffer.addEvent (juce::MidiMessage::noteOff (1, 67), 95700 - 512); // tick 3828: kept
    buffer.addEvent (juce::MidiMessage::controllerEvent (1, 11, 64), 95750 - 512); // tick 3830
    seq.addBlock (buffer, 512.0 / 24000.0, 95000);
    EXPECT_TRUE (seq.isRecording());

    // A message at the end closes the clip: notes 60 and 72 are still open, and their note-offs go
    // before what was recorded after them.
    buffer.clear();
    // Sample 95512 + 500 = 96012 is tick 3840.48, past the end tick 3838.848. The message is not
    // recorded itself; it ends the recording, and note 60 gets its off at floor (3838.848) - 10 =
    // 3828.
    buffer.addEvent (juce::MidiMessage::noteOff (1, 60), 500);
    seq.addBlock (buffer, 95512.0 / 24000.0, 512);
    EXPECT_FALSE (seq.isRecording());

    const auto& clip = seq.getPublished();
    std::vector<juce::String> got;
    for (const auto* e : clip)
        got.push_back (e->message.getDescription() + " @" + juce::String (e->message.getTimeStamp(), 2));

    // At tick 3828 the recorded note-off of 67 stays ahead of the two closing ones, and the
    // controller at 3830 follows them, so the list remains in time order.
    const std::vector<juce::String> expected = {
        juce::MidiMessage::tempoMetaEvent (500000).getDescription() + " @0.00",
        juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100).getDescription() + " @0.40",
        juce::MidiMessage::noteOn (1, 64, (juce::uint8) 100).getDescription() + " @0.80",
        juce::MidiMessage::noteOff (1, 64).getDescription() + " @4.00",
        juce::MidiMessage::noteOff (1, 71).getDescription() + " @2000.00",
        juce::MidiMessage::noteOn (1, 72, (juce::uint8) 80).getDescription() + " @2000.00",
        juce::MidiMessage::noteOff (1, 67).getDescription() + " @3828.00",
        juce::MidiMessage::noteOff (1, 60).getDescription() + " @3828.00",
        juce::MidiMessage::noteOff (1, 72).getDescription() + " @3828.00",
        juce::MidiMessage::controllerEvent (1, 11, 64).getDescription() + " @3830.00",
    };
    EXPECT_EQ (got, expected);

    // A recording of only the tempo event publishes nothing.
    seq.begin();
    buffer.clear();
    // 200 blocks of 512 samples reach tick 4096, so the position alone ends the recording without
    // a message. The empty result also replaces the clip published above.
    for (int i = 0; i < 200; ++i)
        seq.addBlock (buffer, i * 512.0 / 24000.0, 512);
    EXPECT_FALSE (seq.isRecording());
    EXPECT_EQ (seq.getPublished().getNumEvents(), 0);
}

namespace
{
// What juce::MidiFile writes for the clip with a track name added at time 0.
juce::MemoryBlock juceFileWithTrackName (const ClipSequence& seq, const juce::String& name)
{
    // A copy, so the published clip stays without the name. addEvent puts the name after events at
    // the same time: behind those at exactly 0.0, but ahead of one at 0.2 that is also written at
    // tick 0.
    auto track = seq.getPublished();
    track.addEvent (juce::MidiMessage::textMetaEvent (3, name), 0.0);
    juce::MidiFile file;
    file.setTicksPerQuarterNote (960);
    file.addTrack (track);
    juce::MemoryOutputStream out;
    EXPECT_TRUE (file.writeTo (out, 1));
    return out.getMemoryBlock();
}

// Integers make a failed comparison readable as numbers. The cast keeps bytes from 0x80 up
// positive where char is signed.
std::vector<int> bytesOf (const juce::MemoryBlock& block)
{
    std::vector<int> out;
    for (size_t i = 0; i < block.getSize(); ++i)
        out.push_back ((juce::uint8) block[i]);
    return out;
}

// Type 1, one track and 0x03c0 = 960 ticks per quarter note. The four length bytes that follow
// MTrk depend on the events, so fileWith adds them.
const std::vector<int> header = { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0x03, 0xc0, 'M', 'T', 'r', 'k' };
// FF 03 is the track name event and 12 the length of the text. The delta time before it is not
// included.
const std::vector<int> nameEvent = { 0xff, 0x03, 12, 'P', 'a', 't', 't', 'e', 'r', 'n', ' ', 'D', 'a', 't', 'a' };

// Joins the parts into one track and puts its length in front as four bytes, high byte first. The
// file with just the name has 1 + 15 + 4 = 20 track bytes, so its length reads 0, 0, 0, 20.
std::vector<int> fileWith (std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> track;
    for (const auto& part : parts)
        track.insert (track.end(), part.begin(), part.end());

    auto out = header;
    const auto size = (int) track.size();
    for (int shift : { 24, 16, 8, 0 })
        out.push_back ((size >> shift) & 0xff);
    out.insert (out.end(), track.begin(), track.end());
    return out;
}
} // namespace

TEST (ClipSequence, TrackNameComesRightAfterTheEventsAtTimeZero)
{
    ClipSequence seq;
    seq.prepare (48000.0, 512);
    seq.setTempo (120.0);
    seq.setBars (1);
    seq.begin();

    // Tick = sample * 0.04: a note-on at tick 0, one at 0.2 (written at tick 0, after the name), one at 4.
    juce::MidiBuffer buffer;
    buffer.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    buffer.addEvent (juce::MidiMessage::noteOn (1, 62, (juce::uint8) 100), 5);
    buffer.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 100), 100);
    // Sample 1000 is tick 40, 36 ticks after the last note-on at tick 4, which gives the delta
    // time 36 below.
    for (int note : { 60, 62, 64 })
        buffer.addEvent (juce::MidiMessage::noteOff (1, note), 1000);
    seq.addBlock (buffer, 0.0, 96000);
    // An empty block starting at beat 4, tick 3840, lies past the end tick and so finishes the
    // recording.
    seq.addBlock ({}, 4.0, 512);
    ASSERT_FALSE (seq.isRecording());

    juce::MemoryOutputStream direct;
    ASSERT_TRUE (seq.writeMidiFile (direct, "Pattern Data"));
    const auto expected = fileWith ({ { 0, 0xff, 0x51, 0x03, 0x07, 0xa1, 0x20 }, // tempo, 120 bpm
                                      { 0, 0x90, 60, 100 },
                                      { 0 },
                                      nameEvent,
                                      { 0, 0x90, 62, 100 }, // the meta event broke the running status
                                      { 4, 64, 100 }, // running status
                                      { 36, 0x80, 60, 0 },
                                      { 0, 62, 0 },
                                      { 0, 64, 0 },
                                      { 0, 0xff, 0x2f, 0 } });
    EXPECT_EQ (bytesOf (direct.getMemoryBlock()), expected);
    // Checked against bytes written by hand and against JUCE's file, so an error shared by both
    // writers would still show.
    EXPECT_EQ (bytesOf (direct.getMemoryBlock()), bytesOf (juceFileWithTrackName (seq, "Pattern Data")));

    // Nothing rendered: the track holds the name and the end of the track.
    const ClipSequence empty;
    juce::MemoryOutputStream emptyOut;
    ASSERT_TRUE (empty.writeMidiFile (emptyOut, "Pattern Data"));
    EXPECT_EQ (bytesOf (emptyOut.getMemoryBlock()), fileWith ({ { 0 }, nameEvent, { 0, 0xff, 0x2f, 0 } }));
    EXPECT_EQ (bytesOf (emptyOut.getMemoryBlock()), bytesOf (juceFileWithTrackName (empty, "Pattern Data")));
}

TEST_F (ClipRender, ARenderedClipWithItsTrackNameIsWhatJuceWrites)
{
    model.ccNumbers[0] = 7;
    // Divisions 0 to 2 and a controller mix different message types and spacings over eight bars,
    // a longer run of the name and rounding rules than the hand-written bytes cover.
    for (int s = 0; s < 8; ++s)
        model.blocks[0].units[0].steps[s].divide = s % 3;
    render (8);

    const auto& seq = generator.getClipSequence();
    juce::MemoryOutputStream direct;
    ASSERT_TRUE (seq.writeMidiFile (direct, "Pattern Data"));
    const auto expected = juceFileWithTrackName (seq, "Pattern Data");
    EXPECT_EQ (direct.getDataSize(), expected.getSize());
    EXPECT_TRUE (direct.getMemoryBlock() == expected);
}
