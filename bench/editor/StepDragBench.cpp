// Cost of painting a value lane: drags across the eight steps of a velocity strip inside the open editor,
// every mouse event delivered through the window's peer. For each event: the time until the parameter
// has changed (the host hears of it), until the strip's area of the window has been painted again (all
// eight steps: more than the one or two a move changes), and, in a second pass, until what the event
// made dirty has been painted as the window's peer paints it: median and worst, for the press, the drag
// moves and the release. The same for painting a toggle row across its eight steps. The bench's own
// strip and row lie over the side panel, whose parts are painted under them; then the same drags on the
// velocity lane and slur row of block A's column, eight steps shown. Last, the undo step's own cost (a
// gesture's begin and end, without events or painting). Needs a display (Xvfb will do). Run by hand,
// in a Release build:
//   ./StepDragBench [drags] [--values] [--areas]
// --values also prints every press's and release's times to the repaints, one a line; --areas the
// areas each event of one drag of each kind made dirty (editor coordinates). Under callgrind,
// --toggle-collect='bench::PeerEventTimer::send*' counts the events alone, 'bench::paintDirty*' the
// window's painting and 'bench::paintArea*' the whole areas'.
#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/OrvexoAudioProcessorEditor.h"
#include "editor/OrvexoMainPanel.h"
#include "processor/OrvexoAudioProcessor.h"
#include "sequencer_ui/Mbutton.h"
#include "sequencer_ui/Mslider.h"
#include "sequencer_ui/OrvexoSeqUnitPanel.h"
#include "sequencer_ui/StepEditGesture.h"

#include "EditorBenchTools.h"

#include <cstdio>
#include <cstring>

