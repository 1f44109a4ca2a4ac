/*
 * Drives the sequencer area of the plugin's editor in GoogleTest and checks its layout, lane
 * visibility, captions, colours, repaints and scrolling. Most tests build an EditorRig, set
 * parameters by name before the editor opens, and then reach the area through the editor's main
 * panel. An edit made by click or automation reaches the columns later, so the tests pump until a
 * condition holds before they read what depends on it. Expected bounds and colours are written as
 * exact numbers, so a change of layout or shading has to be carried over here. Two tests work
 * without that path: one builds columns on a bare processor, the other builds areas outside the
 * main panel.
 */
#include <gtest/gtest.h>

#include "sequencer_ui/ArpTpPanel.h"
#include "sequencer_ui/BlkUnitRndPnl.h"
#include "sequencer_ui/DivVelPanel.h"
#include "sequencer_ui/Mbutton.h"
#include "sequencer_ui/Mslider.h"
#include "sequencer_ui/OrvexoSeqMasterPanel.h"
#include "sequencer_ui/PtchMslider.h"
#include "support/EditorContextFixture.h"
#include "support/EditorRig.h"
#include "support/RepaintRecorder.h"
#include "ui_common/PanelHelpers.h"

#include <vector>

namespace
{
// Needs an open editor, because it goes through the editor's mainPanel pointer.
OrvexoSeqMasterPanel& areaOf (EditorRig& rig) { return rig.editor().mainPanel->sequencerArea; }

// Block 0 gives "A_" and block 7 gives "H_", so prefix (1) + "e2" is the parameter "B_e2".
juce::String prefix (int block) { return juce::String::charToString ((juce::juce_wchar) ('A' + block)) + "_"; }

/** Opens the editor on a pattern whose blocks have all eight steps, and waits until every column shows
    them in SEQ mode. */
OrvexoSeqMasterPanel& openWithEightSteps (EditorRig& rig)
{
    // The value is the index of the last step, not a count: 7 means eight steps and 0 means one.
    for (int b = 0; b < 8; ++b)
        rig.automate (prefix (b) + "b", 7.0f);

    rig.open();
    auto& area = areaOf (rig);
    // EXPECT rather than ASSERT, because a fatal assertion can only return from a void function.
    // After a timeout the failure is recorded and the caller still gets the area.
    EXPECT_TRUE (rig.pumpUntil (
        [&]
        {
            for (int b = 0; b < 8; ++b)
                if (area.column (b).lastStep != 7 || area.column (b).mainMode != 0)
                    return false;
            return true;
        }));
    EditorRig::settle();
    return area;
}

// Holds plain pointers into a column, so a lane must not be kept longer than the column it was
// taken from.
struct Lane
{
    const char* name;
    juce::Component* lane;
    const char* tooltip; // of the lane's steps, as the tooltip bar shows it; null: the widget's own
};

/** Every lane of a column with its tooltip, and in which modes it shows. */
struct ModeLane : Lane
{
    bool inSeq, inArp;
};

// The nested braces fill the Lane base first and then the two mode flags. Of the four CC strips
// only the first is listed, since it is the one showing while CC lane 0 is selected.
std::vector<ModeLane> lanesOf (OrvexoSeqUnitPanel& c)
{
    const char* cc = "Adjusts the step cc value. Double click to reset the value.";
    return {
        { { "pitch", c.pitchStrip.get(), "Adjusts the pitch value. Double click to reset the value." }, true, false },
        { { "arp key", c.arpKeyStrip.get(), nullptr }, false, true },
        { { "chord", c.chordRow.get(), "Enables step to trigger chord notes." }, true, false },
        { { "arp transpose", c.arpTranspose.get(), nullptr }, false, true },
        { { "scale", c.scaleRow.get(), "When off, this step will be bypassed the scale fx." }, true, true },
        { { "on/off", c.onOffRow.get(), "Enables step to trigger note/notes." }, true, true },
        { { "slur", c.slurRow.get(), "Enables step slur/tie." }, true, true },
        { { "octave", c.octaveStrip.get(), "Adjusts the octave value. Double click to reset the value." }, true, true },
        { { "velocity", c.velocityStrip.get(), "Adjusts the velocity value. Double click to reset the value." },
          true,
          true },
        { { "gate", c.gateStrip.get(), "Adjusts the gate value. Double click to reset the value." }, true, true },
        { { "chance", c.chanceStrip.get(), "Adjusts the trigger probability value. Double click to reset the value." },
          true,
          true },
        { { "divide", c.divideStrip.get(), "Adjusts the step divide value. Double click to reset the value." },
          true,
          true },
        { { "divide velocity", c.divideVelocity.get(), "Selects the velocity slope of divided step." }, true, true },
        { { "cc 1", c.ccStrips[0].get(), cc }, true, true },
        { { "lock", c.lockRow.get(), "Enables step lock. Locked step will not be affected by randomize action." },
          true,
          true },
    };
}

/** The number of pixels of the image inside area that are not the background colour there. */
int inkIn (const juce::Image& image, juce::Rectangle<int> area, juce::Colour background)
{
    // Compares exact ARGB values, so the soft edges of a glyph count as ink too. The area should
    // lie inside the image: getPixelAt returns transparent black outside it, which would count
    // against an opaque background.
    int ink = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getPixelARGB().getNativeARGB() != background.getPixelARGB().getNativeARGB())
                ++ink;
    return ink;
}
} // namespace

