/*
 * Checks the plugin's pattern model by feeding it parameter ids with values, or whole property
 * trees, and reading back the fields they should have reached. Most tests go through
 * parameterChanged, where an id such as "C_d7" names a block, a lane and a step, and the selectors
 * sent earlier decide which unit or row takes the write, so the order of sends matters. The loader
 * tests build small trees and look at what is taken, defaulted or left alone. The later ones cover
 * data derived from settings, namely scale maps, rack order and curve lines. The last group runs
 * reader threads or a live engine against a writing thread and checks for torn reads and stuck
 * notes.
 */
#include "engine/MainEngine.h"
#include "engine/MasterData.h"
#include "processor/Orvexo_PrmProf.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// Every field the dispatcher and the loaders may write, flattened, so "nothing changed" is one compare.
std::vector<double> modelState (const MasterData& m)
{
    // Two states are compared position by position, so values must be appended in a fixed order. A
    // setting left out here can change without the "nothing changed" tests noticing. The
    // stepChanged flag is not included, so tests that care about it check it themselves.
    std::vector<double> v { (double) m.mainMode,   (double) m.trigMode,       (double) m.baseNote,
                            (double) m.latch,      (double) m.midiFxChordOn,  (double) m.repeatOn,
                            (double) m.repeatHeld, (double) m.playingSnapshot };
    // The braces need the explicit casts to double, because turning a non-constant int into a
    // double inside a braced list is a narrowing conversion and would not compile.
    const auto add = [&v] (std::initializer_list<double> values) { v.insert (v.end(), values); };

    for (int cc : m.ccNumbers)
        add ({ (double) cc });

    for (const auto& block : m.blocks)
    {
        add ({ (double) block.currentUnit });

        for (const auto& u : block.units)
        {
            add ({ (double) u.direction, (double) u.size });

            for (const auto& s : u.steps)
            {
                add ({ (double) s.pitch,
                       (double) s.on,
                       (double) s.slur,
                       (double) s.chordOn,
                       (double) s.scaleOn,
                       (double) s.octave,
                       (double) s.chance,
                       (double) s.velocity,
                       (double) s.gate,
                       (double) s.divide,
                       (double) s.divideVelocity,
                       (double) s.arpKey,
                       (double) s.arpTranspose,
                       (double) s.locked });
                v.insert (v.end(), std::begin (s.cc), std::end (s.cc));
                v.insert (v.end(), std::begin (s.chordNotes), std::end (s.chordNotes));
            }
        }
    }

    const auto& bc = m.blockChainer;
    add ({ (double) bc.currentRow });

    for (const auto& r : bc.rows)
    {
        add ({ (double) r.power,
               (double) r.direction,
               (double) r.speed,
               (double) r.size,
               (double) r.shuffle,
               (double) r.loopOn,
               (double) r.loopStart,
               (double) r.loopLength });

        for (const auto& c : r.cells)
        {
            add ({ (double) c.block,
                   (double) c.repeats,
                   (double) c.blockSnapshot,
                   (double) c.transpose,
                   (double) c.directionOverride,
                   (double) c.scaleRow });
            v.insert (v.end(), std::begin (c.randomize), std::end (c.randomize));
            v.insert (v.end(), std::begin (c.blockWeights), std::end (c.blockWeights));
        }
    }

    const auto& fx = m.midiFx;
    add ({ (double) fx.octPower,     (double) fx.octShift,      (double) fx.tpPower,         (double) fx.tpAmount,
           (double) fx.tpMidiTrig,   (double) fx.harmPower,     (double) fx.veloPower,       (double) fx.veloRandom,
           (double) fx.chancePower,  (double) fx.chanceKeep,    (double) fx.chanceNoteLow,   (double) fx.chanceNoteHigh,
           (double) fx.chanceVelLow, (double) fx.chanceVelHigh, (double) fx.compPower,       (double) fx.compThreshold,
           (double) fx.compRatio,    (double) fx.compGain,      (double) fx.rangePower,      (double) fx.rangeOutMode,
           (double) fx.rangeNoteLow, (double) fx.rangeNoteHigh, (double) fx.rangeVelLow,     (double) fx.rangeVelHigh,
           (double) fx.notepadPower, (double) fx.scale.power,   (double) fx.scale.currentRow });
    v.insert (v.end(), std::begin (fx.chanceKeys), std::end (fx.chanceKeys));

    for (const auto& h : fx.harmVoices)
        add ({ (double) h.shift, (double) h.velocity });

    for (const auto& p : fx.curvePoints)
        add ({ (double) p.x, (double) p.y });

    // Only the roots of the scale rows are recorded. The note maps, the rack order and the curve
    // lines are left out, so a test about those has to read them through readMaps or getRow,
    // readUnitOrder and readCurveLines.
    for (const auto& r : fx.scale.roots)
        add ({ (double) r.root, (double) r.rootShift });

    return v;
}

const Orvexo_PrmProf& catalogue()
{
    // Built on the first call and then shared. C++ makes the initialisation of a local static
    // happen once even with several threads, and callers get a const reference, so no test can
    // alter it for the next.
    static const Orvexo_PrmProf profile;
    return profile;
}

juce::ValueTree makeMasterTree()
{
    // A ValueTree is a handle to a shared node, so returning it by value and adding children
    // through other handles still edits this one tree.
    juce::ValueTree root ("mastertree");
    root.appendChild (juce::ValueTree ("snaptree"), nullptr);
    return root;
}

juce::ValueTree child (juce::ValueTree parent, const juce::String& type)
{
    // Taking the parent by value still edits the caller's tree, since the copy refers to the same
    // node. Asking twice for the same name gives the same child, so tests can call this freely
    // without making duplicates.
    return parent.getOrCreateChildWithName (type, nullptr);
}

// Only the first count entries are copied, so whatever lies behind them in the array never reaches
// a comparison. The braces pick the vector's range constructor, because a pointer cannot be
// converted to an int element.
std::vector<int> orderOf (const MfxUnitOrder& order) { return { order.units, order.units + order.count }; }

std::vector<int> mapOf (const ScaleRow& row) { return { std::begin (row.map), std::end (row.map) }; }

constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();
} // namespace

//==============================================================================
struct PatternModel : public ::testing::Test
{
    // Calls the listener directly on the test's own thread, so a field can be checked on the next
    // line without a host or a message loop.
    void send (const char* id, float value) { model.parameterChanged (id, value); }

    // GoogleTest builds a new fixture for each TEST_F, so every such test starts from a default
    // model with no catalogue ranges installed.
    MasterData model;
};

TEST_F (PatternModel, MasterSettingsFollowTheirIds)
{
    struct Case
    {
        const char* id;
        float value;
        std::function<int (const MasterData&)> field;
        int expected;
    };

    // Whole-number settings drop the fraction, so 1.9 gives 1, and switches turn on only above
    // 0.5, so 0.5 is off and 0.51 is on. The three "Z_j" rows fit 24 + 12 * value: 0 gives 24, 2
    // gives 48 and 4 gives 72.
    const Case cases[] = {
        { "Z_a", 1.9f, [] (auto& m) { return m.mainMode; }, 1 },
        { "Z_d", 5.7f, [] (auto& m) { return m.ccNumbers[0]; }, 5 },
        { "Z_g", 128.0f, [] (auto& m) { return m.ccNumbers[3]; }, 128 },
        { "Z_j", 0.0f, [] (auto& m) { return m.baseNote; }, 24 },
        { "Z_j", 2.0f, [] (auto& m) { return m.baseNote; }, 48 },
        { "Z_j", 4.0f, [] (auto& m) { return m.baseNote; }, 72 },
        { "Z_o", 0.5f, [] (auto& m) { return m.midiFxChordOn; }, 0 },
        { "Z_o", 0.51f, [] (auto& m) { return m.midiFxChordOn; }, 1 },
        { "Z_r", 1.0f, [] (auto& m) { return m.latch; }, 1 },
        { "Z_i", 2.0f, [] (auto& m) { return m.trigMode; }, 2 },
    };

    for (const auto& c : cases)
    {
        // The model is not reset between cases, so each value is checked straight after its own
        // send. "Z_j" occurs three times and would otherwise show only its last value.
        send (c.id, c.value);
        EXPECT_EQ (c.field (model), c.expected) << c.id << " = " << c.value;
    }

    // "Z_i" always marks the playhead as stopped, whatever the value.
    model.playingSnapshot = 4;
    // Cleared first, so the 1 expected below can only come from the send.
    model.stepChanged = 0;
    send ("Z_i", 0.0f);
    EXPECT_EQ (model.playingSnapshot, -1);
    EXPECT_EQ (model.stepChanged, 1);

    // Turning repeat on keeps a held repeat key; turning it off releases it.
    model.repeatHeld = 1;
    send ("Z_p", 1.0f);
    EXPECT_EQ (model.repeatHeld, 1);
    send ("Z_p", 0.5f);
    EXPECT_EQ (model.repeatOn, 0);
    EXPECT_EQ (model.repeatHeld, 0);
}

