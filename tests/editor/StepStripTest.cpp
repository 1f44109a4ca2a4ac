#include <gtest/gtest.h>

#include "editor/Orvexo_TooltipPanel.h"
#include "lookandfeel/KvComponentProps.h"
#include "sequencer_ui/Mslider.h"
#include "support/EditorRig.h"

#include <cmath>

namespace
{
/** A column stand-in inside the editor window, so the strip gets its events through the peer. */
struct StripHost
    : juce::Component
    , StepLaneColumn
{
    void applyStepOnOff() override {}
    void setStepChordMode (int, bool) override {}
};

/** The editor open with a velocity strip of block A (all 8 steps) at window (40, 40), 260 × 120. */
struct StripScene
{
    explicit StripScene (int lastStep = 7, int width = 260)
    {
        editor = &rig.open();
        host.setBounds (40, 40, width + 20, 160);
        strip.setBounds (0, 0, width, 120);
        host.addAndMakeVisible (strip);
        strip.setAttachment (rig.processor().getParameterState(), "A_i");
        strip.setLastStep (lastStep);
        editor->addAndMakeVisible (host);
        EditorRig::settle();
    }

    ~StripScene() { host.removeChildComponent (&strip); }

    /** A point of step i at height y of the strip, in window pixels. */
    juce::Point<float> at (int step, float y) const
    {
        const auto& s = strip.steps[(size_t) step];
        return rig.pointIn (strip, { (float) s.getBounds().getCentreX(), y });
    }

    std::vector<float> velocities()
    {
        std::vector<float> out;
        for (int i = 0; i < 8; ++i)
            out.push_back (rig.parameter ("A_i" + juce::String (i)));
        return out;
    }

    EditorRig rig;
    OrvexoAudioProcessorEditor* editor = nullptr;
    StripHost host;
    Mslider strip { 0 };
};

int flag (const juce::Component& c, const char* name) { return KvComponentProps::getFlag (c, name, -1); }
} // namespace

TEST (StepStrip, aDragFromStepTwoToSixSetsExactlyThoseStepsInOneUndoStep)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    StripScene scene;
    auto& processor = scene.rig.processor();
    ASSERT_FALSE (processor.getUndoManager().canUndo());

    // Near the top of the strip: close to the velocity's maximum.
    scene.rig.drag (scene.at (2, 4.0f), scene.at (6, 4.0f), 8);
    EditorRig::settle();

    const auto dragged = scene.velocities();
    for (int i = 0; i < 8; ++i)
    {
        if (i >= 2 && i <= 6)
        {
            EXPECT_GE (dragged[(size_t) i], 120.0f) << "step " << i;
            EXPECT_EQ (dragged[(size_t) i], dragged[2]) << "step " << i;
        }
        else
        {
            EXPECT_EQ (dragged[(size_t) i], 100.0f) << "step " << i;
        }
    }

    // One undo puts all five back, and nothing older is left to undo.
    processor.undo();
    EditorRig::settle();
    EXPECT_EQ (scene.velocities(), std::vector<float> (8, 100.0f));
    EXPECT_FALSE (processor.getUndoManager().canUndo());
    EXPECT_EQ (scene.strip.steps[4].getValue(), 100.0);

    processor.redo();
    EditorRig::settle();
    EXPECT_EQ (scene.velocities(), dragged);
}

TEST (StepStrip, draggingBackOverAStepSetsItAgainAndEachPressIsItsOwnUndoStep)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    StripScene scene;
    auto& rig = scene.rig;

    // Right to step 5 high, then back to step 3 low: step 3 ends low, 4 and 5 keep what they got last.
    rig.mouseDown (scene.at (2, 10.0f));
    for (int step : { 3, 4, 5 })
        rig.mouseDrag (scene.at (step, 10.0f));
    for (int step : { 4, 3 })
        rig.mouseDrag (scene.at (step, 110.0f));
    rig.mouseUp (scene.at (3, 110.0f));

    const auto first = scene.velocities();
    EXPECT_GT (first[2], 110.0f);
    EXPECT_LT (first[3], 15.0f);
    EXPECT_LT (first[4], 15.0f);
    EXPECT_GT (first[5], 110.0f);

    rig.drag (scene.at (7, 60.0f), scene.at (7, 60.0f), 1);
    EXPECT_NEAR (rig.parameter ("A_i7"), 64.0f, 2.0f);

    rig.processor().undo();
    EXPECT_EQ (scene.velocities(), first);
    rig.processor().undo();
    EXPECT_EQ (scene.velocities(), std::vector<float> (8, 100.0f));
}