TEST (SequencerArea, scrollsARowOfEightColumnsTwiceItsWidth)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& area = openWithEightSteps (rig);
    // An ASSERT, because the positions below all follow from this size.
    ASSERT_EQ (area.getBounds(), juce::Rectangle<int> (81, 32, 1073, 736));

    // Normal mode: the row is twice the visible width less 1 px; the bar below it.
    EXPECT_EQ (area.viewport.getBounds(), juce::Rectangle<int> (0, 0, 1073, 736));
    // 2 * 1073 - 1 = 2145, and the 736 px of height less 18 for the scroll bar leave 718.
    EXPECT_EQ (area.mainPanel.getBounds(), juce::Rectangle<int> (0, 0, 2145, 718));
    EXPECT_TRUE (area.viewport.getHorizontalScrollBar().isVisible());
    EXPECT_FALSE (area.viewport.getVerticalScrollBar().isVisible());

    // Columns are 266 px wide with 2 px between them, hence the pitch of 268. The last one ends at
    // 7 * 268 + 266 = 2142, within the 2145 px of the row.
    for (int b = 0; b < 8; ++b)
        EXPECT_EQ (area.column (b).getBounds(), juce::Rectangle<int> (b * 268, 0, 266, 718)) << b;

    // The bar moves by 1072 px a step.
    area.viewport.getHorizontalScrollBar().moveScrollbarInSteps (1);
    // 1072 is four columns of 268 px and also the furthest position, 2145 - 1073. One step
    // therefore goes from blocks A to D straight to E to H.
    EXPECT_TRUE (rig.pumpUntil ([&] { return area.viewport.getViewPositionX() == 1072; }))
        << area.viewport.getViewPositionX();

    // The wheel over a column's empty header part does nothing; over the bar it scrolls sideways.
    auto& header = area.column (4).header;
    // Column 4 starts at 4 * 268 = 1072, the current view position, so its header is on screen to
    // take the wheel. The point lies 3 px from the header's right edge.
    rig.wheel (rig.pointIn (header, { (float) header.getWidth() - 3.0f, 4.0f }), 0.0f, -1.0f);
    // No change is expected, so there is no condition to pump for; the editor gets time to react
    // before the position is read.
    EditorRig::settle();
    EXPECT_EQ (area.viewport.getViewPositionX(), 1072);
    rig.wheel (rig.centreOf (area.viewport.getHorizontalScrollBar()), 0.0f, 1.0f);
    EXPECT_TRUE (rig.pumpUntil ([&] { return area.viewport.getViewPositionX() < 1072; }));

    // A row narrower than eight columns: full columns from the left, then what remains, then nothing.
    area.mainPanel.setSize (1000, 718);
    // With 1000 px, three columns take 3 * 268 = 804, the fourth gets the remaining 196, and the
    // fifth would start at 1072, past the end, so its width is 0.
    EXPECT_EQ (area.column (2).getBounds(), juce::Rectangle<int> (536, 0, 266, 718));
    EXPECT_EQ (area.column (3).getBounds(), juce::Rectangle<int> (804, 0, 196, 718));
    EXPECT_EQ (area.column (4).getWidth(), 0);
    EXPECT_EQ (area.column (7).getWidth(), 0);
}

TEST (SequencerArea, eachColumnShowsTheLanesOfTheModeWithTheirTooltips)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& area = openWithEightSteps (rig);
    auto& panel = *rig.editor().mainPanel;

    // SEQ comes first because openWithEightSteps has already waited for mode 0; only ARP needs a
    // click.
    for (int mode : { 0, 1 })
    {
        if (mode == 1)
        {
            rig.clickOn (panel.modeSwitch.getButton (1));
            ASSERT_TRUE (rig.pumpUntil ([&] { return area.column (7).mainMode == 1; }));
            EXPECT_EQ (rig.parameter ("Z_a"), 1.0f);
        }

        for (int b = 0; b < 8; ++b)
        {
            auto& column = area.column (b);
            // isVisible reads the component's own flag, so columns scrolled out of the viewport
            // can be checked as well.
            for (auto& lane : lanesOf (column))
                EXPECT_EQ (lane.lane->isVisible(), mode == 0 ? lane.inSeq : lane.inArp)
                    << "mode " << mode << " block " << b << " " << lane.name;

            // The big strip of the mode sits in the same place.
            const auto& big = mode == 0 ? *column.pitchStrip : static_cast<juce::Component&> (*column.arpKeyStrip);
            // The octave strip stands for a lane of normal height, which the big strip has to
            // exceed.
            EXPECT_GT (big.getHeight(), column.octaveStrip->getHeight()) << b;
            // Captions belong to SEQ mode only: in ARP mode both their area and their path are
            // empty.
            EXPECT_EQ (column.captionArea.isEmpty(), mode == 1) << b;
            EXPECT_EQ (column.enabledCaptions.getPath().isEmpty(), mode == 1) << b;
        }
    }

    // Column C, which is on screen: the tooltip bar shows each lane's text over its first step.
    auto& bar = panel.tooltipBar.tooltipText;
    // The loop above ended in ARP mode, so the panel is put back to SEQ before the tooltips are
    // read.
    rig.clickOn (panel.modeSwitch.getButton (0));
    ASSERT_TRUE (rig.pumpUntil ([&] { return area.column (2).mainMode == 0; }));
    for (auto& lane : lanesOf (area.column (2)))
    {
        // Leaves out lanes whose widgets have their own tooltip and lanes that do not show in SEQ
        // mode.
        if (lane.tooltip == nullptr || ! lane.lane->isShowing())
            continue;
        // A lane is 260 px wide, about 32 px for each of eight steps, so x = 12 falls within the
        // first one.
        const auto firstStep = juce::Point<float> (12.0f, (float) lane.lane->getHeight() * 0.5f);
        rig.moveMouse (rig.pointIn (*lane.lane, firstStep));
        // A second position 1 px further on gives a move within the step after the one that enters
        // it.
        rig.moveMouse (rig.pointIn (*lane.lane, firstStep + juce::Point<float> (1.0f, 0.0f)));
        EXPECT_TRUE (rig.pumpUntil ([&] { return bar.getText() == lane.tooltip; }, 3000))
            << lane.name << ": " << bar.getText();
    }
}