TEST_F (PatternModel, UnknownMalformedAndOutOfRangeInputChangesNothing)
{
    send ("A_c", 2.0f); // a non-default current unit, so a bad "A_c" would show
    send ("I_e", 1.0f);
    // Taken after the two selector writes, so the comparison starts from unit 2 of the first block
    // and chainer row 1 rather than from zeros that a bad write might happen to repeat.
    const auto before = modelState (model);

    // Many of these are one step away from a valid id. Steps run from 0 to 7, so "A_d8" is out;
    // cells run to 63, so "I_f64" is out; "I_f05" has a leading zero. In "I_l" ids the last two
    // digits run from 10 to 24, so "I_l525" and "I_l509" miss on either side, and "J_F_g12" is one
    // past the last pitch class.
    const char* ids[] = {
        "",        "Z",      "Z_",      "Z_b",     "Z_aa",        "Z_k",
        "K_A_a0",  "K_Z_a",  "a_d0",    "A_A0",    "A_B7",        "A_d8",
        "A_d",     "A_dd",   "A_d12",   "A-d0",    "A_a5",        "I_f64",
        "I_f",     "I_f1x",  "I_f123",  "I_f05",   "I_o12_8",     "I_o012_3",
        "I_o12",   "I_o_3",  "I_o64_0", "I_l5",    "I_l525",      "I_l509",
        "I_l6410", "I_x",    "I_e1",    "J_F_g12", "J_F_g",       "J_F_g1x",
        "J_F_g01", "J_E_c3", "J_E_c",   "J_C_z",   "J_C_g",       "J_Q_a",
        "J_A_aa",  "JXA_a",  "J_A",     "H_Z_a",   "\xc3\x84_d0", "A_d0_with_a_long_tail_beyond_any_id"
    };

    // Three values are tried because a wrongly accepted write would stay hidden if the value
    // equalled what the field already held. The text goes through fromUTF8 because one id contains
    // a character outside ASCII, which the plain String constructor does not expect.
    for (const auto* id : ids)
        for (const float value : { 0.0f, 1.0f, 3.0f })
            model.parameterChanged (juce::String::fromUTF8 (id), value);

    // Indices carried by values: units, chainer rows and scale rows outside their ranges.
    const std::pair<const char*, float> badIndices[] = { { "A_c", 8.0f },   { "A_c", -1.0f }, { "A_c", 1.0e9f },
                                                         { "I_e", 8.0f },   { "I_e", -2.0f }, { "J_C_f", 4.0f },
                                                         { "J_C_f", -1.0f } };

    // No ranges are installed here, so the index check in the model itself has to refuse these.
    // With the catalogue in place a too large unit is limited instead:
    // ValuesAreLimitedToTheCatalogueRanges sends 1e9 to "B_c" and gets 7.
    for (const auto& [id, value] : badIndices)
        send (id, value);

    // These ids are valid, so it is the value that must be refused. Converting a NaN or an
    // infinity to int is undefined behaviour in C++, so the test has to come before the
    // conversion.
    for (const auto* id : { "A_d0", "A_c", "Z_a", "Z_j", "I_n", "I_f3", "I_o3_1", "J_B_b", "J_E_c1", "J_C_b" })
        for (const float value : { notANumber, infinity, -infinity })
            send (id, value);

    // This would also fail if a NaN had been stored in one of the listed float fields, because a
    // NaN never equals itself.
    EXPECT_EQ (modelState (model), before);
    // Timers are not part of modelState. A refused "J_C_" or "J_E_" id must not schedule a reload
    // or a curve update either, so both are checked separately.
    EXPECT_FALSE (model.midiFx.scale.isTimerRunning (ScaleData::reloadTimer));
    EXPECT_FALSE (model.midiFx.isTimerRunning (MidiFxData::curveTimer));
}

TEST_F (PatternModel, BlockWritesFollowTheCurrentUnit)
{
    // The selector has to be sent first, because the "A_d0" id carries the step but not the unit.
    // The write then lands in unit 3 and unit 0 keeps its 0.
    send ("A_c", 3.0f);
    send ("A_d0", 5.0f);
    EXPECT_EQ (model.blocks[0].units[3].steps[0].pitch, 5);
    EXPECT_EQ (model.blocks[0].units[0].steps[0].pitch, 0);

    // Every header and lane letter reaches its own field, integers truncated toward zero, flags above 0.5.
    struct Case
    {
        const char* id;
        float value;
        std::function<int (const BlkUnit&)> field;
        int expected;
    };

    // The first letter picks the block, so "C" is blocks[2], and the trailing digit is the step.
    // Neighbouring letters can share one array: m to p are the four cc slots and r to v the five
    // chord notes. The -0.9 case tells truncation from rounding down, since it must give 0 and not
    // -1.
    const Case cases[] = {
        { "C_a", 4.9f, [] (auto& u) { return u.direction; }, 4 },
        { "C_b", 7.0f, [] (auto& u) { return u.size; }, 7 },
        { "C_d7", 11.99f, [] (auto& u) { return u.steps[7].pitch; }, 11 },
        { "C_e1", 0.5f, [] (auto& u) { return u.steps[1].on; }, 0 },
        { "C_f1", 0.51f, [] (auto& u) { return u.steps[1].slur; }, 1 },
        { "C_g2", 4.0f, [] (auto& u) { return u.steps[2].octave; }, 4 },
        { "C_h2", 33.3f, [] (auto& u) { return u.steps[2].chance; }, 33 },
        { "C_i3", -0.9f, [] (auto& u) { return u.steps[3].velocity; }, 0 },
        { "C_j3", 75.0f, [] (auto& u) { return u.steps[3].gate; }, 75 },
        { "C_k4", 3.0f, [] (auto& u) { return u.steps[4].divide; }, 3 },
        { "C_w4", 2.0f, [] (auto& u) { return u.steps[4].divideVelocity; }, 2 },
        { "C_l5", 1.0f, [] (auto& u) { return u.steps[5].chordOn; }, 1 },
        { "C_m5", 10.0f, [] (auto& u) { return u.steps[5].cc[0]; }, 10 },
        { "C_p5", 127.0f, [] (auto& u) { return u.steps[5].cc[3]; }, 127 },
        { "C_q6", 1.0f, [] (auto& u) { return u.steps[6].locked; }, 1 },
        { "C_r6", 61.0f, [] (auto& u) { return u.steps[6].chordNotes[0]; }, 61 },
        { "C_v6", 128.0f, [] (auto& u) { return u.steps[6].chordNotes[4]; }, 128 },
        { "C_x0", 5.0f, [] (auto& u) { return u.steps[0].arpKey; }, 5 },
        { "C_y0", 24.0f, [] (auto& u) { return u.steps[0].arpTranspose; }, 24 },
        { "C_z0", 0.0f, [] (auto& u) { return u.steps[0].scaleOn; }, 0 },
    };

    for (const auto& c : cases)
    {
        send (c.id, c.value);
        EXPECT_EQ (c.field (model.blocks[2].units[0]), c.expected) << c.id << " = " << c.value;
    }

    // Only block C was written, and only its current unit.
    EXPECT_EQ (model.blocks[2].units[1].size, 3);
    // Step 7 of the next block is checked because "C_d7" wrote 11 to that same step, so a block
    // index that was off by one would show here.
    EXPECT_EQ (model.blocks[1].units[0].steps[7].pitch, 0);
}

