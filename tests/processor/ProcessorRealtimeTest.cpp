// The block path under real-time rules: no heap allocation in processBlock after prepare, even for the
// busiest pattern, and no stuck note whatever the host does.
#include <gtest/gtest.h>

#include "processor/OrvexoProcessorTestSeam.h"
#include "support/AllocationCounter.h"
#include "support/MessagePump.h"
#include "support/ProcessorRig.h"

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <thread>

//==============================================================================
namespace
{
// Builds a parameter id from a block number, a lane and, if stepIndex is not negative, a step:
// blockId (2, "d", 5) gives "C_d5", and blockId (2, "b") gives "C_b". Blocks 0 to 7 map to the
// letters A to H.
juce::String blockId (int block, const juce::String& lane, int stepIndex = -1)
{
    return juce::String::charToString ((juce::juce_wchar) ('A' + block)) + "_" + lane
           + (stepIndex >= 0 ? juce::String (stepIndex) : juce::String());
}

// Eight chained blocks of eight steps, each step divided in four, five-note chords on every other step,
// four CC lanes, and every MIDI FX unit in the rack doing work (six harmonizer voices, a C major scale).
void makeBusiest (ProcessorRig& rig)
{
    // The value is the number of chain cells less one, so 7 gives eight cells.
    rig.param ("I_d", 7.0f);
    // Values 1 to 8 put blocks A to H in cells 0 to 7. 9 (random) and 10 (None) are left out, so
    // no cell is silent or left to chance.
    for (int c = 0; c < 8; ++c)
        rig.cell ("I_f" + juce::String (c), c + 1);

    for (int b = 0; b < 8; ++b)
    {
        rig.param (blockId (b, "b"), 7.0f);
        for (int s = 0; s < 8; ++s)
        {
            // The modulo keeps the value within 0 to 12: block 2, step 7 gives 23 % 13 = 10.
            rig.param (blockId (b, "d", s), (float) ((3 * s + b) % 13));
            rig.param (blockId (b, "k", s), 3.0f);
            rig.param (blockId (b, "w", s), (float) (s % 3));
            // The steps alternate, and the phase flips from block to block: block A has 1 on its
            // odd steps, block B on its even ones.
            rig.param (blockId (b, "l", s), (float) ((s + b) % 2));
            rig.param (blockId (b, "x", s), 5.0f); // all keys in the arpeggiator
            // Lanes r to v hold the five chord notes, three semitones apart. The lowest is 49
            // (block A, step 0) and the highest 49 + 12 + 7 + 7 = 75.
            for (int i = 0; i < 5; ++i)
                rig.param (blockId (b, juce::String::charToString ((juce::juce_wchar) ('r' + i)), s),
                           (float) (49 + 3 * i + b + s));
            // Lanes m to p hold the CC values. The largest is 9 * 7 + 20 * 3 = 123, so all stay
            // within the MIDI data range of 0 to 127.
            for (int lane = 0; lane < 4; ++lane)
                rig.param (blockId (b, juce::String::charToString ((juce::juce_wchar) ('m' + lane)), s),
                           (float) ((9 * s + 20 * lane) % 128));
        }
    }

    for (int lane = 0; lane < 4; ++lane)
        rig.param ("Z_" + juce::String::charToString ((juce::juce_wchar) ('d' + lane)), (float) (21 + lane));

    // The rack has to name the units as well: the scale set below would have no effect if its unit
    // were not in the rack.
    rig.text ("H_Z_a", "FX:10 20 30 40 50 60 70 80 90");
    rig.param ("J_A_b", 1.0f); // an octave down
    // 12 means no transposition, so 14 is +2.
    rig.param ("J_B_b", 14.0f); // two scale degrees up
    // The five keys set to 0 are the ones outside C major. Without them the transposition above
    // would count semitones and not scale degrees.
    auto scale = rig.processor.getMasterTree().getChildWithName ("snp0");
    for (int k = 1; k <= 5; ++k)
        rig.processor.setTreeProperty (scale, "J_C_e" + juce::String (k), 0);
    const float shifts[] = { 38, 40, 43, 45, 47, 48 };
    // The voices take consecutive letters: J_D_b to J_D_g get the shifts, and J_D_h to J_D_m get
    // 0.9.
    for (int v = 0; v < 6; ++v)
    {
        rig.param ("J_D_" + juce::String::charToString ((juce::juce_wchar) ('b' + v)), shifts[v]);
        rig.param ("J_D_" + juce::String::charToString ((juce::juce_wchar) ('h' + v)), 0.9f);
    }
    rig.param ("J_E_b", 0.2f);
    rig.param ("J_F_b", 0.9f);
    rig.param ("J_I_d", 118.0f);
    rig.param ("J_H_b", 0.6f);
    rig.param ("J_H_d", 0.2f);

    ProcessorRig::pumpMessages();
}
} // namespace

