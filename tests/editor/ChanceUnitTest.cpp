/*
 * Tests the chance unit inside a running editor, with its keyboard also laid out alone. ChanceHost
 * puts the unit into an EditorRig; the tests then drag controls, click keys, use the menu or
 * automate as the host would, and read back the parameters. The table of control cases ties each
 * control to its parameter id and default, and serves both the drag test and the Initialize test.
 * Power is its own parameter: switching it off disables the value controls and hides the keys.
 */
#include <gtest/gtest.h>

#include "MidiFxUnitHost.h"
#include "midifx_ui/FxChncPanel.h"

namespace
{
/** The unit at the window scale of the user's settings (by default none written), or at windowScale. */
struct ChanceHost : HostedUnit<FxChncPanel>
{
    explicit ChanceHost (EditorRig& r, std::optional<float> windowScale = std::nullopt)
        : HostedUnit<FxChncPanel> (r, midiFxChance, windowScale)
    {
    }

    // One switch per pitch class with no zero padding: 0 gives "J_F_g0" and 11 gives "J_F_g11".
    juce::String keyId (int semitone) { return "J_F_g" + juce::String (semitone); }
};

// Control, its parameter, its default and a drag that moves it away from the default.
struct ChanceControlCase
{
    FxChncPanel::Control control;
    const char* id;
    float defaultValue;
    // Screen y grows downwards, so 40 drags down and -40 drags up. Controls that start high go
    // down and those that start at 0 go up, since dragging further towards the end they start at
    // would leave the value unchanged.
    float dy;
};

const ChanceControlCase chanceControlCases[] = {
    { FxChncPanel::chanceControl, "J_F_b", 1.0f, 40.0f },
    { FxChncPanel::noteLowControl, "J_F_c", 0.0f, -40.0f },
    { FxChncPanel::noteHighControl, "J_F_d", 127.0f, 40.0f },
    { FxChncPanel::velocityLowControl, "J_F_e", 0.0f, -40.0f },
    { FxChncPanel::velocityHighControl, "J_F_f", 127.0f, 40.0f },
};
} // namespace

TEST (ChanceUnit, controlsAndKeysWriteTheParametersTheirIdsName)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    ChanceHost host (rig);
    auto& unit = *host;

    EXPECT_EQ (unit.title, "CHANCE");
    EXPECT_EQ (EditorRig::tooltip (unit.controls[FxChncPanel::chanceControl]),
               "Adjusts the trigger chance of incoming notes.");
    EXPECT_EQ (EditorRig::tooltip (unit.controls[FxChncPanel::noteHighControl]), "Sets the target note range");
    EXPECT_EQ (EditorRig::tooltip (unit.controls[FxChncPanel::velocityLowControl]), "Sets the target velocity range");

    // Must be a reference: &c + 1 below walks on through the same array. Cases before c have
    // already been dragged off their defaults, so just the later ones can be checked.
    for (auto& c : chanceControlCases)
    {
        SCOPED_TRACE (c.id);
        auto& control = unit.controls[(size_t) c.control];
        ASSERT_TRUE (EditorRig::showing (control));
        EXPECT_EQ (rig.parameter (c.id), c.defaultValue);
        host.dragBy (control, 0.0f, c.dy);
        EXPECT_NE (rig.parameter (c.id), c.defaultValue);

        // The controls after it have not moved.
        for (auto* other = &c + 1; other != std::end (chanceControlCases); ++other)
        {
            EXPECT_EQ (rig.parameter (other->id), other->defaultValue) << other->id;
        }
    }

    // The keys, left to right as the user sees them: each click switches its own pitch class.
    auto keys = std::vector<MidiKeyPanel::keyButton*>();
    for (int k = 0; k < MidiKeyPanel::numKeys; ++k)
        keys.push_back (&unit.keyPanel.key (k));
    // Sorted by screen position because the panel's own order need not run left to right. A black
    // key's centre falls between those of its white neighbours, so after sorting the index should
    // equal the semitone, which the loop asserts.
    std::sort (keys.begin(),
               keys.end(),
               [&] (auto* a, auto* b) { return rig.bounds (*a).getCentreX() < rig.bounds (*b).getCentreX(); });

    for (int semitone = 0; semitone < 12; ++semitone)
    {
        auto& key = *keys[(size_t) semitone];
        ASSERT_EQ (key.semitone, semitone);
        // White keys are hit 0.45 of their height below the centre, near the bottom edge and clear
        // of the black keys. The hit test comes first, so a covered key fails here instead of
        // switching its neighbour.
        ASSERT_EQ (rig.componentAt (rig.centreOf (key).translated (
                       0.0f,
                       key.isWhite ? 0.45f * (float) rig.bounds (key).getHeight() : 0.0f)),
                   &key)
            << semitone;
        rig.click (
            rig.centreOf (key).translated (0.0f, key.isWhite ? 0.45f * (float) rig.bounds (key).getHeight() : 0.0f));
        EditorRig::settle();
        // The clicks add up: after semitone 4, keys 0 to 4 read 0 and keys 5 to 11 still read 1. A
        // click that switched a second key would break the pattern.
        for (int other = 0; other < 12; ++other)
            EXPECT_EQ (rig.parameter (host.keyId (other)), other <= semitone ? 0.0f : 1.0f) << semitone << " " << other;
        EXPECT_FALSE (key.getToggleState());
    }

    host.shoot ("chance-unit-keys-off");
}

