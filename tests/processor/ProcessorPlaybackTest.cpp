// The block path end to end: a host plays through OrvexoAudioProcessor::processBlock with a play head that
// the test drives, and the pattern is set through parameters and "mastertree" properties as the editor
// would set them. Expected times are absolute samples at 48 kHz, 120 bpm: a beat is 24000 samples and a
// step of the default pattern (four steps per chain cell of one beat) 6000.
#include <gtest/gtest.h>

#include "support/ProcessorRig.h"

#include <functional>
#include <map>

namespace
{
constexpr long beat = 24000;
constexpr long stepSamples = 6000;
constexpr long defaultGate = 2999; // 50 % of a 6000-sample step, less one sample

using Note = std::pair<long, int>; // note-on time and note number

struct Rig : ProcessorRig
{
    using ProcessorRig::ProcessorRig;

    // Block b plays note 48 + b on every step.
    void distinctBlocks()
    {
        for (int b = 0; b < 8; ++b)
            for (int s = 0; s < 8; ++s)
                param (juce::String::charToString ((juce::juce_wchar) ('A' + b)) + "_d" + juce::String (s), (float) b);
    }

    // The note starting on each beat (the first of a chord), -1 where none starts.
    std::vector<int> downbeats (int beats) const
    {
        std::vector<int> result ((size_t) beats, -1);
        for (auto it = messages.rbegin(); it != messages.rend(); ++it)
            if (it->isNoteOn() && it->at % beat == 0 && it->at / beat < beats)
                result[(size_t) (it->at / beat)] = it->data1;
        return result;
    }
};

std::vector<Note> firstNotes (const std::vector<Note>& notes, size_t count)
{
    return { notes.begin(), notes.begin() + (std::ptrdiff_t) std::min (count, notes.size()) };
}

// Each note-on is ended gate samples later (notes of a chord each by their own note-off).
void expectGates (const std::vector<RigMessage>& messages, long gate)
{
    std::map<std::pair<int, int>, long> started;
    for (const auto& m : messages)
    {
        const auto key = std::make_pair (m.status & 0x0F, m.data1);
        if (m.isNoteOn())
            started[key] = m.at;
        else if (m.isNoteOff() && started.count (key) != 0)
        {
            EXPECT_EQ (m.at - started[key], gate) << "note " << m.data1 << " started at " << started[key];
            started.erase (key);
        }
    }
}
} // namespace

TEST (ProcessorPlayback, DefaultPatternPlaysSixteenthsOnTheGridAtEveryBlockSize)
{
    for (const int blockSize : { 64, 512, 997, 2048 })
    {
        SCOPED_TRACE (blockSize);
        Rig rig (HostKind::otherKnown, blockSize);
        rig.run (8 * beat, blockSize);

        std::vector<Note> expected;
        for (long i = 0; i < 32; ++i)
            expected.push_back ({ i * stepSamples, 48 });
        EXPECT_EQ (rig.noteOns(), expected);

        long offs = 0;
        for (const auto& m : rig.messages)
        {
            if (m.isNoteOn())
            {
                EXPECT_EQ (m.data2, 100);
                EXPECT_EQ (m.status, 0x90);
            }
            offs += m.isNoteOff() ? 1 : 0;
        }
        EXPECT_EQ (offs, 32);
        expectGates (rig.messages, defaultGate);
    }
}