TEST (StepStrip, anEditElsewhereNotYetWrittenToTheTreeStaysInItsOwnUndoStep)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    StripScene scene;
    auto& rig = scene.rig;
    auto& processor = rig.processor();

    // A control bound to another parameter begins its undo step and changes the value; the parameter
    // state writes that into its tree only on its own timer, which has not run when the strip is pressed.
    processor.getUndoManager().beginNewTransaction();
    rig.automate ("B_i3", 40.0f);
    rig.mouseDown (scene.at (1, 10.0f));
    rig.mouseDrag (scene.at (3, 10.0f));
    rig.mouseUp (scene.at (3, 10.0f));

    // Right after the release another undo step begins: the drag's last values are already in its own.
    processor.getUndoManager().beginNewTransaction();
    processor.getMasterTree().setProperty ("stripTestMark", 1, &processor.getUndoManager());
    EditorRig::settle();

    const auto dragged = scene.velocities();
    EXPECT_GT (dragged[3], 110.0f);

    processor.undo(); // the mark
    EXPECT_FALSE (processor.getMasterTree().hasProperty ("stripTestMark"));
    EXPECT_EQ (scene.velocities(), dragged);

    processor.undo(); // the drag alone
    EXPECT_EQ (scene.velocities(), std::vector<float> (8, 100.0f));
    EXPECT_EQ (rig.parameter ("B_i3"), 40.0f);

    processor.undo(); // the edit before the press
    EXPECT_EQ (rig.parameter ("B_i3"), 100.0f);
    EXPECT_FALSE (processor.getUndoManager().canUndo());
}

TEST (StepStrip, aDragBeyondTheEndsOrBelowTheStripStillAddressesTheNearestVisibleStep)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    StripScene scene (5);
    auto& rig = scene.rig;

    // Out to the right and below: the last visible step (5) is set, to the bottom of the range.
    rig.mouseDown (scene.at (4, 10.0f));
    rig.mouseDrag (rig.pointIn (scene.strip, { 300.0f, 200.0f }));
    rig.mouseDrag (rig.pointIn (scene.strip, { 500.0f, 300.0f }));
    rig.mouseUp (rig.pointIn (scene.strip, { 500.0f, 300.0f }));

    const auto values = scene.velocities();
    EXPECT_GT (values[4], 110.0f);
    EXPECT_EQ (values[5], 0.0f);
    for (int i : { 0, 1, 2, 3, 6, 7 })
        EXPECT_EQ (values[(size_t) i], 100.0f) << "step " << i;

    // Below the strip, in step 1's column.
    rig.drag (rig.pointIn (scene.strip, { (float) scene.strip.steps[1].getBounds().getCentreX(), 400.0f }),
              rig.pointIn (scene.strip, { (float) scene.strip.steps[1].getBounds().getCentreX(), 400.0f }),
              1);
    EXPECT_EQ (rig.parameter ("A_i1"), 100.0f) << "a press outside the strip reaches no step";
    rig.mouseDown (scene.at (1, 60.0f));
    rig.mouseDrag (rig.pointIn (scene.strip, { (float) scene.strip.steps[1].getBounds().getCentreX(), 400.0f }));
    rig.mouseUp (rig.pointIn (scene.strip, { (float) scene.strip.steps[1].getBounds().getCentreX(), 400.0f }));
    EXPECT_EQ (rig.parameter ("A_i1"), 0.0f);
}

TEST (StepStrip, aDoubleClickResetsTheStepToItsDefaultAndTheRightButtonChangesNothing)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    StripScene scene;
    auto& rig = scene.rig;

    rig.automate ("A_i4", 30.0f);
    rig.doubleClick (scene.at (4, 8.0f));
    EditorRig::settle();
    EXPECT_EQ (rig.parameter ("A_i4"), 100.0f);
    EXPECT_EQ (scene.strip.steps[4].getValue(), 100.0);

    // One undo takes back the whole double click: back to what the host had set.
    rig.processor().undo();
    EXPECT_EQ (rig.parameter ("A_i4"), 30.0f);

    const auto right = juce::ModifierKeys::rightButtonModifier;
    rig.mouseDown (scene.at (2, 10.0f), right);
    rig.mouseDrag (scene.at (5, 10.0f));
    rig.mouseUp (scene.at (5, 10.0f));
    EditorRig::settle();
    const auto values = scene.velocities();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (values[(size_t) i], i == 4 ? 30.0f : 100.0f) << "step " << i;
}

