/*
 * Checks the parameter catalogue against a hand-written table and against the layout arithmetic
 * behind its indices. One test sweeps all 1703 slots for sizes, unique ids and consistent flags;
 * another takes sample entries through the catalogue's accessors and then through a JUCE parameter
 * built from them; a third recomputes block indices. The octave words of index 1700 depend on the
 * host kind in force while a catalogue is constructed, so the override must be set before
 * construction and cleared afterwards. Text functions take plain range values, not normalised
 * ones.
 */
#include "processor/Orvexo_PrmProf.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <set>

namespace
{
// Interval of a discrete range. The tests also compare an entry's interval with it to decide
// whether the index belongs in discreteIndices.
constexpr float step = 1.0f;
// A zero interval tells the JUCE range not to snap values to a grid.
constexpr float continuous = 0.0f;

/** One catalogue entry as the host should see it. steps 0 stands for a continuous parameter. */
struct Entry
{
    // Position shared by all the parallel tables: ids, names, labels, ranges, defaults and text
    // functions.
    int index;
    const char* id;
    const char* name;
    // Range in plain units. Most start at 0, but P-Shift runs from -12 to 12 and the compressor
    // gain from -1 to 1.
    float start, end, interval;
    // Plain value inside start..end, so a velocity default is written 100 and not 100/127.
    float defaultValue;
    // For discrete entries this counts positions, both ends included: end - start + 1. A range of
    // 0..128 therefore has 129 steps, and -12..12 has 25.
    int steps;
    bool automatable;
    // Text expected for defaultValue, both straight from the text function and from the finished
    // host parameter.
    const char* defaultText;
    // Further plain values with their expected text, picked at range ends and where an offset or
    // truncation shows. CC1, for example, gives "--" at 0 and the number less one above that, so 1
    // reads "0" and 128 reads "127".
    std::vector<std::pair<float, const char*>> texts;
};

// First, last and odd entries of every group, in index order. "Z_l" is built for a host of no
// particular kind here; the other hosts have their own test.
const std::vector<Entry> entries {
    // master
    { 0, "Z_a", "Main Mode", 0, 1, step, 0, 2, true, "SEQ", { { 1, "ARP" } } },
    { 1, "Z_b", "----", 0, 1, step, 0, 2, false, "--", { { 1, "--" }, { 0.5f, "--" } } },
    { 2, "Z_i", "Midi Trig Mode", 0, 2, step, 0, 3, true, "OFF", { { 1, "1" }, { 2, "2" } } },
    { 3, "Z_o", "MidiFX Chord On/Off", 0, 1, step, 1, 2, true, "ON", { { 0, "OFF" }, { 0.5f, "OFF" } } },
    { 4, "Z_p", "Midi Repeat On/Off", 0, 1, step, 0, 2, true, "OFF", { { 1, "ON" } } },
    { 5, "Z_q", "RND panel popup position", 0, 1, step, 1, 2, true, "Left", { { 0, "Top" }, { 0.5f, "Top" } } },
    { 6, "Z_r", "Latch On/Off", 0, 1, step, 0, 2, true, "OFF", { { 1, "ON" } } },
    { 7, "Z_c", "CC Panel", 0, 3, step, 0, 4, true, "1", { { 3, "4" } } },
    { 8, "Z_d", "CC1", 0, 128, step, 0, 129, true, "--", { { 1, "0" }, { 128, "127" } } },
    { 9, "Z_e", "CC2", 0, 128, step, 0, 129, true, "--", { { 65, "64" } } },
    { 11, "Z_g", "CC4", 0, 128, step, 0, 129, true, "--", { { 2, "1" } } },

    // block 0: headers, then lanes in index order
    { 12, "A_a", "BLK1 Dir", 0, 5, step, 0, 6, true, "1", { { 5, "6" } } },
    { 13, "A_b", "BLK1 Size", 0, 7, step, 3, 8, true, "4", { { 0, "1" }, { 7, "8" } } },
    { 14, "A_c", "BLK1 Snap", 0, 7, step, 0, 8, true, "1", { { 7, "8" } } },
    { 15, "A_d0", "BLK1 Ptch1", 0, 12, step, 0, 13, true, "C", { { 1, "C#" }, { 11, "B" }, { 12, "C" } } },
    { 22, "A_d7", "BLK1 Ptch8", 0, 12, step, 0, 13, true, "C", { { 6, "F#" } } },
    { 23, "A_e0", "BLK1 OnOff1", 0, 1, step, 1, 2, true, "ON", { { 0, "OFF" } } },
    { 31, "A_f0", "BLK1 Slur1", 0, 1, step, 0, 2, true, "OFF", { { 1, "ON" } } },
    { 39, "A_g0", "BLK1 Oct1", 0, 4, step, 2, 5, true, "0", { { 0, "-2" }, { 4, "2" } } },
    { 54, "A_h7", "BLK1 Chance8", 0, 100, step, 100, 101, true, "100", { { 0, "0" }, { 37, "37" } } },
    { 55, "A_i0", "BLK1 Velo1", 0, 127, step, 100, 128, true, "100", { { 127, "127" } } },
    { 63, "A_j0", "BLK1 Gate1", 0, 100, step, 50, 101, true, "50", { { 100, "100" } } },
    { 71, "A_k0", "BLK1 Divide1", 0, 3, step, 0, 4, true, "-", { { 1, "/2" }, { 2, "/3" }, { 3, "/4" } } },
    { 79, "A_w0", "BLK1 Div Vel1", 0, 2, step, 0, 3, true, "Flat", { { 1, "Up" }, { 2, "Down" } } },
    { 87, "A_l0", "BLK1 Chord1", 0, 1, step, 0, 2, true, "OFF", { { 1, "ON" } } },
    { 95, "A_m0", "BLK1 CC1 1", 0, 127, step, 0, 128, true, "0", { { 127, "127" } } },
    { 126, "A_p7", "BLK1 CC4 8", 0, 127, step, 0, 128, true, "0", { { 64, "64" } } },
    { 158, "A_t7", "BLK1 Chord3-8", 0, 128, step, 0, 129, true, "0", { { 128, "128" } } },
    { 169, "A_v2", "BLK1 Chord5-3", 0, 128, step, 0, 129, true, "0", { { 61, "61" } } },
    { 175, "A_x0", "BLK1 ArpKey1", 0, 5, step, 0, 6, true, "Key1", { { 4, "Rnd" }, { 5, "All" } } },
    { 178, "A_x3", "BLK1 ArpKey4", 0, 5, step, 3, 6, true, "Key4", { { 0, "Key1" } } },
    { 180, "A_x5", "BLK1 ArpKey6", 0, 5, step, 1, 6, true, "Key2", { { 2, "Key3" } } },
    { 183, "A_y0", "BLK1 ArpTp1", 0, 24, step, 12, 25, true, "0", { { 0, "-12" }, { 13, "+1" }, { 24, "+12" } } },
    { 191, "A_z0", "BLK1 ScaleFx1", 0, 1, step, 1, 2, true, "ON", { { 0, "OFF" } } },
    { 206, "A_A7", "BLK1 P-Shift8", -12, 12, step, 0, 25, true, "0", { { -12, "-12" }, { -1, "-1" }, { 12, "+12" } } },
    { 214, "A_B7", "BLK1 keyTrig8", 0, 5, step, 0, 6, true, "0", { { 5, "5" } } },

    // the other blocks
    { 215, "B_a", "BLK2 Dir", 0, 5, step, 0, 6, true, "1", {} },
    { 217, "B_c", "BLK2 Snap", 0, 7, step, 0, 8, true, "1", {} },
    { 513, "C_n4", "BLK3 CC2 5", 0, 127, step, 0, 128, true, "0", {} },
    { 593, "C_y4", "BLK3 ArpTp5", 0, 24, step, 12, 25, true, "0", { { 11, "-1" } } },
    { 737, "D_q1", "BLK4 Lock2", 0, 1, step, 0, 2, true, "OFF", { { 1, "ON" } } },
    { 947, "E_r0", "BLK5 Chord1-1", 0, 128, step, 0, 129, true, "0", { { 128, "128" } } },
    { 1033, "F_d3", "BLK6 Ptch4", 0, 12, step, 0, 13, true, "C", { { 3, "D#" } } },
    { 1400, "G_x7", "BLK7 ArpKey8", 0, 5, step, 3, 6, true, "Key4", {} },
    { 1433, "H_a", "BLK8 Dir", 0, 5, step, 0, 6, true, "1", {} },
    { 1435, "H_c", "BLK8 Snap", 0, 7, step, 0, 8, true, "1", {} },
    { 1635, "H_B7", "BLK8 keyTrig8", 0, 5, step, 0, 6, true, "0", {} },

    // block chainer
    { 1636, "I_a", "Block Chainer Power", 0, 1, step, 1, 2, true, "ON", { { 0, "OFF" } } },
    { 1637, "I_b", "Block Chainer Dir", 0, 5, step, 0, 6, true, "0", { { 5, "5" } } },
    { 1638, "I_c", "Block Chainer Spd", 0, 6, step, 6, 7, true, "1/4", { { 0, "16/1" }, { 3, "2/1" }, { 5, "1/2" } } },
    { 1639, "I_d", "Block Chainer Size", 0, 63, step, 3, 64, true, "4", { { 0, "1" }, { 63, "64" } } },
    { 1640, "I_e", "Block Chainer Snap", 0, 7, step, 0, 8, true, "A", { { 7, "H" } } },
    { 1641,
      "I_n",
      "Block Chainer Shuffle",
      0,
      1,
      continuous,
      0.5f,
      0,
      true,
      "0%",
      { { 0, "-100%" }, { 1, "+100%" }, { 0.001f, "-99%" }, { 0.999f, "+99%" }, { 0.025f, "-95%" } } },
    { 1642, "I_q", "Block Chainer Loop", 0, 1, step, 0, 2, true, "OFF", { { 1, "ON" } } },
    { 1643, "I_r", "Blk Chainer Loop Start", 0, 63, step, 0, 64, true, "1", { { 63, "64" } } },
    { 1644, "I_s", "Blk Chainer Loop Leng", 0, 15, step, 0, 16, true, "1", { { 15, "16" } } },

    // MIDI FX units
    { 1645, "J_A_a", "OctFx Power", 0, 1, step, 1, 2, true, "ON", { { 0, "OFF" } } },
    { 1646, "J_A_b", "OctFx Octave", 0, 4, step, 2, 5, true, "0", { { 0, "-2" }, { 4, "2" } } },
    { 1647, "J_B_a", "TpFx Power", 0, 1, step, 1, 2, true, "ON", {} },
    { 1648, "J_B_b", "TpFx Transp", 0, 24, step, 12, 25, true, "0", { { 0, "-12" }, { 24, "+12" } } },
    { 1649, "J_B_c", "TpFx Midi Trig", 0, 1, step, 0, 2, true, "OFF", { { 1, "ON" } } },
    { 1650, "J_C_a", "SclFx Power", 0, 1, step, 1, 2, true, "ON", {} },
    { 1651, "J_C_b", "SclFx Root", 0, 11, step, 0, 12, true, "C", { { 11, "B" } } },
    { 1652, "J_C_c", "SclFx RootShift", 0, 1, step, 0, 2, true, "OFF", {} },
    { 1653, "J_C_f", "SclFx Snapshot", 0, 3, step, 0, 4, true, "1", { { 3, "4" } } },
    { 1654, "J_D_a", "HarmFx Power", 0, 1, step, 1, 2, true, "ON", {} },
    { 1655, "J_D_b", "HarmFx Shift1", 0, 72, step, 36, 73, true, "0", { { 0, "-36" }, { 72, "+36" } } },
    { 1660, "J_D_g", "HarmFx Shift6", 0, 72, step, 36, 73, true, "0", { { 37, "+1" } } },
    { 1661,
      "J_D_h",
      "HarmFx Velo1",
      0,
      2,
      continuous,
      1,
      0,
      true,
      "100%",
      { { 0, "1%" }, { 0.005f, "1%" }, { 0.29f, "29%" }, { 2, "200%" } } },
    { 1666, "J_D_m", "HarmFx Velo6", 0, 2, continuous, 1, 0, true, "100%", { { 1.5f, "150%" } } },
    { 1667, "J_E_a", "VeloFx Power", 0, 1, step, 1, 2, true, "ON", {} },
    { 1668,
      "J_E_b",
      "VeloFx RND",
      0,
      1,
      continuous,
      0,
      0,
      true,
      "0",
      { { 0.01f, "1" }, { 0.29f, "29" }, { 1, "100" } } },
    { 1669, "J_F_a", "ChanceFx Power", 0, 1, step, 1, 2, true, "ON", {} },
    { 1670, "J_F_b", "ChanceFx RND", 0, 1, continuous, 1, 0, true, "100", { { 0, "0" } } },
    { 1671, "J_F_c", "ChanceFx NoteRngLo", 0, 127, step, 0, 128, true, "0", {} },
    { 1672, "J_F_d", "ChanceFx NoteRngHi", 0, 127, step, 127, 128, true, "127", {} },
    { 1673, "J_F_e", "ChanceFx VelRngLo", 0, 127, step, 0, 128, true, "0", {} },
    { 1674, "J_F_f", "ChanceFx VelRngHi", 0, 127, step, 127, 128, true, "127", {} },
    { 1675, "J_F_g0", "ChanceFx Target Key1", 0, 1, step, 1, 2, true, "ON", { { 0, "OFF" } } },
    { 1686, "J_F_g11", "ChanceFx Target Key12", 0, 1, step, 1, 2, true, "ON", {} },
    { 1687, "J_G_a", "NotePadFx Power", 0, 1, step, 1, 2, true, "ON", {} },
    { 1688, "J_H_a", "CompFx Power", 0, 1, step, 1, 2, true, "ON", {} },
    { 1689, "J_H_b", "CompFx Thresh", 0, 1, continuous, 1, 0, true, "127", { { 0, "0" }, { 0.5f, "63" } } },
    { 1690,
      "J_H_c",
      "CompFx Ratio",
      0,
      1,
      continuous,
      0.23f,
      0,
      true,
      "3  :  1",
      { { 0, "1  :  1" }, { 0.333f, "3.9  :  1" }, { 0.5f, "5.5  :  1" }, { 0.7f, "7.3  :  1" }, { 1, "10  :  1" } } },
    { 1691,
      "J_H_d",
      "CompFx Gain",
      -1,
      1,
      continuous,
      0,
      0,
      true,
      "0",
      { { -1, "-64" }, { -0.8f, "-52" }, { 0.2f, "+12" }, { 0.9f, "+58" }, { 1, "+64" } } },
    { 1692, "J_I_a", "RangeFx Power", 0, 1, step, 1, 2, true, "ON", {} },
    { 1693, "J_I_b", "RangeFx OutRngNote", 0, 2, step, 0, 3, true, "Remove", { { 1, "Clip" }, { 2, "Fold" } } },
    { 1694, "J_I_c", "RangeFx NoteRngLo", 0, 127, step, 0, 128, true, "0", {} },
    { 1695, "J_I_d", "RangeFx NoteRngHi", 0, 127, step, 127, 128, true, "127", {} },
    { 1696, "J_I_e", "RangeFx VelRngLo", 0, 127, step, 0, 128, true, "0", {} },
    { 1697, "J_I_f", "RangeFx VelRngHi", 0, 127, step, 127, 128, true, "127", { { 100, "100" } } },

    // base note and chord pool
    { 1698, "Z_j", "Base C Note", 0, 4, step, 2, 5, true, "48", { { 0, "24" }, { 4, "72" } } },
    { 1699, "Z_k", "Chord Pool Root", 0, 11, step, 0, 12, true, "C", { { 1, "C#" }, { 11, "B" } } },
    { 1700, "Z_l", "Chord Pool Oct", 0, 9, step, 5, 10, true, "+2", { { 0, "+7" }, { 7, "0" }, { 9, "-2" } } },
    { 1701, "Z_m", "Chord Pool Inv", 0, 3, step, 0, 4, true, "Root", { { 1, "1st" }, { 3, "3rd" } } },
    { 1702,
      "Z_n",
      "Chord Pool PrevVelo",
      0,
      1,
      continuous,
      0.78125f,
      0,
      true,
      "99",
      { { 0, "0" }, { 0.5f, "63" }, { 1, "127" } } },
};

/** The host parameter the parameter layer makes of an entry. */
std::unique_ptr<juce::AudioProcessorValueTreeState::Parameter> makeHostParameter (const Orvexo_PrmProf& prof, int index)
{
    // The flags live in index lists beside the tables, so they have to be looked up by the same
    // index as the text function and label. The automation list names the exceptions, hence the
    // negation, while the discrete list names the members. The index must lie within the
    // catalogue, because the std::vector of text functions is not bounds-checked.
    const auto attributes = juce::AudioProcessorValueTreeStateParameterAttributes()
                                .withStringFromValueFunction (prof.textFunctions[static_cast<size_t> (index)])
                                .withLabel (prof.labels[index])
                                .withAutomatable (! prof.nonAutomatableIndices.contains (index))
                                .withDiscrete (prof.discreteIndices.contains (index));

    // The 1 is JUCE's parameter version hint. Range and default go in as plain values, and the
    // parameter does its own normalising.
    return std::make_unique<juce::AudioProcessorValueTreeState::Parameter> (juce::ParameterID { prof.ids[index], 1 },
                                                                            prof.names[index],
                                                                            prof.ranges[index],
                                                                            prof.defaults[index],
                                                                            attributes);
}

// Calls the text function directly, bypassing the host parameter's normalising. The 0 is the
// maximum-length argument, which these functions disregard.
juce::String textOf (const Orvexo_PrmProf& prof, int index, float value)
{
    return prof.textFunctions[static_cast<size_t> (index)](value, 0);
}

// Gives each test a fresh catalogue built for a fixed host kind, so the expected octave words
// don't vary with the program that runs the tests.
class PrmProfTest : public ::testing::Test
{
protected:
    PrmProfTest()
    {
        // Has to come before the catalogue is made, since the octave words are chosen during
        // construction and later changes don't reach them.
        setHostKindOverride (HostKind::otherKnown);
        prof = std::make_unique<Orvexo_PrmProf>();
    }