// Plays the busy pattern in four set-ups (two block sizes, sequencer and arpeggiator) and counts
// allocations around processBlock alone. The counts are collected by name and checked after the
// loop, so one failing set-up does not hide the others.
TEST (ProcessorRealtime, BusiestPatternAllocatesNothingAfterPrepare)
{
    // The host hands in one MIDI buffer of its own every block, with room reserved as the plug-in wrappers
    // reserve it; the processor's output goes back in it.
    std::vector<std::pair<juce::String, long>> allocations; // the first block's and the later ones'
    for (const int blockSize : { 64, 512 })
        for (const bool arpeggiator : { false, true })
        {
            const auto name = juce::String (blockSize) + (arpeggiator ? " ARP" : " SEQ");
            SCOPED_TRACE (name);
            ProcessorRig rig (HostKind::otherKnown, blockSize);
            makeBusiest (rig);
            rig.param ("Z_a", arpeggiator ? 1.0f : 0.0f);

            juce::AudioBuffer<float> audio (2, blockSize);
            auto& midi = rig.hostMidi;
            // The first block is counted apart from the rest, so a failure tells a buffer that
            // grows at the start from one that keeps allocating.
            long firstBlockAllocations = 0, laterAllocations = 0, noteOns = 0;

            // That is 6000 blocks of 64 samples or 750 blocks of 512.
            const int blocks = 16 * 24000 / blockSize; // 16 beats: two passes of the chain
            for (int b = 0; b < blocks; ++b)
            {
                rig.head.ppq = b * blockSize / 24000.0;
                // clear() keeps the buffer's storage, so the reserved room is there again for the
                // next block.
                midi.clear();
                // The chord goes into block 10 at 64 samples and block 1 at 512. No note-off
                // follows, so the keys stay held to the end of the run.
                if (arpeggiator && b == 640 / blockSize)
                    for (int note : { 60, 64, 67, 71 })
                        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 3);

                // Filling the MIDI buffer, as the host would, stays outside the counted stretch,
                // and so does reading the output below.
                AllocationCounter::start();
                rig.processor.processBlock (audio, midi);
                (b == 0 ? firstBlockAllocations : laterAllocations) += AllocationCounter::stop();

                for (const auto meta : midi)
                    noteOns += meta.getMessage().isNoteOn() ? 1 : 0;
            }

            // A silent pattern would also allocate nothing, so the zero counts mean something only
            // if many notes were played.
            EXPECT_GT (noteOns, 1000) << "the pattern is busy";
            allocations.push_back ({ name + " first block", firstBlockAllocations });
            allocations.push_back ({ name + " later blocks", laterAllocations });
        }

    // The skip comes after the loop, so the playing and the note-on check still run where
    // allocations cannot be counted.
    SKIP_IF_ALLOCATIONS_NOT_COUNTED();
    for (const auto& [name, count] : allocations)
        EXPECT_EQ (count, 0) << name;
}