TEST (StepStrip, theWheelMovesTheStepUnderThePointerByAShareOfTheRange)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    StripScene scene;
    auto& rig = scene.rig;

    struct Case
    {
        float deltaY, expected;
    };

    // A slider's wheel step: 0.15 of the range per unit of delta, at least one whole step, rounded
    // to the parameter's step.
    const Case cases[] = {
        { 0.1f, 102.0f }, // 100 + 1.905
        { -1.0f, 81.0f }, // 100 - 19.05
        { 0.001f, 101.0f }, // never less than one step
        { 1.0f, 119.0f },   { 5.0f, 127.0f }, // stops at the end
    };

    for (const auto& c : cases)
    {
        rig.automate ("A_i3", 100.0f);
        rig.wheel (scene.at (3, 60.0f), 0.0f, c.deltaY);
        EXPECT_EQ (rig.parameter ("A_i3"), c.expected) << "delta " << c.deltaY;
        EXPECT_EQ (rig.parameter ("A_i2"), 100.0f);
    }

    // Over the 1 px gap between steps and beside the strip the wheel changes nothing.
    rig.automate ("A_i3", 100.0f);
    const auto gapX = (float) scene.strip.steps[3].getRight();
    rig.wheel (rig.pointIn (scene.strip, { gapX, 60.0f }), 0.0f, 1.0f);
    EXPECT_EQ (scene.velocities(), std::vector<float> (8, 100.0f));
}

TEST (StepStrip, hostAutomationShowsInTheStripOnTheNextTurnOfTheMessageLoop)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    StripScene scene;
    auto& rig = scene.rig;

    rig.automate ("A_i3", 40.0f);
    EditorRig::settle();
    EXPECT_EQ (scene.strip.steps[3].getValue(), 40.0);

    // From the host's own thread: the strip hears of it through the message loop.
    rig.automate ("A_i6", 12.0f, true);
    EditorRig::settle();
    EXPECT_EQ (scene.strip.steps[6].getValue(), 12.0);
    EXPECT_EQ (scene.strip.steps[5].getValue(), 100.0);
}

TEST (StepStrip, aValueChangeMarksTheStepAsEditedOnlyWhileThePointerRestsOnIt)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    StripScene scene;
    auto& rig = scene.rig;
    auto& step = scene.strip.steps[3];

    rig.moveMouse (scene.at (3, 60.0f));
    EXPECT_EQ (flag (step, "mouseover"), 1);
    rig.automate ("A_i3", 20.0f);
    EditorRig::settle();
    EXPECT_EQ (flag (step, "mousedown"), 1);

    rig.moveMouse (scene.at (5, 60.0f));
    EXPECT_EQ (flag (step, "mouseover"), 0);
    rig.automate ("A_i3", 30.0f);
    EditorRig::settle();
    EXPECT_EQ (flag (step, "mousedown"), 0);

    // Leaving the strip clears both marks on every step, also in the middle of a press.
    rig.mouseDown (scene.at (5, 60.0f));
    rig.mouseDrag (scene.at (6, 60.0f));
    rig.moveOutside();
    EditorRig::settle();
    for (auto& s : scene.strip.steps)
    {
        EXPECT_EQ (flag (s, "mouseover"), 0) << s.getName();
        EXPECT_EQ (flag (s, "mousedown"), 0) << s.getName();
    }
}

// After a click the pointer still rests on the step, so a move straight onto the next step hands the hover
// on: at no time do two steps look hovered.
TEST (StepStrip, aMoveAfterAClickHandsTheHoverOnToTheNextStep)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    StripScene scene;
    auto& rig = scene.rig;
    const auto hovered = [&scene]
    {
        juce::String marks;
        for (auto& s : scene.strip.steps)
            marks << (flag (s, "mouseover") == 1 ? 1 : 0);
        return marks;
    };

    rig.click (scene.at (1, 60.0f));
    EXPECT_EQ (hovered(), "01000000");
    rig.moveMouse (scene.at (2, 60.0f));
    EXPECT_EQ (hovered(), "00100000");
    rig.click (scene.at (4, 60.0f));
    EXPECT_EQ (hovered(), "00001000");
}