TEST (ChanceUnit, initializeRestoresTheDefaultsAndPower)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    ChanceHost host (rig);
    auto& unit = *host;

    // Each value differs from its default, so the checks after Initialize cannot pass by accident.
    rig.automate ("J_F_b", 0.3f);
    rig.automate ("J_F_c", 30.0f);
    rig.automate ("J_F_d", 20.0f); // low above high: kept as it is
    rig.automate ("J_F_e", 60.0f);
    rig.automate ("J_F_f", 90.0f);
    for (int semitone = 0; semitone < 12; ++semitone)
        rig.automate (host.keyId (semitone), 0.0f);
    EditorRig::settle();
    EXPECT_EQ (rig.parameter ("J_F_c"), 30.0f);
    EXPECT_EQ (rig.parameter ("J_F_d"), 20.0f);
    EXPECT_FALSE (unit.keyPanel.key (4).getToggleState());

    // Power goes off before the menu is used, so Initialize has to work on a switched-off unit and
    // turn it on again, which also brings the keys back.
    rig.clickOn (unit.powerButton);
    EditorRig::settle();
    ASSERT_EQ (rig.parameter ("J_F_a"), 0.0f);

    ASSERT_TRUE (host.chooseMenuItem (2)); // "Initialize"
    EXPECT_EQ (rig.parameter ("J_F_a"), 1.0f);
    for (auto& c : chanceControlCases)
        EXPECT_EQ (rig.parameter (c.id), c.defaultValue) << c.id;
    for (int semitone = 0; semitone < 12; ++semitone)
        EXPECT_EQ (rig.parameter (host.keyId (semitone)), 1.0f) << semitone;
    for (int k = 0; k < MidiKeyPanel::numKeys; ++k)
        EXPECT_TRUE (unit.keyPanel.key (k).getToggleState());
    EXPECT_TRUE (EditorRig::showing (unit.keyPanel));
}