TEST (ProcessorPlayback, StartMidPatternPlaysTheHostsCellOnTheGrid)
{
    struct Case
    {
        double startBeat;
        std::vector<Note> expected; // the first note-ons, from the start
    };

    const Case cases[] = {
        // Beat 9 is cell 1 (block B); 9.5 is the start of its third step.
        { 9.5, { { 0, 49 }, { 6000, 49 }, { 12000, 50 }, { 18000, 50 } } },
        // Within the first sixth of a step it still plays, late; the next step is on the grid (9.75).
        { 9.52, { { 0, 49 }, { 5520, 49 }, { 11520, 50 }, { 17520, 50 } } },
        // Later in a step it waits for the next one: 9.75 is 3600 samples away.
        { 9.6, { { 3600, 49 }, { 9600, 50 }, { 15600, 50 }, { 21600, 50 } } },
        { 3.0, { { 0, 51 }, { 6000, 51 }, { 12000, 51 }, { 18000, 51 }, { 24000, 48 } } },
        // A hair before a beat counts as the beat: cell 0 at once.
        { 7.9995, { { 0, 48 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.startBeat);
        Rig rig;
        rig.distinctBlocks();
        rig.head.ppq = c.startBeat;
        rig.run (beat + stepSamples);

        EXPECT_EQ (firstNotes (rig.noteOns(), c.expected.size()), c.expected);
        expectGates (rig.messages, defaultGate);
    }
}

TEST (ProcessorPlayback, HostLoopPlaysTheLoopRangeAgain)
{
    struct Case
    {
        double loopStart, loopEnd;
        std::vector<int> pass; // the notes of one pass, one per sixteenth
    };

    const Case cases[] = {
        { 4.0, 6.0, { 48, 48, 48, 48, 49, 49, 49, 49 } },
        // A loop that starts mid-cell comes back to the step of the loop start.
        { 4.5, 6.5, { 48, 48, 49, 49, 49, 49, 50, 50 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.loopStart);
        Rig rig;
        rig.distinctBlocks();
        rig.head.looping = true;
        rig.head.loopStart = c.loopStart;
        rig.head.loopEnd = c.loopEnd;
        rig.head.ppq = c.loopStart;
        rig.run (3 * 2 * beat); // three passes

        std::vector<Note> expected;
        for (long i = 0; i < 24; ++i)
            expected.push_back ({ i * stepSamples, c.pass[(size_t) i % c.pass.size()] });
        EXPECT_EQ (rig.noteOns(), expected);
        expectGates (rig.messages, defaultGate);
        expectNoStuckNotes (rig.messages, true);
    }
}

TEST (ProcessorPlayback, StopSendsOneBurstAndARestartBeginsAtTheHostsCell)
{
    Rig rig;
    rig.distinctBlocks();
    rig.run (beat + 1000); // a note of block B sounds at the stop

    rig.head.playing = false;
    EXPECT_TRUE (rig.block (512).empty());
    EXPECT_TRUE (rig.block (512).empty());
    const auto burst = rig.block (512); // 1024 stopped samples have passed
    ASSERT_EQ (burst.size(), 128u);
    for (int note = 0; note < 128; ++note)
    {
        EXPECT_EQ (burst[(size_t) note].at, burst[0].at);
        EXPECT_EQ (burst[(size_t) note].status, 0x80);
        EXPECT_EQ (burst[(size_t) note].data1, note);
    }
    EXPECT_TRUE (rig.block (4096).empty()) << "only one burst";
    EXPECT_FALSE (rig.processor.getModel().isPlaying);

    // Beat 2 is cell 2 (block C), from its first step.
    rig.head.playing = true;
    rig.head.ppq = 2.0;
    const auto restartAt = rig.sample;
    rig.run (beat);
    const auto notes = rig.noteOns();
    const std::vector<Note> expected { { restartAt, 50 },
                                       { restartAt + stepSamples, 50 },
                                       { restartAt + 2 * stepSamples, 50 },
                                       { restartAt + 3 * stepSamples, 50 } };
    EXPECT_EQ (std::vector<Note> (notes.end() - 4, notes.end()), expected);
    expectNoStuckNotes (rig.messages, true);
}

TEST (ProcessorPlayback, MidiTriggerStartsOnTheNextSixteenthInBothModes)
{
    struct Case
    {
        const char* name;
        int mode;
        std::vector<std::pair<long, bool>> keys; // time, press
    };

    // Pressed at 10000: the pattern starts on the sixteenth at 12000 with cell 0, and cell 1 follows a beat
    // later. Stopped at 37000; started again at 50000, on the sixteenth at 54000.
    const Case cases[] = {
        { "toggle", 1, { { 10000, true }, { 11000, false }, { 37000, true }, { 37500, false }, { 50000, true } } },
        { "hold", 2, { { 10000, true }, { 37000, false }, { 50000, true } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Rig rig;
        rig.distinctBlocks();
        rig.param ("Z_i", (float) c.mode);
        const auto trigger = rig.processor.getModel().trigNote;
        for (const auto& k : c.keys)
            k.second ? rig.press (k.first, trigger) : rig.release (k.first, trigger);

        rig.run (61000);

        const std::vector<Note> expected { { 12000, 48 }, { 18000, 48 }, { 24000, 48 }, { 30000, 48 },
                                           { 36000, 49 }, { 54000, 48 }, { 60000, 48 } };
        EXPECT_EQ (rig.noteOns(), expected);
        // The note sounding at the stop ends by its gate.
        expectGates (rig.messages, defaultGate);
        expectNoStuckNotes (rig.messages, false);
    }
}

TEST (ProcessorPlayback, KeysStartOnTheFirstSixteenthAfterThemWhateverTheBlockSize)
{
    // Pressed at 19000: the next sixteenth is 24000. A block of 4096 samples from 16384 also holds the
    // sixteenth at 18000, before the key.
    for (const int blockSize : { 512, 4096 })
        for (const bool arpeggiator : { false, true })
        {
            SCOPED_TRACE (juce::String (blockSize) + (arpeggiator ? " ARP" : " SEQ trigger"));
            Rig rig (HostKind::otherKnown, blockSize);
            rig.param (arpeggiator ? "Z_a" : "Z_i", 1.0f);
            rig.press (19000, arpeggiator ? 60 : rig.processor.getModel().trigNote.get());
            rig.run (36000, blockSize);

            const std::vector<Note> expected { { 24000, arpeggiator ? 60 : 48 } };
            EXPECT_EQ (firstNotes (rig.noteOns(), 1), expected);
        }
}

TEST (ProcessorPlayback, SeekWhilePlayingPlaysTheCellOfTheNewPosition)
{
    struct Case
    {
        double seekTo;
        std::vector<Note> expected; // from the seek
    };

    const Case cases[] = {
        { 9.5, { { 0, 49 }, { 6000, 49 }, { 12000, 50 } } },
        { 1.0, { { 0, 49 }, { 6000, 49 }, { 12000, 49 }, { 18000, 49 }, { 24000, 50 } } },
        { 2.3, { { 4800, 50 }, { 10800, 50 }, { 16800, 51 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.seekTo);
        Rig rig;
        rig.distinctBlocks();
        rig.run (45056); // beat 1.877, in cell 1
        rig.head.ppq = c.seekTo;
        const auto seekAt = rig.sample;
        rig.run (beat + stepSamples);

        std::vector<Note> after;
        for (const auto& n : rig.noteOns())
            if (n.first >= seekAt)
                after.push_back ({ n.first - seekAt, n.second });
        EXPECT_EQ (firstNotes (after, c.expected.size()), c.expected);
        expectNoStuckNotes (rig.messages, false);
    }
}

TEST (ProcessorPlayback, RepeatKeyHoldsTheChainOnItsCell)
{
    for (const bool repeatOn : { true, false })
    {
        SCOPED_TRACE (repeatOn);
        Rig rig;
        rig.distinctBlocks();
        rig.param ("Z_p", repeatOn ? 1.0f : 0.0f);
        rig.press (30000, rig.processor.getModel().repeatNote); // during cell 1
        rig.release (80000, rig.processor.getModel().repeatNote); // during cell 3
        rig.run (6 * beat);

        EXPECT_EQ (rig.downbeats (6),
                   repeatOn ? (std::vector<int> { 48, 49, 49, 49, 50, 51 })
                            : (std::vector<int> { 48, 49, 50, 51, 48, 49 }));
    }
}

TEST (ProcessorPlayback, ArpeggiatorPlaysHeldKeysWithLatchAndRelease)
{
    Rig rig;
    rig.param ("Z_a", 1.0f);
    rig.param ("A_y0", 24.0f); // step 1 of block A: key 1, an octave up
    rig.param ("A_g1", 3.0f); // step 2: key 2, an octave up
    rig.param ("A_x2", 5.0f); // step 3: all keys

    rig.press (10000, 64);
    rig.press (10100, 60);
    rig.release (56000, 64); // latch off: the arpeggiator stops
    rig.release (56000, 60);
    rig.press (79000, 67); // starts again on the next sixteenth, 84000, from cell 0
    rig.release (101000, 67); // with latch on, it goes on with the last keys

    rig.run (100000);
    rig.param ("Z_r", 1.0f);
    rig.run (40000);

    const std::vector<Note> expected {
        { 12000, 72 }, // keys 60, 64: key 1 + 12
        { 18000, 76 }, // key 2 + 12
        { 24000, 60 },
        { 24000, 64 }, // all keys
        // step 4 names key 4, which is not held
        { 36000, 60 },
        { 42000, 64 }, // cell 1, block B: keys 1 and 2
        { 84000, 79 },
        { 96000, 67 }, // key 67 alone: keys 2 and 4 are silent
        { 108000, 67 },
        { 132000, 67 }, // latched: cells 1 and 2 go on after the release
    };
    EXPECT_EQ (rig.noteOns(), expected);
    EXPECT_TRUE (rig.processor.getModel().arpActive);
    expectGates (rig.messages, defaultGate);
    expectNoStuckNotes (rig.messages, false);
}

TEST (ProcessorPlayback, KeyStopsAndReleasesActAtTheirOwnSampleWhateverTheBlockSize)
{
    // Every step slurred, so a note still sounds when playback stops at 37011, inside a block at every
    // block size: its note-off comes 512 samples after the key, and nothing starts after it.
    constexpr long stopAt = 37011;

    struct Case
    {
        const char* name;
        std::function<void (Rig&)> setUp;
    };

    const Case cases[] = {
        { "trigger toggles",
          [] (Rig& rig)
          {
              rig.param ("Z_i", 1.0f);
              rig.press (10000, rig.processor.getModel().trigNote);
              rig.release (11000, rig.processor.getModel().trigNote);
              rig.press (stopAt, rig.processor.getModel().trigNote);
          } },
        { "trigger held",
          [] (Rig& rig)
          {
              rig.param ("Z_i", 2.0f);
              rig.press (10000, rig.processor.getModel().trigNote);
              rig.release (stopAt, rig.processor.getModel().trigNote);
          } },
        { "arpeggiator keys released",
          [] (Rig& rig)
          {
              rig.param ("Z_a", 1.0f);
              rig.press (10000, 64);
              rig.press (10100, 60);
              rig.release (stopAt - 300, 64);
              rig.release (stopAt, 60);
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::vector<RigMessage> first;

        for (const int blockSize : { 32, 64, 512, 2048 })
        {
            SCOPED_TRACE (blockSize);
            Rig rig (HostKind::otherKnown, blockSize);
            rig.distinctBlocks();
            for (int b = 0; b < 2; ++b)
                for (int s = 0; s < 8; ++s)
                    rig.param (juce::String::charToString ((juce::juce_wchar) ('A' + b)) + "_f" + juce::String (s),
                               1.0f);
            c.setUp (rig);
            rig.run (2 * beat, blockSize);

            ASSERT_FALSE (rig.messages.empty());
            long lastOn = -1;
            for (const auto& m : rig.messages)
                lastOn = m.isNoteOn() ? m.at : lastOn;
            EXPECT_LT (lastOn, stopAt);
            EXPECT_TRUE (rig.messages.back().isNoteOff());
            EXPECT_EQ (rig.messages.back().at, stopAt + 512);
            expectNoStuckNotes (rig.messages, true);

            if (first.empty())
            {
                first = rig.messages;
                continue;
            }

            ASSERT_EQ (rig.messages.size(), first.size());
            for (size_t i = 0; i < first.size(); ++i)
            {
                const auto& a = first[i];
                const auto& b = rig.messages[i];
                EXPECT_TRUE (a.at == b.at && a.status == b.status && a.data1 == b.data1 && a.data2 == b.data2)
                    << "message " << i << ": " << a << " / " << b;
            }
        }
    }
}

TEST (ProcessorPlayback, ChainerFxAndTranspositionAsTheUserSetsThem)
{
    struct Case
    {
        const char* name;
        std::function<void (Rig&)> setUp;
        std::vector<int> downbeats; // the note on each of eight beats, -1 for none
    };

    const auto cMajor = [] (Rig& r)
    {
        auto scale = r.processor.getMasterTree().getChildWithName ("snp0");
        for (int k = 1; k <= 5; ++k)
            r.processor.setTreeProperty (scale, "J_C_e" + juce::String (k), 0);
    };

    const Case cases[] = {
        { "default chain A B C D", [] (Rig&) {}, { 48, 49, 50, 51, 48, 49, 50, 51 } },
        { "cell 1 repeats twice", [] (Rig& r) { r.cell ("I_g1", 2); }, { 48, 49, 49, 49, 50, 51, 48, 49 } },
        { "cell 2 plays None", [] (Rig& r) { r.cell ("I_f2", 10); }, { 48, 49, -1, 51, 48, 49, -1, 51 } },
        { "cell 3 random, only G weighted",
          [] (Rig& r)
          {
              r.cell ("I_f3", 9);
              for (int k = 0; k < 8; ++k)
                  r.weight ("I_o3_" + juce::String (k), k == 6 ? 1.0f : 0.0f);
          },
          { 48, 49, 50, 54, 48, 49, 50, 54 } },
        { "cell 3 random, no weight",
          [] (Rig& r)
          {
              r.cell ("I_f3", 9);
              for (int k = 0; k < 8; ++k)
                  r.weight ("I_o3_" + juce::String (k), 0.0f);
          },
          { 48, 49, 50, -1, 48, 49, 50, -1 } },
        { "two cells", [] (Rig& r) { r.param ("I_d", 1.0f); }, { 48, 49, 48, 49, 48, 49, 48, 49 } },
        { "loop of cells 5 to 7",
          [] (Rig& r)
          {
              r.param ("I_q", 1.0f);
              r.param ("I_r", 5.0f);
              r.param ("I_s", 2.0f);
          },
          { 49, 50, 51, 49, 50, 51, 49, 50 } },
        { "loop 62 to 1 wraps the row",
          [] (Rig& r)
          {
              r.param ("I_q", 1.0f);
              r.param ("I_r", 62.0f);
              r.param ("I_s", 3.0f);
          },
          { 50, 51, 48, 49, 50, 51, 48, 49 } },
        { "chain speed 1/2", [] (Rig& r) { r.param ("I_c", 5.0f); }, { 48, 48, 49, 49, 50, 50, 51, 51 } },
        { "chainer off", [] (Rig& r) { r.param ("I_a", 0.0f); }, { -1, -1, -1, -1, -1, -1, -1, -1 } },
        { "cell 1 transposed +3", [] (Rig& r) { r.cell ("I_i1", 15); }, { 48, 52, 50, 51, 48, 52, 50, 51 } },
        { "TRANSP +2", [] (Rig& r) { r.param ("J_B_b", 14.0f); }, { 50, 51, 52, 53, 50, 51, 52, 53 } },
        // Two degrees of C major: C to E, C# (read as D) to F, D to F, D# (read as E) to G.
        { "TRANSP +2 in C major",
          [&] (Rig& r)
          {
              r.param ("J_B_b", 14.0f);
              cMajor (r);
          },
          { 52, 53, 53, 55, 52, 53, 53, 55 } },
        { "TRANSP +2, no SCALE in the rack",
          [&] (Rig& r)
          {
              r.param ("J_B_b", 14.0f);
              cMajor (r);
              r.text ("H_Z_a", "FX:20 11");
          },
          { 50, 51, 52, 53, 50, 51, 52, 53 } },
        { "OCTAVE +1", [] (Rig& r) { r.param ("J_A_b", 3.0f); }, { 60, 61, 62, 63, 60, 61, 62, 63 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Rig rig;
        rig.distinctBlocks();
        c.setUp (rig);
        ProcessorRig::pumpMessages();
        rig.run (8 * beat);

        EXPECT_EQ (rig.downbeats (8), c.downbeats);
        expectNoStuckNotes (rig.messages, false);
    }
}

TEST (ProcessorPlayback, WeightedChoiceFollowsTheWeights)
{
    Rig rig (HostKind::otherKnown, 2048);
    rig.distinctBlocks();
    rig.param ("I_d", 0.0f);
    rig.cell ("I_f0", 9);
    for (int k = 0; k < 8; ++k)
        rig.weight ("I_o0_" + juce::String (k), k == 2 ? 0.25f : (k == 6 ? 0.75f : 0.0f));

    constexpr int beats = 400;
    rig.run (beats * beat, 2048);

    std::map<int, int> counts;
    for (const auto note : rig.downbeats (beats))
        ++counts[note];

    EXPECT_EQ (counts.size(), 2u) << "only blocks C and G";
    EXPECT_EQ (counts[50] + counts[54], beats);
    EXPECT_NEAR ((double) counts[54] / beats, 0.75, 0.07);
}

TEST (ProcessorPlayback, StartWaitsForABeatInHostsThatAlignTheStart)
{
    struct Case
    {
        HostKind kind;
        Note first;
    };

    // From beat 3.5 in blocks of 512: the first block that begins less than 0.09 beat after a beat is
    // block 24, at beat 4.012; it plays cell 0's first step at once, a little late.
    const Case cases[] = {
        { HostKind::steinberg, { 12288, 48 } },
        { HostKind::unrecognised, { 12288, 48 } },
        { HostKind::otherKnown, { 0, 51 } }, // at once: cell 3, step 3
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.kind);
        Rig rig (c.kind);
        rig.distinctBlocks();
        rig.head.ppq = 3.5;
        rig.run (beat);

        ASSERT_FALSE (rig.noteOns().empty());
        EXPECT_EQ (rig.noteOns()[0], c.first);
    }
}
