/*
 * Checks the MIDI effect units one by one and then together, by handing each a list of note events
 * and looking at what the list holds afterwards. A fixture owns the model from which the units
 * take their settings, so a test writes a field through fx and the next run of a unit built on
 * that model works with it. Units rewrite the list in place: they change notes, shifts or
 * velocities, add copies, mark a dropped event with note -1 or erase it. Later tests build on this
 * by running two units in both orders, counting allocations over a chain that ends in the output
 * stage, and driving the chain class, which needs prepare before it can play a group.
 */
#include "engine/MasterData.h"
#include "engine/MfxEngChnc.h"
#include "engine/MfxEngComp.h"
#include "engine/MfxEngHarm.h"
#include "engine/MfxEngNtpd.h"
#include "engine/MfxEngOct.h"
#include "engine/MfxEngRng.h"
#include "engine/MfxEngScl.h"
#include "engine/MfxEngTp.h"
#include "engine/MfxEngVel.h"
#include "engine/MidiFxChain.h"
#include "engine/NoteOutput.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace
{
// Fields not set here keep NoteEvent's defaults, so a test that needs scaleOn, scaleRow or shift
// sets them on the returned event.
NoteEvent noteEvent (int note, float velocity = 0.8f, int kind = 0)
{
    NoteEvent e;
    e.note = note;
    e.velocity = velocity;
    e.kind = kind;
    e.gate = 1000;
    return e;
}

// A dropped event shows up as -1 and an erased one is missing, so comparing this list tells the
// two apart.
std::vector<int> notesOf (const std::vector<NoteEvent>& events)
{
    std::vector<int> notes;
    for (const auto& e : events)
        notes.push_back (e.note);
    return notes;
}

// Entry i is the semitone above the root that position i of the octave maps to: position 1 gives 2
// and position 6 gives 7, so notes between scale tones snap up. The number after the table is the
// root and the last one is the root shift.
const ScaleRow cMajor { { 0, 2, 2, 4, 4, 5, 7, 7, 9, 9, 11, 11 }, 0, 0 };
const ScaleRow cMajorFromD { { 0, 2, 2, 4, 4, 5, 7, 7, 9, 9, 11, 11 }, 2, 0 };
// The closing 12s send A# and B to the C above. As degrees the row holds 0, 4, 7 and 12, and its
// 12 is the same pitch as the 0 of the next octave.
const ScaleRow cTriad { { 0, 0, 4, 4, 4, 4, 7, 7, 7, 7, 12, 12 }, 0, 0 };
// Here -1 is a pitch, the B just under the root, and not the mark of a dropped event.
const ScaleRow onlyB { { -1, -1, -1, -1, -1, 11, 11, 11, 11, 11, 11, 11 }, 0, 0 };

// Each test gets a fresh fixture and so starts from the model's defaults. Member order matters: fx
// refers into model, channels points at rampData and ramp is built over channels, so each has to
// be declared after what it uses. The ramp is one silent channel of 512 samples, matching the
// block length that run passes, and held stays empty.
struct MidiFxUnits : public ::testing::Test
{
    void run (MidiFxBase& unit, std::vector<NoteEvent>& events) { unit.process (ramp, events, held, 512); }

    MasterData model;
    MidiFxData& fx = model.midiFx;
    float rampData[512] {};
    float* channels[1] { rampData };
    juce::dsp::AudioBlock<float> ramp { channels, 1, 512 };
    std::vector<HeldNote> held;
};
} // namespace

