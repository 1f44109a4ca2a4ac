/*
 * Tests a row of eight step buttons bound to parameters: painting by press and drag, layout by
 * step count, chord-lane reports and appearance. RowScene puts the row into a recording column
 * inside an open editor. The tests send pointer events or automation through EditorRig, then
 * compare parameter values, button properties and the calls the column recorded. Results that
 * arrive through the message loop need settling or pumping before they are checked.
 */
#include <gtest/gtest.h>

#include "lookandfeel/KvComponentProps.h"
#include "sequencer_ui/Mbutton.h"
#include "support/EditorRig.h"

#include <map>

namespace
{
/** A column stand-in that records what the row asks of it. */
struct RowHost
    : juce::Component
    , StepLaneColumn
{
    void applyStepOnOff() override { ++onOffRefreshes; }
    void setStepChordMode (int step, bool chord) override { chordModes.emplace_back (step, chord); }

    int onOffRefreshes = 0;
    std::vector<std::pair<int, bool>> chordModes;
};

/** Counts the changes of each parameter it listens to. */
struct ChangeCounter : juce::AudioProcessorParameter::Listener
{
    // Keyed by parameter index. operator[] starts a missing entry at 0, so a parameter that did
    // not change reads back as 0.
    void parameterValueChanged (int index, float) override { ++changes[index]; }
    void parameterGestureChanged (int, bool) override {}

    std::map<int, int> changes;
};

/** The editor open with the on/off row of block B (all 8 steps) at window (40, 40), 260 × 40. */
struct RowScene
{
    // The editor is opened first because the host becomes its child. The chord flag is set before
    // the binding, and the last step, 7, shows all eight buttons.
    explicit RowScene (const char* prefix = "B_e", bool chordLane = false)
    {
        editor = &rig.open();
        host.setBounds (40, 40, 280, 120);
        row.setBounds (0, 20, 260, 40);
        host.addAndMakeVisible (row);
        if (chordLane)
            row.setChrdBtnFlag();
        row.setAttachment (rig.processor().getParameterState(), prefix, 0);
        row.setLastStep (7);
        editor->addAndMakeVisible (host);
        EditorRig::settle();
    }

    // Members are destroyed in reverse order, row, host, then rig, so the parameter state outlives
    // the row bound to it. The row is detached here while the host is still whole.
    ~RowScene() { host.removeChildComponent (&row); }

    // Gives the mouse calls a point at the centre of a step's button, with y relative to the row:
    // 20 is mid-height, and values below 0 or above 40 lie outside. It reads the present bounds,
    // so the point moves when the layout does.
    juce::Point<float> at (int step, float y = 20.0f) const
    {
        return rig.pointIn (row, { (float) row.buttons[(size_t) step].getBounds().getCentreX(), y });
    }

    std::vector<int> states (const juce::String& prefix)
    {
        std::vector<int> out;
        for (int i = 0; i < 8; ++i)
            out.push_back ((int) rig.parameter (prefix + juce::String (i)));
        return out;
    }

    EditorRig rig;
    OrvexoAudioProcessorEditor* editor = nullptr;
    RowHost host;
    Mbutton row { 1 };
};
} // namespace