TEST (StepStrip, theTooltipShowsOnlyWhileAStepIsHovered)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    StripScene scene;
    auto& rig = scene.rig;
    const juce::String text = "Adjusts the velocity value. Double click to reset the value.";
    scene.strip.setTooltip (text);

    for (auto& step : scene.strip.steps)
        EXPECT_EQ (step.getTooltip(), text);

    EXPECT_EQ (scene.strip.getTooltip(), "");
    rig.moveMouse (scene.at (2, 60.0f));
    EXPECT_EQ (scene.strip.getTooltip(), text);

    // The 1 px gap between two steps keeps the last step current.
    rig.moveMouse (rig.pointIn (scene.strip, { (float) scene.strip.steps[2].getRight(), 60.0f }));
    EXPECT_EQ (scene.strip.getTooltip(), text);

    rig.moveOutside();
    EXPECT_EQ (scene.strip.getTooltip(), "");

    rig.moveMouse (scene.at (4, 60.0f));
    rig.click (scene.at (4, 60.0f));
    EXPECT_EQ (scene.strip.getTooltip(), "") << "after a release, until a step is hovered again";
    rig.moveMouse (scene.at (4, 50.0f));
    EXPECT_EQ (scene.strip.getTooltip(), text);

    // What the user reads: the tooltip bar shows it while the pointer rests on a step.
    auto* bar = rig.find<Orvexo_TooltipPanel>();
    ASSERT_NE (bar, nullptr);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return bar->tooltipText.getText() == text; }, 3000))
        << bar->tooltipText.getText();
}

TEST (StepStrip, stepsSpreadOverTheWidthAndHiddenStepsAreNeverHit)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    StripScene scene (3);

    struct Case
    {
        int width;
        int xs[4];
        int stepWidth;
    };

    const Case cases[] = { { 260, { 1, 66, 131, 196 }, 64 }, { 218, { 2, 56, 110, 164 }, 53 } };
    for (const auto& c : cases)
    {
        scene.strip.setSize (c.width, 120);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ (scene.strip.steps[(size_t) i].getBounds(), juce::Rectangle<int> (c.xs[i], 0, c.stepWidth, 120))
                << c.width << " wide, step " << i;
        }
        for (int i = 4; i < 8; ++i)
            EXPECT_FALSE (scene.strip.steps[(size_t) i].isVisible());
    }

    // Eight steps first, then two: a click where step 7 was reaches step 1.
    scene.strip.setSize (260, 120);
    scene.strip.setLastStep (7);
    const auto oldStep7 = scene.at (7, 10.0f);
    scene.strip.setLastStep (1);
    EXPECT_FALSE (scene.strip.steps[7].isEnabled());
    scene.rig.click (oldStep7);
    EXPECT_GT (scene.rig.parameter ("A_i1"), 110.0f);
    EXPECT_EQ (scene.rig.parameter ("A_i7"), 100.0f);

    // The chainer style: 24 px steps from x 2, 25 apart, 4 px in from top and bottom.
    Mslider chainer { Mslider::chainerStyle };
    chainer.setLastStep (7);
    chainer.setSize (210, 100);
    EXPECT_EQ (chainer.steps[0].getBounds(), juce::Rectangle<int> (2, 4, 24, 92));
    EXPECT_EQ (chainer.steps[7].getBounds(), juce::Rectangle<int> (177, 4, 24, 92));
    EXPECT_EQ (chainer.getStripColour(), juce::Colour (0xffffffff));
}

TEST (StepStrip, aTreeBoundStripEditsThroughTheProcessorsUndoAndReadsItsValueFloored)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& editor = rig.open();
    auto& processor = rig.processor();

    juce::ValueTree node ("probe");
    processor.getMasterTree().appendChild (node, nullptr);
    processor.getUndoManager().clearUndoHistory();

    StripHost host;
    Mslider strip { Mslider::chainerStyle };
    host.setBounds (40, 40, 260, 160);
    strip.setBounds (0, 0, 210, 120);
    host.addAndMakeVisible (strip);
    strip.setLastStep (7);
    strip.setAttachment (node, "I_o3_", 1.0f, { 0.0, 1.0 });
    editor.addAndMakeVisible (host);
    EditorRig::settle();

    // Missing properties get the default without an undo step.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ ((double) node["I_o3_" + juce::String (i)], 1.0);
    EXPECT_FALSE (processor.getUndoManager().canUndo());

    for (auto [value, text] : { std::pair { 0.29, "28" }, std::pair { 0.5, "50" }, std::pair { 1.0, "100" } })
        EXPECT_EQ (strip.steps[2].getTextFromValue (value), text) << value;

    // A drag over one step is one undoable change; a double click goes back to the binding's default.
    auto at = [&] (int step, float y) {
        return rig.pointIn (strip, { (float) strip.steps[(size_t) step].getBounds().getCentreX(), y });
    };
    processor.getUndoManager().beginNewTransaction();
    rig.mouseDown (at (2, 20.0f));
    for (float y : { 40.0f, 60.0f, 80.0f })
        rig.mouseDrag (at (2, y));
    rig.mouseUp (at (2, 80.0f));
    const auto dragged = (double) node["I_o3_2"];
    EXPECT_LT (dragged, 0.5);
    EXPECT_EQ (processor.getUndoManager().getNumActionsInCurrentTransaction(), 1);

    processor.undo();
    EXPECT_EQ ((double) node["I_o3_2"], 1.0);
    EditorRig::settle();
    EXPECT_EQ (strip.steps[2].getValue(), 1.0);

    node.setProperty ("I_o3_5", 0.25, nullptr);
    EditorRig::settle();
    EXPECT_EQ (strip.steps[5].getValue(), 0.25);
    rig.doubleClick (at (5, 100.0f));
    EXPECT_EQ ((double) node["I_o3_5"], 1.0);

    host.removeChildComponent (&strip);
}