    // The override outlives the fixture object, so it is cleared here to keep one test's host kind
    // from leaking into the next.
    ~PrmProfTest() override { setHostKindOverride (std::nullopt); }

    // Held by pointer so that construction can wait until the override is set; a direct member
    // would be built before the constructor body runs.
    std::unique_ptr<Orvexo_PrmProf> prof;
};
} // namespace

TEST_F (PrmProfTest, TablesHoldEveryEntryOnceWithConsistentFlags)
{
    const auto& p = *prof;
    // These are assertions rather than expectations because the loop below indexes every table up
    // to 1702, and a short text function vector would be read out of bounds.
    ASSERT_EQ (p.ids.size(), 1703);
    ASSERT_EQ (p.names.size(), 1703);
    ASSERT_EQ (p.labels.size(), 1703);
    ASSERT_EQ (p.ranges.size(), 1703);
    ASSERT_EQ (p.defaults.size(), 1703);
    ASSERT_EQ (p.textFunctions.size(), 1703u);
    // A block takes 3 header entries plus 25 lanes of 8 steps: 3 + 200 = 203.
    EXPECT_EQ (p.blockStride, 203);

    // Duplicates collapse in a set, so a repeated id shows up after the loop as a size below 1703.
    std::set<juce::String> distinctIds;
    std::set<int> continuousIndices;

    for (int i = 0; i < 1703; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_TRUE (p.ids[i].isNotEmpty());
        EXPECT_TRUE (p.names[i].isNotEmpty());
        EXPECT_TRUE (p.labels[i].isEmpty());
        EXPECT_TRUE (p.textFunctions[static_cast<size_t> (i)] != nullptr);
        distinctIds.insert (p.ids[i]);

        const auto& r = p.ranges.getReference (i);
        // A skew of 1 without symmetry keeps the mapping between plain and normalised values
        // linear.
        EXPECT_EQ (r.skew, 1.0f);
        EXPECT_FALSE (r.symmetricSkew);
        EXPECT_TRUE (r.interval == 0.0f || r.interval == 1.0f);
        // Checks both directions: a stepped range missing from the list fails, and so does a
        // continuous one that is listed.
        EXPECT_EQ (p.discreteIndices.contains (i), r.interval == 1.0f);
        EXPECT_GE (p.defaults[i], r.start);
        EXPECT_LE (p.defaults[i], r.end);

        if (r.interval == 0.0f)
            continuousIndices.insert (i);
        else
            EXPECT_EQ (p.defaults[i], std::floor (p.defaults[i])); // discrete defaults are whole steps

        // the first letter routes the parameter in the pattern model
        const auto group = p.ids[i][0];
        // The blocks fill 12 up to 12 + 8 * 203 = 1636, and integer division gives the letter.
        // Index 1432 yields 1420 / 203 = 6, so 'G'; index 1433 yields exactly 7, so 'H'. Group Z
        // is split, with 12 entries at the front and 5 at the end.
        const auto expectedGroup = i < 12 || i >= 1698 ? 'Z'
                                   : i < 1636          ? static_cast<char> ('A' + (i - 12) / 203)
                                   : i < 1645          ? 'I'
                                                       : 'J';
        EXPECT_EQ (group, static_cast<juce::juce_wchar> (expectedGroup));
    }

    EXPECT_EQ (distinctIds.size(), 1703u);
    // Comparing the whole set catches both a continuous parameter that became stepped and a
    // stepped one that became continuous. It holds 13 indices, which is the 13 subtracted in the
    // next check.
    EXPECT_EQ (continuousIndices,
               (std::set<int> { 1641, 1661, 1662, 1663, 1664, 1665, 1666, 1668, 1670, 1689, 1690, 1691, 1702 }));
    EXPECT_EQ (p.discreteIndices.size(), 1703 - 13);
    EXPECT_EQ (p.nonAutomatableIndices, juce::Array<int> { 1 });
}

