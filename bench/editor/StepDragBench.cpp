// Cost of painting a value lane: drags across the eight steps of a velocity strip inside the open editor,
// every mouse event delivered through the window's peer. For each event: the time until the parameter
// has changed (the host hears of it) and until the strip's area of the window has been painted again
// (all eight steps: more than the one or two a move changes), median and worst, for the press, the
// drag moves and the release. The same for painting a toggle row across its eight steps, and the undo
// step's own cost (a gesture's begin and end, without events or painting). Needs a display
// (Xvfb will do). Run by hand, in a Release build:
//   ./StepDragBench [drags] [--values]      --values also prints every press's and release's time to the
//                                           repaint, one a line
#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/OrvexoAudioProcessorEditor.h"
#include "processor/OrvexoAudioProcessor.h"
#include "sequencer_ui/Mbutton.h"
#include "sequencer_ui/Mslider.h"
#include "sequencer_ui/StepEditGesture.h"

#include "EditorBenchTools.h"

#include <cstdio>
#include <cstring>

int main (int argc, char** argv)
{
    const auto drags = argc > 1 ? std::max (1, std::atoi (argv[1])) : 100;
    const bool printValues = argc > 2 && std::strcmp (argv[2], "--values") == 0;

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
        bench::Figures press, move, release;
        auto deliver = [&] (juce::Point<float> local, juce::ModifierKeys mods, bench::Figures& figures)
        { timer.deliver (strip, local, mods, figures); };

        const auto left = juce::ModifierKeys::leftButtonModifier;
        for (int d = 0; d < drags; ++d)
        {
            // Alternate high and low drags, so every event changes the step it reaches.
            const auto y = (d % 2 == 0) ? 10.0f : 100.0f;
            auto centre = [&] (int step) { return (float) strip.steps[(size_t) step].getBounds().getCentreX(); };

            deliver ({ centre (0), y }, {}, move);
            deliver ({ centre (0), y }, left, press);
            for (int step = 1; step < 8; ++step)
            {
                deliver ({ centre (step) - 6.0f, y + 2.0f }, left, move);
                deliver ({ centre (step), y }, left, move);
            }
            deliver ({ centre (7), y }, {}, release);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        }

        // The slur row: each drag paints the other state across all eight steps.
        bench::Figures rowPress, rowMove, rowRelease;
        auto deliverToRow = [&] (juce::Point<float> local, juce::ModifierKeys mods, bench::Figures& figures)
        { timer.deliver (row, local, mods, figures); };

        for (int d = 0; d < drags; ++d)
        {
            auto centre = [&] (int step) { return (float) row.buttons[(size_t) step].getBounds().getCentreX(); };

            deliverToRow ({ centre (0), 15.0f }, {}, rowMove);
            deliverToRow ({ centre (0), 15.0f }, left, rowPress);
            for (int step = 1; step < 8; ++step)
                deliverToRow ({ centre (step), 15.0f }, left, rowMove);
            deliverToRow ({ centre (7), 15.0f }, {}, rowRelease);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        }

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
        press.print ("press (begins the undo step)");
        move.print ("drag moves (into a new step and within it)");
        release.print ("release (commits the undo step)");
        std::printf ("and %d drags painting across the 8 steps of a slur row\n", drags);
        rowPress.print ("press");
        rowMove.print ("drag moves (each into a new step)");
        rowRelease.print ("release");
        std::printf ("and %d undo steps alone (no events, no painting)\n", drags);
        bench::printTimes (begins, "begin");
        bench::printTimes (ends, "end, one step changed");

        if (printValues)
        {
            const std::pair<const char*, bench::Figures*> kinds[] = { { "strip-press", &press },
                                                                      { "strip-release", &release },
                                                                      { "row-press", &rowPress },
                                                                      { "row-release", &rowRelease } };
            for (const auto& [name, figures] : kinds)
                for (auto v : figures->toRepaint)
                    std::printf ("value %s %.4f\n", name, v);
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
