#include <gtest/gtest.h>

#include "MidiFxUnitHost.h"
#include "midifx_ui/FxOctPanel.h"

#include <algorithm>

namespace
{
/** Which of the five buttons are lit, "-2" first. */
std::vector<bool> lit (OctButton& column)
{
    std::vector<bool> out;
    for (int i = 0; i < column.getNumButtons(); ++i)
        out.push_back (column.getButton (i).getToggleState());
    return out;
}

std::vector<bool> only (int index)
{
    std::vector<bool> out (5, false);
    out[(size_t) index] = true;
    return out;
}

struct ClickCounter : juce::Button::Listener
{
    void buttonClicked (juce::Button*) override { ++clicks; }
    int clicks = 0;
};
} // namespace

TEST (OctaveUnit, tinyColumnGivesEveryButtonHeightZero)
{
    OctButton column;

    for (int height : { 0, 3, 6 })
    {
        column.setSize (40, height);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ (column.getButton (i).getHeight(), 0) << height;
    }

    // Seven pixels high: five buttons of one pixel, touching, "-2" at the bottom.
    column.setSize (40, 7);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (column.getButton (i).getBounds(), juce::Rectangle<int> (1, 5 - i, 38, 1)) << i;
    }
}

TEST (OctaveUnit, buttonsWriteTheOctaveAndFollowTheHost)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    HostedUnit<FxOctPanel> unit (rig, midiFxOctave);
    auto& column = unit->octButton;

    // Top to bottom "+2" .. "-2", centred in the content, one on: the default "0".
    const char* topDown[] = { "+2", "+1", "0", "-1", "-2" };
    for (int row = 0; row < 5; ++row)
    {
        auto& button = column.getButton (4 - row);
        EXPECT_EQ (EditorRig::text (button), topDown[row]);
        EXPECT_EQ (EditorRig::tooltip (button), "Adjusts the octave.");
        EXPECT_TRUE (EditorRig::showing (button));
        if (row > 0)
        {
            EXPECT_EQ (rig.bounds (button).getY(), rig.bounds (column.getButton (5 - row)).getBottom());
        }
    }
    EXPECT_EQ (lit (column), only (2));
    EXPECT_EQ (rig.parameter ("J_A_b"), 2.0f);

    struct Case
    {
        int button;
        float value;
    };
    // A click on the lit button keeps it lit and the value unchanged.
    for (auto c : { Case { 3, 3.0f }, Case { 3, 3.0f }, Case { 0, 0.0f }, Case { 4, 4.0f }, Case { 2, 2.0f } })
    {
        rig.clickOn (column.getButton (c.button));
        EditorRig::settle();
        EXPECT_EQ (rig.parameter ("J_A_b"), c.value) << c.button;
        EXPECT_EQ (lit (column), only (c.button)) << c.button;
        EXPECT_EQ (column.current, c.button);
    }

    // The engine plays what the column says: "+1" raises every note of the pattern by an octave.
    const auto straight = unit.playedNotes();
    ASSERT_FALSE (straight.empty());
    rig.clickOn (column.getButton (3));
    auto raised = straight;
    for (auto& n : raised)
        n = std::min (n + 12, 127);
    EXPECT_EQ (unit.playedNotes(), raised);

    // The host's value relights the column after the next loop pass, without click messages.
    ClickCounter counter;
    for (int i = 0; i < 5; ++i)
        column.getButton (i).addListener (&counter);
    rig.automate ("J_A_b", 4.0f);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return column.getButton (4).getToggleState(); }));
    EXPECT_EQ (lit (column), only (4));
    rig.automate ("J_A_b", 1.0f, true);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return column.getButton (1).getToggleState(); }));
    EXPECT_EQ (lit (column), only (1));
    EXPECT_EQ (counter.clicks, 0);
    for (int i = 0; i < 5; ++i)
        column.getButton (i).removeListener (&counter);
}

