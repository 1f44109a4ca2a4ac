/*
 * Drives a range panel hosted in a real editor and checks that its four boxes, its choice buttons
 * and the parameters behind them agree. Mouse drags, double clicks and host automation go in;
 * parameter values, widget state and the notes the unit plays are read back. One table ties each
 * box to its parameter and default, and both tests loop over it. The choice buttons follow a
 * parameter by message, so a test has to pump until they change before it reads them.
 */
#include <gtest/gtest.h>

#include "MidiFxUnitHost.h"
#include "midifx_ui/FxRangePanel.h"

namespace
{
// One row per bound: `note` picks the note or the velocity pair of knobs, and `index` is 0 for Lo
// and 1 for Hi.
struct Box
{
    const char* id;
    bool note;
    int index;
    float defaultValue;
};

// The defaults span the full range, 0 to 127, so an untouched unit holds nothing back.
const Box boxes[] = { { "J_I_c", true, 0, 0.0f },
                      { "J_I_d", true, 1, 127.0f },
                      { "J_I_e", false, 0, 0.0f },
                      { "J_I_f", false, 1, 127.0f } };

// The reference points into the panel, so it is good only while that panel lives.
AniSlider& knobOf (FxRangePanel& unit, const Box& box)
{
    return box.note ? unit.noteKnobs[(size_t) box.index] : unit.velocityKnobs[(size_t) box.index];
}
} // namespace

TEST (RangeUnit, fourBoxesWriteTheirBoundsAndInitializeRestoresTheFullRanges)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    HostedUnit<FxRangePanel> unit (rig, midiFxRange);

    for (const auto& box : boxes)
    {
        auto& knob = knobOf (*unit, box);
        EXPECT_EQ (rig.parameter (box.id), box.defaultValue) << box.id;
        EXPECT_EQ (knob.getValue(), (double) box.defaultValue) << box.id;
        EXPECT_TRUE (EditorRig::showing (knob));
        EXPECT_TRUE (EditorRig::tooltip (knob).startsWith (box.note ? "Sets the target note range."
                                                                    : "Sets the target velocity range."));
    }
    EXPECT_EQ (unit->outOfRange.current, 0);
    EXPECT_TRUE (unit->outOfRange.getButton (0).getToggleState());

    // Note boxes above the velocity boxes, Lo left of Hi; the captions are drawn.
    EXPECT_LT (rig.bounds (unit->noteKnobs[0]).getBottom(), rig.bounds (unit->velocityKnobs[0]).getY());
    EXPECT_LT (rig.bounds (unit->noteKnobs[0]).getRight(), rig.bounds (unit->noteKnobs[1]).getX());
    EXPECT_FALSE (unit->labels.getPath().isEmpty());

    // Lo turned up, Hi turned down: each box writes its own bound.
    for (const auto& box : boxes)
    {
        const auto centre = rig.centreOf (knobOf (*unit, box));
        // Screen y grows downwards, so -40 drags up. Lo starts at 0 and can only rise, Hi starts
        // at 127 and can only fall; the opposite drags would leave the values where they are.
        rig.drag (centre, centre.translated (0.0f, box.index == 0 ? -40.0f : 40.0f));
        EditorRig::settle();
        EXPECT_NE (rig.parameter (box.id), box.defaultValue) << box.id;
    }
    const auto lowNote = rig.parameter ("J_I_c");
    EXPECT_EQ (knobOf (*unit, boxes[0]).getTextFromValue (lowNote), juce::String ((int) lowNote));

    unit.shoot ("unit-range");

    // A note range below every note of the pattern blocks them all; the full range lets them through.
    const auto straight = unit.playedNotes();
    // Without this the empty result below would prove nothing, as a silent pattern would give it
    // too.
    ASSERT_FALSE (straight.empty());
    const auto hi = rig.centreOf (unit->noteKnobs[1]);
    // 400 pixels is far more than the knob needs, so Hi stops at its lower end, 0.
    rig.drag (hi, hi.translated (0.0f, 400.0f));
    EXPECT_EQ (rig.parameter ("J_I_d"), 0.0f);
    EXPECT_TRUE (unit.playedNotes().empty());
    // A double click brings back the default. The velocity boxes stay as the drags left them, so
    // both note counts are taken under the same velocity bounds.
    rig.doubleClick (hi);
    EXPECT_EQ (rig.parameter ("J_I_d"), 127.0f);
    rig.doubleClick (rig.centreOf (unit->noteKnobs[0]));
    EXPECT_EQ (rig.parameter ("J_I_c"), 0.0f);
    EXPECT_EQ (unit.playedNotes().size(), straight.size());

    // Moves the choice off its default first, so that the menu item has something to restore there
    // too.
    rig.automate ("J_I_b", 1.0f);
    ASSERT_TRUE (unit.chooseMenuItem (2));
    for (const auto& box : boxes)
        EXPECT_EQ (rig.parameter (box.id), box.defaultValue) << box.id;
    EXPECT_EQ (rig.parameter ("J_I_b"), 0.0f);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return unit->outOfRange.getButton (0).getToggleState(); }));
}