TEST (StepToggleRow, paintingFromStepThreeToSixTurnsThemOnOnceEachInOneUndoStep)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    RowScene scene;
    auto& rig = scene.rig;
    for (int i = 0; i < 8; ++i)
        rig.automate ("B_e" + juce::String (i), i == 4 ? 1.0f : 0.0f);
    EditorRig::settle();
    juce::ignoreUnused (rig.processor().getParameterState().copyState()); // the automation into the history
    // Has to follow the copy above: clearing first would let the pending automation enter the
    // history later, and the canUndo check at the end could fail.
    rig.processor().getUndoManager().clearUndoHistory();
    scene.host.onOffRefreshes = 0;

    ChangeCounter counter;
    for (int i = 0; i < 8; ++i)
        rig.processor().getParameterState().getParameter ("B_e" + juce::String (i))->addListener (&counter);

    // Step 3 is off, so the press paints "on"; step 4 is on already. Back over 5 and 4 changes nothing.
    rig.mouseDown (scene.at (3));
    for (int step : { 4, 5, 6, 5, 4 })
        rig.mouseDrag (scene.at (step));
    rig.mouseUp (scene.at (4));
    EditorRig::settle();

    EXPECT_EQ (scene.states ("B_e"), (std::vector<int> { 0, 0, 0, 1, 1, 1, 1, 0 }));
    for (int i = 0; i < 8; ++i)
    {
        const auto index =
            rig.processor().getParameterState().getParameter ("B_e" + juce::String (i))->getParameterIndex();
        // Step 4 counts 0 because it already held the painted value, even though the drag reaches
        // it twice.
        EXPECT_EQ (counter.changes[index], i == 3 || i == 5 || i == 6 ? 1 : 0) << "step " << i;
    }
    EXPECT_EQ (scene.host.onOffRefreshes, 3) << "each toggled step refreshes the column once";

    // The counter is destroyed before the scene, so the parameters must drop their pointers to it
    // here.
    for (int i = 0; i < 8; ++i)
        rig.processor().getParameterState().getParameter ("B_e" + juce::String (i))->removeListener (&counter);

    // One undo takes back steps 3, 5 and 6 and leaves 4 on; the empty history afterwards shows
    // that the whole stroke was one transaction.
    rig.processor().undo();
    EXPECT_EQ (scene.states ("B_e"), (std::vector<int> { 0, 0, 0, 0, 1, 0, 0, 0 }));
    EXPECT_FALSE (rig.processor().getUndoManager().canUndo());
}

TEST (StepToggleRow, aPressOnAStepThatIsOnPaintsOffAndOnlyTheXOfTheDragCounts)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    RowScene scene;
    auto& rig = scene.rig;

    // All on by default. Press step 5 and drag left, the pointer well above and below the row.
    rig.mouseDown (scene.at (5));
    rig.mouseDrag (scene.at (4, -30.0f));
    rig.mouseDrag (scene.at (3, 90.0f));
    rig.mouseDrag (scene.at (2, -5.0f));
    rig.mouseUp (scene.at (2, -5.0f));
    EditorRig::settle();
    // Steps 5, 4, 3 and 2 take the off value from the press, although y was -30, 90 and -5 in a
    // row 40 high.
    EXPECT_EQ (scene.states ("B_e"), (std::vector<int> { 1, 1, 0, 0, 0, 0, 1, 1 }));

    // A right-button press changes nothing.
    rig.mouseDown (scene.at (0), juce::ModifierKeys::rightButtonModifier);
    rig.mouseDrag (scene.at (1));
    rig.mouseUp (scene.at (1));
    EditorRig::settle();
    EXPECT_EQ (scene.states ("B_e"), (std::vector<int> { 1, 1, 0, 0, 0, 0, 1, 1 }));

    // Host automation shows in the row on the next turn of the loop.
    rig.automate ("B_e7", 0.0f, true);
    EditorRig::settle();
    EXPECT_FALSE (scene.row.buttons[7].getToggleState());
}

TEST (StepToggleRow, hiddenStepsCannotBePaintedAndTheLayoutFollowsTheStepCount)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    RowScene scene;
    auto& rig = scene.rig;
    // Taken while eight steps are laid out, because at() would give another point once the count
    // drops.
    const auto beyond = scene.at (6);

    scene.row.setLastStep (3);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ (scene.row.buttons[(size_t) i].isVisible(), i <= 3) << i;
        EXPECT_EQ (scene.row.buttons[(size_t) i].isEnabled(), i <= 3) << i;
    }
    EXPECT_EQ (scene.row.buttons[1].getBounds(), juce::Rectangle<int> (66, 0, 64, 40));

    rig.mouseDown (scene.at (1));
    // x = 400 is past the row's width of 260. Only the pressed step 1 changes: the jump paints
    // neither the hidden steps nor steps 2 and 3 on the way.
    rig.mouseDrag (rig.pointIn (scene.row, { 400.0f, 20.0f }));
    rig.mouseUp (rig.pointIn (scene.row, { 400.0f, 20.0f }));
    EXPECT_EQ (scene.states ("B_e"), (std::vector<int> { 1, 0, 1, 1, 1, 1, 1, 1 }));

    // A press where step 6 was reaches step 3, which now takes that place.
    rig.click (beyond);
    EXPECT_EQ (scene.states ("B_e"), (std::vector<int> { 1, 0, 1, 0, 1, 1, 1, 1 }));
}