TEST_F (PrmProfTest, ChosenEntriesOfEveryGroup)
{
    for (const auto& e : entries)
    {
        // Names the table entry in any failure below, as all the entries share the same
        // expectation lines.
        SCOPED_TRACE (juce::String (e.index) + " " + e.id);
        const auto& p = *prof;

        // Reads through the accessors, whereas the sweep over all entries reads the arrays
        // directly.
        EXPECT_EQ (p.getId (e.index), juce::String (e.id));
        EXPECT_EQ (p.getName (e.index), juce::String (e.name));
        EXPECT_EQ (p.getLabel (e.index), juce::String());

        const auto range = p.getRange (e.index);
        EXPECT_EQ (range.start, e.start);
        EXPECT_EQ (range.end, e.end);
        EXPECT_EQ (range.interval, e.interval);
        EXPECT_EQ (p.getDefault (e.index), e.defaultValue);
        EXPECT_EQ (p.discreteIndices.contains (e.index), e.interval == step);
        EXPECT_EQ (p.nonAutomatableIndices.contains (e.index), ! e.automatable);

        EXPECT_EQ (textOf (p, e.index, e.defaultValue), juce::String (e.defaultText));

        // Many continuous samples sit where truncating and rounding differ. Ratio follows 1 + 9 *
        // value cut to one decimal, so 0.333 gives 3.997 and shows 3.9. Threshold 0.5 gives 63.5
        // and shows 63. Shuffle 0.001 gives -99.8 and shows -99%, leaving -100% to the very end of
        // the range.
        for (const auto& [value, text] : e.texts)
            EXPECT_EQ (textOf (p, e.index, value), juce::String (text)) << "value " << value;

        // what a host sees of the entry
        const auto param = makeHostParameter (p, e.index);
        // A zero in the table means JUCE's own default step count is expected, which is what a
        // parameter without an interval reports.
        EXPECT_EQ (param->getNumSteps(), e.steps > 0 ? e.steps : juce::AudioProcessor::getDefaultNumParameterSteps());
        EXPECT_EQ (param->isDiscrete(), e.interval == step);
        EXPECT_EQ (param->isAutomatable(), e.automatable);
        // A new parameter sits at its default, held normalised. This text has therefore gone from
        // plain to normalised and back, so it also shows that range and default work together.
        EXPECT_EQ (param->getCurrentValueAsText(), juce::String (e.defaultText));
    }
}

