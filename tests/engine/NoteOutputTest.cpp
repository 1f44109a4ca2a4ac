#include "engine/NoteOutput.h"
#include "engine/MasterData.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace
{
struct OutMsg
{
    long sample;
    int status, data1, data2;

    bool operator== (const OutMsg& o) const
    {
        return sample == o.sample && status == o.status && data1 == o.data1 && data2 == o.data2;
    }
};

std::ostream& operator<< (std::ostream& os, const OutMsg& m)
{
    return os << "{" << m.sample << " " << std::hex << m.status << std::dec << " " << m.data1 << " " << m.data2 << "}";
}

OutMsg on (long sample, int note, int velocity = 102) { return { sample, 0x90, note, velocity }; }
OutMsg off (long sample, int note) { return { sample, 0x80, note, 0 }; }

NoteEvent event (int note, int offset, int gate, bool tied = false, int kind = 0)
{
    NoteEvent e;
    e.note = note;
    e.offset = offset;
    e.gate = gate;
    e.tied = tied;
    e.kind = kind;
    e.velocity = 0.8f; // byte 102
    return e;
}

// Drives the output stage block by block, as an engine does, and keeps every message at its absolute
// sample position.
struct Runner
{
    explicit Runner (const MasterData* model = nullptr) : output (model)
    {
        output.prepare (512);
        events.reserve (256);
    }

    std::vector<OutMsg> block (std::vector<NoteEvent> newEvents, int n)
    {
        events.clear();
        events.insert (events.end(), newEvents.begin(), newEvents.end());
        juce::MidiBuffer buffer;
        output.writeEvents (buffer, events, n);
        output.processNoteOffs (buffer, n);
        return take (buffer, n);
    }

    std::vector<OutMsg> flush (int n)
    {
        juce::MidiBuffer buffer;
        output.flushNoteOffs (buffer, n);
        return take (buffer, n);
    }

    std::vector<OutMsg> take (const juce::MidiBuffer& buffer, int n)
    {
        std::vector<OutMsg> result;
        for (const auto meta : buffer)
        {
            const auto* d = meta.data;
            EXPECT_GE (meta.samplePosition, 0);
            EXPECT_LT (meta.samplePosition, n);
            result.push_back ({ position + meta.samplePosition, d[0], d[1], d[2] });
        }
        position += n;
        all.insert (all.end(), result.begin(), result.end());
        return result;
    }

    NoteOutput output;
    std::vector<NoteEvent> events;
    std::vector<OutMsg> all;
    long position = 0;
};

// Every note-on is answered by exactly one note-off of its channel and note, note-ons never stack and no
// note-off arrives for a note that is not sounding.
void expectBalanced (const std::vector<OutMsg>& messages)
{
    std::map<std::pair<int, int>, int> sounding;
    for (const auto& m : messages)
    {
        const auto key = std::make_pair (m.status & 0x0F, m.data1);
        if ((m.status & 0xF0) == 0x90)
        {
            EXPECT_EQ (sounding[key]++, 0) << "stacked note-on " << m;
        }
        else if ((m.status & 0xF0) == 0x80)
        {
            EXPECT_EQ (sounding[key]--, 1) << "note-off of a silent note " << m;
        }
    }
    for (const auto& [key, count] : sounding)
        EXPECT_EQ (count, 0) << "note " << key.second << " left sounding";
}
} // namespace

