#include <gtest/gtest.h>

#include "MidiFxUnitHost.h"
#include "midifx_ui/FxTpPanel.h"

#include <algorithm>

namespace
{
bool rangeShown (FxTpPanel& unit)
{
    return unit.rangeDrawable.getFill().colour == juce::Colour (FxTpPanel::rangeShown);
}

bool rangeHidden (FxTpPanel& unit) { return unit.rangeDrawable.getFill().colour.isTransparent(); }
} // namespace

TEST (TranspUnit, showsTheKeyRangeOfTheTransposeBaseNote)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    HostedUnit<FxTpPanel>::openEditor (rig);
    HostedUnit<FxTpPanel> unit (rig, midiFxTranspose);

    // "----" until the base note is read, at the latest half a second after construction. (Looked at on a
    // unit of its own, as it is made: a loaded machine may take longer than that to insert one.)
    {
        FxTpPanel fresh (rig.editor().context);
        EXPECT_EQ (fresh.rangeText, "----");
    }
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return unit->rangeText != "----"; }));
    EXPECT_EQ (unit->rangeText, "C3 ~ C5"); // notes 60 and 84, the setting's default
    EXPECT_TRUE (rangeHidden (*unit));

    // A base note near the top: the upper end stops at 127.
    rig.processor().getSettings().midiTpNote = 110;
    rig.editor().mainPanel->updateMidiTransposeNote(); // as the key map does after a change
    EXPECT_EQ (unit->rangeText, "D7 ~ G8");
    EXPECT_FALSE (unit->rangeDrawable.getPath().isEmpty());

    // "Key" writes "J_B_c" and shows the range beside it.
    ASSERT_TRUE (EditorRig::showing (unit->keyButton));
    EXPECT_EQ (EditorRig::tooltip (unit->keyButton),
               "Activates the Midi transpose. When enabled you can control it via Midi notes.");
    rig.clickOn (unit->keyButton);
    EXPECT_EQ (rig.parameter ("J_B_c"), 1.0f);
    EXPECT_TRUE (rangeShown (*unit));
    const auto key = rig.bounds (unit->keyButton);
    const auto text = rig.bounds (unit->rangeDrawable);
    EXPECT_GE (text.getX(), key.getRight());
    EXPECT_TRUE (rig.bounds (*unit).contains (text));

    unit.shoot ("unit-transp");

    // In the arpeggiator mode the switch is gone and the range hidden, though "J_B_c" stays on.
    rig.automate ("Z_a", 1.0f);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return ! EditorRig::showing (unit->keyButton); }));
    EXPECT_TRUE (rangeHidden (*unit));
    EXPECT_EQ (rig.parameter ("J_B_c"), 1.0f);

    // The host switching "Key" while it is hidden keeps the range hidden.
    rig.automate ("J_B_c", 0.0f);
    rig.automate ("J_B_c", 1.0f);
    EditorRig::settle();
    EXPECT_TRUE (unit->keyButton.getToggleState());
    EXPECT_TRUE (rangeHidden (*unit));

    rig.automate ("Z_a", 0.0f);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return EditorRig::showing (unit->keyButton); }));
    EXPECT_TRUE (rangeShown (*unit));
}

TEST (TranspUnit, knobWritesTheTranspositionAndPowerOffLeavesOnlyKeyUsable)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    HostedUnit<FxTpPanel> unit (rig, midiFxTranspose);
    auto& knob = unit->transposeKnob;

    EXPECT_EQ (rig.parameter ("J_B_b"), 12.0f);
    EXPECT_EQ (EditorRig::tooltip (knob), "Adjusts the note transpose value.");
    EXPECT_EQ (knob.getTextFromValue (knob.getValue()), "0");
    const auto straight = unit.playedNotes();
    ASSERT_FALSE (straight.empty());
    unit.turnUp (knob);
    const auto raised = rig.parameter ("J_B_b");

    // The engine transposes the pattern by the knob's amount.
    auto expected = straight;
    for (auto& n : expected)
        n = std::min (n + (int) raised - 12, 127);
    EXPECT_EQ (unit.playedNotes(), expected);
    EXPECT_GT (raised, 12.0f);
    EXPECT_EQ (knob.getTextFromValue (knob.getValue()), "+" + juce::String ((int) raised - 12));

    rig.clickOn (unit->keyButton);
    ASSERT_EQ (rig.parameter ("J_B_c"), 1.0f);

    // Power off: the knob is disabled and the range hidden, "Key" stays usable.
    unit.clickPower();
    ASSERT_EQ (rig.parameter ("J_B_a"), 0.0f);
    EXPECT_FALSE (knob.isEnabled());
    EXPECT_TRUE (rangeHidden (*unit));
    unit.turnUp (knob);
    EXPECT_EQ (rig.parameter ("J_B_b"), raised);

    rig.clickOn (unit->keyButton);
    EXPECT_EQ (rig.parameter ("J_B_c"), 0.0f);
    rig.clickOn (unit->keyButton);
    EXPECT_EQ (rig.parameter ("J_B_c"), 1.0f);
    EXPECT_TRUE (rangeShown (*unit)); // a click looks at the switch only

    // "Initialize" switches Power on and centres the knob; "Key" is left alone.
    ASSERT_TRUE (unit.chooseMenuItem (2));
    EXPECT_EQ (rig.parameter ("J_B_a"), 1.0f);
    EXPECT_EQ (rig.parameter ("J_B_b"), 12.0f);
    EXPECT_EQ (rig.parameter ("J_B_c"), 1.0f);
    EXPECT_TRUE (knob.isEnabled());

    const juce::Colour green (0xff40c070);
    unit->applyUnitColour (green.getARGB());
    EXPECT_EQ (knob.findColour (juce::Slider::trackColourId), green);
    EXPECT_EQ (knob.findColour (juce::Slider::textBoxTextColourId), green);
}
