#include <gtest/gtest.h>

#include "MidiFxUnitHost.h"
#include "midifx_ui/FxVeloPanel.h"
#include "support/ProcessorRig.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace
{
/** The unit at the window scale of the user's settings (by default none written), or at windowScale. */
struct VeloHost : HostedUnit<FxVeloPanel>
{
    explicit VeloHost (EditorRig& r, std::optional<float> windowScale = std::nullopt)
        : HostedUnit<FxVeloPanel> (r, midiFxVelocity, windowScale)
    {
    }

    ShapeEditPanel& editor() { return panel->shapeEditor; }
    ShaperPathPoint& point (int i) { return *editor().points[(size_t) i]; }
    juce::UndoManager& undo() { return rig.processor().getUndoManager(); }

    double stored (const char* name) { return (double) rig.processor().getMasterTree()[name]; }
    bool hasCurve() { return rig.processor().getMasterTree().hasProperty ("J_E_e2"); }

    /** Window pixels per editor pixel. */
    float scale() { return (float) rig.bounds (editor()).getWidth() / (float) editor().getWidth(); }

    /** A point's centre in the editor's own pixels. */
    juce::Point<int> centre (int i) { return point (i).getBounds().getCentre(); }

    void dragPoint (int i, float dx, float dy) { dragBy (point (i), dx * scale(), dy * scale()); }

    void clearUndo()
    {
        const StateLock::Scope lock (rig.processor().getStateLock());
        undo().clearUndoHistory();
    }

    int undoSteps() { return undo().getUndoDescriptions().size(); }

    /** Waits past any pending write of the editor (its timer runs 100 ms). */
    static bool pause (int ms = 250) { return pumpPastTimersDueWithin (ms); }
};

/** The velocities of the note-ons in two bars of the default pattern at 120 bpm. */
std::vector<int> playedVelocities (OrvexoAudioProcessor& processor)
{
    std::vector<int> velocities;
    for (const auto& m : playNoteOns (processor, 375 * 512)) // 4 seconds
        velocities.push_back (m.getVelocity());
    return velocities;
}
} // namespace

TEST (VelocityUnit, writesTheDefaultCurveAbout100msAfterItsFirstLayout)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& editor = rig.open();
    auto& p = rig.processor();
    ASSERT_FALSE (p.getMasterTree().hasProperty ("J_E_c1")); // a fresh state has no curve yet

    FxVeloPanel unit (editor.context);
    unit.loadState (p.getMasterTree());
    editor.addAndMakeVisible (unit);
    EditorRig::settle();
    {
        const StateLock::Scope lock (p.getStateLock());
        p.getUndoManager().clearUndoHistory();
    }

    // No tree yet: the points stand on the diagonal.
    for (auto& point : unit.shapeEditor.points)
        EXPECT_EQ (point->value, juce::Point<float> ((float) point->index * 0.5f, (float) point->index * 0.5f));

    const auto laidOut = juce::Time::getMillisecondCounterHiRes();
    unit.setBounds (10, 700, 261, 180);
    VeloHost::pause (60);
    // A busy machine may oversleep the pause; only a look taken inside the 100 ms can say "too early".
    if (juce::Time::getMillisecondCounterHiRes() - laidOut < 95.0)
    {
        EXPECT_FALSE (p.getMasterTree().hasProperty ("J_E_c1")) << "written before the 100 ms";
    }

    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return p.getMasterTree().hasProperty ("J_E_e2"); }, 2000));
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - laidOut;
    EXPECT_GE (elapsed, 95.0);

    const std::pair<const char*, double> expected[] = { { "J_E_c1", 0.0 }, { "J_E_c2", 0.0 }, { "J_E_d1", 0.5 },
                                                        { "J_E_d2", 0.5 }, { "J_E_e1", 1.0 }, { "J_E_e2", 1.0 } };
    for (auto& [name, value] : expected)
    {
        EXPECT_TRUE (p.getMasterTree()[name].isDouble()) << name;
        EXPECT_EQ ((double) p.getMasterTree()[name], value) << name;
    }

    // Filling in the defaults is no edit of the user's: nothing to undo.
    EXPECT_FALSE (p.getUndoManager().canUndo());

    // Centres on the area's corners and middle (area 8..8+w-16).
    const auto& shape = unit.shapeEditor;
    const auto w = shape.getWidth() - 16, h = shape.getHeight() - 16;
    EXPECT_EQ (shape.points[0]->getBounds().getCentre(), juce::Point<int> (8, 8 + h));
    EXPECT_EQ (shape.points[1]->getBounds().getCentre(), juce::Point<int> (8 + w / 2, 8 + h / 2));
    EXPECT_EQ (shape.points[2]->getBounds().getCentre(), juce::Point<int> (8 + w, 8));
}