TEST (NoteOutput, NewEventsCutOffUntiedNotesOnceAtTheEarliestPoint)
{
    struct Case
    {
        const char* name;
        int heldGate; // gate of note 60, started at sample 0 of the first block (1000 samples)
        std::vector<NoteEvent> next; // events of the second block
        std::vector<OutMsg> expected; // messages of the second block
    } cases[] = {
        { "cut one sample before", 4000, { event (64, 200, 800) }, { off (1199, 60), on (1200, 64), off (1800, 64) } },
        { "gate ends first", 1050, { event (64, 200, 800) }, { off (1050, 60), on (1200, 64), off (1800, 64) } },
        { "new note at the block start",
          4000,
          { event (64, 0, 500) },
          { off (1000, 60), on (1000, 64), off (1500, 64) } },
        { "several new notes, one cut, in time order",
          4000,
          { event (67, 300, 900), event (64, 100, 900), event (64, 100, 400) },
          { off (1099, 60), on (1100, 64), off (1299, 64), on (1300, 67), off (1900, 67) } },
        { "dropped event cuts nothing", 1500, { event (-1, 100, 800) }, { off (1500, 60) } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Runner r;
        EXPECT_EQ (r.block ({ event (60, 0, c.heldGate) }, 1000), (std::vector<OutMsg> { on (0, 60) }));
        EXPECT_EQ (r.block (c.next, 1000), c.expected);
        r.block ({}, 1000);
        expectBalanced (r.all);
    }
}

TEST (NoteOutput, SlursContinueOrOverlapTheNextNote)
{
    struct Case
    {
        const char* name;
        std::vector<std::vector<NoteEvent>> blocks; // blocks of 2000 samples
        std::vector<OutMsg> expected;
    } cases[] = {
        { "same pitch goes on to the second note's gate",
          { { event (60, 0, 1000, true) }, { event (60, 100, 1100) }, {} },
          { on (0, 60), off (3100, 60) } },
        { "other pitch overlaps for half of the new note",
          { { event (60, 0, 1000, true) }, { event (64, 0, 1000) }, {} },
          { on (0, 60), on (2000, 64), off (2500, 60), off (3000, 64) } },
        { "the overlap counts from the new note's start",
          { { event (60, 0, 1000, true) }, { event (64, 400, 1400) }, {} },
          { on (0, 60), on (2400, 64), off (2900, 60), off (3400, 64) } },
        { "tie into a tied note of the same pitch stays tied",
          { { event (60, 0, 1000, true) }, { event (60, 0, 1000, true) }, { event (62, 0, 600) }, {} },
          { on (0, 60), on (4000, 62), off (4300, 60), off (4600, 62) } },
        { "a tied note waits for the next event however long",
          { { event (60, 0, 100, true) }, {}, {}, { event (67, 1000, 1400) }, {} },
          { on (0, 60), on (7000, 67), off (7200, 60), off (7400, 67) } },
        { "slur inside one block",
          { { event (60, 0, 700, true), event (60, 500, 900), event (62, 1200, 1300) }, {} },
          { on (0, 60), off (900, 60), on (1200, 62), off (1300, 62) } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Runner r;
        for (const auto& b : c.blocks)
            r.block (b, 2000);
        EXPECT_EQ (r.all, c.expected);
        expectBalanced (r.all);
    }
}

TEST (NoteOutput, ReleaseAndFlushEndEverySoundingNote)
{
    Runner r;
    r.block ({ event (60, 0, 100, true), event (64, 0, 5000) }, 1000);
    r.output.releaseTied();
    EXPECT_FALSE (r.output.getSounding()[0].tied);
    r.block ({}, 1000);
    EXPECT_EQ (r.all.back(), off (1512, 60)); // 512 from the start of the block it was released in

    r.block ({ event (67, 10, 400, true) }, 1000); // cuts 64, then sounds tied
    r.block ({ event (69, 900, 1900) }, 1000); // 67 overlaps: ends at 900 + 500, in the next block
    const auto last = r.flush (1000);
    EXPECT_EQ (last, (std::vector<OutMsg> { off (4400, 67), off (4900, 69) }));
    EXPECT_TRUE (r.output.getSounding().empty());
    expectBalanced (r.all);

    // Flush: a tied note ends at the last sample, an untied one at its gate if that falls inside.
    Runner f;
    f.block ({ event (60, 0, 100, true), event (62, 0, 300) }, 50);
    EXPECT_EQ (f.flush (500), (std::vector<OutMsg> { off (300, 62), off (50 + 499, 60) }));
}

TEST (NoteOutput, ReadingTheSoundingListBetweenBlocksDelaysNoNoteOff)
{
    // The gate counts down while nothing falls due; a look at the list in between must not lose that.
    Runner r;
    r.block ({ event (60, 0, 1000), event (64, 0, 5000) }, 256);
    r.block ({}, 256);
    ASSERT_EQ (r.output.getSounding().size(), 2u);
    EXPECT_EQ (r.output.getSounding()[0].gate, 1000 - 512);
    r.block ({}, 256);
    r.block ({}, 256);
    EXPECT_EQ (r.all.back(), off (1000, 60));
    EXPECT_EQ (r.output.getSounding().size(), 1u);
    r.flush (5000);
    EXPECT_EQ (r.all.back(), off (5000, 64));
    expectBalanced (r.all);
}

TEST (NoteOutput, ShiftIsAppliedOnceAndDeferredEventsWaitWithTheirGate)
{
    Runner r;
    auto late = event (60, 1010, 1510);
    late.shift = 2;
    EXPECT_TRUE (r.block ({ late }, 1000).empty());
    ASSERT_EQ (r.output.getDeferred().size(), 1u);
    EXPECT_EQ (r.output.getDeferred()[0].offset, 10);
    EXPECT_EQ (r.output.getDeferred()[0].gate, 510);
    EXPECT_EQ (r.block ({}, 1000), (std::vector<OutMsg> { on (1010, 62), off (1510, 62) }));

    // Due exactly at the next block's start: sample 0 there, not the last sample of this block.
    Runner edge;
    edge.block ({ event (60, 500, 800), event (64, 1000, 1500) }, 1000);
    edge.block ({}, 1000);
    EXPECT_EQ (edge.all, (std::vector<OutMsg> { on (500, 60), off (800, 60), on (1000, 64), off (1500, 64) }));

    // Held back to the next block's start and given a new length there; never under the shortest gate.
    for (const auto& [length, end] : { std::pair { 900, 1900 }, std::pair { 10, 1000 + NoteEvent::minGate } })
    {
        Runner retimed;
        retimed.block ({ event (60, 1000, 1500) }, 1000);
        retimed.output.retimeDeferred (length);
        retimed.block ({}, 1000);
        EXPECT_EQ (retimed.all, (std::vector<OutMsg> { on (1000, 60), off (end, 60) }));
    }

    // Clamped shifts; an offset a block and a half ahead waits two blocks.
    Runner clamp;
    auto high = event (126, 0, 100);
    high.shift = 5;
    auto low = event (2, 0, 100);
    low.shift = -5;
    clamp.block ({ high, low, event (70, 1500, 1600) }, 1000);
    EXPECT_EQ (clamp.all, (std::vector<OutMsg> { on (0, 127), on (0, 0), off (100, 127), off (100, 0) }));
    clamp.block ({}, 1000);
    EXPECT_EQ (clamp.all.back(), off (1600, 70));

    // A broken gate that ends before its own note-on still ends after it.
    Runner broken;
    broken.block ({ event (60, 300, 100) }, 1000);
    EXPECT_EQ (broken.all, (std::vector<OutMsg> { on (300, 60), off (301, 60) }));
}

TEST (NoteOutput, WritesVelocityChannelAndCcBytes)
{
    MasterData model;
    model.ccNumbers[0] = 0; // lane off
    model.ccNumbers[1] = 75; // controller 74
    model.ccNumbers[2] = 200; // beyond 128: controller 127
    model.ccNumbers[3] = 1; // controller 0

    Runner r (&model);
    auto e = event (60, 10, 100);
    e.cc[0] = 5;
    e.cc[1] = 20;
    e.cc[2] = 200; // masked to 7 bits
    e.cc[3] = 127;
    EXPECT_EQ (r.block ({ e }, 1000),
               (std::vector<OutMsg> { on (10, 60),
                                      { 10, 0xB0, 74, 20 },
                                      { 10, 0xB0, 127, 72 },
                                      { 10, 0xB0, 0, 127 },
                                      off (100, 60) }));

    const struct
    {
        float velocity;
        int byte;
    } velocities[] = { { 0.004f, 1 }, { 0.0f, 1 },   { -1.0f, 1 },  { std::nanf (""), 1 },
                       { 0.5f, 64 },  { 1.0f, 127 }, { 3.0f, 127 }, { 0.8f, 102 } };
    for (const auto& v : velocities)
        EXPECT_EQ (NoteOutput::velocityByte (v.velocity), v.byte) << v.velocity;

    model.ccNumbers[1] = model.ccNumbers[2] = model.ccNumbers[3] = 0;
    Runner channels (&model);
    auto low = event (60, 0, 10);
    low.channel = 0;
    auto high = event (61, 0, 10);
    high.channel = 20;
    auto mid = event (62, 0, 10);
    mid.channel = 10;
    EXPECT_EQ (channels.block ({ low, high, mid }, 100),
               (std::vector<OutMsg> { { 0, 0x90, 60, 102 },
                                      { 0, 0x9F, 61, 102 },
                                      { 0, 0x99, 62, 102 },
                                      { 10, 0x80, 60, 0 },
                                      { 10, 0x8F, 61, 0 },
                                      { 10, 0x89, 62, 0 } }));
}

TEST (NoteOutput, SameMidiWhateverTheBlockSize)
{
    // Steps of 6144 samples, so that many fall on block boundaries, with legato and short gates,
    // slurs to the same and to other pitches and a divided step.
    std::vector<std::pair<long, NoteEvent>> pattern;
    for (int step = 0; step < 24; ++step)
    {
        const long start = 6144L * step;
        const int pitches[] = { 60, 62, 64, 65 };
        auto e = event (pitches[step % 4], 0, step % 2 == 0 ? 7000 : 3000, step == 5 || step == 9);
        if (step == 10)
            e.note = 62; // step 9 slurs into the same pitch
        if (step == 13)
        {
            for (int sub = 0; sub < 3; ++sub)
                pattern.push_back ({ start + 2000 * sub, event (67, 0, 1000, false, sub == 0 ? 1 : 2) });
            continue;
        }
        pattern.push_back ({ start, e });
    }
    const long total = 6144L * 25;

    // Emitted either all at once up front, or in the block that holds the sample before the note-on
    // (so a note due at a block boundary arrives one block early, deferred).
    const auto run = [&] (const std::function<int (int)>& sizeOf, bool upFront)
    {
        Runner r;
        size_t next = 0;
        for (int b = 0; r.position < total; ++b)
        {
            const int n = sizeOf (b);
            std::vector<NoteEvent> block;
            for (; next < pattern.size() && (upFront || pattern[next].first - 1 < r.position + n); ++next)
            {
                auto e = pattern[next].second;
                e.offset = (int) (pattern[next].first - r.position);
                e.gate += e.offset;
                block.push_back (e);
            }
            r.block (block, n);
        }
        r.flush (64);
        return r.all;
    };

    const auto reference = run ([] (int) { return 4096; }, false);
    expectBalanced (reference);

    // Spot checks: a legato note ends one sample before the next, a short one by its gate, a slur to
    // another pitch overlaps, a slur into the same pitch carries on.
    const auto has = [&] (const OutMsg& m)
    { return std::find (reference.begin(), reference.end(), m) != reference.end(); };
    EXPECT_TRUE (has (off (6143, 60)));
    EXPECT_TRUE (has (on (6144, 62)));
    EXPECT_TRUE (has (off (6144 + 3000, 62)));
    EXPECT_TRUE (has (off (6144 * 6 + 3500, 62))); // step 5 slurs into step 6 (gate 7000)
    EXPECT_FALSE (has (on (6144 * 10, 62))); // step 10 continues step 9
    EXPECT_TRUE (has (off (6144 * 11 - 1, 62))); // ... until step 11 cuts it
    EXPECT_TRUE (has (off (6144 * 13 + 1000, 67)));

    const int varying[] = { 17, 512, 3, 2048, 96, 1, 640, 4000 };
    for (const bool upFront : { false, true })
    {
        for (const int size : { 32, 64, 512, 2048 })
            EXPECT_EQ (run ([size] (int) { return size; }, upFront), reference) << size << " " << upFront;
        EXPECT_EQ (run ([&] (int b) { return varying[b % 8]; }, upFront), reference) << upFront;
    }
}

TEST (NoteOutput, FullListsDropNewNotesButNeverLoseANoteOff)
{
    Runner r;
    r.output.prepare (16);
    const auto capacity = r.output.getSounding().capacity();

    std::vector<NoteEvent> many;
    for (int i = 0; i < 40; ++i)
        many.push_back (event (30 + i, 5, 5000));
    for (int i = 0; i < 40; ++i)
        many.push_back (event (30 + i, 3000 + i, 5000)); // deferred, more than fit

    r.block (many, 1000);
    EXPECT_EQ (r.output.getSounding().size(), 16u);
    EXPECT_EQ (r.output.getDeferred().size(), 16u);
    for (int b = 0; b < 8; ++b)
        r.block ({}, 1000);
    r.flush (100);
    expectBalanced (r.all);
    EXPECT_EQ (r.output.getSounding().capacity(), capacity); // never grew

    r.output.clear();
    EXPECT_TRUE (r.output.getSounding().empty());
    EXPECT_TRUE (r.output.getDeferred().empty());
}

TEST (NoteOutput, MessagesJoinWhatTheBufferHoldsAsIfAddedOneByOne)
{
    // The output stage writes a call's messages together; where the buffer already holds events (an
    // earlier call in the block, or another writer) the result must be what adding each message on
    // its own gives.
    NoteOutput output (nullptr);
    output.prepare (64);
    std::vector<NoteEvent> events;
    events.reserve (64);

    juce::MidiBuffer buffer;
    events = { event (60, 0, 400) };
    output.writeEvents (buffer, events, 1000);

    // Another writer's events at 200, 450, 450 and 900.
    buffer.addEvent (juce::MidiMessage::controllerEvent (1, 7, 1), 200);
    buffer.addEvent (juce::MidiMessage::controllerEvent (1, 7, 2), 450);
    buffer.addEvent (juce::MidiMessage::controllerEvent (1, 7, 3), 450);
    buffer.addEvent (juce::MidiMessage::controllerEvent (1, 7, 4), 900);

    // Cuts 60 at 449, plays 64 and 62 at 450, then 62 ends at 800 and 64 at 600.
    events = { event (64, 450, 600), event (62, 450, 800) };
    output.writeEvents (buffer, events, 1000);
    output.processNoteOffs (buffer, 1000);

    std::vector<OutMsg> written;
    for (const auto meta : buffer)
        written.push_back ({ meta.samplePosition, meta.data[0], meta.data[1], meta.data[2] });

    EXPECT_EQ (written,
               (std::vector<OutMsg> { on (0, 60),
                                      { 200, 0xB0, 7, 1 },
                                      off (400, 60),
                                      { 450, 0xB0, 7, 2 },
                                      { 450, 0xB0, 7, 3 },
                                      on (450, 64),
                                      on (450, 62),
                                      off (600, 64),
                                      off (800, 62),
                                      { 900, 0xB0, 7, 4 } }));
}

TEST (NoteOutput, UnpreparedOutputPlaysNothingAndStaysSafe)
{
    NoteOutput output (nullptr);
    EXPECT_EQ (output.getCapacity(), 0);
    EXPECT_EQ (output.getSounding().capacity(), 0u);

    std::vector<NoteEvent> events = { event (60, 10, 500), event (62, 1500, 2000) };
    events.reserve (8);
    juce::MidiBuffer buffer;
    output.writeEvents (buffer, events, 1000);
    output.processNoteOffs (buffer, 1000);
    output.flushNoteOffs (buffer, 1000);
    output.releaseTied();

    EXPECT_TRUE (buffer.isEmpty());
    EXPECT_TRUE (output.getSounding().empty());
    EXPECT_TRUE (output.getDeferred().empty());
}
