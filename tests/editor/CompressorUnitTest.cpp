/*
 * Drives the compressor panel inside a rigged editor and compares it with the processor's
 * parameters. Drags and menu choices go in through CompHost and are read back with rig.parameter;
 * rig.automate sends values the other way, followed by EditorRig::settle before the panel is used.
 * Rows of compControlCases match unit.controls by index, so both must keep the same order.
 */
#include <gtest/gtest.h>

#include "MidiFxUnitHost.h"
#include "midifx_ui/FxCompPanel.h"

namespace
{
/** The unit at the window scale of the user's settings (by default none written), or at windowScale. */
struct CompHost : HostedUnit<FxCompPanel>
{
    explicit CompHost (EditorRig& r, std::optional<float> windowScale = std::nullopt)
        : HostedUnit<FxCompPanel> (r, midiFxCompressor, windowScale)
    {
    }
};

// Threshold, ratio, gain: parameter, default, a drag away from it, and the tooltip.
struct CompControlCase
{
    const char* id;
    float defaultValue;
    // Vertical distance for dragBy; y grows downwards, so a negative value drags up.
    float dy;
    const char* tooltip;
};

const CompControlCase compControlCases[] = {
    { "J_H_b",
      1.0f,
      40.0f,
      "Sets the threshold level of note velocity. Note velocity above this value will be compressed." },
    { "J_H_c", 0.23f, -40.0f, "Adjusts the compression ratio." },
    { "J_H_d", 0.0f, 40.0f, "Adjusts the input gain of note velocity." },
};
} // namespace

TEST (CompressorUnit, controlsWriteTheParametersTheirIdsName)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    CompHost host (rig);
    auto& unit = *host;

    EXPECT_EQ (unit.title, "COMPRESSOR");
    EXPECT_TRUE ((bool) unit.controls[2].getProperties()["centflag"]); // the gain grows from the middle
    EXPECT_FALSE (unit.controls[0].getProperties().contains ("centflag"));

    for (size_t i = 0; i < 3; ++i)
    {
        auto& c = compControlCases[i];
        SCOPED_TRACE (c.id);
        auto& control = unit.controls[i];
        ASSERT_TRUE (EditorRig::showing (control));
        EXPECT_EQ (EditorRig::tooltip (control), c.tooltip);
        EXPECT_NEAR (rig.parameter (c.id), c.defaultValue, 1.0e-6f);

        host.dragBy (control, 0.0f, c.dy);
        const auto moved = rig.parameter (c.id);
        EXPECT_GT (std::abs (moved - c.defaultValue), 0.05f);
        // Both sides must agree: the ratio has dy -40, so its value must have risen above 0.23,
        // while the threshold has dy 40 and must not end above 1.0.
        EXPECT_EQ (c.dy<0.0f, moved> c.defaultValue); // up is more

        // Earlier controls have been dragged already, so this looks at the later ones: once the
        // threshold has moved, ratio and gain must still read 0.23 and 0.0.
        for (size_t j = i + 1; j < 3; ++j)
            EXPECT_NEAR (rig.parameter (compControlCases[j].id), compControlCases[j].defaultValue, 1.0e-6f);
    }

    host.shoot ("compressor-unit-edited");
}

TEST (CompressorUnit, initializeRestoresTheDefaultsAndPowerOffDisables)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    CompHost host (rig);
    auto& unit = *host;

    // None of these is a default, so the check after Initialize cannot pass on untouched values.
    rig.automate ("J_H_b", 0.4f);
    rig.automate ("J_H_c", 0.9f);
    rig.automate ("J_H_d", -0.5f);
    EditorRig::settle();

    rig.clickOn (unit.powerButton);
    EditorRig::settle();
    EXPECT_EQ (rig.parameter ("J_H_a"), 0.0f);
    for (auto& control : unit.controls)
        EXPECT_FALSE (control.isEnabled());
    // The same drag moves the ratio when the unit is on; here it must leave the automated 0.9
    // alone.
    host.dragBy (unit.controls[1], 0.0f, -40.0f);
    EXPECT_NEAR (rig.parameter ("J_H_c"), 0.9f, 1.0e-6f);
    host.shoot ("compressor-unit-power-off");

    // Chosen while the power is still off, so it has to switch the unit on again as well as reset
    // the three values.
    ASSERT_TRUE (host.chooseMenuItem (2)); // "Initialize"
    EXPECT_EQ (rig.parameter ("J_H_a"), 1.0f);
    for (auto& c : compControlCases)
        EXPECT_NEAR (rig.parameter (c.id), c.defaultValue, 1.0e-6f) << c.id;
    for (auto& control : unit.controls)
        EXPECT_TRUE (control.isEnabled());
}

TEST (CompressorUnit, threeRowsOfAThirdAndNothingBelowZero)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    CompHost host (rig);
    auto& unit = *host;

    for (int height : { 180, 101, 25, 14, 13, 3 })
    {
        SCOPED_TRACE (height);
        unit.setSize (unit.getWidth(), height);
        const auto inner = unit.contentBounds.getHeight() - 12;
        // Moves on to the bottom of the row just checked, so overlapping rows fail.
        auto previousBottom = unit.contentBounds.getY();

        // Top to bottom, apart, each within its third; nothing of negative size.
        for (auto& control : unit.controls)
        {
            const auto b = control.getBounds();
            EXPECT_GE (b.getHeight(), 0);
            EXPECT_GE (b.getWidth(), 0);
            EXPECT_GE (b.getY(), previousBottom);
            // Integer division rounds the third down: an inner height of 89 allows 29 per row, and
            // a negative one counts as 0.
            EXPECT_LE (b.getHeight(), std::max (inner, 0) / 3);
            previousBottom = b.getBottom();

            if (inner <= 0)
            {
                EXPECT_EQ (b.getHeight(), 0);
            }
        }
        if (inner > 0)
        {
            EXPECT_LE (previousBottom, unit.contentBounds.getBottom());
        }
    }
}

TEST (CompressorUnit, screenshotAtALargerWindowScale)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    CompHost host (rig, 1.4f);
    auto& unit = *host;
    rig.automate ("J_H_b", 0.7f);
    rig.automate ("J_H_c", 0.5f);
    rig.automate ("J_H_d", -0.4f);
    EditorRig::settle();
    EXPECT_GT (rig.bounds (unit).getHeight(), 200);
    host.shoot ("compressor-unit");
}