TEST (VelocityUnit, endPointsMoveOnlyVerticallyAndTheMiddleStaysBetweenItsNeighbours)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    VeloHost host (rig);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return host.hasCurve(); }, 2000));

    const auto& area = host.editor().area;
    const auto top = 8, bottom = 8 + (int) area.getHeight();

    // End points sideways and up or down: x stays, y follows (limited to the area).
    host.dragPoint (0, 40.0f, -30.0f);
    EXPECT_EQ (host.centre (0).x, 8);
    EXPECT_EQ (host.centre (0).y, bottom - 30);
    EXPECT_EQ (host.stored ("J_E_c1"), 0.0);
    EXPECT_NEAR (host.stored ("J_E_c2"), 30.0 / area.getHeight(), 1.0e-6);

    host.dragPoint (2, -50.0f, 500.0f);
    EXPECT_EQ (host.centre (2).x, 8 + (int) area.getWidth());
    EXPECT_EQ (host.centre (2).y, bottom);
    EXPECT_EQ (host.stored ("J_E_e1"), 1.0);
    EXPECT_EQ (host.stored ("J_E_e2"), 0.0);

    // The middle point past either neighbour stops one pixel inside its centre; top and bottom are
    // reachable.
    struct Case
    {
        float dx, dy;
        int expectedX, expectedY;
    };
    const Case cases[] = {
        { 1000.0f, -1000.0f, host.centre (2).x - 1, top },
        { -2000.0f, 1000.0f, host.centre (0).x + 1, bottom },
    };
    for (auto& c : cases)
    {
        host.dragPoint (1, c.dx, c.dy);
        EXPECT_EQ (host.centre (1), juce::Point<int> (c.expectedX, c.expectedY)) << c.dx;
        EXPECT_NEAR (host.stored ("J_E_d1"), (c.expectedX - 8) / area.getWidth(), 1.0e-6);
        EXPECT_NEAR (host.stored ("J_E_d2"), 1.0 - (c.expectedY - 8) / area.getHeight(), 1.0e-6);
    }

    // A right-button press on a point does not drag it.
    const auto before = host.centre (1);
    const auto from = rig.centreOf (host.point (1));
    rig.mouseDown (from, juce::ModifierKeys::rightButtonModifier);
    rig.mouseDrag (from.translated (0.0f, -40.0f));
    rig.mouseUp (from.translated (0.0f, -40.0f));
    EditorRig::settle();
    EXPECT_EQ (host.centre (1), before);
}

TEST (VelocityUnit, aDragIsOneUndoStepAndTheEditorFollowsTheUndo)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    VeloHost host (rig);
    auto& unit = *host;
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return host.hasCurve(); }, 2000));

    // An edit before the drag: the knob, one gesture of its own.
    host.clearUndo();
    host.dragBy (unit.randomKnob, 0.0f, -60.0f);
    const auto knob = rig.parameter ("J_E_b");
    ASSERT_GT (knob, 0.0f);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return host.undo().canUndo(); }, 2000));
    VeloHost::pause();
    juce::ignoreUnused (rig.processor().getParameterState().copyState()); // what the parameter state's timer stores
    const auto stepsBefore = host.undoSteps();

    const auto middle = host.centre (1);
    host.dragPoint (1, 0.0f, 40.0f);
    ASSERT_LT (host.stored ("J_E_d2"), 0.5);
    VeloHost::pause();
    EXPECT_EQ (host.undoSteps(), stepsBefore + 1);

    // Undo takes back the drag and nothing else; the points follow the tree.
    rig.processor().undo();
    EditorRig::settle();
    EXPECT_EQ (host.stored ("J_E_d1"), 0.5);
    EXPECT_EQ (host.stored ("J_E_d2"), 0.5);
    EXPECT_EQ (host.centre (1), middle);
    EXPECT_EQ (rig.parameter ("J_E_b"), knob);
    EXPECT_EQ (host.undoSteps(), stepsBefore);

    // A later layout writes nothing back: the undone drag stays undone and can be redone.
    unit.setSize (unit.getWidth() + 7, unit.getHeight());
    VeloHost::pause();
    EXPECT_EQ (host.stored ("J_E_d2"), 0.5);
    EXPECT_EQ (host.undoSteps(), stepsBefore);
    EXPECT_TRUE (host.undo().canRedo());

    rig.processor().redo();
    EditorRig::settle();
    EXPECT_LT (host.stored ("J_E_d2"), 0.5);
    EXPECT_EQ (host.centre (1).y, middle.y + 40);
}