TEST (StepStrip, theOctaveAndKeyLanesSnapTheEndsOfTheirRanges)
{
    struct Case
    {
        double in, octave, key;
    };

    const Case cases[] = {
        { 0.0, 0.0, 0.0 },  { 0.69, 0.0, 0.0 }, { 0.7, 0.7, 0.7 }, { 2.0, 2.0, 2.0 },  { 3.1, 3.1, 3.1 },
        { 3.11, 4.0, 4.0 }, { 4.0, 4.0, 4.0 },  { 4.1, 4.0, 4.0 }, { 4.11, 4.0, 5.0 }, { 5.0, 4.0, 5.0 },
    };

    Mslider octave { 1 }, key { 1 }, plain { 1 }, chainer { Mslider::chainerStyle };
    octave.setOctaveLane();
    key.setArpKeyLane();

    // Each lane is drawn by its own look: the key lane with its labelled cells, the chainer's bars
    // with the probability look.
    EXPECT_NE (dynamic_cast<KvCLAF_MSliderOct*> (&octave.steps[2].getLookAndFeel()), nullptr);
    EXPECT_NE (dynamic_cast<KvCLAF_MSliderArp*> (&key.steps[2].getLookAndFeel()), nullptr);
    EXPECT_NE (dynamic_cast<KvCLAF_MSlider*> (&plain.steps[2].getLookAndFeel()), nullptr);
    EXPECT_NE (dynamic_cast<KvCLAF_MSlider3*> (&chainer.steps[2].getLookAndFeel()), nullptr);

    for (const auto& c : cases)
    {
        EXPECT_EQ (octave.steps[0].snapValue (c.in, juce::Slider::absoluteDrag), c.octave) << c.in;
        EXPECT_EQ (key.steps[7].snapValue (c.in, juce::Slider::absoluteDrag), c.key) << c.in;
        EXPECT_EQ (plain.steps[3].snapValue (c.in, juce::Slider::absoluteDrag), c.in) << c.in;
    }
}

TEST (StepStrip, playheadDimmingAndColours)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    StripScene scene;
    auto& strip = scene.strip;
    auto& rig = scene.rig;

    // A pattern of its own, one step lit, two dimmed.
    const float pattern[] = { 20, 60, 127, 90, 0, 110, 45, 75 };
    for (int i = 0; i < 8; ++i)
        rig.automate ("A_i" + juce::String (i), pattern[i]);

    strip.setPlayingStep (2);
    EXPECT_TRUE (strip.steps[2].playing);
    strip.setPlayingStep (5);
    EXPECT_FALSE (strip.steps[2].playing);
    EXPECT_TRUE (strip.steps[5].playing);
    strip.setPlayingStep (8); // no such step: nothing lit
    EXPECT_EQ (strip.getPlayingStep(), -1);
    for (auto& step : strip.steps)
        EXPECT_FALSE (step.playing);
    strip.setPlayingStep (5);

    strip.dimSteps ({ 1, 1, 1, 0, 1, 1, 0, 1 });
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR (strip.steps[(size_t) i].getAlpha(), i == 3 || i == 6 ? 0.3f : 1.0f, 0.005f);

    const juce::Colour c (0xff40c0f0);
    strip.setStripColour (c);
    EXPECT_EQ (strip.steps[0].findColour (juce::Slider::thumbColourId), c.withAlpha ((juce::uint8) 0xb2));
    EXPECT_EQ (strip.steps[0].thumbColour, c);
    EXPECT_EQ (KvComponentProps::getColour (strip.steps[0], "bgc", juce::Colour()),
               scene.rig.editor().theme->baseColours[5]);

    EditorRig::settle();
    EXPECT_TRUE (rig.pumpUntil ([&] { return rig.fadesAtRest(); })); // the playhead's fade settles
    rig.screenshot ("step-strip-velocity");
}