TEST (SequencerArea, captionsNameEachStepsPitchUnlessItsChordIsOn)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    // Steps: C, C (pitch 12), C#, D, a chord step, then D again.
    const float pitches[] = { 0, 12, 1, 2, 2, 2, 0, 0 };
    for (int i = 0; i < 8; ++i)
        rig.automate ("A_d" + juce::String (i), pitches[i]);
    rig.automate ("A_l4", 1.0f);
    auto& column = openWithEightSteps (rig).column (0);
    // openWithEightSteps waits for the step count and the mode but not for the pitches, so the
    // pitch of step 2 gets a wait of its own.
    ASSERT_TRUE (rig.pumpUntil ([&] { return column.pitchStrip->sliders[2].getValue() == 1.0; }));
    // Called directly so that the captions in the snapshot are built from the pitches just waited
    // for.
    column.updateStepTexts();

    const auto area = column.captionArea;
    // With an empty area there would be no pixels, and the comparisons below would pass without
    // testing anything.
    ASSERT_FALSE (area.isEmpty());
    const auto image = column.createComponentSnapshot (area, true, 1.0f);
    // Integer division: 260 / 8 gives 32, and the 4 px left over at the right belong to no cell.
    const auto cellW = area.getWidth() / 8;
    const auto background = image.getPixelAt (1, 1);
    // The bottom row of pixels is left out because the line under the captions runs there. Counted
    // in, it would give even an empty cell some ink.
    const auto cell = [&] (int i) { return juce::Rectangle<int> (i * cellW, 0, cellW, area.getHeight() - 1); };
    const auto cellImage = [&] (int i) { return image.getClippedImage (cell (i)); };
    // Two cells are the same only when each pixel matches, so the text must be equal and sit at
    // the same place in its cell.
    const auto same = [&] (int i, int j)
    {
        const auto a = cellImage (i), b = cellImage (j);
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    };

    // Step 4 has pitch 2 just like steps 3 and 5, so only its chord can be the reason for its
    // empty cell. More than 20 pixels of ink tells a drawn name from a stray dot.
    for (int i : { 0, 1, 2, 3, 5, 6 })
        EXPECT_GT (inkIn (image, cell (i), background), 20) << "step " << i << " has its note name";
    EXPECT_EQ (inkIn (image, cell (4), background), 0) << "a chord step has no caption";
    EXPECT_TRUE (same (0, 1)) << "pitch 0 and 12 both read C";
    EXPECT_TRUE (same (0, 6));
    EXPECT_TRUE (same (3, 5));
    EXPECT_FALSE (same (0, 2)) << "C and C# differ";
    EXPECT_FALSE (same (2, 3));

    // A block of one step: one caption across the whole strip.
    rig.automate ("A_b", 0.0f);
    ASSERT_TRUE (rig.pumpUntil ([&] { return column.lastStep == 0; }));
    // The single step takes the strip's whole width less 2 px: 258 of 260.
    EXPECT_EQ (column.octaveStrip->steps[0].getWidth(), column.octaveStrip->getWidth() - 1 - 1);
    const auto one = column.enabledCaptions.getDrawableBounds();
    // The centre is that of the drawn glyphs, whose outline need not be symmetric, hence the
    // tolerance of 2 px.
    EXPECT_NEAR (one.getCentreX(), (float) area.getCentreX(), 2.0f);
}