TEST_F (PatternModel, ChainerHeaderCellsWeightsAndFlagsGoToTheCurrentRow)
{
    send ("I_e", 2.0f);
    EXPECT_EQ (model.blockChainer.currentRow, 2);
    // This reference stays on row 2 even after the selector moves to row 0 below, which lets the
    // end of the test show that the old row kept its values.
    const auto& row = model.blockChainer.rows[2];

    send ("I_a", 0.5f);
    send ("I_c", 3.7f);
    send ("I_d", 63.0f);
    send ("I_n", 0.25f);
    send ("I_q", 1.0f);
    send ("I_r", 9.0f);
    send ("I_s", 15.0f);
    EXPECT_EQ (row.power, 0);
    EXPECT_EQ (row.speed, 3);
    EXPECT_EQ (row.size, 63);
    EXPECT_FLOAT_EQ (row.shuffle, 0.25f);
    EXPECT_EQ (row.loopOn, 1);
    EXPECT_EQ (row.loopStart, 9);
    EXPECT_EQ (row.loopLength, 15);

    send ("I_f5", 9.0f);
    send ("I_g5", 7.0f);
    send ("I_h5", 8.0f);
    send ("I_i5", 0.0f);
    send ("I_k5", 6.0f);
    send ("I_p63", 4.0f);
    // The number before the underscore is the cell and the one after it the weight, so this sets
    // weight 3 of cell 12.
    send ("I_o12_3", 0.25f);
    // The cell and a two-digit slot are written together, with slots counted from 10. Here 513 is
    // cell 5 and slot 13, which is randomize[3]. In the next id 6324 is cell 63 and slot 24, which
    // is randomize[14].
    send ("I_l513", 1.0f);
    send ("I_l6324", 0.51f);
    EXPECT_EQ (row.cells[5].block, 9);
    EXPECT_EQ (row.cells[5].repeats, 7);
    EXPECT_EQ (row.cells[5].blockSnapshot, 8);
    EXPECT_EQ (row.cells[5].transpose, 0);
    EXPECT_EQ (row.cells[5].directionOverride, 6);
    EXPECT_EQ (row.cells[63].scaleRow, 4);
    EXPECT_FLOAT_EQ (row.cells[12].blockWeights[3], 0.25f);
    EXPECT_EQ (row.cells[5].randomize[3], 1);
    EXPECT_EQ (row.cells[63].randomize[14], 1);

    // Cell values are held to what the grid offers.
    send ("I_f6", 42.0f);
    send ("I_i6", -3.0f);
    send ("I_o6_0", 7.0f);
    // No catalogue ranges are installed, so these limits belong to the cell write itself: block 42
    // becomes 10, transpose -3 becomes 0 and weight 7 becomes 1. A step's pitch has no such limit,
    // as 99 is stored unchanged when the catalogue is absent.
    EXPECT_EQ (row.cells[6].block, 10);
    EXPECT_EQ (row.cells[6].transpose, 0);
    EXPECT_FLOAT_EQ (row.cells[6].blockWeights[0], 1.0f);

    // The snapshot selector copies nothing between rows; later writes go to the new row.
    send ("I_e", 0.0f);
    send ("I_g5", 1.0f);
    // Row 0 still shows its starting speed of 6, not the 3 written to row 2, and cell 5 still has
    // its starting block 2, not the 9.
    EXPECT_EQ (model.blockChainer.rows[0].speed, 6);
    EXPECT_EQ (model.blockChainer.rows[0].cells[5].block, 2);
    EXPECT_EQ (model.blockChainer.rows[0].cells[5].repeats, 1);
    EXPECT_EQ (row.cells[5].repeats, 7);
}

TEST_F (PatternModel, MidiFxSettingsFollowTheirIds)
{
    struct Case
    {
        const char* id;
        float value;
        std::function<float (const MidiFxData&)> field;
        float expected;
    };

    // The accessor returns float so that switches, integers and fractions fit one table. The
    // fraction is dropped for integer fields, 4.9 giving 4 for octShift, but kept for fields such
    // as chanceKeep. In "J_D_" the letters c to g reach the shifts of voices 1 to 5, and m the
    // velocity of voice 5.
    const Case cases[] = {
        { "J_A_a", 0.5f, [] (auto& f) { return f.octPower; }, 0 },
        { "J_A_b", 4.9f, [] (auto& f) { return f.octShift; }, 4 },
        { "J_B_b", 23.5f, [] (auto& f) { return f.tpAmount; }, 23 },
        { "J_B_c", 1.0f, [] (auto& f) { return f.tpMidiTrig; }, 1 },
        { "J_C_a", 0.0f, [] (auto& f) { return f.scale.power; }, 0 },
        { "J_D_a", 0.0f, [] (auto& f) { return f.harmPower; }, 0 },
        { "J_D_c", 40.0f, [] (auto& f) { return f.harmVoices[1].shift; }, 40 },
        { "J_D_g", 72.0f, [] (auto& f) { return f.harmVoices[5].shift; }, 72 },
        { "J_D_m", 1.5f, [] (auto& f) { return f.harmVoices[5].velocity; }, 1.5f },
        { "J_E_a", 0.0f, [] (auto& f) { return f.veloPower; }, 0 },
        { "J_E_b", 0.3f, [] (auto& f) { return f.veloRandom; }, 0.3f },
        { "J_F_b", 0.6f, [] (auto& f) { return f.chanceKeep; }, 0.6f },
        { "J_F_c", 10.0f, [] (auto& f) { return f.chanceNoteLow; }, 10 },
        { "J_F_d", 100.0f, [] (auto& f) { return f.chanceNoteHigh; }, 100 },
        { "J_F_e", 20.0f, [] (auto& f) { return f.chanceVelLow; }, 20 },
        { "J_F_f", 90.0f, [] (auto& f) { return f.chanceVelHigh; }, 90 },
        { "J_F_g0", 0.0f, [] (auto& f) { return f.chanceKeys[0]; }, 0 },
        { "J_F_g11", 0.5f, [] (auto& f) { return f.chanceKeys[11]; }, 0 },
        { "J_G_a", 0.0f, [] (auto& f) { return f.notepadPower; }, 0 },
        { "J_H_b", 0.7f, [] (auto& f) { return f.compThreshold; }, 0.7f },
        { "J_H_c", 0.1f, [] (auto& f) { return f.compRatio; }, 0.1f },
        { "J_H_d", -0.5f, [] (auto& f) { return f.compGain; }, -0.5f },
        { "J_I_a", 0.0f, [] (auto& f) { return f.rangePower; }, 0 },
        { "J_I_b", 2.0f, [] (auto& f) { return f.rangeOutMode; }, 2 },
        { "J_I_c", 36.0f, [] (auto& f) { return f.rangeNoteLow; }, 36 },
        { "J_I_d", 96.0f, [] (auto& f) { return f.rangeNoteHigh; }, 96 },
        { "J_I_e", 5.0f, [] (auto& f) { return f.rangeVelLow; }, 5 },
        { "J_I_f", 120.0f, [] (auto& f) { return f.rangeVelHigh; }, 120 },
    };

    for (const auto& c : cases)
    {
        send (c.id, c.value);
        EXPECT_FLOAT_EQ (c.field (model.midiFx), c.expected) << c.id << " = " << c.value;
    }
}

TEST_F (PatternModel, ScaleSettingsFollowTheCurrentRowAndTheHoldFlags)
{
    auto& scale = model.midiFx.scale;

    // The row has to be chosen first, since "J_C_b" and "J_C_c" name no row. Root 5 and shift 1
    // therefore land in roots[2], while roots[0] stays at 0.
    send ("J_C_f", 2.0f);
    send ("J_C_b", 5.0f);
    send ("J_C_c", 1.0f);
    EXPECT_EQ (scale.currentRow, 2);
    EXPECT_EQ (scale.roots[2].root, 5);
    EXPECT_EQ (scale.roots[2].rootShift, 1);
    EXPECT_EQ (scale.roots[0].root, 0);
    // The reload is only scheduled here. This test runs no message loop, so the timer stays
    // pending and can be observed.
    EXPECT_TRUE (scale.isTimerRunning (ScaleData::reloadTimer));

    // A key property starts the reload; a switch in progress holds it back but still moves the row.
    scale.stopTimer (ScaleData::reloadTimer);
    // The timer was stopped just before, so finding it running again proves that this one id
    // started it.
    send ("J_C_e5", 1.0f);
    EXPECT_TRUE (scale.isTimerRunning (ScaleData::reloadTimer));
    scale.stopTimer (ScaleData::reloadTimer);
    scale.scaleSwitching = 1;
    send ("J_C_d1", 0.0f);
    send ("J_C_f", 3.0f);
    EXPECT_EQ (scale.currentRow, 3);
    EXPECT_FALSE (scale.isTimerRunning (ScaleData::reloadTimer));
    scale.scaleSwitching = 0;

    // While updates are held every "J_C_" id is ignored.
    model.midiFx.scaleUpdatesHeld = 1;
    send ("J_C_a", 0.0f);
    send ("J_C_f", 0.0f);
    // Power keeps its starting 1 and the row stays at 3, so both the switch and the selector were
    // dropped rather than stored for later.
    EXPECT_EQ (scale.power, 1);
    EXPECT_EQ (scale.currentRow, 3);
}