TEST_F (PrmProfTest, BlockEntriesFollowTheLaneAndStepLayout)
{
    const auto& p = *prof;
    // Lane letters in index order, which isn't alphabetical: 'w' stands between 'k' and 'l', so
    // lane 8 is A_w0 at index 79 and lane 9 is A_l0 at 87. Upper-case letters follow 'z'.
    // Reordering this string changes which id is expected at each index.
    const char* laneLetters = "defghijkwlmnopqrstuvxyzAB";

    for (int b = 0; b < 8; ++b)
    {
        const auto prefix = juce::String::charToString (static_cast<juce::juce_wchar> ('A' + b)) + "_";
        const auto blk = "BLK" + juce::String (b + 1);

        // The three headers come first in a block, so header 2 is at 12 + 2 = 14 in block 0.
        EXPECT_EQ (p.ids[14 + 203 * b], prefix + "c");
        EXPECT_EQ (Orvexo_PrmProf::blockHeaderIndex (b, 2), 14 + 203 * b);

        for (int lane = 0; lane < 25; ++lane)
        {
            for (int s = 0; s < 8; ++s)
            {
                // The first step sits at 15, after 12 leading entries and 3 headers. Block 2, lane
                // 11, step 4 gives 15 + 406 + 88 + 4 = 513, which is C_n4.
                const int index = 15 + 203 * b + 8 * lane + s;
                // Stops the test at the first mismatch, since every check after it relies on this
                // index.
                ASSERT_EQ (Orvexo_PrmProf::blockStepIndex (b, lane, s), index);
                EXPECT_EQ (p.ids[index], prefix + laneLetters[lane] + juce::String (s));
                EXPECT_TRUE (p.names[index].startsWith (blk + " ")) << p.names[index];
                // Ids count steps from 0 and names count them from 1, so A_d7 is "BLK1 Ptch8".
                EXPECT_TRUE (p.names[index].endsWith (juce::String (s + 1))) << p.names[index];

                // every block matches block 0 apart from prefix and number
                const int inFirstBlock = index - 203 * b;
                // Block 0 acts as the reference, its own values being covered by the sample table;
                // for b = 0 these comparisons are trivially true.
                EXPECT_EQ (p.defaults[index], p.defaults[inFirstBlock]);
                EXPECT_EQ (p.ranges[index].end, p.ranges[inFirstBlock].end);
                // Cuts the block number off by keeping the text from the first space on: "BLK3 CC2
                // 5" becomes " CC2 5", to match the same lane and step of block 0.
                EXPECT_EQ (p.names[index].fromFirstOccurrenceOf (" ", true, false),
                           p.names[inFirstBlock].fromFirstOccurrenceOf (" ", true, false));
            }
        }
    }
}

