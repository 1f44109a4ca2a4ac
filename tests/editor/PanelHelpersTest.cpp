/*
 * Checks the arithmetic of the step cell layout, the set-up of a text button in one call, and how
 * floating windows close. The first two tests call the helpers on plain values and components. The
 * window test opens a whole editor, because closing depends on a window's ID and on the editor it
 * sits in; a window without a parent afterwards counts as closed.
 */
#include <gtest/gtest.h>

#include "support/EditorRig.h"
#include "ui_common/MyDocumentWindow.h"
#include "ui_common/PanelHelpers.h"

TEST (PanelHelpers, stepCellLayoutFollowsTheColumnWidth)
{
    struct Case
    {
        int laneWidth, steps, width, start;
    };

    // The results change between lane widths 250 and 251: a single step is 217 wide at 100 and 259
    // at 400, and the other rows divide these two totals. Eight steps at 250 take 8 * 27 = 216 of
    // 217, and the pixel left gives start 1; at 251 they take 256 of 259, and half of the three
    // left rounds up to 2.
    const Case cases[] = { { 250, 8, 27, 1 }, { 251, 8, 32, 2 }, { 100, 1, 217, 0 }, { 400, 1, 259, 0 },
                           { 250, 3, 72, 1 }, { 251, 3, 86, 1 }, { 250, 4, 54, 1 },  { 251, 4, 65, 0 },
                           { 250, 6, 36, 1 }, { 251, 6, 43, 1 }, { 250, 7, 31, 0 },  { 251, 7, 37, 0 } };

    for (auto& c : cases)
    {
        int width = -5, start = -5;
        getStepCellLayout (c.laneWidth, c.steps, width, start);
        EXPECT_EQ (width, c.width) << c.laneWidth << " / " << c.steps;
        EXPECT_EQ (start, c.start) << c.laneWidth << " / " << c.steps;
    }

    // Step counts of 0, 9 and -1 must leave both outputs as they came in; the two differ, so a
    // swap would show too.
    for (int steps : { 0, 9, -1 })
    {
        int width = -5, start = -7;
        getStepCellLayout (300, steps, width, start);
        EXPECT_EQ (width, -5);
        EXPECT_EQ (start, -7);
    }
}

TEST (PanelHelpers, textButtonSetUpAddsItOnTopWithItsPropertiesAndColours)
{
    juce::Component parent, earlier;
    // With an earlier child present, index 1 proves that the button went in front of it; behind it
    // would be index 0.
    parent.addAndMakeVisible (earlier);
    juce::TextButton button;

    setUpTextButton (button,
                     "WIDE",
                     true,
                     0.7f,
                     4.0f,
                     juce::Colour (0xff010203),
                     juce::Colour (0xff040506),
                     juce::Colour (0xff070809),
                     juce::Colour (0xff0a0b0c),
                     parent);

    EXPECT_EQ (parent.getIndexOfChildComponent (&button), 1);
    EXPECT_TRUE (button.isVisible());
    EXPECT_EQ (button.getButtonText(), "WIDE");
    EXPECT_TRUE (button.getClickingTogglesState());
    ASSERT_TRUE (button.getProperties()["fontsize"].isDouble());
    // 0.7f widened to double is not the double 0.7, so the expected value goes through the same
    // widening.
    EXPECT_EQ ((double) button.getProperties()["fontsize"], (double) 0.7f);
    EXPECT_EQ ((double) button.getProperties()["cornerfactor"], 4.0);
    EXPECT_EQ (button.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xff010203));
    EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff040506));
    EXPECT_EQ (button.findColour (juce::TextButton::textColourOnId), juce::Colour (0xff070809));
    EXPECT_EQ (button.findColour (juce::TextButton::textColourOffId), juce::Colour (0xff0a0b0c));
}

TEST (FloatingWindow, closesByItsIdThroughTheEditor)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& editor = rig.open();

    // The notepad's window is removed by ID; a window of another ID does not close.
    MyDocumentWindow notepad ("Note", juce::Colours::grey), other ("Other", juce::Colours::grey);
    notepad.setComponentID (MyDocumentWindow::notepadWindowId);
    other.setComponentID ("somewindow");
    for (auto* w : { &notepad, &other })
    {
        w->setBounds (100, 100, 200, 100);
        editor.addAndMakeVisible (w);
    }

    notepad.closeButtonPressed();
    other.closeButtonPressed();
    EXPECT_EQ (notepad.getParentComponent(), nullptr);
    EXPECT_EQ (other.getParentComponent(), &editor);

    // Backspace in the chord window closes it like its close button; the key goes on.
    rig.clickOn (editor.mainPanel->chordPoolButton);
    auto& chord = editor.mainPanel->chordWindow;
    ASSERT_EQ (chord.getParentComponent(), &editor);
    EXPECT_FALSE (chord.keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey), &chord));
    EXPECT_EQ (chord.getParentComponent(), nullptr);
    EXPECT_FALSE (editor.mainPanel->chordPoolButton.getToggleState());

    // A window outside an editor ignores its close button.
    MyDocumentWindow loose ("Loose", juce::Colours::grey);
    // The ID is one the editor's own windows use, so what sets this window apart is its missing
    // parent; the call just has to return.
    loose.setComponentID (MyDocumentWindow::chordWindowId);
    loose.closeButtonPressed();
    editor.removeChildComponent (&other);
}
