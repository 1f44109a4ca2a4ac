/*
 * Drives the harmonizer panel as a user and a host would, and compares its knobs with the
 * parameters behind them. Each test hosts the panel in its own rig and so starts from default
 * values. The first follows a value from knob to parameter to the notes played, then from host to
 * knob, and ends with the Initialize menu item. The second switches the unit off, drags its
 * disabled knobs, initializes it and recolours it. The id tables and the panel's voices share one
 * index, 0 to 5.
 */
#include <gtest/gtest.h>

#include "MidiFxUnitHost.h"
#include "midifx_ui/FxHarmPanel.h"

#include <algorithm>

namespace
{
const char* const shiftIds[] = { "J_D_b", "J_D_c", "J_D_d", "J_D_e", "J_D_f", "J_D_g" };
const char* const veloIds[] = { "J_D_h", "J_D_i", "J_D_j", "J_D_k", "J_D_l", "J_D_m" };

// Compares both ends of the binding, parameter and knob, so a value that reached one side but not
// the other is caught. 36 is the unshifted position, since a raw 40 reads "+4".
void expectDefaults (EditorRig& rig, FxHarmPanel& unit)
{
    for (int v = 0; v < 6; ++v)
    {
        EXPECT_EQ (rig.parameter (shiftIds[v]), 36.0f) << v;
        EXPECT_FLOAT_EQ (rig.parameter (veloIds[v]), 1.0f) << v;
        EXPECT_EQ (unit.voices[(size_t) v]->transposeKnob.getValue(), 36.0) << v;
        EXPECT_DOUBLE_EQ (unit.voices[(size_t) v]->velocityKnob.getValue(), 1.0) << v;
    }
}
} // namespace

TEST (HarmonizerUnit, sixVoicesInTwoRowsEachWritingItsOwnPair)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    HostedUnit<FxHarmPanel> unit (rig, midiFxHarmonizer);

    expectDefaults (rig, *unit);

    // What the host lists for the six voices.
    for (int v = 0; v < 6; ++v)
    {
        auto& state = rig.processor().getParameterState();
        EXPECT_EQ (state.getParameter (shiftIds[v])->getName (100), "HarmFx Shift" + juce::String (v + 1));
        EXPECT_EQ (state.getParameter (veloIds[v])->getName (100), "HarmFx Velo" + juce::String (v + 1));
    }

    // Voices 0..2 left to right on top, 3..5 below, inside the content area.
    const auto content = rig.bounds (*unit).withTrimmedLeft (unit->contentBounds.getX());
    for (int v = 0; v < 6; ++v)
    {
        const auto b = rig.bounds (*unit->voices[(size_t) v]);
        EXPECT_TRUE (content.contains (b)) << v;
        // For the lower row v % 3 finds the voice overhead: voice 4 gives 1, so its top must meet
        // the bottom of voice 1.
        const auto above = rig.bounds (*unit->voices[(size_t) (v % 3)]);
        EXPECT_EQ (b.getY(), v < 3 ? above.getY() : above.getBottom()) << v;
        if (v % 3 > 0)
        {
            EXPECT_EQ (b.getX(), rig.bounds (*unit->voices[(size_t) (v - 1)]).getRight()) << v;
        }
    }

    auto& voice2 = *unit->voices[2];
    EXPECT_EQ (EditorRig::tooltip (voice2.velocityKnob), "Sets the velocity");
    EXPECT_TRUE (EditorRig::tooltip (voice2.transposeKnob).startsWith ("When this value is non zero"));
    EXPECT_EQ (voice2.transposeKnob.getTextFromValue (40.0), "+4");

    // A shifted voice adds a transposed copy of every note the pattern plays.
    const auto straight = unit.playedNotes();
    // Without this, two empty lists would compare equal further down and prove nothing.
    ASSERT_FALSE (straight.empty());
    unit.turnUp (unit->voices[0]->transposeKnob, 20.0f);
    // How far the drag moves the knob is not assumed; the shift is read back, so a raw 43 would
    // mean 7 semitones up.
    const auto shift = (int) rig.parameter ("J_D_b") - 36;
    ASSERT_GT (shift, 0);
    auto expected = straight;
    for (auto n : straight)
        expected.push_back (std::min (n + shift, 127));
    auto played = unit.playedNotes();
    // Sorting drops the playing order from the comparison but keeps duplicates, so a missing or
    // doubled copy still fails.
    std::sort (expected.begin(), expected.end());
    std::sort (played.begin(), played.end());
    EXPECT_EQ (played, expected);
    // Voice 0 has to be back at 36, or the loop's first check would pass without its drag doing
    // anything.
    rig.doubleClick (rig.centreOf (unit->voices[0]->transposeKnob));
    EXPECT_EQ (rig.parameter ("J_D_b"), 36.0f);

    // Each knob writes its own parameter and only that one.
    for (int v = 0; v < 6; ++v)
    {
        auto& voice = *unit->voices[(size_t) v];
        unit.turnUp (voice.transposeKnob);
        EXPECT_GT (rig.parameter (shiftIds[v]), 36.0f) << v;
        unit.turnUp (voice.velocityKnob, 30.0f);
        EXPECT_GT (rig.parameter (veloIds[v]), 1.0f) << v;

        // Voices below v were turned up in earlier passes and stay there, so just the later ones
        // can still be expected at their defaults.
        for (int other = v + 1; other < 6; ++other)
        {
            EXPECT_EQ (rig.parameter (shiftIds[other]), 36.0f) << v << " " << other;
            EXPECT_FLOAT_EQ (rig.parameter (veloIds[other]), 1.0f) << v << " " << other;
        }
    }

    // The host's value reaches the knob.
    rig.automate ("J_D_g", 10.0f);
    EXPECT_EQ (unit->voices[5]->transposeKnob.getValue(), 10.0);

    unit.shoot ("unit-harmonizer");

    // "Initialize" returns every knob to its default and leaves Power alone.
    ASSERT_TRUE (unit.chooseMenuItem (2));
    expectDefaults (rig, *unit);
    EXPECT_EQ (rig.parameter ("J_D_a"), 1.0f);
}