TEST_F (MidiFxUnits, OctaveMovesWholeOctavesWithinTheNoteRange)
{
    MfxEngOct unit (&model);
    // Setting 2 is neutral and each step is 12 semitones, so 3 turns 60 into 72. Settings outside
    // 0 to 4 act like the nearest end: 9 gives +24 and -3 gives -24. The resulting note is held to
    // 0..127, as with 120 + 24 = 144, which becomes 127, while a dropped -1 must not be moved or
    // clamped to 0.
    const struct
    {
        int setting, note, result;
    } cases[] = { { 4, 120, 127 }, { 0, 10, 0 },  { 3, 60, 72 },  { 1, 60, 48 },
                  { 2, 60, 60 },   { 9, 60, 84 }, { -3, 60, 36 }, { 4, -1, -1 } };

    for (const auto& c : cases)
    {
        fx.octShift = c.setting;
        std::vector<NoteEvent> events { noteEvent (c.note) };
        run (unit, events);
        EXPECT_EQ (events[0].note, c.result) << c.setting << " " << c.note;
    }

    // The shift is set to +24 so that an unchanged 60 can only come from the power switch.
    fx.octPower = 0;
    fx.octShift = 4;
    std::vector<NoteEvent> events { noteEvent (60) };
    run (unit, events);
    EXPECT_EQ (events[0].note, 60);
}

TEST_F (MidiFxUnits, TransposeAddsToTheShiftWhichScaleSpendsInDegrees)
{
    MfxEngTp tp (&model);
    MfxEngScl scale (&model);
    fx.scale.setRow (0, cMajor);
    // Amount 12 means no transposition, so 15 adds 3 to the shift.
    fx.tpAmount = 15;

    auto inScale = noteEvent (60);
    inScale.scaleOn = true;
    inScale.shift = 0;
    auto outside = noteEvent (60);
    std::vector<NoteEvent> events { inScale, outside, noteEvent (-1) };
    run (tp, events);
    EXPECT_EQ (events[0].shift, 3);
    EXPECT_EQ (events[0].note, 60); // the note itself is not touched
    EXPECT_EQ (events[2].shift, 0); // dropped events stay as they are

    // The same list goes on to the scale unit, which has to run after the transposer because it
    // uses up the shift written there. It resets the shift to 0 once spent; otherwise the output
    // stage would add it a second time.
    run (scale, events);
    EXPECT_EQ (events[0].note, 65); // three degrees of C major up
    EXPECT_EQ (events[0].shift, 0);
    EXPECT_EQ (events[1].note, 60); // no scale flag: the output stage plays the shift as semitones
    EXPECT_EQ (events[1].shift, 3);

    // Two ways to get no shift: powered with the neutral amount 12, and switched off with an
    // amount that would give +8.
    for (const auto& [power, amount] : { std::pair<int, int> { 1, 12 }, { 0, 20 } })
    {
        fx.tpPower = (std::uint8_t) power;
        fx.tpAmount = amount;
        std::vector<NoteEvent> again { noteEvent (60) };
        run (tp, again);
        EXPECT_EQ (again[0].shift, 0) << power << " " << amount;
    }

    fx.tpPower = 1;
    fx.tpAmount = 99; // the range ends at +12
    std::vector<NoteEvent> far { noteEvent (60) };
    run (tp, far);
    EXPECT_EQ (far[0].shift, 12);
}