// Runs three rounds of 24 blocks. Each round counts allocations while the keys arrive, then waits
// for the message thread to write back the last transpose amount and to mark the learned notes
// ready, and compares both with what was sent.
TEST (ProcessorRealtime, TransposeRepeatAndLearnKeysAllocateNothing)
{
    // The keys whose effect the message thread finishes: transpose keys (written back to the host 50 ms
    // after the last), key-learn presses (ready 300 ms after the last) and the repeat key, in bursts
    // within a block and across blocks. Each round starts after the message thread has acted on the
    // last, so what the scan asks of it is asked again from scratch.
    constexpr int blockSize = 512;
    ProcessorRig rig (HostKind::otherKnown, blockSize);
    makeBusiest (rig);
    rig.param ("Z_a", 0.0f);
    rig.param ("J_B_a", 1.0f);
    rig.param ("J_B_c", 1.0f);
    // The repeat key has an effect only with this on; otherwise its presses would not exercise
    // that path.
    rig.param ("Z_p", 1.0f);
    ProcessorRig::pumpMessages();

    auto& model = rig.processor.getModel();
    ASSERT_TRUE (model.midiFx.hasUnit (1)) << "the rack holds the transpose unit";
    const int base = model.transposeBaseNote;
    const int repeat = model.repeatNote;
    // The transpose keys are the 25 notes from base to base + 24. A repeat key among them would
    // change the transposition too, and the expected amounts below would no longer hold.
    ASSERT_TRUE (repeat < base || repeat >= base + 25) << "the repeat key is not a transpose key";

    juce::AudioBuffer<float> audio (2, blockSize);
    auto& midi = rig.hostMidi;
    const auto add = [&midi] (const juce::MidiMessage& m, int at) { midi.addEvent (m, at); };
    std::vector<long> allocationsOfRound;

    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE (round);
        model.chordKeyLearnTarget = round * 3;
        long allocations = 0;
        int lastAmount = -1, learnPresses = 0, repeatPresses = 0;

        for (int b = 0; b < 24; ++b)
        {
            // The position runs on from round to round, so no round starts with a seek: round 1
            // begins at 24 * 512 / 24000 = 0.512 beats.
            rig.head.ppq = (round * 24 + b) * blockSize / 24000.0;
            midi.clear();
            if (b % 3 == 0)
            {
                // Two transpose keys in one block, the second wins; both are captured by the learn.
                const int first = (b + round) % 25, second = (7 * b + 3 * round + 1) % 25;
                // The two keys can be the same: round 1, block 12 gives 13 for both. Each press
                // still counts for the learn.
                add (juce::MidiMessage::noteOn (1, base + first, (juce::uint8) 90), 10);
                add (juce::MidiMessage::noteOn (1, base + second, (juce::uint8) 90), 200);
                add (juce::MidiMessage::noteOff (1, base + first), 300);
                add (juce::MidiMessage::noteOff (1, base + second), 400);
                // The last pair comes in block 21 and leaves 23, 1 and 4 in rounds 0, 1 and 2. As
                // these differ, the amount written back in one round cannot pass for that of the
                // next.
                lastAmount = second;
                learnPresses += 2;
            }
            if (b % 4 == 1)
            {
                // In blocks 9 and 21 this press falls between the two transpose presses, at 10 and
                // 200. Being a key press, it is captured by the learn as well.
                add (juce::MidiMessage::noteOn (1, repeat, (juce::uint8) 100), 50);
                ++repeatPresses;
                ++learnPresses;
            }
            // Comes two blocks after the press, so the key is held across block borders. Block 23
            // has the last release, so the key is not held into the next round.
            if (b % 4 == 3)
                add (juce::MidiMessage::noteOff (1, repeat), 460);

            AllocationCounter::start();
            rig.processor.processBlock (audio, midi);
            allocations += AllocationCounter::stop();
        }

        allocationsOfRound.push_back (allocations);
        EXPECT_GT (repeatPresses, 0);

        // The message thread then acts on what the keys asked for.
        float written = -1.0f;
        // Both results come from timers on the message thread, so the condition is polled. The
        // amount is a small whole number, which a float holds exactly, so == is enough.
        EXPECT_TRUE (pumpMessagesUntil (
            [&]
            {
                rig.processor.getParameterValue (written, 1648);
                return written == (float) lastAmount && model.learnedNotesReady != 0;
            }))
            << "written back " << written << " of " << lastAmount;

        int learned = 0;
        // Popping until the queue is empty gives the count and also leaves nothing behind for the
        // next round. A round has 8 * 2 transpose presses and 6 repeat presses, 22 in all.
        for (int note = 0; model.learnedNotes.pop (note);)
            ++learned;
        EXPECT_EQ (learned, learnPresses);
        // Reset, or the next round's wait would see this round's flag and not wait for its own
        // notes.
        model.learnedNotesReady = 0;
    }

    SKIP_IF_ALLOCATIONS_NOT_COUNTED();
    EXPECT_EQ (allocationsOfRound, (std::vector<long> { 0, 0, 0 }));
}

