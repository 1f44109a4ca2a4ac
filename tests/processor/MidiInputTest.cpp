/*
 * Sends MIDI to the processor and checks the held keys, the trigger, repeat, transpose and
 * key-learn state of the model, and the chord audition. The key tests run only the input scan, so
 * the engine cannot alter the state between two checks; they set model fields directly. The
 * audition test runs whole blocks, since its note-offs fall due a number of samples later. Results
 * that arrive through the message loop need it pumped first.
 */
#include <gtest/gtest.h>

#include "processor/OrvexoAudioProcessor.h"
#include "processor/OrvexoProcessorTestSeam.h"
#include "support/MessagePump.h"

namespace
{
// A host that plays at 120 bpm from the start; the engine clears the trigger while the host is stopped.
struct PlayingHost : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (120.0);
        info.setPpqPosition (ppq);
        info.setTimeInSamples (samples);
        return info;
    }

    double ppq = 0.0;
    juce::int64 samples = 0;
};

struct MidiInputTest : testing::Test
{
    void SetUp() override
    {
        processor.setPlayHead (&host);
        processor.prepareToPlay (48000.0, 512);
    }

    static juce::MidiBuffer bufferOf (std::initializer_list<juce::MidiMessage> events)
    {
        // Each event sits one sample after the one before, so the order is kept and an event's
        // position is its index in the list.
        juce::MidiBuffer midi;
        int position = 0;
        for (const auto& e : events)
            midi.addEvent (e, position++);
        return midi;
    }

    // The scan alone, as the block path runs it before the engine.
    void scan (std::initializer_list<juce::MidiMessage> events) { processor.handleMidiInput (bufferOf (events)); }

    // A whole block through the processor; returns what it put out.
    juce::MidiBuffer block (std::initializer_list<juce::MidiMessage> events, int numSamples = 512)
    {
        // processBlock replaces the buffer's content in place, so what goes in as input comes back
        // as output.
        auto midi = bufferOf (events);
        juce::AudioBuffer<float> audio (2, numSamples);
        processor.processBlock (audio, midi);
        // The clock moves on only after the block, so the first block starts at 0. At 120 bpm
        // there are 2 quarter notes a second: 512 samples add about 0.0213.
        host.samples += numSamples;
        host.ppq += numSamples * 2.0 / 48000.0;
        return midi;
    }

    static juce::MidiMessage on (int note, int velocity = 100)
    {
        return juce::MidiMessage::noteOn (1, note, (juce::uint8) velocity);
    }
    static juce::MidiMessage off (int note) { return juce::MidiMessage::noteOff (1, note); }

    std::vector<int> heldKeys() const
    {
        std::vector<int> keys;
        for (const auto& h : OrvexoProcessorTestSeam::heldNotes (processor))
            keys.push_back (h.note);
        return keys;
    }

    // Declared before the processor, which keeps a pointer to it, so that it is destroyed after
    // the processor.
    PlayingHost host;
    OrvexoAudioProcessor processor;
};
} // namespace

TEST_F (MidiInputTest, arpeggiatorKeepsHeldKeysInArrivalOrder)
{
    processor.getModel().mainMode = 1;

    // The second 60 is dropped and does not move to the end. 64 is the second event, hence its
    // sample position 1.
    scan ({ on (60), on (64), on (60) });
    EXPECT_EQ (heldKeys(), (std::vector<int> { 60, 64 }));
    EXPECT_EQ (OrvexoProcessorTestSeam::heldNotes (processor)[1].samplePos, 1);
    EXPECT_TRUE (processor.getModel().heldChanged);

    // The scan raises this flag but does not lower it when nothing changes, so it is cleared by
    // hand before the next check.
    processor.getModel().heldChanged = 0;
    scan ({ on (67, 0) }); // a note-on with velocity 0 is a release; 67 is not held
    EXPECT_FALSE (processor.getModel().heldChanged);

    // With latch on, a release still takes the key off the list but does not report a change. With
    // latch off, as below, the same kind of release does.
    processor.getModel().latch = 1;
    scan ({ off (60) });
    EXPECT_EQ (heldKeys(), (std::vector<int> { 64 }));
    EXPECT_FALSE (processor.getModel().heldChanged);

    processor.getModel().latch = 0;
    scan ({ juce::MidiMessage::noteOff (5, 64) }); // every channel counts
    EXPECT_TRUE (heldKeys().empty());
    EXPECT_TRUE (processor.getModel().heldChanged);
}