TEST (SequencerArea, aStepSwitchedOffIsDimmedInEveryLaneOfItsColumn)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& area = openWithEightSteps (rig);
    auto& column = area.column (1);
    auto& other = area.column (0);
    // The step has to start switched on, or the first click below would turn it on instead of off.
    ASSERT_EQ (rig.parameter ("B_e2"), 1.0f);

    // Every step widget of the column's lanes, by step.
    const auto stepsOf = [] (OrvexoSeqUnitPanel& c, int i)
    {
        // These three widgets name their step members differently, so they are listed by hand; the
        // strips and the rows each share a member name and go through the loops below.
        std::vector<std::pair<juce::String, juce::Component*>> steps = {
            { "pitch", &c.pitchStrip->sliders[(size_t) i] },
            { "divide velocity", &c.divideVelocity->menus[(size_t) i] },
            { "arp transpose", &c.arpTranspose->knobs[(size_t) i] },
        };
        // Includes strips that are hidden at this point, such as the ARP key strip and the fourth
        // CC strip: dimming must reach them too, so that they are right when they appear.
        for (auto* strip : { c.octaveStrip.get(),
                             c.velocityStrip.get(),
                             c.gateStrip.get(),
                             c.chanceStrip.get(),
                             c.divideStrip.get(),
                             c.arpKeyStrip.get(),
                             c.ccStrips[0].get(),
                             c.ccStrips[3].get() })
            steps.push_back ({ "strip", &strip->steps[(size_t) i] });
        for (auto* row : { c.chordRow.get(), c.scaleRow.get(), c.onOffRow.get(), c.slurRow.get(), c.lockRow.get() })
            steps.push_back ({ "row", &row->buttons[(size_t) i] });
        return steps;
    };

    rig.clickOn (column.onOffRow->buttons[2]);
    EXPECT_EQ (rig.parameter ("B_e2"), 0.0f);
    // The parameter is checked right after the click, while the column's own copy of the step
    // states follows later and has to be pumped for.
    ASSERT_TRUE (rig.pumpUntil ([&] { return column.getStepOn()[2] == 0; }));

    // JUCE stores a component's alpha in 8 bits, so 0.3 does not read back exactly. One step of
    // that scale is about 0.004, which the tolerance of 0.005 covers.
    for (int i = 0; i < 8; ++i)
        for (auto& [name, step] : stepsOf (column, i))
            EXPECT_NEAR (step->getAlpha(), i == 2 ? 0.3f : 1.0f, 0.005f) << name << " step " << i;
    for (auto& [name, step] : stepsOf (other, 2))
        EXPECT_NEAR (step->getAlpha(), 1.0f, 0.005f) << "block A keeps its step 2: " << name;

    // Its caption moves to the dimmed shape, drawn with 102 of alpha.
    EXPECT_FALSE (column.disabledCaptions.getPath().isEmpty());
    EXPECT_EQ (column.disabledCaptions.getFill().colour.getAlpha(), 102);
    EXPECT_TRUE (other.disabledCaptions.getPath().isEmpty());
    rig.screenshot ("sequencer-step-off");

    // A second click must undo the dimming completely, including the caption's move to the other
    // shape.
    rig.clickOn (column.onOffRow->buttons[2]);
    EXPECT_EQ (rig.parameter ("B_e2"), 1.0f);
    ASSERT_TRUE (rig.pumpUntil ([&] { return column.getStepOn()[2] == 1; }));
    for (auto& [name, step] : stepsOf (column, 2))
        EXPECT_NEAR (step->getAlpha(), 1.0f, 0.005f) << name;
    EXPECT_TRUE (column.disabledCaptions.getPath().isEmpty());
}