TEST (VelocityUnit, followsTheTreeWhenTheCurveChangesElsewhere)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    VeloHost host (rig);
    auto& unit = *host;
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return host.hasCurve(); }, 2000));
    auto& p = rig.processor();

    // A value a float cannot hold exactly: following it must not write it back rounded.
    p.setTreeProperty (p.getMasterTree(), juce::String ("J_E_d2"), 0.3f);
    p.getMasterTree().setProperty ("J_E_d1", 0.3, nullptr);
    EditorRig::settle();
    const auto& area = host.editor().area;
    EXPECT_EQ (host.point (1).getX(), (int) (area.getWidth() * 0.3f));
    EXPECT_EQ (host.point (1).getY(), (int) (0.7f * area.getHeight()));

    host.clearUndo();
    unit.setSize (unit.getWidth(), unit.getHeight() - 5);
    VeloHost::pause();
    EXPECT_EQ (host.stored ("J_E_d1"), 0.3);
    EXPECT_FALSE (host.undo().canUndo());

    // A drag interrupted by a change elsewhere stops: the change stands.
    const auto from = rig.centreOf (host.point (2));
    rig.mouseDown (from);
    rig.mouseDrag (from.translated (0.0f, 20.0f));
    p.setTreeProperty (p.getMasterTree(), juce::String ("J_E_e2"), 0.75f);
    rig.mouseDrag (from.translated (0.0f, 40.0f));
    rig.mouseUp (from.translated (0.0f, 40.0f));
    VeloHost::pause();
    EXPECT_EQ (host.stored ("J_E_e2"), 0.75);
    EXPECT_EQ (host.point (2).value.y, 0.75f);
}

TEST (VelocityUnit, aRestoreOnTheHostsThreadWinsOverAPendingDragAndTimersNeverWaitForTheLock)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    VeloHost host (rig);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return host.hasCurve(); }, 2000));
    auto& p = rig.processor();

    // The same wait with the lock free, to measure the one below against.
    const auto quietStart = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE (VeloHost::pause (300));
    const auto quietMs = juce::Time::getMillisecondCounterHiRes() - quietStart;

    // While a state call holds the lock, the drag's timer write waits without blocking the window.
    const auto from = rig.centreOf (host.point (1));
    rig.mouseDown (from);
    rig.mouseDrag (from.translated (0.0f, 25.0f * host.scale()));
    std::atomic<bool> locked { false }, release { false }, gaveUp { false };
    std::thread stateCall (
        [&]
        {
            const StateLock::Scope lock (p.getStateLock());
            locked = true;
            // Let go after a long while in any case: a timer that waits for the lock then fails the test
            // instead of hanging it.
            const auto end = juce::Time::getMillisecondCounter() + 30000;
            while (! release && juce::Time::getMillisecondCounter() < end)
                juce::Thread::sleep (2);
            gaveUp = ! release;
        });
    while (! locked)
        juce::Thread::sleep (1);

    // The write timer's tries run before a timer queued behind them, all while the lock is held.
    const auto start = juce::Time::getMillisecondCounterHiRes();
    EXPECT_TRUE (VeloHost::pause (300));
    EXPECT_FALSE (gaveUp) << "the write timer waited for the lock";
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, std::max (1000.0, 4.0 * quietMs))
        << "the message loop kept running";
    EXPECT_EQ (host.stored ("J_E_d2"), 0.5);
    release = true;
    stateCall.join();
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return host.stored ("J_E_d2") < 0.5; }, 2000));

    // A restore on another thread in the middle of a drag: the points follow it on the message thread,
    // and the drag's pending write does not overwrite it.
    rig.mouseDrag (from.translated (0.0f, 40.0f * host.scale()));
    const juce::Point<float> restored (0.25f, 0.875f);
    juce::Point<float> seenOnTheHostsThread;
    std::thread restore (
        [&]
        {
            const StateLock::Scope lock (p.getStateLock());
            p.getMasterTree().setProperty ("J_E_d1", 0.25, nullptr);
            p.getMasterTree().setProperty ("J_E_d2", 0.875, nullptr);
            seenOnTheHostsThread = host.point (1).value; // the message thread waits in join()
        });
    restore.join();
    EXPECT_NE (seenOnTheHostsThread, restored) << "the points were moved on the host's thread";
    VeloHost::pause();
    rig.mouseUp (from.translated (0.0f, 40.0f * host.scale()));
    VeloHost::pause();

    EXPECT_EQ (host.stored ("J_E_d1"), 0.25);
    EXPECT_EQ (host.stored ("J_E_d2"), 0.875);
    EXPECT_EQ (host.point (1).value, restored);
    EXPECT_EQ (host.point (1).getX(), (int) (host.editor().area.getWidth() * 0.25f));
}