TEST_F (MidiInputTest, sequencerModeEmptiesHeldKeys)
{
    processor.getModel().mainMode = 1;
    scan ({ on (60) });
    processor.getModel().mainMode = 0;
    scan ({});
    EXPECT_EQ (heldKeys().size(), 1u); // a mode change alone keeps them
    // The next note-on in this mode empties the list, and 30 itself is not added.
    scan ({ on (30) });
    EXPECT_TRUE (heldKeys().empty());
}

TEST_F (MidiInputTest, triggerKeyModes)
{
    auto& model = processor.getModel();
    model.trigNote = 48;

    model.trigMode = 1; // every press toggles
    scan ({ on (48) });
    EXPECT_TRUE (model.trigOn);
    scan ({ off (48) });
    EXPECT_TRUE (model.trigOn);
    scan ({ on (48) });
    EXPECT_FALSE (model.trigOn);
    // Switching off by the key also drops the playing snapshot and marks the step as changed,
    // beyond clearing trigOn.
    EXPECT_EQ (model.playingSnapshot, -1);
    EXPECT_TRUE (model.stepChanged);

    model.trigMode = 2; // plays while held
    scan ({ on (48) });
    EXPECT_TRUE (model.trigOn);
    // A second press while the key is held must not toggle as in mode 1. Only the release, here a
    // note-on with velocity 0, ends it.
    scan ({ on (48) });
    EXPECT_TRUE (model.trigOn);
    scan ({ on (48, 0) });
    EXPECT_FALSE (model.trigOn);

    // In mode 0 the trigger key has no effect.
    model.trigMode = 0;
    scan ({ on (48) });
    EXPECT_FALSE (model.trigOn);
}

TEST_F (MidiInputTest, repeatKey)
{
    auto& model = processor.getModel();
    model.repeatNote = 36;

    scan ({ on (36) });
    EXPECT_FALSE (model.repeatHeld); // repeat off

    model.repeatOn = 1;
    scan ({ on (36) });
    EXPECT_TRUE (model.repeatHeld);
    scan ({ on (36, 0) });
    EXPECT_FALSE (model.repeatHeld);
}

TEST_F (MidiInputTest, transposeWindowOf25KeysWithWriteBack)
{
    auto& model = processor.getModel();
    auto& fx = model.midiFx;
    model.transposeBaseNote = 60;
    fx.tpMidiTrig = 1;
    ASSERT_TRUE (fx.hasUnit (1));

    // The amount is the key minus the base note: 60 gives 0 and 84, the last key of the window,
    // gives 24.
    const std::pair<int, int> keys[] = { { 60, 0 }, { 72, 12 }, { 84, 24 } };
    for (const auto& [key, amount] : keys)
    {
        scan ({ on (key) });
        EXPECT_EQ (fx.tpAmount, amount) << key;
    }

    // The keys next to either end are ignored, so the 24 from key 84 stays.
    for (int outside : { 59, 85 })
    {
        scan ({ on (outside) });
        EXPECT_EQ (fx.tpAmount, 24) << outside;
    }

    scan ({ on (70, 0) }); // a release never transposes
    EXPECT_EQ (fx.tpAmount, 24);

    // The host and the editor see the key's transposition 50 ms later, through "J_B_b".
    scan ({ on (65) });
    // Starts at a value other than the expected 5 (65 - 60), so a parameter that was never read
    // cannot pass.
    float written = -1.0f;
    pumpMessagesUntil (
        [&]
        {
            processor.getParameterValue (written, 1648);
            return written == 5.0f;
        });
    EXPECT_EQ (written, 5.0f);

    // Both the MIDI trigger and the unit's power must be on. Key 61 would give 1, so an amount
    // still at 5 shows that it was ignored in each case.
    fx.tpMidiTrig = 0;
    scan ({ on (61) });
    EXPECT_EQ (fx.tpAmount, 5);
    fx.tpMidiTrig = 1;
    fx.tpPower = 0;
    scan ({ on (61) });
    EXPECT_EQ (fx.tpAmount, 5);
}

TEST_F (MidiInputTest, keyLearnCapturesPressesForBlocks0To7)
{
    auto& model = processor.getModel();

    model.chordKeyLearnTarget = 3;
    // The release between the presses is not captured, and the presses of separate scans add up in
    // one queue.
    scan ({ on (60), off (60), on (64) });
    scan ({ on (67) });
    // The scan only queues the notes; the ready flag is raised later, from the message loop.
    EXPECT_FALSE (model.learnedNotesReady);
    EXPECT_TRUE (pumpMessagesUntil ([&] { return model.learnedNotesReady != 0; }));

    std::vector<int> learned;
    // pop both fills in the note and ends the loop once the queue is empty. This also drains it
    // for the targets below, where a count of 0 must mean that nothing was added.
    for (int note = 0; model.learnedNotes.pop (note);)
        learned.push_back (note);
    EXPECT_EQ (learned, (std::vector<int> { 60, 64, 67 }));

    for (int target : { -1, 8 })
    {
        model.chordKeyLearnTarget = target;
        scan ({ on (62) });
        EXPECT_EQ (model.learnedNotes.getNumReady(), 0) << target;
    }
}