TEST_F (MidiFxUnits, ScaleMapsNotesAndMovesThemByDegrees)
{
    MfxEngScl unit (&model);
    // A note is split into octave and position, the position is mapped by the row, and the shift
    // then walks the row's distinct values. Triad G is at index 2 of 0, 4, 7, 12: one up is 12,
    // which is 72, and two up wraps to the 0 of the next octave, also 72. In major, -7 is a full
    // octave down to 48 and -8 goes on to the B at 47.
    const struct
    {
        const char* name;
        const ScaleRow* row;
        std::uint8_t rootShift;
        // Without root shift the position is counted from the root: 60 - 2 = 58 is position 10,
        // which maps to 11, and 48 + 11 + 2 = 61. With root shift the position is counted from C
        // and the root is added afterwards, so 60 gives 60 + 0 + 2 = 62. Note 1 lies under the
        // root and comes out as the root itself, 2, where wrapping into the octave below would
        // have given 1.
        int note, shift, result;
    } cases[] = {
        { "triad: G up one", &cTriad, 0, 67, 1, 72 },
        { "triad: G up two wraps past 12", &cTriad, 0, 67, 2, 72 },
        { "triad: G down one", &cTriad, 0, 67, -1, 64 },
        { "triad: F# snaps up", &cTriad, 0, 66, 0, 67 },
        { "triad: B goes to the C above", &cTriad, 0, 71, 0, 72 },
        { "root D, no shift: 61", &cMajorFromD, 0, 61, 0, 61 },
        { "root D, no shift: 60", &cMajorFromD, 0, 60, 0, 61 },
        { "root D, root shift: 60", &cMajorFromD, 1, 60, 0, 62 },
        { "root D below the root", &cMajorFromD, 0, 1, 0, 2 },
        { "major: up three", &cMajor, 0, 60, 3, 65 },
        { "major: down an octave", &cMajor, 0, 60, -7, 48 },
        { "major: down eight", &cMajor, 0, 60, -8, 47 },
        { "major: up a week", &cMajor, 0, 62, 7, 74 },
        { "major: far beyond the range", &cMajor, 0, 60, 1000000, 127 },
        { "major: far below", &cMajor, 0, 60, -1000000, 0 },
        { "only B: below the octave", &onlyB, 0, 60, 0, 59 },
        { "only B: its list holds B twice", &onlyB, 0, 60, -1, 59 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Works on a copy, since the rows are shared constants and the root shift differs from
        // case to case.
        auto row = *c.row;
        row.rootShift = c.rootShift;
        fx.scale.setRow (0, row);
        fx.scale.currentRow = 0;

        auto e = noteEvent (c.note);
        e.scaleOn = true;
        e.shift = c.shift;
        std::vector<NoteEvent> events { e };
        run (unit, events);
        EXPECT_EQ (events[0].note, c.result);
        EXPECT_EQ (events[0].shift, 0);
        // The row was set just before the run, so the flag must read 0 once the unit has processed
        // a block.
        EXPECT_EQ (fx.scale.mapChanged.load(), 0);
    }
}

TEST_F (MidiFxUnits, ScaleRowChoiceAndPower)
{
    MfxEngScl unit (&model);
    fx.scale.setRow (0, cMajor);
    fx.scale.setRow (1, cTriad);
    fx.scale.setRow (3, onlyB);

    // Event row 0 or below means the current row, which counts from 0, while event rows above 0
    // count from 1: event row 2 picks index 1, the triad, where 61 goes to 60. Event row 3 picks
    // index 2, left at its default, which keeps 61. Numbers too high on either side, 9 and 7, end
    // at index 3, where position 1 maps to -1 and gives 59.
    const struct
    {
        int currentRow, eventRow, result;
    } cases[] = { { 0, 0, 62 }, { 1, 0, 60 }, { 0, 2, 60 }, { 0, 3, 61 },
                  { 0, 4, 59 }, { 0, 9, 59 }, { 7, 0, 59 }, { 1, -5, 60 } };
    for (const auto& c : cases)
    {
        fx.scale.currentRow = c.currentRow;
        auto e = noteEvent (61); // C#
        e.scaleOn = true;
        e.scaleRow = c.eventRow;
        std::vector<NoteEvent> events { e };
        run (unit, events);
        EXPECT_EQ (events[0].note, c.result) << c.currentRow << " " << c.eventRow;
    }

    // Switched off, the unit must leave the shift unspent as well, so that it still reaches the
    // output stage.
    fx.scale.power = 0;
    auto e = noteEvent (66);
    e.scaleOn = true;
    e.shift = 2;
    std::vector<NoteEvent> events { e, noteEvent (-1) };
    run (unit, events);
    EXPECT_EQ (events[0].note, 66);
    EXPECT_EQ (events[0].shift, 2);
    EXPECT_EQ (events[1].note, -1);
}

TEST_F (MidiFxUnits, HarmonizerDoublesASingleNotePerVoice)
{
    MfxEngHarm unit (&model);
    // A voice's interval is its first value minus 36, and a voice left at its default adds
    // nothing.
    fx.harmVoices[1] = { 40, 0.5f }; // voice 2: +4
    fx.harmVoices[2] = { 43, 2.0f }; // voice 3: +7

    std::vector<NoteEvent> events;
    events.reserve (128);
    events.push_back (noteEvent (60, 0.8f));
    run (unit, events);
    // Each active voice copies the whole list so far, not just the played note. Voice 2 turns 60
    // into 60, 64; voice 3 then adds 7 to both and appends 67, 71. Velocity factors multiply along
    // the same path, so 71 gets 0.8 * 0.5 * 2.
    EXPECT_EQ (notesOf (events), (std::vector<int> { 60, 64, 67, 71 }));
    EXPECT_FLOAT_EQ (events[1].velocity, 0.4f);
    EXPECT_FLOAT_EQ (events[2].velocity, 0.999999f); // 1.6 clamped
    EXPECT_FLOAT_EQ (events[3].velocity, 0.8f); // 0.4 doubled

    events.resize (2); // two events: nothing
    run (unit, events);
    EXPECT_EQ (events.size(), 2u);

    events = { noteEvent (-1) }; // a dropped note is never copied
    events.reserve (128);
    run (unit, events);
    EXPECT_EQ (events.size(), 1u);

    // Six voices: 64 notes, clamped at the top; a silent voice factor still gives the floor velocity.
    for (auto& v : fx.harmVoices)
        v = { 60, 0.0f }; // +24
    // Six doublings of one note give 64 events. The last copy has gone through every voice and
    // would be 60 + 6 * 24 = 204, hence the clamp to 127.
    events = { noteEvent (60, 0.8f) };
    events.reserve (128);
    run (unit, events);
    ASSERT_EQ (events.size(), 64u);
    EXPECT_EQ (events.back().note, 127);
    EXPECT_FLOAT_EQ (events[1].velocity, 0.01f);

    // The list never grows past what its owner reserved.
    std::vector<NoteEvent> small;
    small.reserve (10);
    small.push_back (noteEvent (60));
    // The capacity is read back because reserve may give more than asked for. The six voices would
    // make 64 events, so the unit has to stop early here.
    const auto capacity = small.capacity();
    run (unit, small);
    EXPECT_EQ (small.capacity(), capacity);
    EXPECT_LE (small.size(), capacity);

    fx.harmPower = 0;
    events = { noteEvent (60) };
    run (unit, events);
    EXPECT_EQ (events.size(), 1u);
}

TEST_F (MidiFxUnits, VelocityFollowsTheCurveAndSpreadsRepeatably)
{
    MfxEngVel unit (&model);
    fx.curvePoints[1] = { 0.5f, 0.8f };
    // Changed points reach the unit through the line data computed here, so this call has to
    // follow each edit of curvePoints.
    fx.updateCurveLines();

    // The middle point at (0.5, 0.8) makes two straight lines. Halfway up the first, 0.25 gives
    // 0.4; halfway along the second, 0.75 gives 0.8 + 0.1 = 0.9. The top end stops just short of
    // 1.
    const struct
    {
        float in, out;
    } cases[] = { { 0.0f, 0.0f }, { 0.25f, 0.4f }, { 0.5f, 0.8f }, { 0.75f, 0.9f }, { 1.0f, 0.999999f } };
    for (const auto& c : cases)
    {
        std::vector<NoteEvent> events { noteEvent (60, c.in) };
        run (unit, events);
        EXPECT_NEAR (events[0].velocity, c.out, 1e-6) << c.in;
    }
    EXPECT_EQ (fx.curveLinesReady.load(), 0);

    // Random spread: the same seed gives the same velocities, all within the spread and the range.
    fx.curvePoints[1] = { 0.5f, 0.5f };
    // With the middle point back on the diagonal the curve changes nothing, so the differences
    // measured below come from the random spread alone.
    fx.updateCurveLines();
    fx.veloRandom = 0.2f;
    // A new unit for each call makes the seed the only thing that can differ between two results.
    const auto spread = [&] (juce::int64 seed)
    {
        MfxEngVel seeded (&model);
        seeded.setRandomSeed (seed);
        std::vector<NoteEvent> events (50, noteEvent (60, 0.5f));
        run (seeded, events);
        std::vector<float> v;
        for (const auto& e : events)
            v.push_back (e.velocity);
        return v;
    };
    const auto first = spread (7);
    EXPECT_EQ (first, spread (7));
    EXPECT_NE (first, spread (8));
    for (const auto v : first)
    {
        EXPECT_GE (v, 0.3f);
        EXPECT_LE (v, 0.7f);
    }
    // Guards against one random offset shared by the whole block, which the checks above would
    // accept.
    EXPECT_NE (*std::min_element (first.begin(), first.end()), *std::max_element (first.begin(), first.end()));

    // A spread of 1 around 0.5 reaches past both ends, so this checks the clamp to the velocity
    // range.
    fx.veloRandom = 1.0f;
    for (const auto v : spread (3))
    {
        EXPECT_GE (v, 0.0f);
        EXPECT_LE (v, 0.999999f);
    }

    fx.veloPower = 0;
    std::vector<NoteEvent> events { noteEvent (60, 0.25f) };
    run (unit, events);
    EXPECT_FLOAT_EQ (events[0].velocity, 0.25f);
}

TEST_F (MidiFxUnits, ChanceDropsOnlyEligibleNotes)
{
    MfxEngChnc unit (&model);
    unit.setRandomSeed (1);
    // Keep 0 drops every note that is eligible, so the result shows the eligibility rules without
    // any luck.
    fx.chanceKeep = 0.0f;
    fx.chanceKeys[1] = 0; // C# never dropped
    fx.chanceNoteHigh = 100; // nor notes above 100
    fx.chanceVelLow = 20; // nor velocities below 20

    // Only 60 and 65 get dropped. 61 is protected by its key, 101 by the note limit, 62 because
    // velocity 0.1 is about 13 and under 20, and 64 because it is a later sub-note. The last event
    // was already -1.
    std::vector<NoteEvent> events { noteEvent (60),
                                    noteEvent (61),
                                    noteEvent (101),
                                    noteEvent (62, 0.1f),
                                    noteEvent (64, 0.8f, NoteEvent::kindLater),
                                    noteEvent (65, 0.8f, NoteEvent::kindFirst),
                                    noteEvent (-1) };
    run (unit, events);
    EXPECT_EQ (notesOf (events), (std::vector<int> { -1, 61, 101, 62, 64, -1, -1 }));
    EXPECT_EQ (events.size(), 7u); // dropped events stay in the list
    // Dropping the kindFirst event raised the flag. Taking it also clears it, so the second call
    // reports false.
    EXPECT_TRUE (unit.takeDroppedRepeatFlag());
    EXPECT_FALSE (unit.takeDroppedRepeatFlag());

    // Keep 1: nothing dropped and no number drawn, so the draws go on as if that block never was.
    const auto keepHalf = [&] (MfxEngChnc& u)
    {
        fx.chanceKeep = 0.5f;
        std::vector<NoteEvent> list (400, noteEvent (60));
        run (u, list);
        return notesOf (list);
    };
    // Both units get the same seed, but only a first runs a block at keep 1. Equal results
    // afterwards show that this block used up no random numbers.
    MfxEngChnc a (&model), b (&model);
    a.setRandomSeed (42);
    b.setRandomSeed (42);
    fx.chanceKeep = 1.0f;
    std::vector<NoteEvent> all (100, noteEvent (60));
    run (a, all);
    const auto allNotes = notesOf (all);
    EXPECT_EQ (std::count (allNotes.begin(), allNotes.end(), -1), 0);
    const auto half = keepHalf (a);
    EXPECT_EQ (half, keepHalf (b));
    // Of 400 notes at one half about 200 are dropped, with a standard deviation of 10, so the
    // limits lie six deviations away.
    const auto dropped = std::count (half.begin(), half.end(), -1);
    EXPECT_GT (dropped, 140);
    EXPECT_LT (dropped, 260);

    // Off: untouched, and a pending report is cleared.
    fx.chanceKeep = 0.0f;
    // This drop raises a's flag and the test leaves it untaken, so that the switched-off run below
    // has something to clear.
    std::vector<NoteEvent> first { noteEvent (60, 0.8f, NoteEvent::kindFirst) };
    run (a, first);
    fx.chancePower = 0;
    std::vector<NoteEvent> kept { noteEvent (60) };
    run (a, kept);
    EXPECT_EQ (kept[0].note, 60);
    EXPECT_FALSE (a.takeDroppedRepeatFlag());
}

TEST_F (MidiFxUnits, RangeDropsAndErasesOutsideItsBounds)
{
    MfxEngRng range (&model);
    fx.rangeNoteLow = 40;
    fx.rangeNoteHigh = 80;
    fx.rangeVelLow = 20;
    fx.rangeVelHigh = 110; // mv of 0.8 is 102, of 0.9 is 114

    std::vector<NoteEvent> events { noteEvent (39),       noteEvent (40),
                                    noteEvent (80),       noteEvent (81),
                                    noteEvent (60, 0.1f), noteEvent (61, 0.9f),
                                    noteEvent (-1),       noteEvent (90, 0.8f, NoteEvent::kindLater) };
    // Both bounds are inclusive, so 40 and 80 stay. Velocity 0.1 falls under 20 and 0.9 above 110.
    // Unlike the chance unit this one removes events from the list, and it removes those already
    // marked -1 too.
    run (range, events);
    EXPECT_EQ (notesOf (events), (std::vector<int> { 40, 80 }));
    EXPECT_FALSE (range.takeDroppedRepeatFlag()); // a later sub-note is not the first of its step

    std::vector<NoteEvent> first { noteEvent (90, 0.8f, NoteEvent::kindFirst) };
    run (range, first);
    EXPECT_TRUE (first.empty());
    EXPECT_TRUE (range.takeDroppedRepeatFlag());
    EXPECT_FALSE (range.takeDroppedRepeatFlag());

    // After CHANCE no dropped event is left; before it, CHANCE's drops stay for the output to skip.
    MfxEngChnc chance (&model);
    chance.setRandomSeed (5);
    fx.chanceKeep = 0.0f;
    std::vector<NoteEvent> list { noteEvent (60), noteEvent (61) };
    run (chance, list);
    // The chance unit has set both notes to -1, and the range unit then erases them. In the
    // reverse order below nothing runs after the chance unit, so the marks remain.
    run (range, list);
    EXPECT_TRUE (list.empty());

    list = { noteEvent (60), noteEvent (61) };
    run (range, list);
    run (chance, list);
    EXPECT_EQ (notesOf (list), (std::vector<int> { -1, -1 }));

    // Switched off, the unit does not even tidy away dropped events.
    fx.rangePower = 0;
    list = { noteEvent (10), noteEvent (-1) };
    run (range, list);
    EXPECT_EQ (notesOf (list), (std::vector<int> { 10, -1 }));
}

TEST_F (MidiFxUnits, CompressorAddsGainAndDividesTheExcess)
{
    MfxEngComp unit (&model);
    // The part above the threshold is divided by a number that runs from 1 at ratio 0 to 10 at
    // ratio 1: with threshold 0.5, an input of 0.9 has 0.4 to spare and comes out as 0.5 + 0.04 =
    // 0.54. Half the gain is added, so 0.4 lifts 0.6 to 0.8. Results stay within 0.01 and 1, and a
    // velocity that is not a number ends at the floor.
    const struct
    {
        float threshold, ratio, gain, in, out;
    } cases[] = {
        { 1.0f, 0.23f, 0.0f, 0.6f, 0.6f }, // threshold 1: only the clamp
        { 1.0f, 0.23f, 0.0f, 0.0f, 0.01f },
        { 1.0f, 0.23f, 0.4f, 0.6f, 0.8f }, // gain adds half of itself
        { 1.0f, 0.23f, 1.0f, 0.9f, 1.0f },
        { 1.0f, 0.23f, -1.0f, 0.3f, 0.01f },
        { 0.5f, 1.0f, 0.0f, 0.9f, 0.54f }, // ratio 1: excess over 10
        { 0.5f, 1.0f, 0.0f, 0.4f, 0.4f },
        { 0.5f, 0.0f, 0.0f, 0.9f, 0.9f }, // ratio 0: nothing above the threshold changes
        { 0.0f, 1.0f, 0.0f, 1.0f, 0.1f },
        { 0.5f, 1.0f, 0.0f, std::nanf (""), 0.01f },
    };
    for (const auto& c : cases)
    {
        fx.compThreshold = c.threshold;
        fx.compRatio = c.ratio;
        fx.compGain = c.gain;
        std::vector<NoteEvent> events { noteEvent (60, c.in) };
        run (unit, events);
        EXPECT_NEAR (events[0].velocity, c.out, 1e-6) << c.threshold << " " << c.ratio << " " << c.gain << " " << c.in;
    }

    fx.compPower = 0;
    // Velocity 0 shows that the switched-off unit skips its floor of 0.01 as well.
    std::vector<NoteEvent> events { noteEvent (60, 0.0f) };
    run (unit, events);
    EXPECT_FLOAT_EQ (events[0].velocity, 0.0f);
}

TEST_F (MidiFxUnits, NotepadAndDefaultsLeaveEventsAlone)
{
    // With the model's defaults every unit passes a note through unchanged.
    MfxEngOct oct (&model);
    MfxEngTp tp (&model);
    MfxEngHarm harm (&model);
    MfxEngVel vel (&model);
    MfxEngChnc chance (&model);
    MfxEngRng range (&model);
    MfxEngNtpd notepad (&model);
    MfxEngComp comp (&model);
    MidiFxBase* units[] = { &oct, &tp, &harm, &vel, &chance, &range, &notepad, &comp };

    std::vector<NoteEvent> events;
    // Leaves room for copies, so a list that still holds one event proves the harmonizer's default
    // voices are idle and not that it ran out of space.
    events.reserve (16);
    events.push_back (noteEvent (60, 0.5f));
    for (auto* u : units)
    {
        run (*u, events);
        EXPECT_FALSE (u->takeDroppedRepeatFlag());
    }
    ASSERT_EQ (events.size(), 1u);
    EXPECT_EQ (events[0].note, 60);
    EXPECT_EQ (events[0].shift, 0);
    EXPECT_NEAR (events[0].velocity, 0.5f, 1e-6);

    // No model at all: nothing happens.
    MfxEngOct orphan (nullptr);
    run (orphan, events);
    EXPECT_EQ (events[0].note, 60);

    // Scales by 127 and rounds: 0.5 is 63.5 and becomes 64, 0.8 is 101.6 and becomes 102. The
    // lower limit is 0, whereas NoteOutput::velocityByte does not go below 1.
    EXPECT_EQ (MidiFxBase::midiVelocity (0.5f), 64);
    EXPECT_EQ (MidiFxBase::midiVelocity (0.8f), 102);
    EXPECT_EQ (MidiFxBase::midiVelocity (-0.5f), 0);
    EXPECT_EQ (MidiFxBase::midiVelocity (5.0f), 127);
}

TEST_F (MidiFxUnits, BusyBlocksAllocateNothingOnceReserved)
{
    // Every unit on and busy, six harmonizer voices, then the output stage.
    fx.octShift = 3;
    fx.tpAmount = 14;
    fx.scale.setRow (0, cMajor);
    for (int v = 0; v < 6; ++v)
        fx.harmVoices[v] = { 36 + 3 * (v + 1), 0.9f };
    fx.veloRandom = 0.3f;
    fx.chanceKeep = 0.7f;
    fx.rangeNoteHigh = 120;
    fx.compThreshold = 0.5f;
    fx.compRatio = 0.5f;

    MfxEngOct oct (&model);
    MfxEngTp tp (&model);
    MfxEngScl scale (&model);
    MfxEngHarm harm (&model);
    MfxEngVel vel (&model);
    MfxEngChnc chance (&model);
    MfxEngRng range (&model);
    MfxEngNtpd notepad (&model);
    MfxEngComp comp (&model);
    MidiFxBase* chain[] = { &oct, &tp, &scale, &harm, &vel, &chance, &range, &notepad, &comp };

    NoteOutput output (&model);
    // The room for notes, events and MIDI bytes is all claimed before counting starts, and the
    // loop then reuses it.
    output.prepare (1024);
    std::vector<NoteEvent> events;
    events.reserve (1024);
    juce::MidiBuffer midi;
    midi.ensureSize (64 * 1024);

    int blocksWithNotes = 0;
    // Counting covers the first block too, so taking over the new scale row and the curve must not
    // allocate either.
    AllocationCounter::start();
    for (int block = 0; block < 400; ++block)
    {
        events.clear();
        // Cycles of different lengths mix the situations. Offsets run up to 699, so some notes
        // start after the 512-sample block and are deferred: block 15 has offset 555 and gate 855.
        // Every seventh event is tied and every third is the first of its step.
        auto e = noteEvent (48 + block % 24, 0.6f, block % 3 == 0 ? NoteEvent::kindFirst : 0);
        e.offset = (block * 37) % 700;
        e.gate = e.offset + 300 + (block % 5) * 400;
        e.tied = block % 7 == 0;
        e.scaleOn = true;
        events.push_back (e);

        for (auto* unit : chain)
            unit->process (ramp, events, held, 512);
        chance.takeDroppedRepeatFlag();
        range.takeDroppedRepeatFlag();

        midi.clear();
        output.writeEvents (midi, events, 512);
        output.processNoteOffs (midi, 512);
        blocksWithNotes += midi.isEmpty() ? 0 : 1;
    }
    // Stops before the checks, which may allocate themselves.
    const auto allocations = AllocationCounter::stop();

    // Shows that the chain really produced notes; a silent run would pass the allocation check
    // without testing it. It stands before the skip so that it is checked either way.
    EXPECT_GT (blocksWithNotes, 100);
    SKIP_IF_ALLOCATIONS_NOT_COUNTED();
    EXPECT_EQ (allocations, 0);
}

TEST_F (MidiFxUnits, ChainGroupsNeedPrepareAndNeverGrowTheList)
{
    // Before prepare the chain has no room to work on a group: the group is not played, earlier
    // events stay. After prepare a group goes through the rack and comes back behind them.
    MidiFxChain chain (&model);
    std::vector<NoteEvent> events;
    events.reserve (4);
    events = { noteEvent (60), noteEvent (64), noteEvent (67) };

    // Index 1 is where the group starts: 64 and 67 belong to it and 60 is an earlier event. The
    // call returns false here and after prepare alike, so the result does not tell whether the
    // group was played.
    EXPECT_FALSE (chain.processGroup (ramp, events, 1, held, 512));
    EXPECT_EQ (notesOf (events), (std::vector<int> { 60 }));

    chain.prepare (48000.0, 512);
    // Refilled because the first call took the group out of the list. With default settings the
    // rack changes nothing, so the same three notes must come back in order.
    events = { noteEvent (60), noteEvent (64), noteEvent (67) };
    const auto capacity = events.capacity();
    EXPECT_FALSE (chain.processGroup (ramp, events, 1, held, 512));
    EXPECT_EQ (notesOf (events), (std::vector<int> { 60, 64, 67 }));
    EXPECT_EQ (events.capacity(), capacity);
}