TEST_F (PatternModel, ValuesAreLimitedToTheCatalogueRanges)
{
    // Without the catalogue a value is stored as it arrives.
    send ("A_d0", 99.0f);
    EXPECT_EQ (model.blocks[0].units[0].steps[0].pitch, 99);

    model.setParameterRanges (catalogue().ids, catalogue().ranges);

    struct Case
    {
        const char* id;
        float value;
        std::function<double (const MasterData&)> field;
        double expected;
    };

    // The limit is applied before the value is used. "Z_j" with 9 gives 72, the result for 4, and
    // "B_c" with 1e9 selects unit 7 instead of being ignored as an out-of-range index. The lower
    // ends are covered as well, such as -5 giving -1 for compGain.
    const Case cases[] = {
        { "A_d0", 99.0f, [] (auto& m) { return m.blocks[0].units[0].steps[0].pitch; }, 12 },
        { "A_i1", -5.0f, [] (auto& m) { return m.blocks[0].units[0].steps[1].velocity; }, 0 },
        { "H_r7", 1.0e9f, [] (auto& m) { return m.blocks[7].units[0].steps[7].chordNotes[0]; }, 128 },
        { "B_c", 1.0e9f, [] (auto& m) { return m.blocks[1].currentUnit; }, 7 },
        { "I_c", -3.0f, [] (auto& m) { return m.blockChainer.rows[0].speed; }, 0 },
        { "I_n", 3.0f, [] (auto& m) { return m.blockChainer.rows[0].shuffle; }, 1.0 },
        { "Z_j", 9.0f, [] (auto& m) { return m.baseNote; }, 72 },
        { "J_B_b", 1.0e6f, [] (auto& m) { return m.midiFx.tpAmount; }, 24 },
        { "J_H_d", -5.0f, [] (auto& m) { return m.midiFx.compGain; }, -1.0 },
        { "J_C_b", 40.0f, [] (auto& m) { return m.midiFx.scale.roots[0].root; }, 11 },
    };

    for (const auto& c : cases)
    {
        send (c.id, c.value);
        EXPECT_DOUBLE_EQ (c.field (model), c.expected) << c.id << " = " << c.value;
    }

    // The catalogue's own defaults pass unchanged.
    MasterData fresh;
    fresh.setParameterRanges (catalogue().ids, catalogue().ranges);

    // Sends every catalogue default to a new model, selectors included. The comparison below holds
    // only while the catalogue's defaults and the model's own starting values agree, so changing
    // one without the other breaks this test.
    for (int i = 0; i < Orvexo_PrmProf::numParams; ++i)
        fresh.parameterChanged (catalogue().ids[i], catalogue().defaults[i]);

    MasterData reference;
    reference.parameterChanged ("Z_i", 0.0f); // also marks the playhead stopped
    EXPECT_EQ (modelState (fresh), modelState (reference));
}

//==============================================================================
TEST_F (PatternModel, BlockLoaderSkipsTheCurrentUnitAndDefaultsWhatIsMissing)
{
    model.setParameterRanges (catalogue().ids, catalogue().ranges);
    auto root = makeMasterTree();
    auto blk0 = child (root.getChildWithName ("snaptree"), "blk0");
    // Unit 0 is the current one, so this 7 must not be loaded; the 3 sent further down has to
    // survive.
    child (blk0, "snp0").setProperty ("A_d0", 7, nullptr);

    auto snp1 = child (blk0, "snp1");
    snp1.setProperty ("A_a", 2, nullptr);
    snp1.setProperty ("A_b", 6.0, nullptr);
    snp1.setProperty ("A_d0", 5, nullptr);
    // Numbers may arrive as text, doubles or booleans, and the loader has to read each of them.
    // This text must give the integer 64.
    snp1.setProperty ("A_i3", "64", nullptr);
    snp1.setProperty ("A_e2", false, nullptr);
    snp1.setProperty ("A_g0", 1.0e9, nullptr);
    snp1.setProperty ("A_h0", "abc", nullptr);
    snp1.setProperty ("A_j0", std::numeric_limits<double>::quiet_NaN(), nullptr);
    // A unit selector inside a snapshot must not move the current unit, which is expected to stay
    // 0. The next property matches no lane and has to be passed over.
    snp1.setProperty ("A_c", 5, nullptr);
    snp1.setProperty ("A_A0", 9, nullptr);

    // Values the loader must overwrite (unit 2, no node) or keep (unit 0, current).
    send ("A_d0", 3.0f);
    model.blocks[0].units[2].steps[4].velocity = 1;
    model.blocks[3].units[5].size = 0;

    model.loadFromTree (root);

    const auto& block = model.blocks[0];
    EXPECT_EQ (block.currentUnit, 0);
    EXPECT_EQ (block.units[0].steps[0].pitch, 3);
    EXPECT_EQ (block.units[1].direction, 2);
    EXPECT_EQ (block.units[1].size, 6);
    EXPECT_EQ (block.units[1].steps[0].pitch, 5);
    EXPECT_EQ (block.units[1].steps[3].velocity, 64);
    EXPECT_EQ (block.units[1].steps[2].on, 0);
    EXPECT_EQ (block.units[1].steps[0].octave, 4); // 1e9 held to the lane's range
    EXPECT_EQ (block.units[1].steps[0].chance, 0); // non-numeric text reads as 0
    EXPECT_EQ (block.units[1].steps[0].gate, 50); // not a number: the default
    // Nothing was stored for this lane, so it takes its default, which follows the step number
    // modulo 4: step 7 gives 3.
    EXPECT_EQ (block.units[1].steps[7].arpKey, 3);

    // A missing snapshot node, or a missing block node, gives every default.
    const auto defaults = BlkUnit::makeDefault();
    // The list needs one element type. The first address already points to const, because block is
    // a const reference, so the second needs as_const to match.
    for (const BlkUnit* unit : { &block.units[2], &std::as_const (model.blocks[3].units[5]) })
    {
        EXPECT_EQ (unit->size, 3);
        for (int s = 0; s < 8; ++s)
        {
            EXPECT_EQ (unit->steps[s].velocity, defaults.steps[s].velocity);
            EXPECT_EQ (unit->steps[s].arpKey, s % 4);
            EXPECT_EQ (unit->steps[s].arpTranspose, 12);
            EXPECT_EQ (unit->steps[s].scaleOn, 1);
        }
    }

    // Bad block indices are ignored.
    model.loadBlocksFromTree (model.blocks[0], root, 8);
    model.loadBlocksFromTree (model.blocks[0], root, -1);
    // Had a bad index been treated as a block with no node, unit 1 would have been reset and its
    // pitch would be 0 instead of 5.
    EXPECT_EQ (model.blocks[0].units[1].steps[0].pitch, 5);
}