TEST (ProcessorRealtime, CountingAllocatorSeesJuceContainers)
{
    // The counter must see what the block path would do if it grew a buffer.
    SKIP_IF_ALLOCATIONS_NOT_COUNTED();
    juce::MidiBuffer midi;
    juce::Array<int> array;
    AllocationCounter::start();
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    array.add (1);
    // One allocation for the vector object and one for its eight ints. That makes two, so the
    // three expected below cannot be reached unless a JUCE container is counted too.
    auto vector = std::make_unique<std::vector<int>> (8);
    EXPECT_GE (AllocationCounter::stop(), 3);
}

// Runs each allocation form by itself between start and stop and expects a count of exactly one.
// Each entry also frees its block, so a free that was counted would show as well.
TEST (ProcessorRealtime, CountingAllocatorCountsEachFormOnce)
{
    // Every way in counts once, so a form left out (or counted twice, new on top of malloc) shows.
    SKIP_IF_ALLOCATIONS_NOT_COUNTED();
    constexpr auto aligned = std::align_val_t { 64 };
    void* volatile kept = nullptr; // so no call is dropped as unused
    struct Form
    {
        const char* name;
        std::function<void()> allocateAndFree;
    };

    const Form forms[] = {
        { "new",
          [&]
          {
              kept = ::operator new (24);
              ::operator delete (kept, 24);
          } },
        { "new[]",
          [&]
          {
              kept = ::operator new[] (24);
              ::operator delete[] (kept);
          } },
        { "new nothrow",
          [&]
          {
              kept = ::operator new (24, std::nothrow);
              ::operator delete (kept, std::nothrow);
          } },
        { "new[] nothrow",
          [&]
          {
              kept = ::operator new[] (24, std::nothrow);
              ::operator delete[] (kept, std::nothrow);
          } },
        { "new aligned",
          [&]
          {
              kept = ::operator new (24, aligned);
              ::operator delete (kept, 24, aligned);
          } },
        { "new[] aligned",
          [&]
          {
              kept = ::operator new[] (24, aligned);
              ::operator delete[] (kept, aligned);
          } },
        { "new aligned nothrow",
          [&]
          {
              kept = ::operator new (24, aligned, std::nothrow);
              ::operator delete (kept, aligned, std::nothrow);
          } },
        { "new[] aligned nothrow",
          [&]
          {
              kept = ::operator new[] (24, aligned, std::nothrow);
              ::operator delete[] (kept, aligned, std::nothrow);
          } },
        { "malloc",
          [&]
          {
              kept = std::malloc (24);
              std::free (kept);
          } },
        { "calloc",
          [&]
          {
              kept = std::calloc (3, 8);
              std::free (kept);
          } },
        { "realloc",
          [&]
          {
              // With a null pointer realloc acts as malloc, so this is a fresh allocation and not
              // a resize.
              kept = std::realloc (nullptr, 24);
              std::free (kept);
          } },
        { "aligned_alloc",
          [&]
          {
              // The size is a multiple of the alignment, as aligned_alloc requires in its stricter
              // definitions.
              kept = std::aligned_alloc (64, 64);
              std::free (kept);
          } },
        { "posix_memalign",
          [&]
          {
              // The call needs a plain void**, which the address of the volatile pointer is not,
              // so the result goes through a local. The EXPECT_EQ is inside the counted stretch
              // and must not allocate when it passes.
              void* p = nullptr;
              EXPECT_EQ (posix_memalign (&p, 64, 24), 0);
              kept = p;
              std::free (kept);
          } },
    };

    for (const auto& form : forms)
    {
        AllocationCounter::start();
        form.allocateAndFree();
        EXPECT_EQ (AllocationCounter::stop(), 1) << form.name;
    }

    // What another thread allocates meanwhile is not counted.
    std::atomic<bool> go { false }, done { false };
    // The thread is created before counting starts, because creating it may allocate on this
    // thread. It waits for go, so its five allocations fall between start and stop.
    std::thread other (
        [&]
        {
            while (! go)
                std::this_thread::yield();
            for (int i = 0; i < 5; ++i)
                std::free (std::malloc (24));
            done = true;
        });

    AllocationCounter::start();
    go = true;
    while (! done)
        std::this_thread::yield();
    // done is set after the last allocation, so all five have happened by now. The join comes
    // after the stop and is not part of the count.
    EXPECT_EQ (AllocationCounter::stop(), 0);
    other.join();
}