TEST (SequencerArea, aRowClickRepaintsItsStepAndTheCaptionsOnlyWhenTheyChange)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& column = openWithEightSteps (rig).column (0);
    auto& editor = rig.editor();
    // The recorded areas are in the editor's coordinates, so the caption strip, and later the
    // clicked cell, are converted to them.
    const auto caption = editor.getLocalArea (&column, column.captionArea);
    ASSERT_FALSE (caption.isEmpty());

    struct Case
    {
        const char* name;
        Mbutton* row;
        const char* parameter;
        bool captionsChange; // switching a step off moves its caption to the dimmed shape
    };
    const Case cases[] = { { "slur", column.slurRow.get(), "A_f2", false },
                           { "on/off", column.onOffRow.get(), "A_e2", true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& button = c.row->buttons[2];
        // One pixel of margin allows for a repaint area that rounds outwards at the edges of the
        // button.
        const auto cell = editor.getLocalArea (&button, button.getLocalBounds()).expanded (1);
        const auto was = rig.parameter (c.parameter);
        // Hover effects must have ended before the first picture. Otherwise their fading would
        // change pixels that have nothing to do with the click.
        ASSERT_TRUE (rig.clearHover());
        ASSERT_TRUE (EditorRig::waitUntilStill());
        const auto before = editor.createComponentSnapshot (editor.getLocalBounds());

        auto* recorder = new RepaintRecorder (editor);
        // Installed after the first snapshot, so that taking the picture is not recorded.
        editor.setCachedComponentImage (recorder); // owns it
        // Drops whatever installing the recorder may have caused; from here on the list holds only
        // what the click and its aftermath repaint.
        recorder->areas.clear();

        rig.mouseDown (rig.centreOf (button));
        rig.mouseUp (rig.centreOf (button));
        // Taken as a copy before anything is pumped, so it holds only the areas invalidated during
        // the press and release themselves. The recorder goes on adding to its own list.
        const auto byTheClick = recorder->areas;
        EXPECT_NE (rig.parameter (c.parameter), was);

        // The hover fade the click left, and whatever follows the edit (the undo button), to its end.
        ASSERT_TRUE (rig.clearHover());
        ASSERT_TRUE (EditorRig::waitUntilStill());
        // This must be copied before the next line, since removing the cached image deletes the
        // recorder together with its list.
        const auto repainted = recorder->areas;
        editor.setCachedComponentImage (nullptr);
        const auto after = editor.createComponentSnapshot (editor.getLocalBounds());

        ASSERT_FALSE (byTheClick.empty());
        const auto captionRepainted =
            std::any_of (byTheClick.begin(), byTheClick.end(), [&] (auto& a) { return a.intersects (caption); });
        // Works both ways: a slur click must leave the captions alone, and an on/off click must
        // repaint them.
        EXPECT_EQ (captionRepainted, c.captionsChange);
        if (! c.captionsChange)
        {
            for (auto& a : byTheClick)
                EXPECT_TRUE (cell.contains (a)) << a.toString() << " is outside the clicked step";
        }

        // What the window shows afterwards is right: every pixel that changed was repainted, and the
        // clicked step (and, switched off, its caption) did change.
        int changedInCell = 0, changedInCaption = 0;
        // Compares the two pictures pixel by pixel. A changed pixel outside the recorded areas
        // would be stale on a real screen, although a fresh snapshot shows it correctly.
        for (int y = 0; y < before.getHeight(); ++y)
            for (int x = 0; x < before.getWidth(); ++x)
            {
                if (before.getPixelAt (x, y) == after.getPixelAt (x, y))
                    continue;
                changedInCell += cell.contains (x, y) ? 1 : 0;
                changedInCaption += caption.contains (x, y) ? 1 : 0;
                const auto covered =
                    std::any_of (repainted.begin(), repainted.end(), [&] (auto& a) { return a.contains (x, y); });
                if (! covered)
                {
                    ADD_FAILURE() << "pixel " << x << "," << y << " changed but was not repainted";
                    // Stops at the first such pixel, because a missed area would otherwise report
                    // a failure for each of its pixels.
                    return;
                }
            }
        EXPECT_GT (changedInCell, 20);
        EXPECT_EQ (changedInCaption > 0, c.captionsChange);
    }
}

TEST (SequencerArea, ccPanelShowsTheSelectedCcLaneInEveryColumn)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& area = openWithEightSteps (rig);
    auto& cc = rig.editor().mainPanel->ccPanel;

    // Lane 0 is the one showing at the start, so beginning with 2 makes each click a real change.
    // Lane 1 is never selected but is checked to stay hidden.
    for (int lane : { 2, 0, 3 })
    {
        rig.clickOn (cc.laneSelector.getButton (lane));
        ASSERT_TRUE (rig.pumpUntil ([&] { return area.column (7).ccStrips[(size_t) lane]->isVisible(); }));
        EXPECT_EQ (rig.parameter ("Z_c"), (float) lane);

        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ (cc.ccNumberBoxes[(size_t) i].isVisible(), i == lane);
            for (int b = 0; b < 8; ++b)
                EXPECT_EQ (area.column (b).ccStrips[(size_t) i]->isVisible(), i == lane) << b << " " << i;
        }
    }
}

// The four CC strips lie in one place: from the editor's first picture on, only the saved lane's shows.
TEST (SequencerArea, aColumnShowsOnlyTheSavedCcLaneFromItsFirstPicture)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    rig.automate ("Z_c", 2.0f);
    // Nothing is pumped between opening and checking, so the visibility must already be right when
    // the editor has been built.
    auto& area = rig.openWithoutMessages().mainPanel->sequencerArea;

    for (int b = 0; b < 8; ++b)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (area.column (b).ccStrips[(size_t) i]->isVisible(), i == 2) << b << " " << i;
}

TEST (SequencerArea, columnsTakeTheUsersBlockColours)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& area = openWithEightSteps (rig);
    auto& editor = rig.editor();

    // Writing the setting alone is not enough for the test: refreshColours is what carries the new
    // colour to the columns.
    editor.processorRef.getSettings().blockColours[3] = juce::Colour (0xff3c78b4);
    editor.refreshColours();

    auto& column = area.column (3);
    EXPECT_EQ (column.header.colour, juce::Colour (0xff3c78b4));
    EXPECT_EQ (column.velocityStrip->getStripColour(), juce::Colour (0xff3c78b4));
    // Captions at 0.8333 of the colour; the dimmed ones the same with 102 of alpha.
    EXPECT_EQ (column.enabledCaptions.getFill().colour, juce::Colour (0xff326496));
    // The block colour 60, 120, 180 times 0.8333 gives 50, 100, 150, which is 0x326496; the
    // leading 0x66 is the alpha of 102.
    EXPECT_EQ (column.disabledCaptions.getFill().colour, juce::Colour (0x66326496));
    // A neighbouring column keeps its own colour when only block 3 is changed.
    EXPECT_EQ (area.column (2).header.colour, editor.processorRef.getSettings().blockColours[2]);

    // The header: the lit direction button lighter than the block colour, the others darker.
    editor.processorRef.getSettings().blockColours[5] = juce::Colour (0xffff0000);
    editor.refreshColours();
    auto& header = area.column (5).header;
    EXPECT_EQ (header.direction.getButton (0).findColour (juce::TextButton::buttonOnColourId),
               juce::Colour (0xffff2a2a));
    EXPECT_EQ (header.direction.getButton (3).findColour (juce::TextButton::buttonColourId), juce::Colour (0xff480000));
    EXPECT_EQ (header.sizeKnob.findColour (juce::Slider::thumbColourId), juce::Colour (0xffff0000));
    // The randomizer button stays a neutral grey and takes nothing from the red of its block.
    EXPECT_EQ (header.randomizerButton.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff303030));
    EXPECT_EQ (area.column (5).gateStrip->getStripColour(), juce::Colour (0xffff0000));
}