TEST_F (PatternModel, ChainerLoaderSkipsTheCurrentRowButTakesEveryRowsWeights)
{
    auto root = makeMasterTree();
    auto bc = child (root.getChildWithName ("snaptree"), "bc");

    // Created before "snp1" on purpose or not, it is the first child yet belongs to row 2, so rows
    // have to be found by name and not by position.
    auto snp2 = child (bc, "snp2");
    snp2.setProperty ("I_c", 1, nullptr);
    snp2.setProperty ("I_f0", 7, nullptr);
    snp2.setProperty ("I_o0_0", 0.25, nullptr);

    auto snp1 = child (bc, "snp1");
    snp1.setProperty ("I_c", 2, nullptr);
    snp1.setProperty ("I_d", 10, nullptr);
    snp1.setProperty ("I_n", 0.75, nullptr);
    snp1.setProperty ("I_q", 1, nullptr);
    snp1.setProperty ("I_f3", 9, nullptr);
    snp1.setProperty ("I_g3", "2", nullptr);
    snp1.setProperty ("I_i3", 99, nullptr);
    snp1.setProperty ("I_l310", true, nullptr);
    snp1.setProperty ("I_o3_1", 0.5, nullptr);

    // Makes row 2 current and gives cell 0 a live value of 8. The load must keep it over the
    // stored 7, while still taking the stored weight of 0.25.
    send ("I_e", 2.0f);
    send ("I_f0", 8.0f);
    // Row 5 has no node in the tree. These two values differ from the defaults, so the load must
    // visibly replace them with 6 and 1.
    model.blockChainer.rows[5].speed = 0;
    model.blockChainer.rows[5].cells[1].blockWeights[2] = 0.1f;

    model.loadFromTree (root);

    const auto& rows = model.blockChainer.rows;
    EXPECT_EQ (rows[2].speed, 6);
    EXPECT_EQ (rows[2].cells[0].block, 8);
    EXPECT_FLOAT_EQ (rows[2].cells[0].blockWeights[0], 0.25f);

    EXPECT_EQ (rows[1].speed, 2);
    EXPECT_EQ (rows[1].size, 10);
    EXPECT_FLOAT_EQ (rows[1].shuffle, 0.75f);
    EXPECT_EQ (rows[1].loopOn, 0); // not part of a row's load
    EXPECT_EQ (rows[1].cells[3].block, 9);
    EXPECT_EQ (rows[1].cells[3].repeats, 2);
    // The stored 99 is limited to 24, the top of the transpose range. The "I_l310" property above
    // it reads as cell 3 and slot 10, which is randomize[0].
    EXPECT_EQ (rows[1].cells[3].transpose, 24);
    EXPECT_EQ (rows[1].cells[3].randomize[0], 1);
    EXPECT_FLOAT_EQ (rows[1].cells[3].blockWeights[1], 0.5f);
    EXPECT_EQ (rows[1].cells[4].block, 1);

    // A row without a node reads as defaults, weights included.
    EXPECT_EQ (rows[5].speed, 6);
    EXPECT_FLOAT_EQ (rows[5].cells[1].blockWeights[2], 1.0f);

    // Without "snaptree" only the scale rows load.
    MasterData other;
    // The 0 must survive. A missing row node under an existing "snaptree" resets the row, but a
    // missing "snaptree" leaves the chainer untouched.
    other.blockChainer.rows[1].speed = 0;
    juce::ValueTree bare ("mastertree");
    other.loadFromTree (bare);
    EXPECT_EQ (other.blockChainer.rows[1].speed, 0);
    EXPECT_EQ (bare.getNumChildren(), 4); // the four scale snapshots were created
}

TEST_F (PatternModel, WorkingCopyLoadsCellsCurveAndChainTextWithDefaults)
{
    juce::ValueTree root ("mastertree");
    // The working copy keeps its properties directly on the root instead of in snapshot nodes, and
    // they are loaded into the current row, which the snapshot loader skips.
    root.setProperty ("I_f5", 9, nullptr);
    root.setProperty ("J_E_d1", 0.25, nullptr);
    root.setProperty ("J_E_d2", 0.75, nullptr);
    root.setProperty ("H_Z_a", "FX:90 10", nullptr);

    // Neither of these two settings appears in the tree, so the load has to put cell 7 back to
    // block 4 and clear its randomize flag.
    send ("I_f7", 9.0f);
    send ("I_l710", 1.0f);
    model.loadWorkingCopyFromTree (root);

    const auto& cells = model.blockChainer.rows[0].cells;
    EXPECT_EQ (cells[5].block, 9);
    EXPECT_EQ (cells[7].block, 4);
    EXPECT_EQ (cells[7].randomize[0], 0);

    MfxUnitOrder order;
    // The order is read without a timer having fired, so the load must publish the rack order
    // itself. The curve lines below are held to the same.
    ASSERT_TRUE (model.midiFx.readUnitOrder (order));
    EXPECT_EQ (orderOf (order), (std::vector<int> { 8, 0 }));

    CurveLines lines;
    ASSERT_TRUE (model.midiFx.readCurveLines (lines));
    // The middle point is now (0.25, 0.75) and the first is at the origin, so the slope is 0.75 /
    // 0.25 = 3 and the offset 0.
    EXPECT_FLOAT_EQ (lines.slope1, 3.0f);
    EXPECT_FLOAT_EQ (lines.offset1, 0.0f);

    // Without a chain text the rack's starting units play.
    model.loadWorkingCopyFromTree (juce::ValueTree ("mastertree"));
    ASSERT_TRUE (model.midiFx.readUnitOrder (order));
    EXPECT_EQ (orderOf (order), (std::vector<int> { 0, 1, 2 }));
    // The earlier 0.25 is gone: loading a tree without curve properties resets the points instead
    // of keeping the old ones.
    EXPECT_FLOAT_EQ (model.midiFx.curvePoints[1].x, 0.5f);
}