// Plays the same input twice per mode, prepared for 2048 and for 64 samples but always with blocks
// of 2048, and compares the outputs message by message. The run prepared for 2048 is the
// reference.
TEST (ProcessorRealtime, BlockLargerThanPreparedPlaysAsPreparedBlocksWould)
{
    // Blocks of 2048 samples after prepare (64): the same messages at the same samples as after
    // prepare (2048), with nothing allocated and nothing prepared again, so no sounding note is cut.
    long allocations[2] = {};
    for (const bool arpeggiator : { false, true })
    {
        SCOPED_TRACE (arpeggiator ? "ARP" : "SEQ");
        std::vector<RigMessage> results[2];

        for (const int prepared : { 2048, 64 })
        {
            ProcessorRig rig (HostKind::otherKnown, prepared);
            makeBusiest (rig);
            rig.param ("Z_a", arpeggiator ? 1.0f : 0.0f);
            // The keys come at 3060, 3064 and 3067, all in the second block (2048 to 4095), and
            // are not released.
            for (int note : { 60, 64, 67 })
                rig.press (3000 + note, note);

            // As the rig's blocks, with only processBlock counted.
            juce::AudioBuffer<float> audio (2, 2048);
            auto& midi = rig.hostMidi;
            for (long b = 0, start = 0; b < 24; ++b, start += 2048)
            {
                midi.clear();
                // The range includes its start and excludes its end, so a key on a block border
                // goes into one block and not into two.
                for (const auto& k : rig.keys)
                    if (k.first >= start && k.first < start + 2048)
                        midi.addEvent (k.second, (int) (k.first - start));
                rig.head.ppq = 2.5 + start / 24000.0;

                AllocationCounter::start();
                rig.processor.processBlock (audio, midi);
                const auto counted = AllocationCounter::stop();
                // Counts from the reference run are dropped, as the claim is about blocks larger
                // than the prepared size.
                allocations[arpeggiator ? 1 : 0] += prepared == 64 ? counted : 0;

                // Positions within the block become absolute samples, so both runs can be compared
                // directly.
                for (const auto meta : midi)
                    rig.messages.push_back ({ start + meta.samplePosition, meta.data[0], meta.data[1], meta.data[2] });
            }

            // Had the processor prepared itself again for the larger block, one of these sizes
            // would now be 2048 in the run prepared for 64.
            EXPECT_EQ (OrvexoProcessorTestSeam::mainEngine (rig.processor).getBlockSize(), prepared);
            EXPECT_EQ (OrvexoProcessorTestSeam::preparedBlockSize (rig.processor), prepared);
            expectNoStuckNotes (rig.messages, false);
            results[prepared == 64 ? 1 : 0] = rig.messages;
        }

        EXPECT_GT (results[0].size(), 500u) << "the pattern is busy";
        // Fatal on purpose: the loop below indexes both lists by the length of the first.
        ASSERT_EQ (results[1].size(), results[0].size());
        for (size_t i = 0; i < results[0].size(); ++i)
        {
            const auto& a = results[0][i];
            const auto& b = results[1][i];
            ASSERT_TRUE (a.at == b.at && a.status == b.status && a.data1 == b.data1 && a.data2 == b.data2)
                << "message " << i << ": " << a << " / " << b;
        }
    }

    SKIP_IF_ALLOCATIONS_NOT_COUNTED();
    EXPECT_EQ (allocations[0], 0) << "SEQ";
    EXPECT_EQ (allocations[1], 0) << "ARP";
}