TEST (StepToggleRow, theChordLaneSwitchesTheStepsWidgetInsteadOfRefreshingTheDimming)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    // Set before the row binds, so steps 2 and 6 are the stored switches it reports as true later.
    rig.automate ("C_l2", 1.0f);
    rig.automate ("C_l6", 1.0f);
    auto& editor = rig.open();

    RowHost host;
    Mbutton row { 2 };
    host.setBounds (40, 40, 280, 120);
    row.setBounds (0, 0, 260, 30);
    host.addAndMakeVisible (row);
    editor.addAndMakeVisible (host);
    row.setChrdBtnFlag();
    row.setAttachment (rig.processor().getParameterState(), "C_l", 0);
    row.setLastStep (7);
    EXPECT_TRUE (row.isChordLane());
    host.chordModes.clear(); // what the binding itself switched on

    // 300 ms after binding the lane tells the column the stored switch of every step, in order.
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return host.chordModes.size() == 8; }, 2000));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (host.chordModes[(size_t) i], std::make_pair (i, i == 2 || i == 6)) << i;

    host.chordModes.clear();
    rig.click (rig.pointIn (row, { (float) row.buttons[4].getBounds().getCentreX(), 15.0f }));
    rig.click (rig.pointIn (row, { (float) row.buttons[2].getBounds().getCentreX(), 15.0f }));
    // Step 4 was off and step 2 on, so one click on each reports true and then false.
    EXPECT_EQ (host.chordModes, (std::vector<std::pair<int, bool>> { { 4, true }, { 2, false } }));
    EXPECT_EQ (host.onOffRefreshes, 0);
    EXPECT_EQ (rig.parameter ("C_l4"), 1.0f);

    // A row destroyed before its sync runs leaves nothing behind.
    {
        Mbutton shortLived { 2 };
        host.addAndMakeVisible (shortLived);
        shortLived.setChrdBtnFlag();
        shortLived.setAttachment (rig.processor().getParameterState(), "C_l", 0);
    }
    host.chordModes.clear();
    // 400 ms outlasts the 300 ms delay, so a sync that survived the row would show up here; the
    // clear above drops what the binding reported at once.
    pumpPastTimersDueWithin (400);
    EXPECT_TRUE (host.chordModes.empty());

    host.removeChildComponent (&row);
}

TEST (StepToggleRow, coloursIconsDimmingAndPlayhead)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    RowScene scene;
    auto& row = scene.row;
    auto& rig = scene.rig;
    const juce::Colour b (0xff40a0e0);
    row.setColour (b);

    const auto& button = row.buttons[0];
    // Worked for the green channel: 0xa0 is 160, and 160 × 0.2564 is about 41, which is 0x29.
    EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff102939)); // × 0.2564
    EXPECT_EQ (button.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xff51a8e2)); // lighter
    EXPECT_EQ (button.findColour (juce::TextButton::textColourOffId), juce::Colour (0xff2d72a0)); // × 0.714
    EXPECT_EQ (button.getButtonText(), "1");
    EXPECT_EQ (row.buttons[7].getButtonText(), "8");
    EXPECT_EQ (KvComponentProps::getFlag (row.buttons[5], "index", -1), 5);

    row.setStepIcon ("onoff");
    for (auto& step : row.buttons)
        EXPECT_EQ (KvComponentProps::getWord (step, "svgname", {}), "onoff");

    rig.automate ("B_e1", 0.0f);
    rig.automate ("B_e5", 0.0f);
    EditorRig::settle();
    const auto states = row.getStepStates();
    EXPECT_EQ (states, (StepFlags { 1, 0, 1, 1, 1, 0, 1, 1 }));
    row.setStepDimming (states);
    // A component keeps its alpha in 8 bits, so 0.3 can come back up to 1/255 off; the tolerance
    // covers that.
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR (row.buttons[(size_t) i].getAlpha(), i == 1 || i == 5 ? 0.3f : 1.0f, 0.005f);

    row.setPlayingStep (3);
    // Moving straight from 3 to 6 must also put out step 3, so the loop expects a single lit step.
    row.setPlayingStep (6);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (row.buttons[(size_t) i].playing, i == 6) << i;
    row.setPlayingStep (-1);
    EXPECT_FALSE (row.buttons[6].playing);
    // Lit again so that the screenshot has a playing step.
    row.setPlayingStep (6);

    pumpPastTimersDueWithin (300);
    rig.screenshot ("step-toggle-row");
}