TEST (HarmonizerUnit, powerOffDisablesTheVoicesAndTheUnitColourTintsOnlyTheShiftKnobs)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    HostedUnit<FxHarmPanel> unit (rig, midiFxHarmonizer);

    unit.clickPower();
    ASSERT_EQ (rig.parameter ("J_D_a"), 0.0f);
    for (auto& voice : unit->voices)
        EXPECT_FALSE (voice->isEnabled());
    EXPECT_TRUE (unit->powerButton.isEnabled());

    unit.turnUp (unit->voices[0]->transposeKnob);
    unit.turnUp (unit->voices[0]->velocityKnob);
    EXPECT_EQ (rig.parameter ("J_D_b"), 36.0f);
    EXPECT_FLOAT_EQ (rig.parameter ("J_D_h"), 1.0f);
    unit.shoot ("unit-harmonizer-off");

    // "Initialize" on a unit that is off switches it on.
    ASSERT_TRUE (unit.chooseMenuItem (2));
    EXPECT_EQ (rig.parameter ("J_D_a"), 1.0f);
    for (auto& voice : unit->voices)
        EXPECT_TRUE (voice->isEnabled());

    const juce::Colour red (0xffd04040);
    // Read before recolouring, so the check needs no fixed theme value; one voice's colour serves
    // for all six.
    const auto velocityThumb = unit->voices[3]->velocityKnob.findColour (juce::Slider::thumbColourId);
    unit->applyUnitColour (red.getARGB());
    for (auto& voice : unit->voices)
    {
        EXPECT_EQ (voice->transposeKnob.findColour (juce::Slider::trackColourId), red);
        EXPECT_EQ (voice->transposeKnob.findColour (juce::Slider::textBoxTextColourId), red);
        EXPECT_EQ (voice->velocityKnob.findColour (juce::Slider::thumbColourId), velocityThumb);
    }
}
