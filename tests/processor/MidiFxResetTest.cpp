#include <gtest/gtest.h>

#include "support/MessagePump.h"
#include "support/ProcessorProbe.h"

namespace
{
constexpr int firstFx = 1645, lastFx = 1697;

// The unit (MidiFxId - 1) of each id letter; "J_B_c" (MIDI trigger) and "J_C_f" (scale snapshot) are
// not part of any unit's reset.
int unitOf (const juce::String& id)
{
    if (id == "J_B_c" || id == "J_C_f")
        return -1;

    return juce::String ("ABCDEFIGH").indexOfChar (id[2]);
}

struct MidiFxResetTest : testing::Test
{
    OrvexoAudioProcessor p;

    // Every MIDI FX parameter and the unit properties of "mastertree" away from their defaults.
    void moveEverything()
    {
        for (int i = firstFx; i <= lastFx; ++i)
        {
            const auto range = p.getParamProfile().getRange (i);
            const auto fallback = p.getParamProfile().getDefault (i);
            p.setParameterValue (i, fallback == range.end ? range.start : range.end);
        }

        for (auto* name : { "J_E_c1", "J_E_c2", "J_E_d1", "J_E_d2", "J_E_e1", "J_E_e2" })
            p.getMasterTree().setProperty (name, 0.3, nullptr);

        p.getMasterTree().setProperty ("J_G_b", "a note", nullptr);
        p.getMasterTree().setProperty ("J_C_d4", 0, nullptr);
    }
};
} // namespace

TEST_F (MidiFxResetTest, eachUnitGetsItsCatalogueDefaultsAndTheOthersStay)
{
    for (int unit = 0; unit < 9; ++unit)
    {
        SCOPED_TRACE (unit);
        moveEverything();
        const auto before = probe::image (p);

        p.resetMidiFxUnit (unit);

        for (int i = firstFx; i <= lastFx; ++i)
        {
            const auto& id = p.getParamIds()[i];
            EXPECT_EQ (probe::param (p, i),
                       unitOf (id) == unit ? p.getParamProfile().getDefault (i) : before.params[(size_t) i])
                << id;
        }

        // Only the velocity, notepad and scale units keep state on "mastertree" itself.
        EXPECT_FLOAT_EQ ((float) p.getMasterTree()["J_E_d2"], unit == 4 ? 0.5f : 0.3f);
        EXPECT_FLOAT_EQ ((float) p.getMasterTree()["J_E_e1"], unit == 4 ? 1.0f : 0.3f);
        EXPECT_EQ (p.getMasterTree()["J_G_b"].toString(), unit == 7 ? "" : "a note");
        EXPECT_EQ ((int) p.getMasterTree()["J_C_d4"], unit == 2 ? 1 : 0);

        // The model takes the reset values too.
        const auto& fx = p.getModel().midiFx;
        EXPECT_EQ (fx.harmVoices[5].shift == 36, unit == 3);
        EXPECT_EQ (fx.chanceKeys[11] == 1, unit == 5);
        EXPECT_EQ (fx.compRatio == 0.23f, unit == 8);
        EXPECT_EQ (fx.curvePoints[1].y == 0.5f, unit == 4);
    }
}

TEST_F (MidiFxResetTest, scaleResetReloadsTheCurrentScaleSnapshot)
{
    // The rack's own scale panel clears the snapshot nodes before the reset; the reset's key writes
    // make the model reload the current one, even when the properties already held 1.
    auto snp0 = probe::node (p, "snp0");
    snp0.setProperty ("J_C_d2", 0, nullptr);
    p.getModel().midiFx.scale.loadRow (0);
    ASSERT_EQ (p.getModel().midiFx.scale.getRow (0).map[2], 3);

    snp0.setProperty ("J_C_d2", 1, nullptr);
    for (int round = 0; round < 2; ++round)
    {
        p.resetMidiFxUnit (2);
        pumpMessagesUntil ([&] { return p.getModel().midiFx.scale.getRow (0).map[2] == 2; });
        EXPECT_EQ (p.getModel().midiFx.scale.getRow (0).map[2], 2) << round;
        snp0.setProperty ("J_C_d2", 0, nullptr);
        p.getModel().midiFx.scale.loadRow (0);
        snp0.setProperty ("J_C_d2", 1, nullptr);
    }
}

TEST_F (MidiFxResetTest, otherUnitNumbersChangeNothingAndAResetJoinsTheRacksUndoStep)
{
    moveEverything();
    const auto before = probe::image (p);

    for (int unit : { -1, 9, 42 })
        p.resetMidiFxUnit (unit);

    EXPECT_TRUE (probe::image (p) == before);

    // The rack starts the step (its panel writes, the reset, the chain text); one undo takes all back.
    // The earlier edits are in the history by then, as JUCE's own timer would have put them.
    juce::ignoreUnused (p.getParameterState().copyState());
    p.getUndoManager().beginNewTransaction();
    p.setTreeProperty (p.getMasterTree(), juce::String ("H_Z_a"), juce::String ("FX:10 30"));
    p.resetMidiFxUnit (5);
    p.resetMidiFxUnit (4);
    const auto after = probe::image (p);

    probe::undo (p);
    EXPECT_TRUE (probe::image (p) == before);

    probe::redo (p);
    EXPECT_TRUE (probe::image (p) == after);
}