TEST (SequencerArea, screenshotsInSeqAndArpModeAtOneAndTwoTimes)
{
    EDITOR_RIG_SCREEN (3400, 2100); // the window at 200 %
    EditorRig rig;
    // A pattern that is not the default: sizes, pitches, a chord step, steps off, velocities, gates.
    for (int b = 0; b < 8; ++b)
    {
        const auto p = prefix (b);
        // The last step index equals the block number, so block A has one step and block H eight.
        // That is why openWithEightSteps is not used here.
        rig.automate (p + "b", (float) (b % 8));
        rig.automate (p + "a", (float) (b % 6));
        for (int i = 0; i < 8; ++i)
        {
            const auto s = juce::String (i);
            rig.automate (p + "d" + s, (float) ((i * 5 + b) % 13));
            // The values run from 30 up to at most 126, because the remainder is at most 96.
            rig.automate (p + "i" + s, (float) (30 + (i * 13 + b * 7) % 97));
            rig.automate (p + "j" + s, (float) (20 + (i * 11) % 80));
            rig.automate (p + "g" + s, (float) ((i + b) % 5));
            rig.automate (p + "k" + s, (float) (i % 4));
            rig.automate (p + "y" + s, (float) ((i * 3 + b) % 25));
        }
        // Step 3 is switched off, step 1 plays a chord and step 5 is slurred. In the shorter
        // blocks some of these lie beyond the last step.
        rig.automate (p + "e3", 0.0f);
        rig.automate (p + "l1", 1.0f);
        rig.automate (p + "f5", 1.0f);
    }
    auto& editor = rig.open();
    auto& area = areaOf (rig);
    ASSERT_TRUE (rig.pumpUntil ([&] { return area.column (7).lastStep == 7 && area.column (0).mainMode == 0; }));
    pumpPastTimersDueWithin (400);

    for (int mode : { 0, 1 })
    {
        rig.automate ("Z_a", (float) mode);
        ASSERT_TRUE (rig.pumpUntil ([&] { return area.column (0).mainMode == mode; }));
        pumpPastTimersDueWithin (300);

        for (float scale : { 1.0f, 2.0f })
        {
            // The factor is only stored here; applyWindowSize makes the window follow it. The
            // setting outlasts the mode loop, so the ARP pass starts at 2 and is brought back to 1
            // first.
            editor.processorRef.getSettings().scaleFactor = scale;
            editor.applyWindowSize();
            pumpPastTimersDueWithin (200);
            const auto name = juce::String ("sequencer-area-") + (mode == 0 ? "seq" : "arp") + "-"
                              + juce::String ((int) (scale * 100.0f));
            rig.screenshot (name);
            // These bounds grow with the window's scale: 1073 px at 1 and 2146 px at 2.
            EXPECT_EQ (rig.bounds (area).getWidth(), (int) (1073 * scale)) << name;
        }
    }
}