TEST_F (PrmProfTest, ChordPoolOctaveWordsFollowTheHost)
{
    struct HostCase
    {
        HostKind host;
        // Expected texts for values 0 to 9 in that order, joined by single spaces.
        const char* words;
    };

    // The hosts fall into three families, told apart by the value that reads 0: 9 for flStudio; 8
    // for proTools, sonar and reaper; 7 for the rest, including unrecognised. The words fall by
    // one as the value rises.
    const HostCase cases[] = {
        { HostKind::flStudio, "+9 +8 +7 +6 +5 +4 +3 +2 +1 0" },
        { HostKind::proTools, "+8 +7 +6 +5 +4 +3 +2 +1 0 -1" },
        { HostKind::sonar, "+8 +7 +6 +5 +4 +3 +2 +1 0 -1" },
        { HostKind::reaper, "+8 +7 +6 +5 +4 +3 +2 +1 0 -1" },
        { HostKind::steinberg, "+7 +6 +5 +4 +3 +2 +1 0 -1 -2" },
        { HostKind::logic, "+7 +6 +5 +4 +3 +2 +1 0 -1 -2" },
        { HostKind::otherKnown, "+7 +6 +5 +4 +3 +2 +1 0 -1 -2" },
        { HostKind::unrecognised, "+7 +6 +5 +4 +3 +2 +1 0 -1 -2" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.words);
        // Replaces the fixture's host kind. A separate catalogue is then built, because the
        // fixture's own one already has its words fixed.
        setHostKindOverride (c.host);
        const Orvexo_PrmProf built;

        juce::StringArray shown;
        for (int v = 0; v <= 9; ++v)
            shown.add (textOf (built, 1700, static_cast<float> (v)));

        EXPECT_EQ (shown.joinIntoString (" "), juce::String (c.words));
        // The stored default is 5 for every host, but its text moves with the family: "+4" for
        // flStudio, "+3" for the reaper family and "+2" for the others.
        EXPECT_EQ (textOf (built, 1700, built.defaults[1700]), shown[5]);

        // the words were fixed when the catalogue was built
        setHostKindOverride (c.host == HostKind::flStudio ? HostKind::reaper : HostKind::flStudio);
        // The second host always comes from a family with a different first word, "+9" against
        // "+8" or "+7", so a function that looked the host up on each call would fail here.
        EXPECT_EQ (textOf (built, 1700, 0), shown[0]);
    }
}