//==============================================================================
TEST (ScaleModel, MapsSendOffKeysToTheNearestKeyUpwardFirst)
{
    // The position in this array is the pitch class. The d ids are the seven white keys and the e
    // ids the five black ones, so index 3 is "J_C_e2", D sharp.
    const char* keyIds[] = { "J_C_d1", "J_C_e1", "J_C_d2", "J_C_e2", "J_C_d3", "J_C_d4",
                             "J_C_e3", "J_C_d5", "J_C_e4", "J_C_d6", "J_C_e5", "J_C_d7" };

    struct Case
    {
        const char* name;
        std::vector<int> keysOn; // pitch classes set to 1; the rest 0
        std::vector<int> map;
    };

    // An off key moves to the nearest key that is on, and a tie goes up. With C, E and G on, D
    // lies two from both C and E and becomes 4, while F is one above E and becomes 4 as well. The
    // search crosses the octave: B becomes 12, and with only B on, C becomes -1. With no keys on,
    // notes stay as they are.
    const Case cases[] = {
        { "C E G", { 0, 4, 7 }, { 0, 0, 4, 4, 4, 4, 7, 7, 7, 7, 12, 12 } },
        { "only C", { 0 }, { 0, 0, 0, 0, 0, 0, 12, 12, 12, 12, 12, 12 } },
        { "only B", { 11 }, { -1, -1, -1, -1, -1, 11, 11, 11, 11, 11, 11, 11 } },
        { "C major", { 0, 2, 4, 5, 7, 9, 11 }, { 0, 2, 2, 4, 4, 5, 7, 7, 9, 9, 11, 11 } },
        { "none", {}, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
    };

    MidiFxData fx;
    auto root = makeMasterTree();
    fx.scale.tree = root;
    auto node = child (root, "snp1");

    for (const auto& c : cases)
    {
        for (int k = 0; k < 12; ++k)
            node.setProperty (keyIds[k],
                              std::find (c.keysOn.begin(), c.keysOn.end(), k) != c.keysOn.end() ? 1 : 0,
                              nullptr);

        // Cleared before every load, so the flag expected below shows that this particular load
        // announced a new map.
        fx.scale.mapChanged = 0;
        fx.scale.loadRow (1);
        EXPECT_EQ (mapOf (fx.scale.getRow (1)), c.map) << c.name;
        EXPECT_EQ (fx.scale.mapChanged.load(), 1) << c.name;
    }

    // Key texts: only what reads as the integer 1 is on; a missing key is on.
    for (int k = 0; k < 12; ++k)
        node.setProperty (keyIds[k],
                          k == 0 ? "1" : (k == 4 ? "1.0" : (k == 7 ? " 1" : (k % 2 == 0 ? "2" : "0"))),
                          nullptr);

    // After the loop C holds "1", E "1.0" and G " 1", which all count as on, while the "2" and "0"
    // texts count as off. Removing B's property turns it on. A then lies two from both G and B,
    // and the tie takes it up to 11.
    node.removeProperty ("J_C_d7", nullptr); // B
    fx.scale.loadRow (1);
    EXPECT_EQ (mapOf (fx.scale.getRow (1)), (std::vector<int> { 0, 0, 4, 4, 4, 4, 7, 7, 7, 11, 11, 11 }))
        << "C, E, G and B on";

    // A missing node, or a row out of range, changes nothing; -1 loads the current row.
    fx.scale.loadRow (3);
    fx.scale.loadRow (7);
    fx.scale.loadRow (-5);
    // cases[4].map is the identity, which row 3 has held from the start, since the tree contains
    // no "snp3" node to load.
    EXPECT_EQ (mapOf (fx.scale.getRow (3)), cases[4].map);
    fx.scale.currentRow = 1;
    node.setProperty ("J_C_d7", 0, nullptr);
    // Called by hand instead of waiting for the message loop. With B off again its nearest key is
    // the C above, so map[11] becomes 12.
    fx.scale.timerCallback (ScaleData::reloadTimer);
    EXPECT_EQ (fx.scale.getRow (1).map[11], 12);
}

TEST (ScaleModel, TreeLoadReadsRootsAndCreatesMissingSnapshots)
{
    MidiFxData fx;
    auto root = makeMasterTree();
    fx.scale.tree = root;
    auto snp0 = child (root, "snp0");
    snp0.setProperty ("J_C_b", "5", nullptr);
    snp0.setProperty ("J_C_c", 1, nullptr);
    snp0.setProperty ("J_C_d2", 0, nullptr);
    child (root, "snp1").setProperty ("J_C_b", 40, nullptr);
    child (root, "snp2").setProperty ("J_C_b", "x", nullptr);

    // Values that differ from the defaults, so the load must reset them when it finds no "snp3"
    // and creates one.
    fx.scale.roots[3] = { 7, 1 };
    fx.scale.loadFromTree (root);

    EXPECT_EQ (fx.scale.roots[0].root, 5);
    EXPECT_EQ (fx.scale.roots[0].rootShift, 1);
    EXPECT_EQ (fx.scale.getRow (0).map[2], 3); // D off: goes up to D#
    // The stored 40 is limited to the highest root, 11. The text "x" on the next row reads as 0.
    EXPECT_EQ (fx.scale.roots[1].root, 11);
    EXPECT_EQ (fx.scale.roots[2].root, 0);
    EXPECT_TRUE (root.getChildWithName ("snp3").isValid());
    EXPECT_EQ (fx.scale.roots[3].root, 0);
    EXPECT_EQ (fx.scale.roots[3].rootShift, 0);
}

TEST (ScaleModel, NoteThroughScaleNeedsTheUnitInTheRack)
{
    MidiFxData fx;
    auto root = makeMasterTree();
    fx.scale.tree = root;
    auto snp0 = child (root, "snp0");

    // Switches off the five black keys and leaves the others without a property, which counts as
    // on, so row 0 holds the C major map.
    for (const auto* black : { "J_C_e1", "J_C_e2", "J_C_e3", "J_C_e4", "J_C_e5" })
        snp0.setProperty (black, 0, nullptr);

    fx.scale.loadRow (0);
    fx.scale.roots[0] = { 2, 0 };
    // The result is the pitch class of the sum, 61 % 12 = 1, not a full note number. In the next
    // check t = 58 falls on A sharp, which is off and midway between A and B, so it goes up to 11
    // and gives the same 1.
    EXPECT_EQ (fx.scale.mapNoteThroughScale (61), 1); // t = 59, map 11, 48 + 2 + 11 = 61
    EXPECT_EQ (fx.scale.mapNoteThroughScale (60), 1); // t = 58, map 11
    fx.scale.roots[0].rootShift = 1;
    // With the shift on, the root is not subtracted before the lookup: 60 is a C, map 0, and the
    // sum 62 % 12 is 2.
    EXPECT_EQ (fx.scale.mapNoteThroughScale (60), 2); // 60 + 2 + 0
    EXPECT_EQ (fx.scale.mapNoteThroughScale (-500), 0); // a negative sum's remainder, held to 0

    fx.scale.power = 0;
    // When the scale is bypassed the note comes back whole, 61 and not 1, so callers get either a
    // pitch class or a full note depending on this state.
    EXPECT_EQ (fx.scale.mapNoteThroughScale (61), 61);
    fx.scale.power = 1;
    // These tokens list units 0 and 1, so the scale is not in the rack and is bypassed although
    // its power is on. The delay of 0 makes the new order count at once, without a timer.
    fx.setChainText ("FX:10 20", 0);
    EXPECT_EQ (fx.scale.mapNoteThroughScale (61), 61);
}

//==============================================================================
TEST (MidiFxModel, ChainTextListsEveryTokenInOrder)
{
    struct Case
    {
        const char* text;
        std::vector<int> order;
    };

    // The results fit number / 10 - 1, held to 0 to 8: 21 gives 1, 100 would give 9 and is held to
    // 8, and 5 would give -1 and is held to 0. The first three characters are skipped whatever
    // they are, text without a leading number reads as 0, and runs of whitespace separate once. An
    // empty text means the starting units, but a bare "FX:" means an empty rack.
    const Case cases[] = {
        { "", { 0, 1, 2 } },
        { "FX:", {} },
        { "FX:10 21 30", { 0, 1, 2 } },
        { "FX:90 10", { 8, 0 } },
        { "FX:100", { 8 } },
        { "FX:5", { 0 } },
        { "FX:abc 30 4x1", { 0, 2, 0 } },
        { "FX:10\t\n20\r30  40 ", { 0, 1, 2, 3 } },
        { "XYZ20", { 1 } },
        { "FX:10 10", { 0, 0 } },
        { "FX:99999999999999999999", { 8 } },
        { "FX:-20", { 0 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (orderOf (MidiFxData::parseChainText (c.text)), c.order) << '"' << c.text << '"';

    juce::String longText ("FX:");
    for (int i = 0; i < 1000; ++i)
        longText << "50 ";
    // Tokens beyond the fixed capacity are dropped, so a very long text cannot write past the
    // units array.
    EXPECT_EQ (MidiFxData::parseChainText (longText).count, MfxUnitOrder::capacity);

    // The stored text is parsed when timer 1 fires and replaces the order the audio thread reads.
    MidiFxData fx;
    EXPECT_TRUE (fx.hasUnit (MidiFxData::scaleUnit));
    // Cleared so that the later check sees only the change made by the timer callback.
    fx.orderChanged = 0;
    // Without a second argument the text is stored at once but parsed later. Calling the timer
    // callback by hand then does the parsing, and the callback must also stop its timer.
    fx.setChainText ("FX:40 91");
    EXPECT_TRUE (fx.isTimerRunning (MidiFxData::chainTimer));
    EXPECT_EQ (fx.getChainText(), "FX:40 91");
    fx.timerCallback (MidiFxData::chainTimer);
    EXPECT_FALSE (fx.isTimerRunning (MidiFxData::chainTimer));

    MfxUnitOrder order;
    ASSERT_TRUE (fx.readUnitOrder (order));
    EXPECT_EQ (orderOf (order), (std::vector<int> { 3, 8 }));
    EXPECT_EQ (fx.orderChanged.load(), 1);
    EXPECT_TRUE (fx.hasUnit (MidiFxData::compressorUnit));
    EXPECT_FALSE (fx.hasUnit (MidiFxData::scaleUnit));
    EXPECT_FALSE (fx.hasUnit (9));
}

TEST (MidiFxModel, CurveLinesStartAsIdentityAndNeverDivideByZero)
{
    MasterData model;
    CurveLines lines;
    ASSERT_TRUE (model.midiFx.readCurveLines (lines));
    EXPECT_EQ (lines.slope1, 1.0f);
    EXPECT_EQ (lines.offset1, 0.0f);
    EXPECT_EQ (lines.slope2, 1.0f);
    EXPECT_EQ (lines.offset2, 0.0f);

    model.parameterChanged ("J_E_d1", 0.25f);
    model.parameterChanged ("J_E_d2", 0.75f);
    EXPECT_TRUE (model.midiFx.isTimerRunning (MidiFxData::curveTimer));
    // Cleared so that the 1 expected after the callback proves new lines were published.
    model.midiFx.curveLinesReady = 0;
    model.midiFx.timerCallback (MidiFxData::curveTimer);
    ASSERT_TRUE (model.midiFx.readCurveLines (lines));
    EXPECT_EQ (model.midiFx.curveLinesReady.load(), 1);
    // The points are (0, 0), (0.25, 0.75) and (1, 1). The first line rises 0.75 over 0.25, slope
    // 3; the second rises 0.25 over 0.75, slope 1/3. The second offset is the value at x = 0,
    // which is 0.75 - 0.25 / 3.
    EXPECT_FLOAT_EQ (lines.slope1, 3.0f);
    EXPECT_FLOAT_EQ (lines.slope2, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ (lines.offset2, 0.75f - 0.25f / 3.0f);

    // Points sharing an x give a flat segment at the later point's height.
    struct Case
    {
        float x[3], y[3];
        CurveLines expected;
    };

    // In the first case the two left points share x = 0.5, so the first line is flat at 0.6. The
    // second line rises 0.4 over 0.5, slope 0.8, and its offset is 0.6 - 0.8 * 0.5 = 0.2. In the
    // last case all three share one x and both lines are flat.
    const Case cases[] = {
        { { 0.5f, 0.5f, 1.0f }, { 0.2f, 0.6f, 1.0f }, { 0.0f, 0.6f, 0.8f, 0.2f } },
        { { 0.0f, 1.0f, 1.0f }, { 0.0f, 0.4f, 0.9f }, { 0.4f, 0.0f, 0.0f, 0.9f } },
        { { 0.3f, 0.3f, 0.3f }, { 0.1f, 0.2f, 0.3f }, { 0.0f, 0.2f, 0.0f, 0.3f } },
    };

    for (const auto& c : cases)
    {
        const auto l = MidiFxData::computeCurveLines (c.x, c.y);
        EXPECT_FLOAT_EQ (l.slope1, c.expected.slope1);
        EXPECT_FLOAT_EQ (l.offset1, c.expected.offset1);
        EXPECT_FLOAT_EQ (l.slope2, c.expected.slope2);
        EXPECT_FLOAT_EQ (l.offset2, c.expected.offset2);
    }
}

TEST (MidiFxModel, CopyToTakesUnitSettingsButNotRackState)
{
    MasterData source;
    source.parameterChanged ("J_A_b", 4.0f);
    source.parameterChanged ("J_F_g3", 0.0f);
    source.parameterChanged ("J_H_d", 0.5f);
    source.parameterChanged ("J_I_f", 99.0f);
    source.parameterChanged ("J_G_a", 0.0f);
    // Selects row 1 before the root is sent, so the 7 belongs to that row, the same one that
    // setRow fills below.
    source.parameterChanged ("J_C_f", 1.0f);
    source.parameterChanged ("J_C_b", 7.0f);
    ScaleRow row;
    row.map[1] = 0;
    row.root = 7;
    source.midiFx.scale.setRow (1, row);
    source.midiFx.curvePoints[1] = { 0.25f, 0.75f };
    // Writing the points directly does not go through parameterChanged, so the lines have to be
    // computed here before they are copied.
    source.midiFx.updateCurveLines();
    source.midiFx.setChainText ("FX:90", 0);

    MidiFxData copy;
    source.midiFx.copyTo (copy);

    EXPECT_EQ (copy.octShift, 4);
    EXPECT_EQ (copy.chanceKeys[3], 0);
    EXPECT_FLOAT_EQ (copy.compGain, 0.5f);
    EXPECT_EQ (copy.rangeVelHigh, 99);
    EXPECT_EQ (copy.scale.currentRow, 1);
    EXPECT_EQ (copy.scale.getRow (1).root, 7);
    EXPECT_EQ (copy.scale.getRow (1).map[1], 0);
    EXPECT_FLOAT_EQ (copy.curvePoints[1].y, 0.75f);
    CurveLines lines;
    // The copy must be able to hand out its lines straight away, without its own timer or update
    // having run.
    ASSERT_TRUE (copy.readCurveLines (lines));
    EXPECT_FLOAT_EQ (lines.slope1, 3.0f);

    // The source has the notepad switched off and only the compressor in its rack. The copy keeps
    // its own notepad setting, its empty chain text and its starting units.
    EXPECT_EQ (copy.notepadPower, 1);
    EXPECT_TRUE (copy.getChainText().isEmpty());
    EXPECT_TRUE (copy.hasUnit (MidiFxData::octaveUnit));
    EXPECT_FALSE (copy.hasUnit (MidiFxData::compressorUnit));
}

//==============================================================================
TEST_F (PatternModel, CopyAndSwapMoveWholeBlocks)
{
    send ("A_c", 2.0f);
    send ("A_d1", 7.0f);
    send ("C_d1", 3.0f);
    const auto blockA = modelState (model);

    // The whole block moves, selector included: block 2 becomes a copy of block 0 with unit 2
    // current, replacing what "C_d1" wrote before.
    model.copyBlock (0, 2);
    EXPECT_EQ (model.blocks[2].currentUnit, 2);
    EXPECT_EQ (model.blocks[2].units[2].steps[1].pitch, 7);

    model.swapBlocks (0, 2);
    EXPECT_EQ (model.blocks[0].units[2].steps[1].pitch, 7);
    EXPECT_EQ (model.blocks[2].units[2].steps[1].pitch, 7);
    EXPECT_EQ (model.blocks[0].currentUnit, 2);

    send ("B_d0", 4.0f);
    // Block 3 still has its defaults, so the two sides differ and the exchange shows in both
    // directions: the 4 moves to block 3 and a 0 comes back.
    model.swapBlocks (1, 3);
    EXPECT_EQ (model.blocks[3].units[0].steps[0].pitch, 4);
    EXPECT_EQ (model.blocks[1].units[0].steps[0].pitch, 0);

    // Indices outside 0 to 7 and a swap of a block with itself must leave the settings as they
    // are.
    const auto before = modelState (model);
    model.copyBlock (0, 8);
    model.copyBlock (-1, 0);
    model.swapBlocks (8, 0);
    model.swapBlocks (2, 2);
    EXPECT_EQ (modelState (model), before);
}

//==============================================================================
TEST (PatternModelThreads, ReadersNeverSeeAHalfPublishedOrderOrMap)
{
    MidiFxData fx;
    // The two orders differ in length and in content, so a mix of one's count with the other's
    // units matches neither and is counted as bad.
    const std::vector<int> short3 { 0, 1, 2 }, long9 { 8, 7, 6, 5, 4, 3, 2, 1, 0 };
    ScaleRow shifted, identity;
    // In both maps each entry exceeds the first by its index. A map made from halves of the two
    // breaks this: with m[0] = 5 from one and m[6] = 6 from the other the difference is 1 instead
    // of 6.
    for (int i = 0; i < 12; ++i)
        shifted.map[i] = i + 5;

    std::atomic<bool> readerRunning { false }, done { false };
    std::atomic<int> badReads { 0 }, goodReads { 0 };

    std::thread reader (
        [&]
        {
            readerRunning = true;

            while (! done)
            {
                MfxUnitOrder order;
                ScaleMaps maps;

                // A read may report failure, and then nothing is judged and the loop simply tries
                // again. Only completed reads can be good or bad.
                if (fx.readUnitOrder (order))
                {
                    const auto seen = orderOf (order);
                    badReads += seen != short3 && seen != long9 ? 1 : 0;
                    ++goodReads;
                }

                if (fx.scale.readMaps (maps))
                {
                    // Each row is judged on its own, because the writer publishes one row per call
                    // and the four rows may rightly be in different states.
                    for (const auto& m : maps.map)
                        for (int i = 1; i < 12; ++i)
                            badReads += m[i] - m[0] != i ? 1 : 0;

                    ++goodReads;
                }
            }
        });

    // The reads must overlap the writes. On a loaded machine the reader may get no CPU during a fixed
    // number of writes, so the writer waits for it to start and keeps going until it has read a while.
    while (! readerRunning)
        std::this_thread::yield();

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (20);
    bool lastWasLong = false;
    bool rowShifted[ScaleMaps::numRows] = {};

    // Runs at least 20000 writes, then goes on until 2000 reads have succeeded. The deadline keeps
    // the test from hanging if the reader makes no progress.
    for (int i = 0; i < 20000 || (goodReads < 2000 && std::chrono::steady_clock::now() < deadline); ++i)
    {
        lastWasLong = i % 2 == 0;
        // The row repeats every 4 writes and the choice of map every 3, so over 12 writes each row
        // receives both maps. The array remembers the last one for the check after the join.
        rowShifted[i % 4] = i % 3 == 0;
        fx.setChainText (lastWasLong ? "FX:90 80 70 60 50 40 30 20 10" : "FX:10 20 30", 0);
        fx.scale.setRow (i % 4, rowShifted[i % 4] ? shifted : identity);
    }

    done = true;
    reader.join();
    EXPECT_EQ (badReads, 0);
    EXPECT_GT (goodReads, 0);

    // With no write in progress a read succeeds at once and gives the last values published.
    MfxUnitOrder order;
    ScaleMaps maps;
    ASSERT_TRUE (fx.readUnitOrder (order));
    ASSERT_TRUE (fx.scale.readMaps (maps));
    EXPECT_EQ (orderOf (order), lastWasLong ? long9 : short3);

    for (int r = 0; r < ScaleMaps::numRows; ++r)
        EXPECT_EQ (maps.map[r][0], rowShifted[r] ? 5 : 0) << "row " << r;
}

TEST (PatternModelThreads, EngineKeepsPlayingWhileEveryPartOfTheModelIsWritten)
{
    // The live engine reads the model on its own thread while this (the message) thread writes every
    // parameter, tree property and whole-block operation there is. Under ThreadSanitizer this shows
    // that each field is shared safely; in any build, that no write makes the engine index out of its
    // tables, stop playing or leave a note sounding.
    MasterData model;
    model.setParameterRanges (catalogue().ids, catalogue().ranges);
    // Puts all nine units in the rack, so the engine starts by working through the settings of
    // each of them.
    model.midiFx.setChainText ("FX:10 20 30 40 50 60 70 80 90", 0);

    // Declared after the model it points to, so it is destroyed first and never outlives it.
    MainEngine engine (&model);
    constexpr int blockSize = 128;
    engine.prepare (48000.0, blockSize);
    engine.setRandomSeed (3);

    std::atomic<bool> audioRunning { false }, done { false };
    std::atomic<int> blocksDone { 0 };
    int noteOns = 0;
    // Counts open notes by channel and note number. It and noteOns are plain variables written by
    // the audio thread, so the test may read them only after the join.
    int sounding[16][128] = {};

    std::thread audio (
        [&]
        {
            const std::vector<HeldNote> held { { 0, 60 }, { 0, 64 }, { 0, 67 } };
            juce::MidiBuffer out;
            // Reserves room before the loop so that adding events need not grow the buffer during
            // playback.
            out.ensureSize (16384);
            juce::AudioPlayHead::PositionInfo position;
            position.setBpm (140.0);
            double ppq = 0.0;
            audioRunning = true;

            // After the writes the host stops; the block after that ends every sounding note.
            for (int stoppedBlocks = 0; stoppedBlocks < 40;)
            {
                // Read once per block, so the transport flag, the countdown and the position agree
                // even if done changes in the middle of a block.
                const bool playing = ! done;
                stoppedBlocks += playing ? 0 : 1;
                position.setIsPlaying (playing);
                position.setPpqPosition (ppq);
                out.clear();
                engine.process (out, held, juce::Optional<juce::AudioPlayHead::PositionInfo> (position), blockSize);
                // Advances by the quarter notes in one block: 128 / 48000 * 140 / 60, about
                // 0.0062. The position stands still once the host has stopped.
                ppq += playing ? blockSize / 48000.0 * 140.0 / 60.0 : 0.0;
                ++blocksDone;

                for (const auto metadata : out)
                {
                    const auto m = metadata.getMessage();

                    if (m.isNoteOn())
                    {
                        ++noteOns;
                        ++sounding[m.getChannel() - 1][m.getNoteNumber()];
                    }
                    else if (m.isNoteOff())
                    {
                        auto& count = sounding[m.getChannel() - 1][m.getNoteNumber()];
                        // Held at 0, because a surplus note-off would otherwise go negative and
                        // could cancel out a note that is really stuck.
                        count = juce::jmax (0, count - 1);
                    }
                }
            }
        });

    while (! audioRunning)
        std::this_thread::yield();

    juce::Random random (11);
    auto tree = makeMasterTree();
    const auto& ids = catalogue().ids;
    const auto& ranges = catalogue().ranges;
    const char* treeIds[] = { "I_f12",  "I_g5",   "I_h3",   "I_i4",   "I_k2",   "I_p1",   "I_o12_3",
                              "I_l513", "I_f0",   "I_g0",   "I_h0",   "I_i0",   "I_k0",   "I_p0",
                              "I_o0_0", "J_E_c1", "J_E_d1", "J_E_d2", "J_E_e1", "J_C_d2", "J_C_e3" };
    const char* chainTexts[] = { "FX:90 80 70 60 50 40 30 20 10", "FX:", "FX:10 20 30", "FX:40 41 91 0 999 -5" };

    // Keeps writing until the engine has played a good while alongside, however loaded the machine.
    const auto startBlocks = blocksDone.load();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (60);

    // Runs at least 20000 rounds and then until the engine has finished 400 blocks alongside, with
    // the deadline as a way out on a very slow machine.
    for (int i = 0; i < 20000 || (blocksDone - startBlocks < 400 && std::chrono::steady_clock::now() < deadline); ++i)
    {
        const int index = random.nextInt (ids.size());
        // The random 0 to 1 position is mapped into the parameter's own range, so selectors,
        // switches and values are all reached.
        model.parameterChanged (ids[index], ranges[index].convertFrom0to1 (random.nextFloat()));
        // Sends raw numbers from -3 up to just under 67, without mapping them to a range, so many
        // lie outside what the field accepts.
        model.parameterChanged (treeIds[random.nextInt ((int) std::size (treeIds))], random.nextFloat() * 70.0f - 3.0f);

        // One of the larger operations runs every eighth round and each of them once in 64, so
        // most rounds are plain parameter writes.
        switch (i % 64)
        {
            case 0:
                model.copyBlock (random.nextInt (8), random.nextInt (8));
                break;
            case 8:
                model.swapBlocks (random.nextInt (8), random.nextInt (8));
                break;
            case 16:
                model.midiFx.setChainText (chainTexts[random.nextInt ((int) std::size (chainTexts))], 0);
                break;
            case 24:
                // A block node created here stays empty, so loading it writes defaults over the
                // units that are not current while the engine reads them.
                child (child (tree, "snaptree"), "blk" + juce::String (random.nextInt (8)));
                // The sizes run from -8 to 71, past both ends of a row's 64 cells, so the loader
                // has to limit them before the engine uses them as a length.
                child (child (child (tree, "snaptree"), "bc"), "snp" + juce::String (random.nextInt (8)))
                    .setProperty ("I_d", random.nextInt (80) - 8, nullptr);
                model.loadFromTree (tree);
                break;
            case 32:
                tree.setProperty ("I_f" + juce::String (random.nextInt (64)), random.nextInt (12), nullptr);
                model.loadWorkingCopyFromTree (tree);
                break;
            case 40:
            {
                ScaleRow row;
                // Entries run from -6 to 17, so mapped notes can leave the octave on either side,
                // as real maps also do with -1 and 12.
                for (auto& m : row.map)
                    m = random.nextInt (24) - 6;
                row.root = random.nextInt (12);
                model.midiFx.scale.setRow (random.nextInt (4), row);
                break;
            }
            case 48:
                model.midiFx.updateCurveLines();
                break;
            case 56:
                // This thread is busy in the loop, so the timers started by the writes above fire
                // only when messages are dispatched here.
                juce::MessageManager::getInstance()->runDispatchLoopUntil (1); // the model's timers
                break;
            default:
                break;
        }
    }

    done = true;
    // The audio thread first plays its 40 stopped blocks, which gives the engine time to end its
    // notes. After the join the counters can be read without a race.
    audio.join();

    EXPECT_GT (noteOns, 0) << "the engine played meanwhile";

    int stuck = 0;
    for (const auto& channel : sounding)
        for (const int count : channel)
            stuck += count;

    EXPECT_EQ (stuck, 0);
}

TEST (PatternModelThreads, LearnedNotesPassInOrderThroughAFixedQueue)
{
    LearnedNoteQueue queue;

    for (int i = 0; i < LearnedNoteQueue::capacity; ++i)
        ASSERT_TRUE (queue.push (i));

    // A full queue refuses the new note and keeps the old ones, so the first pop still gives 0.
    EXPECT_FALSE (queue.push (999));
    EXPECT_EQ (queue.getNumReady(), LearnedNoteQueue::capacity);

    int note = -1;
    ASSERT_TRUE (queue.pop (note));
    EXPECT_EQ (note, 0);
    queue.clear();
    EXPECT_FALSE (queue.pop (note));

    constexpr int total = 200000;
    std::thread producer (
        [&queue]
        {
            for (int i = 0; i < total; ++i)
                while (! queue.push (i))
                    std::this_thread::yield();
        });

    // Serves both as the next note due and as the number received. A lost, repeated or reordered
    // note makes the comparison fail at once.
    int expected = 0;
    while (expected < total)
    {
        if (queue.pop (note))
        {
            ASSERT_EQ (note, expected);
            ++expected;
        }
    }

    producer.join();
    EXPECT_EQ (queue.getNumReady(), 0);
}