int main (int argc, char** argv)
{
    const auto drags = argc > 1 ? std::max (1, std::atoi (argv[1])) : 100;
    bool printValues = false, printAreas = false;
    for (int i = 2; i < argc; ++i)
    {
        printValues = printValues || std::strcmp (argv[i], "--values") == 0;
        printAreas = printAreas || std::strcmp (argv[i], "--areas") == 0;
    }

    const bench::GuiSession session ("stepdragbench");

    {
        OrvexoAudioProcessor processor;
        auto editor = bench::openOnDesktop (processor);

        juce::Component host;
        Mslider strip { 0 };
        Mbutton row { 0 };
        host.setBounds (40, 40, 280, 180);
        strip.setBounds (0, 0, 260, 120);
        row.setBounds (0, 130, 260, 30);
        host.addAndMakeVisible (strip);
        host.addAndMakeVisible (row);
        strip.setAttachment (processor.getParameterState(), "A_i");
        strip.setLastStep (7);
        row.setAttachment (processor.getParameterState(), "A_f", 0);
        row.setLastStep (7);
        editor->addAndMakeVisible (host);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (500);

        bench::ChangeClock changes;
        for (auto* lane : { "A_i", "A_f" })
            for (int i = 0; i < 8; ++i)
                processor.getParameterState().getParameter (lane + juce::String (i))->addListener (&changes);

        bench::PeerEventTimer timer (*editor, changes);
        const auto left = juce::ModifierKeys::leftButtonModifier;

        // What the events of one drag of each kind made dirty, with --areas.
        bool showAreas = false;
        const auto noteAreas = [&] (const char* kind)
        {
            if (! showAreas)
                return;
            std::printf ("areas %s:", kind);
            for (const auto& r : timer.lastDirtyAreas())
                std::printf (" %d,%d %dx%d", r.getX(), r.getY(), r.getWidth(), r.getHeight());
            std::printf ("\n");
        };

        struct LaneFigures
        {
            bench::Figures press, move, release;
        };

        const auto dragStrip = [&] (Mslider& lane, int d, LaneFigures& f)
        {
            auto deliver =
                [&] (juce::Point<float> local, juce::ModifierKeys mods, bench::Figures& figures, const char* kind)
            {
                timer.deliver (lane, local, mods, figures);
                noteAreas (kind);
            };

            // Alternate high and low drags, so every event changes the step it reaches.
            const auto h = (float) lane.getHeight();
            const auto y = (d % 2 == 0) ? h * 0.08f : h * 0.83f;
            auto centre = [&] (int step) { return (float) lane.steps[(size_t) step].getBounds().getCentreX(); };

            deliver ({ centre (0), y }, {}, f.move, "strip hover");
            deliver ({ centre (0), y }, left, f.press, "strip press");
            for (int step = 1; step < 8; ++step)
            {
                deliver ({ centre (step) - 6.0f, y + 2.0f }, left, f.move, "strip move into a step");
                deliver ({ centre (step), y }, left, f.move, "strip move within it");
            }
            deliver ({ centre (7), y }, {}, f.release, "strip release");
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        };

        // Each drag paints the other state across all eight steps.
        const auto dragRow = [&] (Mbutton& lane, LaneFigures& f)
        {
            auto deliver =
                [&] (juce::Point<float> local, juce::ModifierKeys mods, bench::Figures& figures, const char* kind)
            {
                timer.deliver (lane, local, mods, figures);
                noteAreas (kind);
            };
            const auto y = (float) lane.getHeight() * 0.5f;
            auto centre = [&] (int step) { return (float) lane.buttons[(size_t) step].getBounds().getCentreX(); };

            deliver ({ centre (0), y }, {}, f.move, "row hover");
            deliver ({ centre (0), y }, left, f.press, "row press");
            for (int step = 1; step < 8; ++step)
                deliver ({ centre (step), y }, left, f.move, "row move");
            deliver ({ centre (7), y }, {}, f.release, "row release");
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        };

        // Each event timed first to the repaint of the lane's whole area, then to the repaint of what it
        // made dirty.
        const auto run =
            [&] (Mslider& stripToDrag, Mbutton& rowToDrag, LaneFigures& stripFigures, LaneFigures& rowFigures)
        {
            for (int pass = 0; pass < 2; ++pass)
            {
                if (pass == 1)
                    timer.watchDirtyAreas();

                for (int d = 0; d < drags; ++d)
                {
                    showAreas = printAreas && pass == 1 && d == 0;
                    dragStrip (stripToDrag, d, stripFigures);
                }
                for (int d = 0; d < drags; ++d)
                {
                    showAreas = printAreas && pass == 1 && d == 0;
                    dragRow (rowToDrag, rowFigures);
                }
                timer.watchWholeAreas();
            }
        };

        LaneFigures benchStrip, benchRow, columnStrip, columnRow;
        run (strip, row, benchStrip, benchRow);

        // Block A's own lanes, all eight steps shown; the bench's lanes, bound to the same parameters, out
        // of the way.
        host.setVisible (false);
        auto& column = dynamic_cast<OrvexoAudioProcessorEditor&> (*editor).mainPanel->sequencerArea.column (0);
        auto* size = processor.getParameterState().getParameter ("A_b");
        size->setValueNotifyingHost (size->convertTo0to1 (7.0f));
        juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
        run (*column.velocityStrip, *column.slurRow, columnStrip, columnRow);

        for (auto* lane : { "A_i", "A_f" })
            for (int i = 0; i < 8; ++i)
                processor.getParameterState().getParameter (lane + juce::String (i))->removeListener (&changes);

        // The undo step alone, without the events and the painting: a gesture's begin and end with one
        // step changed in between, as a press and a release make them.
        std::vector<double> begins, ends;
        {
            StepEditGesture gesture;
            gesture.setState (&processor.getParameterState());
            auto* step = processor.getParameterState().getParameter ("A_i3");
            for (int d = 0; d < drags; ++d)
            {
                const auto t0 = bench::Clock::now();
                gesture.begin();
                const auto t1 = bench::Clock::now();
                step->setValueNotifyingHost (d % 2 == 0 ? 0.25f : 0.75f);
                const auto t2 = bench::Clock::now();
                gesture.end();
                const auto t3 = bench::Clock::now();
                begins.push_back (bench::msBetween (t0, t1));
                ends.push_back (bench::msBetween (t2, t3));
            }
        }

        std::printf ("step drag bench: %d drags across the 8 steps of a velocity strip, editor at 100 %%\n", drags);
        benchStrip.press.print ("press (begins the undo step)");
        benchStrip.move.print ("drag moves (into a new step and within it)");
        benchStrip.release.print ("release (commits the undo step)");
        std::printf ("and %d drags painting across the 8 steps of a slur row\n", drags);
        benchRow.press.print ("press");
        benchRow.move.print ("drag moves (each into a new step)");
        benchRow.release.print ("release");
        std::printf ("and the same on block A's velocity lane and slur row\n");
        columnStrip.press.print ("lane press");
        columnStrip.move.print ("lane drag moves");
        columnStrip.release.print ("lane release");
        columnRow.press.print ("row press");
        columnRow.move.print ("row drag moves");
        columnRow.release.print ("row release");
        std::printf ("and %d undo steps alone (no events, no painting)\n", drags);
        bench::printTimes (begins, "begin");
        bench::printTimes (ends, "end, one step changed");

        if (printValues)
        {
            const std::pair<const char*, bench::Figures*> kinds[] = {
                { "strip-press", &benchStrip.press },  { "strip-release", &benchStrip.release },
                { "row-press", &benchRow.press },      { "row-release", &benchRow.release },
                { "lane-press", &columnStrip.press },  { "lane-release", &columnStrip.release },
                { "lanerow-press", &columnRow.press }, { "lanerow-release", &columnRow.release }
            };
            for (const auto& [name, figures] : kinds)
            {
                for (auto v : figures->toRepaint)
                    std::printf ("value %s %.4f\n", name, v);
                for (auto v : figures->toWindow)
                    std::printf ("value %s-window %.4f\n", name, v);
            }
            for (auto v : begins)
                std::printf ("value gesture-begin %.4f\n", v);
            for (auto v : ends)
                std::printf ("value gesture-end %.4f\n", v);
        }

        host.removeChildComponent (&strip);
        host.removeChildComponent (&row);
        editor->removeChildComponent (&host);
        processor.editorBeingDeleted (editor.get());
    }

    return 0;
}