TEST (VelocityUnit, pointsOnOneXOrOutOfRangeAndATinyEditorStayUsable)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    VeloHost host (rig);
    auto& unit = *host;
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return host.hasCurve(); }, 2000));
    auto tree = rig.processor().getMasterTree();

    struct Case
    {
        const char* what;
        double x0, x1, x2, y1;
        juce::Point<float> shown1; // point 1's value as the editor takes it
    };
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    const auto inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        { "all on one x", 0.5, 0.5, 0.5, 0.2, { 0.5f, 0.2f } },
        { "middle on the first", 0.0, 0.0, 1.0, 0.9, { 0.0f, 0.9f } },
        { "out of order", 0.0, 0.9, 0.1, 0.5, { 0.9f, 0.5f } },
        { "outside 0..1", 0.0, 3.0, 1.0, -2.0, { 1.0f, 0.0f } },
        { "not numbers", 0.0, nan, 1.0, inf, { 0.5f, 0.5f } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        {
            const StateLock::Scope lock (rig.processor().getStateLock());
            tree.setProperty ("J_E_c1", c.x0, nullptr);
            tree.setProperty ("J_E_d1", c.x1, nullptr);
            tree.setProperty ("J_E_e1", c.x2, nullptr);
            tree.setProperty ("J_E_d2", c.y1, nullptr);
        }
        EditorRig::settle();
        EXPECT_EQ (host.point (1).value, c.shown1);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE (EditorRig::showing (host.point (i)));

        host.dragPoint (1, 12.0f, -12.0f);
        for (auto* name : { "J_E_c1", "J_E_c2", "J_E_d1", "J_E_d2", "J_E_e1", "J_E_e2" })
        {
            const auto v = host.stored (name);
            EXPECT_TRUE (std::isfinite (v) && v >= 0.0 && v <= 1.0) << name << " = " << v;
        }
    }

    // An editor whose area is 10 pixels or less: points still drag, values still finite.
    unit.setSize (60, 30);
    EditorRig::settle();
    ASSERT_LE (host.editor().area.getWidth(), 10.0f);
    host.dragPoint (1, 0.0f, -3.0f);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE (std::isfinite (host.point (i).value.x) && std::isfinite (host.point (i).value.y));
        EXPECT_GE (host.point (i).value.y, 0.0f);
        EXPECT_LE (host.point (i).value.y, 1.0f);
    }
}

TEST (VelocityUnit, initializeAndInitResetTheCurveWithoutAnUndoStep)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    VeloHost host (rig);
    auto& unit = *host;
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return host.hasCurve(); }, 2000));
    const auto middle = host.centre (1);

    // "Init" puts the curve back and leaves the knob alone.
    rig.automate ("J_E_b", 0.4f);
    host.dragPoint (1, 20.0f, 30.0f);
    ASSERT_NE (host.stored ("J_E_d2"), 0.5);
    VeloHost::pause();
    host.clearUndo();

    ASSERT_TRUE (EditorRig::showing (unit.initButton));
    rig.clickOn (unit.initButton);
    VeloHost::pause();
    EXPECT_EQ (host.stored ("J_E_d1"), 0.5);
    EXPECT_EQ (host.stored ("J_E_d2"), 0.5);
    EXPECT_EQ (host.centre (1), middle);
    EXPECT_NEAR (rig.parameter ("J_E_b"), 0.4f, 1.0e-6f);
    EXPECT_FALSE (host.undo().canUndo());

    // "Initialize" from the unit menu: the knob too, as a parameter change; the curve as no step.
    rig.automate ("J_E_b", 0.0f);
    host.dragPoint (1, -25.0f, -35.0f);
    VeloHost::pause();
    host.clearUndo();

    ASSERT_TRUE (host.chooseMenuItem (2)); // "Initialize"
    VeloHost::pause();
    EXPECT_EQ (host.stored ("J_E_d1"), 0.5);
    EXPECT_EQ (host.stored ("J_E_d2"), 0.5);
    EXPECT_EQ (host.centre (1), middle);
    EXPECT_EQ (rig.parameter ("J_E_b"), 0.0f);
    EXPECT_FALSE (host.undo().canUndo());

    rig.automate ("J_E_b", 0.7f);
    EditorRig::settle();
    ASSERT_TRUE (host.chooseMenuItem (2)); // "Initialize"
    EXPECT_EQ (rig.parameter ("J_E_b"), 0.0f);
}