TEST (SequencerArea, captionsFollowTheScaleUnitsKeyMap)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    const float pitches[] = { 1, 2, 1, 3, 0, 0, 0, 0 };
    for (int i = 0; i < 8; ++i)
        rig.automate ("E_d" + juce::String (i), pitches[i]);
    auto& area = openWithEightSteps (rig);
    auto& column = area.column (4);
    ASSERT_TRUE (rig.pumpUntil ([&] { return column.pitchStrip->sliders[3].getValue() == 3.0; }));

    const auto captionsOf = [&]
    {
        // Rebuilds the captions before each picture, so the same lambda serves both before and
        // after the key map changes.
        column.updateStepTexts();
        return column.createComponentSnapshot (column.captionArea, true, 1.0f);
    };
    const auto cellW = column.captionArea.getWidth() / 8;
    const auto sameCells = [&] (const juce::Image& image, int i, int j)
    {
        // Skips the bottom row, where the line under the captions is drawn.
        for (int y = 0; y < image.getHeight() - 1; ++y)
            for (int x = 0; x < cellW; ++x)
                if (image.getPixelAt (i * cellW + x, y) != image.getPixelAt (j * cellW + x, y))
                    return false;
        return true;
    };

    const auto before = captionsOf();
    EXPECT_FALSE (sameCells (before, 0, 1)) << "C# and D";

    // The current scale snapshot without C# (and D#): the SCALE unit plays them as D and E.
    auto snapshot = rig.processor().getMasterTree().getChildWithName ("snp0");
    ASSERT_TRUE (snapshot.isValid());
    // The null argument means that no undo manager records the change.
    snapshot.setProperty ("J_C_e1", 0, nullptr);
    snapshot.setProperty ("J_C_e2", 0, nullptr);
    auto& scale = rig.processor().getModel().midiFx.scale;
    // The unit's map follows the tree with a delay. Entry 1 becoming 2 means C# plays as D, and
    // entry 3 becoming 4 means D# plays as E.
    ASSERT_TRUE (rig.pumpUntil ([&] { return scale.getRow (0).map[1] == 2 && scale.getRow (0).map[3] == 4; }));

    // The columns take the new map when this broadcast arrives, so it has to come after the wait
    // and before the second picture.
    rig.editor().scaleKeys.sendScaleKeysChanged();
    for (int b = 0; b < 8; ++b)
        EXPECT_EQ (area.column (b).scaleKeys[1], 2) << b;

    const auto after = captionsOf();
    // Steps 0 and 2 still hold pitch 1 and step 1 still holds pitch 2; only the names drawn for
    // them have come together.
    EXPECT_TRUE (sameCells (after, 0, 1)) << "C# reads D";
    EXPECT_TRUE (sameCells (after, 2, 1));
    EXPECT_FALSE (sameCells (after, 3, 1)) << "D# reads E";
}

TEST (SequencerArea, aColumnTakesTheBroadcastScaleKeysUntilItIsGone)
{
    // Declared before the fixture and the columns, so it is destroyed after them.
    OrvexoAudioProcessor processor;
    EditorContextFixture fixture (processor);
    auto& scale = processor.getModel().midiFx.scale;
    // Changes a copy of the current row and writes it back whole, so the other keys keep their
    // mapping. No broadcast is sent from here.
    const auto playKeyAs = [&] (int key, int as)
    {
        auto row = scale.getRow (scale.currentRow);
        row.map[key] = as;
        scale.setRow (scale.currentRow, row);
    };

    OrvexoSeqUnitPanel kept (fixture.context, 0);
    // Held by a pointer so that it can be destroyed in the middle of the test while the other
    // column lives on.
    auto gone = std::make_unique<OrvexoSeqUnitPanel> (fixture.context, 1);

    playKeyAs (1, 2);
    EXPECT_EQ (kept.scaleKeys[1], 1) << "nothing until the broadcast";
    fixture.scaleKeys.sendScaleKeysChanged();
    EXPECT_EQ (kept.scaleKeys[1], 2);
    EXPECT_EQ (gone->scaleKeys[1], 2);

    // A column that is gone has left the broadcaster: the next change reaches only the one left.
    gone.reset();
    // A value other than the 2 set before, so that the last check can only pass if the second
    // broadcast arrived.
    playKeyAs (1, 0);
    // A destroyed column still registered with the broadcaster would be called here through a
    // dangling pointer.
    fixture.scaleKeys.sendScaleKeysChanged();
    EXPECT_EQ (kept.scaleKeys[1], 0);
}

TEST (SequencerArea, outsideAMainPanelNoColumnIsPlacedAndNoRandomizerOpens)
{
    EDITOR_RIG_SCREEN (1600, 1000);
    EditorRig rig;
    rig.open();
    EditorContextFixture fixture (rig.processor());
    OrvexoSeqMasterPanel area (fixture.context);
    area.setBounds (0, 0, 1200, 700);
    // In a placed row this column would start at 3 * 268 = 804; outside a main panel the answer is
    // 0.
    EXPECT_EQ (area.getUnitPanelX (3), 0);

    // The window's own context, but the area is not inside its main panel.
    OrvexoSeqMasterPanel loose (rig.editor().context);
    loose.setBounds (0, 0, 1200, 700);
    EXPECT_EQ (loose.getUnitPanelX (3), 0);

    for (auto* a : { &area, &loose })
    {
        auto& header = a->column (2).header;
        // Switched on by hand and without a notification, so that finding it off afterwards shows
        // that openRandomizer reset it when it had nowhere to open the panel.
        header.randomizerButton.setToggleState (true, juce::dontSendNotification);
        header.openRandomizer();
        EXPECT_FALSE (header.randomizerButton.getToggleState());
    }
    EditorRig::settle();
    EXPECT_EQ (rig.find<BlkUnitRndPnl>(), nullptr);
}