TEST_F (MidiInputTest, chordAuditionNotesAndTheirNoteOffs)
{
    // Octave 4 on root C starts at 4 * 12 = 48, so Maj7 is 48 52 55 59. The first inversion lifts
    // the lowest note by an octave, to 60, and leaves it first in the list. Velocity is 0.78125 *
    // 127 = 99.2, sent as 99.
    processor.setParameterValue (1699, 0.0f); // root C
    processor.setParameterValue (1700, 4.0f); // octave
    processor.setParameterValue (1701, 1.0f); // first inversion
    processor.setParameterValue (1702, 0.78125f);
    processor.setParameterValue (0, 1.0f); // the arpeggiator with no keys held plays nothing itself
    OrvexoProcessorTestSeam::chordPreviewType (processor) = 2; // Maj7: 0 4 7 11
    OrvexoProcessorTestSeam::chordPreviewRequested (processor) = true;

    // The controller and the pitch wheel must not come out: the loop below accepts note-ons only,
    // all on the last sample of the block.
    const auto first =
        block ({ juce::MidiMessage::controllerEvent (1, 1, 64), juce::MidiMessage::pitchWheel (1, 100) });
    std::vector<int> notes;
    for (const auto m : first)
    {
        const auto message = m.getMessage();
        ASSERT_TRUE (message.isNoteOn()) << message.getDescription();
        EXPECT_EQ (message.getVelocity(), 99);
        EXPECT_EQ (m.samplePosition, 511);
        notes.push_back (message.getNoteNumber());
    }
    EXPECT_EQ (notes, (std::vector<int> { 60, 52, 55, 59 }));
    // A request is served once; left set, it would sound the chord again in the next block.
    EXPECT_FALSE (OrvexoProcessorTestSeam::chordPreviewRequested (processor));

    // 8000 samples after the end of the first block: 15 blocks later, at sample 320 of the 16th.
    for (int i = 0; i < 15; ++i)
        EXPECT_TRUE (block ({}).isEmpty()) << i;

    const auto last = block ({});
    int offs = 0;
    for (const auto m : last)
    {
        EXPECT_TRUE (m.getMessage().isNoteOff());
        EXPECT_EQ (m.samplePosition, 320);
        ++offs;
    }
    EXPECT_EQ (offs, 4);
    EXPECT_TRUE (OrvexoProcessorTestSeam::previewNoteOffs (processor).empty());
}

TEST (ChordPreviewNotes, inversionsAndBadTypes)
{
    OrvexoAudioProcessor processor;
    // One vector serves all the calls, so each must clear the notes of the call before.
    std::vector<int> notes;
    notes.reserve (16);

    processor.setParameterValue (1700, 0.0f);
    OrvexoProcessorTestSeam::chordPreviewType (processor) = 0; // major triad 0 4 7
    // An inversion too high for the chord gives the root position, not the highest inversion that
    // fits.
    processor.setParameterValue (1701, 3.0f);
    processor.buildChordPreviewNotes (notes);
    EXPECT_EQ (notes, (std::vector<int> { 0, 4, 7 })); // three notes cannot take a third inversion

    // The second inversion lifts the two lowest notes: 0 and 4 become 12 and 16, while 7 stays.
    processor.setParameterValue (1701, 2.0f);
    processor.buildChordPreviewNotes (notes);
    EXPECT_EQ (notes, (std::vector<int> { 12, 16, 7 }));

    // B Maj9 in the top octave: 130 and 133 do not exist, the rest sounds.
    processor.setParameterValue (1699, 11.0f);
    processor.setParameterValue (1700, 9.0f);
    processor.setParameterValue (1701, 0.0f);
    OrvexoProcessorTestSeam::chordPreviewType (processor) = 3;
    processor.buildChordPreviewNotes (notes);
    EXPECT_EQ (notes, (std::vector<int> { 119, 123, 126 }));

    // A type with no chord behind it leaves the list empty instead of keeping the previous chord.
    OrvexoProcessorTestSeam::chordPreviewType (processor) = 20;
    processor.buildChordPreviewNotes (notes);
    EXPECT_TRUE (notes.empty());
}