TEST (PrmTextFunctionsTest, WordListsHoldTheIndexInsideTheList)
{
    // Called without a catalogue or a host override, as the word list is all this function needs.
    const auto text = PrmTextFunctions::labelText ({ "a", "b", "c" });
    // Values below the list give the first word, and values past its end give the last.
    EXPECT_EQ (text (-1.0f, 0), juce::String ("a"));
    EXPECT_EQ (text (1.9f, 0), juce::String ("b")); // truncated, not rounded
    EXPECT_EQ (text (3.0f, 0), juce::String ("c"));
    EXPECT_EQ (text (1000.0f, 0), juce::String ("c"));
    // Converting NaN to an integer is undefined in C++, and ordinary comparisons with it are
    // false, so it needs an outcome of its own: the first word.
    EXPECT_EQ (text (std::numeric_limits<float>::quiet_NaN(), 0), juce::String ("a"));
    // An empty list has no first or last word to fall back on, so the result is empty text instead
    // of an element access.
    EXPECT_EQ (PrmTextFunctions::labelText ({}) (0.0f, 0), juce::String (""));
}

TEST (PrmTextFunctionsTest, MaximumLengthIsIgnored)
{
    // The limit of 2 is shorter than the result, yet the full ratio comes back. A caller with
    // limited space has to shorten the text itself.
    EXPECT_EQ (PrmTextFunctions::ratioText() (0.333f, 2), juce::String ("3.9  :  1"));
    EXPECT_EQ (PrmTextFunctions::labelText ({ "Remove" }) (0.0f, 3), juce::String ("Remove"));
}