// Plays 300 random rounds of patterns, transport changes, settings and key presses, stops after
// each one and checks that no note is left sounding. The random generator has a fixed seed, so the
// same sequence of rounds comes on each run. A round depends on the ones before it, so it cannot
// be replayed from its number alone.
TEST (ProcessorRealtime, NoStuckNotesOverRandomPatternsAndTransports)
{
    juce::Random random (0x0e1e);
    std::unique_ptr<ProcessorRig> rig;
    long totalNoteOns = 0;

    const auto randomPattern = [&] (ProcessorRig& r)
    {
        r.param ("I_c", (float) (4 + random.nextInt (3)));
        r.param ("I_d", (float) random.nextInt (8));
        r.param ("I_n", random.nextFloat());
        r.param ("I_q", random.nextBool() ? 1.0f : 0.0f);
        r.param ("I_r", (float) random.nextInt (64));
        r.param ("I_s", (float) random.nextInt (16));
        for (int c = 0; c < 8; ++c)
        {
            // 1 to 8 are blocks A to H, 9 is random and 10 is None, so cells that pick at random
            // or stay silent come up too.
            r.cell ("I_f" + juce::String (c), 1 + random.nextInt (10));
            r.cell ("I_g" + juce::String (c), random.nextInt (3));
            r.cell ("I_i" + juce::String (c), random.nextInt (25));
            r.cell ("I_l" + juce::String (c) + juce::String (10 + random.nextInt (15)), random.nextInt (2));
        }

        // One block is changed per call. The others keep what earlier calls gave them, so patterns
        // build up over the life of a rig.
        const auto b = random.nextInt (8);
        r.param (blockId (b, "a"), (float) random.nextInt (6));
        r.param (blockId (b, "b"), (float) random.nextInt (8));
        for (int s = 0; s < 8; ++s)
        {
            r.param (blockId (b, "d", s), (float) random.nextInt (13));
            r.param (blockId (b, "f", s), random.nextInt (3) == 0 ? 1.0f : 0.0f);
            r.param (blockId (b, "k", s), (float) random.nextInt (4));
            r.param (blockId (b, "j", s), (float) (10 + random.nextInt (91)));
            r.param (blockId (b, "h", s), (float) (40 + random.nextInt (61)));
            r.param (blockId (b, "l", s), random.nextInt (4) == 0 ? 1.0f : 0.0f);
            r.param (blockId (b, "r", s), (float) (40 + random.nextInt (40)));
            r.param (blockId (b, "s", s), (float) (40 + random.nextInt (40)));
            r.param (blockId (b, "x", s), (float) random.nextInt (6));
        }
    };

    const auto randomFx = [&] (ProcessorRig& r)
    {
        static const char* racks[] = { "FX:", "FX:10 20 30", "FX:40 60 70", "FX:50 90 30 40", "FX:70 60 10 41" };
        r.processor.getModel().midiFx.setChainText (racks[random.nextInt (5)], 0);
        r.param ("J_F_b", 0.5f + 0.5f * random.nextFloat());
        r.param ("J_D_b", (float) (36 + random.nextInt (13)));
        r.param ("J_I_d", (float) (60 + random.nextInt (68)));
        // 0 to 24 covers -12 to +12, with 12 as no transposition.
        r.param ("J_B_b", (float) random.nextInt (25));
    };

    for (int round = 0; round < 300; ++round)
    {
        SCOPED_TRACE (round);
        // A rig lasts 30 rounds, so notes and settings left from one round can affect the next,
        // while a new rig now and then goes through the start-up state again.
        if (round % 30 == 0)
            rig = std::make_unique<ProcessorRig> (HostKind::otherKnown, 512);

        auto& r = *rig;
        OrvexoProcessorTestSeam::mainEngine (r.processor).setRandomSeed (round);
        // The last round ended with its notes checked as finished, so this round's messages can be
        // judged by themselves.
        r.messages.clear();
        r.keys.clear();
        randomPattern (r);
        randomFx (r);
        r.head.bpm = 60.0 + random.nextInt (140);
        r.head.ppq = random.nextFloat() * 16.0;
        r.head.playing = true;

        const auto trigger = r.processor.getModel().trigNote;
        const auto repeat = r.processor.getModel().repeatNote;
        const int blocks = 100 + random.nextInt (500);

        for (int b = 0; b < blocks; ++b)
        {
            // Short stops: long enough now and then for the burst of note-offs.
            if (! r.head.playing && random.nextInt (8) == 0)
                r.head.playing = true;

            // Ten of the 60 values do something, so about one block in six brings a change and the
            // pattern plays on between them.
            switch (random.nextInt (60))
            {
                case 0:
                    r.head.playing = false;
                    break;
                case 1:
                    r.head.ppq = random.nextFloat() * 32.0;
                    break;
                case 2:
                    r.head.looping = ! r.head.looping;
                    // Rounding down puts the current position inside the loop: at beat 5.3 the
                    // loop starts at 5 and ends between 6 and 9.
                    r.head.loopStart = std::floor (r.head.ppq);
                    r.head.loopEnd = r.head.loopStart + 1 + random.nextInt (4);
                    break;
                case 3:
                    r.head.bpm = 60.0 + random.nextInt (140);
                    break;
                case 4:
                    r.param ("Z_a", random.nextBool() ? 1.0f : 0.0f);
                    break;
                case 5:
                    randomPattern (r);
                    break;
                case 6:
                    randomFx (r);
                    break;
                case 7:
                    r.param ("Z_i", (float) (random.nextInt (3) == 0 ? 1 + random.nextInt (2) : 0));
                    break;
                case 8:
                    r.param ("Z_r", random.nextBool() ? 1.0f : 0.0f);
                    break;
                case 9:
                    r.param ("Z_p", random.nextBool() ? 1.0f : 0.0f);
                    break;
                default:
                    break;
            }

            // One block in eight may be up to 2048 samples long, beyond the prepared 512; the
            // others have 1 to 512.
            const auto n = 1 + random.nextInt (random.nextInt (8) == 0 ? 2048 : 512);

            // Keys: the trigger, the repeat key and a few others, pressed and released anywhere in a block.
            if (random.nextInt (5) == 0)
            {
                const int choices[] = { trigger, repeat, 60, 62, 64, 67 };
                const auto note = choices[random.nextInt (6)];
                // r.sample is where the coming block starts and the offset is less than n, so the
                // key falls inside that block.
                const auto at = r.sample + random.nextInt (n);
                // Press and release are drawn without regard to what is held, so releases without
                // a press and repeated presses occur as well.
                random.nextBool() ? r.press (at, note) : r.release (at, note);
            }

            r.block (n);
        }

        // Stopped long enough for the burst: nothing may sound afterwards.
        r.head.playing = false;
        // The burst of note-offs comes once 1024 stopped samples have passed, so 4096 leaves room
        // for it even if playback stopped just now.
        r.run (4096);
        expectNoStuckNotes (r.messages, true);
        // A fatal failure inside a helper function leaves only that helper, so the test itself has
        // to stop here, at the first round that fails.
        if (HasFatalFailure())
            return;

        for (const auto& m : r.messages)
            totalNoteOns += m.isNoteOn() ? 1 : 0;
    }

    // Guards against passing because hardly anything was played.
    EXPECT_GT (totalNoteOns, 5000) << "the runs played";
}