TEST (OctaveUnit, powerOffDisablesTheColumnAndInitializeRestoresOctaveZero)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    HostedUnit<FxOctPanel> unit (rig, midiFxOctave);
    auto& column = unit->octButton;

    rig.clickOn (column.getButton (0));
    ASSERT_EQ (rig.parameter ("J_A_b"), 0.0f);

    unit.clickPower();
    EXPECT_EQ (rig.parameter ("J_A_a"), 0.0f);
    EXPECT_FALSE (column.isEnabled());
    rig.clickOn (column.getButton (4));
    EXPECT_EQ (rig.parameter ("J_A_b"), 0.0f);

    // "Initialize" switches Power on and puts the octave back to 0 (value 2).
    ASSERT_TRUE (unit.chooseMenuItem (2));
    EXPECT_EQ (rig.parameter ("J_A_a"), 1.0f);
    EXPECT_TRUE (column.isEnabled());
    EXPECT_EQ (rig.parameter ("J_A_b"), 2.0f);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return lit (column) == only (2); }));
    EXPECT_EQ (column.current, 2);

    // The host switching Power off reaches the unit too.
    rig.automate ("J_A_a", 0.0f);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return ! column.isEnabled(); }));

    rig.automate ("J_A_a", 1.0f);
    unit.shoot ("unit-octave");

    // A double click on the header folds the unit to its strip and hides the column; a second one
    // shows it again at the unfolded size. The chain text follows.
    EXPECT_EQ (unit.chainText(), "FX:10");
    const auto unfolded = rig.bounds (column);
    unit.toggleFold();
    EXPECT_TRUE (unit->folded);
    EXPECT_FALSE (EditorRig::showing (column));
    EXPECT_LT (unit->getWidth(), unfolded.getWidth());
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return unit.chainText() == "FX:11"; }));
    unit.shoot ("unit-octave-folded");

    unit.toggleFold();
    EXPECT_TRUE (EditorRig::showing (column));
    EXPECT_EQ (rig.bounds (column), unfolded);
    EXPECT_EQ (rig.bounds (column.getButton (4)).getY(),
               unfolded.getY() + 1 + (unfolded.getHeight() - 2 - 5 * column.getButton (0).getHeight()) / 2);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return unit.chainText() == "FX:10"; }));
}

TEST (MidiFxUnitScreenshots, octaveTranspHarmonizerRangeAndNotepadAtTwiceTheSize)
{
    EDITOR_RIG_SCREEN (3300, 2050);
    EditorRig rig;
    juce::StringPairArray settings;
    settings.set ("window_scalefactor", "2.0");
    rig.writeSettings (settings);
    auto& editor = rig.open();
    auto& p = rig.processor();
    p.setTreeProperty (p.getMasterTree(), juce::String ("J_G_b"), juce::String ("Intro: 8 bars\nDrop at bar 17"));
    p.setTreeProperty (p.getMasterTree(), juce::String ("H_Z_a"), juce::String ("FX:10 20 40 70 80"));
    editor.postCommandMessage (1002);

    auto& content = editor.mainPanel->midiFxRack.content;
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return content.units.size() == 5; }));
    pumpPastTimersDueWithin (700); // the TRANSP range text arrives after 500 ms
    ASSERT_EQ (editor.getWidth(), 3204);

    const auto view = rig.bounds (editor.mainPanel->midiFxRack.viewport);
    for (auto& unit : content.units)
    {
        EXPECT_TRUE (EditorRig::showing (*unit)) << unit->title;
        EXPECT_TRUE (view.contains (rig.bounds (*unit))) << unit->title;
    }

    rig.moveOutside();
    EditorRig::settle();
    auto window = rig.screenshot ("units-octave-to-notepad-200-window");
    auto file = EditorRig::screenshotFolder().getChildFile ("units-octave-to-notepad-200.png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    EXPECT_TRUE (out.openedOk() && png.writeImageToStream (window.getClippedImage (view), out));
}