TEST (RangeUnit, foldSetByTheHostLightsNoChoiceAndPowerOffDisablesTheBoxes)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    // The editor has to be open before the probe, which is built from the editor's context.
    HostedUnit<FxRangePanel>::openEditor (rig);

    // Bound while the host holds "Fold" (2): at binding the choice shows the nearest it offers ...
    rig.automate ("J_I_b", 2.0f);
    {
        // Built and read without pumping in between, so it shows the state that binding alone
        // leaves.
        FxRangePanel probe (rig.editor().context);
        EXPECT_EQ (probe.outOfRange.current, 1);
        EXPECT_TRUE (probe.outOfRange.getButton (1).getToggleState());
        EXPECT_FALSE (probe.outOfRange.getButton (0).getToggleState());
    }

    // ... and once the value's change message arrives, neither: "Fold" is not one of its choices.
    HostedUnit<FxRangePanel> unit (rig, midiFxRange);
    auto& choice = unit->outOfRange;
    auto neitherLit = [&]
    { return ! choice.getButton (0).getToggleState() && ! choice.getButton (1).getToggleState(); };
    ASSERT_TRUE (EditorRig::pumpUntil (neitherLit));
    EXPECT_EQ (choice.current, 2);

    // Passing through 0 lights a button again, so the second wait proves that a change to 2 puts
    // it out.
    rig.automate ("J_I_b", 0.0f);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return choice.getButton (0).getToggleState(); }));
    rig.automate ("J_I_b", 2.0f);
    ASSERT_TRUE (EditorRig::pumpUntil (neitherLit));
    EXPECT_EQ (choice.current, 2);

    unit.clickPower();
    ASSERT_EQ (rig.parameter ("J_I_a"), 0.0f);
    for (const auto& box : boxes)
        EXPECT_FALSE (knobOf (*unit, box).isEnabled()) << box.id;
    EXPECT_FALSE (choice.isEnabled());
    // A disabled box ignores the mouse: Lo keeps its default of 0.
    unit.turnUp (unit->noteKnobs[0]);
    EXPECT_EQ (rig.parameter ("J_I_c"), 0.0f);

    // The unit colour takes over the boxes entirely.
    const juce::Colour blue (0xff4070d0);
    unit->applyUnitColour (blue.getARGB());
    for (const auto& box : boxes)
        for (auto id :
             { juce::Slider::textBoxTextColourId, juce::Slider::thumbColourId, juce::Slider::textBoxOutlineColourId })
            EXPECT_EQ (knobOf (*unit, box).findColour (id), blue) << box.id;
    // The button fill is a dark shade of the unit colour, each channel about 28 percent of it:
    // 0xd0 (208) becomes 0x3b (59).
    EXPECT_EQ (choice.getButton (0).findColour (juce::TextButton::buttonColourId), juce::Colour (0xff12203b));
}