TEST (SequencerArea, wideModeFitsTheNarrowerColumnsIntoTheVisibleWidth)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& area = openWithEightSteps (rig);
    auto& panel = *rig.editor().mainPanel;
    // The click toggles the button, so wide mode has to be off beforehand.
    ASSERT_TRUE (rig.pumpUntil ([&] { return ! panel.wideButton.getToggleState(); }));

    rig.clickOn (panel.wideButton);
    ASSERT_TRUE (rig.editor().processorRef.getSettings().wideMode);
    ASSERT_TRUE (rig.pumpUntil ([&] { return area.column (0).getWidth() == 224; }));

    EXPECT_EQ (area.mainPanel.getWidth(), area.getWidth()) << "no scrolling in wide mode";
    // Here the pitch is 226: 224 px of column and a 2 px gap, ending at 7 * 226 + 224 = 1806. The
    // height is set to 0 on both sides so that only the horizontal layout is compared.
    for (int b = 0; b < 8; ++b)
        EXPECT_EQ (area.column (b).getBounds().withHeight (0), juce::Rectangle<int> (b * 226, 0, 224, 0)) << b;

    // The header gives the direction buttons 71 % of its free width and the size caption 13 px.
    auto& header = area.column (5).header;
    const auto s = header.randomizerButton.getWidth(), f = header.getWidth() - 8 - s;
    // The product is cut to a whole number: with f = 200 it is 142, and min (200, 148) - 6 gives
    // 142. The cap at f only matters when f is about 20 px or less.
    EXPECT_EQ (header.direction.getWidth(), std::min (f, (int) (f * 0.71) + 6) - 6);
    EXPECT_EQ ((int) header.sizeKnob.getProperties()["fnth"], 13);
    EXPECT_EQ (rig.readSetting ("widemode"), "1");
    rig.screenshot ("sequencer-area-wide");
}

TEST (SequencerArea, aColumnStacksItsLanesFromTheBottomUp)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& column = openWithEightSteps (rig).column (0);
    ASSERT_EQ (column.getBounds(), juce::Rectangle<int> (0, 0, 266, 718));

    // 718 high: lanes 63, toggle rows 24, the big strip 119, lock 24; 2 px between rows; each widget
    // 3 px in from the sides, 1 px below its row's top and 2 px shorter.
    struct Case
    {
        const char* lane;
        juce::Component& widget;
        juce::Rectangle<int> bounds;
    };
    // Traced from the bottom: the lock row starts at 718 - 24 = 694, so its widget is at 695 and
    // 22 high. The CC row starts at 694 - 2 - 63 = 629, giving 630 and 61. The divide row shares
    // its 61 px between a strip of 41 and menus of 20. Chord row and ARP transpose occupy the same
    // row, as only one of them shows at a time.
    const Case cases[] = {
        { "lock", *column.lockRow, { 3, 695, 260, 22 } },
        { "cc", *column.ccStrips[0], { 3, 630, 260, 61 } },
        { "divide", *column.divideStrip, { 3, 565, 260, 41 } },
        { "divide velocity", *column.divideVelocity, { 3, 606, 260, 20 } },
        { "chance", *column.chanceStrip, { 3, 500, 260, 61 } },
        { "gate", *column.gateStrip, { 3, 435, 260, 61 } },
        { "velocity", *column.velocityStrip, { 3, 370, 260, 61 } },
        { "octave", *column.octaveStrip, { 3, 305, 260, 61 } },
        { "slur", *column.slurRow, { 3, 279, 260, 22 } },
        { "on/off", *column.onOffRow, { 3, 253, 260, 22 } },
        { "scale", *column.scaleRow, { 3, 227, 260, 22 } },
        { "chord", *column.chordRow, { 3, 201, 260, 22 } },
        { "arp transpose", *column.arpTranspose, { 3, 202, 260, 20 } },
        { "pitch", *column.pitchStrip, { 3, 103, 260, 94 } },
        { "header", column.header, { 0, 3, 266, 74 } },
    };
    for (auto& c : cases)
        EXPECT_EQ (c.widget.getBounds(), c.bounds) << c.lane;

    // The big row spans 79 to 198. Captions take its first 23 px, and the pitch strip has the
    // other 96, less its 2 px of margin.
    EXPECT_EQ (column.captionArea, juce::Rectangle<int> (3, 79, 260, 23));
    EXPECT_EQ (column.captionBackground.getDrawableBounds().toNearestInt(), juce::Rectangle<int> (0, 79, 266, 23));
    EXPECT_EQ (column.captionLine.getDrawableBounds().toNearestInt(), juce::Rectangle<int> (0, 101, 266, 1));
    EXPECT_EQ (column.headerFrame.getDrawableBounds().toNearestInt(), juce::Rectangle<int> (0, 3, 266, 74));
    // Starts below the captions at 79 + 23 = 102 and reaches the column's bottom: 102 + 616 = 718.
    EXPECT_EQ (column.laneBackgrounds.getDrawableBounds().toNearestInt(), juce::Rectangle<int> (0, 102, 266, 616));

    // In ARP mode the key strip takes the whole big row and the caption strip goes.
    rig.automate ("Z_a", 1.0f);
    ASSERT_TRUE (rig.pumpUntil ([&] { return column.mainMode == 1; }));
    // Without captions the strip gets the full 119 px less 2, starting 1 px below the row's top at
    // 79.
    EXPECT_EQ (column.arpKeyStrip->getBounds(), juce::Rectangle<int> (3, 80, 260, 117));
    EXPECT_TRUE (column.captionArea.isEmpty());
    EXPECT_TRUE (column.captionBackground.getPath().isEmpty());
    // The backgrounds now begin 23 px higher, at 79, and still end at 718.
    EXPECT_EQ (column.laneBackgrounds.getDrawableBounds().toNearestInt(), juce::Rectangle<int> (0, 79, 266, 639));
}