TEST (VelocityUnit, controlsWriteTheirParametersAndPowerOffHidesTheCurve)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    VeloHost host (rig);
    auto& unit = *host;
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return host.hasCurve(); }, 2000));

    EXPECT_EQ (unit.title, "VELOCITY");
    EXPECT_EQ (EditorRig::text (unit.initButton), "Init");
    EXPECT_EQ (EditorRig::tooltip (unit.initButton), "Initializes the velocity editor");
    EXPECT_EQ (EditorRig::tooltip (unit.randomKnob),
               "Adjusts the random amount. Modulates incoming note velocity alomg with this value.");
    EXPECT_EQ (unit.randomKnob.getName(), "Rnd");

    // The knob: the parameter and its text (value x 100, truncated).
    host.dragBy (unit.randomKnob, 0.0f, -50.0f);
    const auto rnd = rig.parameter ("J_E_b");
    EXPECT_GT (rnd, 0.05f);
    EXPECT_EQ (unit.randomKnob.getTextFromValue (unit.randomKnob.getValue()), juce::String ((int) (rnd * 100.0f)));

    // Power off: the knob, "Init" and the editor are disabled; the curve and points hide, the grid stays.
    rig.clickOn (unit.powerButton);
    EditorRig::settle();
    EXPECT_EQ (rig.parameter ("J_E_a"), 0.0f);
    EXPECT_FALSE (unit.randomKnob.isEnabled());
    EXPECT_FALSE (unit.initButton.isEnabled());
    EXPECT_FALSE (host.editor().isEnabled());
    EXPECT_FALSE (host.editor().curve.isVisible());
    EXPECT_TRUE (host.editor().minorGrid.isVisible());
    EXPECT_TRUE (host.editor().outlineGrid.isVisible());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE (EditorRig::showing (host.point (i)));

    const auto y = host.stored ("J_E_d2");
    const auto at = rig.centreOf (host.point (1));
    rig.drag (at, at.translated (0.0f, 30.0f));
    VeloHost::pause();
    EXPECT_EQ (host.stored ("J_E_d2"), y);
    host.shoot ("velocity-unit-power-off");

    rig.clickOn (unit.powerButton);
    EditorRig::settle();
    EXPECT_EQ (rig.parameter ("J_E_a"), 1.0f);
    EXPECT_TRUE (host.editor().curve.isVisible());
    EXPECT_TRUE (EditorRig::showing (host.point (1)));
}

TEST (VelocityUnit, aCurveEditChangesTheVelocitiesThatPlay)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    VeloHost host (rig);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return host.hasCurve(); }, 2000));
    auto& p = rig.processor();
    VeloHost::pause(); // the model takes the chain text and the curve 100 ms after they change

    const auto straight = playedVelocities (p);
    ASSERT_FALSE (straight.empty());
    for (auto v : straight)
        EXPECT_EQ (v, 100); // the default step velocity through the identity curve

    // Pull the middle point down: 100 lies on the upper segment, from the middle point to (1, 1).
    host.dragPoint (1, 0.0f, 50.0f);
    host.shoot ("velocity-unit-edited");
    VeloHost::pause();

    const auto x1 = host.stored ("J_E_d1"), y1 = host.stored ("J_E_d2");
    ASSERT_LT (y1, 0.4);
    const auto in = 100.0 / 127.0;
    ASSERT_GT (in, x1);
    const auto out = y1 + (in - x1) * (1.0 - y1) / (1.0 - x1);

    const auto shaped = playedVelocities (p);
    ASSERT_EQ (shaped.size(), straight.size());
    for (auto v : shaped)
        EXPECT_NEAR (v, out * 127.0, 1.0);

    host.shoot ("velocity-unit");
}

TEST (VelocityUnit, screenshotAtALargerWindowScale)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    VeloHost host (rig, 1.4f);
    auto& unit = *host;
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return host.hasCurve(); }, 2000));
    rig.automate ("J_E_b", 0.35f);
    host.dragPoint (1, -20.0f, 30.0f);
    EditorRig::settle();
    EXPECT_GT (rig.bounds (unit).getHeight(), 200);
    host.shoot ("velocity-unit-large");

    // While dragged, a point shows as a ring round a smaller dot.
    const auto from = rig.centreOf (host.point (2));
    rig.mouseDown (from);
    rig.mouseDrag (from.translated (0.0f, 30.0f));
    EditorRig::settle();
    host.screenshotOf (host.point (2), "velocity-point-dragged", 6);
    rig.mouseUp (from.translated (0.0f, 30.0f));
    EditorRig::settle();
    host.screenshotOf (host.point (2), "velocity-point", 6);
}