TEST (ChanceUnit, powerOffDisablesTheValuesAndHidesTheKeys)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    ChanceHost host (rig);
    auto& unit = *host;

    rig.clickOn (unit.powerButton);
    EditorRig::settle();
    EXPECT_EQ (rig.parameter ("J_F_a"), 0.0f);
    for (auto& control : unit.controls)
        EXPECT_FALSE (control.isEnabled());
    EXPECT_FALSE (unit.keyPanel.isVisible());
    EXPECT_FALSE (unit.captions.getPath().isEmpty()); // "Target Keys" and the rest stay drawn

    // The same upward drag moves this control when the unit is on, so a value still at 0 shows
    // that the disabled control ignored it.
    host.dragBy (unit.controls[FxChncPanel::noteLowControl], 0.0f, -40.0f);
    EXPECT_EQ (rig.parameter ("J_F_c"), 0.0f);
    host.shoot ("chance-unit-power-off");

    rig.clickOn (unit.powerButton);
    EditorRig::settle();
    EXPECT_EQ (rig.parameter ("J_F_a"), 1.0f);
    EXPECT_TRUE (unit.controls[FxChncPanel::noteLowControl].isEnabled());
    EXPECT_TRUE (EditorRig::showing (unit.keyPanel));

    // The host switching Power does the same.
    rig.automate ("J_F_a", 0.0f);
    EditorRig::settle();
    EXPECT_FALSE (unit.controls[FxChncPanel::chanceControl].isEnabled());
    EXPECT_FALSE (unit.keyPanel.isVisible());
    rig.automate ("J_F_a", 1.0f);
    EditorRig::settle();
    EXPECT_TRUE (unit.controls[FxChncPanel::chanceControl].isEnabled());
    EXPECT_TRUE (unit.keyPanel.isVisible());
}

TEST (ChanceUnit, keyboardLayoutFromWideToNoWidth)
{
    MidiKeyPanel keys;

    // Seven white keys with one-pixel gaps, centred (7 x 19 + 6 of 140 leave no margin); black keys over
    // the white keys' right edges.
    keys.setSize (142, 40);
    // 0.14 x 140 = 19.6, cut to 19; the 140 is the width less one pixel at each side. White keys
    // start at 1, 21, 41 and so on, and the last ends at 140.
    const auto kw = (int) (0.14f * 140.0f); // 19
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ (keys.whiteBounds[(size_t) k], juce::Rectangle<int> (1 + k * (kw + 1), 1, kw, 38)) << k;
    // 0.15 x 19 = 2.85 is cut to 2 before doubling, so a black key is 19 - 4 = 15 wide.
    const auto bw = kw - 2 * (int) (0.15f * (float) kw);
    // The white keys that have a black key at their right edge. Keys 2 and 6 (E and B) have none.
    const int under[] = { 0, 1, 3, 4, 5 };
    for (int j = 0; j < 5; ++j)
    {
        // Half of 15 is cut to 7, so the first black key starts at 20 - 7 = 13. Its height is 38 -
        // 14 = 24.
        EXPECT_EQ (keys.blackBounds[(size_t) j].getX(), keys.whiteBounds[(size_t) under[j]].getRight() - bw / 2) << j;
        EXPECT_EQ (keys.blackBounds[(size_t) j].getWidth(), bw);
        EXPECT_EQ (keys.blackBounds[(size_t) j].getHeight(), 38 - (int) (0.39f * 38.0f));
    }

    // The black keys come after the white ones, so they lie on top.
    EXPECT_GT (keys.getIndexOfChildComponent (&keys.blackKeys[0]), keys.getIndexOfChildComponent (&keys.whiteKeys[6]));

    // With a pixel taken off each side these widths leave 0, -1 and -2, and the height leaves -1.
    // Both dimensions must come out as 0.
    for (int width : { 2, 1, 0 })
    {
        keys.setSize (width, 1);
        for (auto& b : keys.whiteBounds)
            EXPECT_TRUE (b.getWidth() == 0 && b.getHeight() == 0) << width;
        for (auto& b : keys.blackBounds)
            EXPECT_TRUE (b.getWidth() == 0 && b.getHeight() == 0) << width;
    }
}

TEST (ChanceUnit, screenshotAtALargerWindowScale)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    ChanceHost host (rig, 1.4f);
    auto& unit = *host;
    rig.automate ("J_F_b", 0.6f);
    rig.automate ("J_F_c", 36.0f);
    rig.automate ("J_F_d", 96.0f);
    rig.automate ("J_F_f", 100.0f);
    // One black key (1) and one white key (4) are off, so the picture shows both kinds in both
    // states.
    rig.automate ("J_F_g1", 0.0f);
    rig.automate ("J_F_g4", 0.0f);
    EditorRig::settle();
    EXPECT_GT (rig.bounds (unit).getHeight(), 200);
    host.shoot ("chance-unit");
    host.screenshotOf (unit.keyPanel, "chance-unit-keys", 4);
}
