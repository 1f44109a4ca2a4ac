// Cost of painting a value lane: drags across the eight steps of a velocity strip inside the open editor,
// every mouse event delivered through the window's peer. For each event: the time until the parameter
// has changed (the host hears of it) and until the strip's area of the window has been painted again
// (all eight steps: more than the one or two a move changes), median and worst, for the press, the
// drag moves and the release. Needs a display (Xvfb will do). Run by
// hand, in a Release build:
// The same for painting a toggle row across its eight steps.
//   ./StepDragBench [drags]
#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/OrvexoAudioProcessorEditor.h"
#include "processor/OrvexoAudioProcessor.h"
#include "sequencer_ui/Mbutton.h"
#include "sequencer_ui/Mslider.h"
#include "support/XDisplayGuard.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

double msSince (Clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}

/** Notes when any of the lane's parameters last changed. */
struct ChangeClock : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override { last = Clock::now(); }
    void parameterGestureChanged (int, bool) override {}

    Clock::time_point last;
};

struct Figures
{
    std::vector<double> toChange, toRepaint;

    void print (const char* what)
    {
        auto line = [] (std::vector<double>& v, const char* name)
        {
            if (v.empty())
                return;
            std::sort (v.begin(), v.end());
            const auto over = std::count_if (v.begin(), v.end(), [] (double t) { return t > 2.0; });
            std::printf ("  %-18s median %7.3f ms  99th %7.3f ms  worst %7.3f ms  (%zu events, %ld over 2 ms)\n",
                         name,
                         v[v.size() / 2],
                         v[std::min (v.size() - 1, v.size() * 99 / 100)],
                         v.back(),
                         v.size(),
                         (long) over);
        };
        std::printf ("%s\n", what);
        line (toChange, "to the parameter");
        line (toRepaint, "to the repaint");
    }
};
} // namespace

int main (int argc, char** argv)
{
    const auto drags = argc > 1 ? std::max (1, std::atoi (argv[1])) : 100;

    const auto home = juce::File::createTempFile ("stepdragbench");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

    prepareXlibForThreads();
    juce::ScopedJuceInitialiser_GUI juce;

    {
        OrvexoAudioProcessor processor;
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);

        juce::Component host;
        Mslider strip { 0 };
        Mbutton row { 0 };
        host.setBounds (40, 40, 280, 180);
        strip.setBounds (0, 0, 260, 120);
        row.setBounds (0, 130, 260, 30);
        host.addAndMakeVisible (strip);
        host.addAndMakeVisible (row);
        strip.setAttachment (processor.parameters, "A_i");
        strip.setLastStep (7);
        row.setAttachment (processor.parameters, "A_f", 0);
        row.setLastStep (7);
        editor->addAndMakeVisible (host);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (500);

        ChangeClock changes;
        for (auto* lane : { "A_i", "A_f" })
            for (int i = 0; i < 8; ++i)
                processor.parameters.getParameter (lane + juce::String (i))->addListener (&changes);

        auto* peer = editor->getPeer();
        juce::Image frame (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
        const auto stripArea = editor->getLocalArea (&strip, strip.getLocalBounds());
        juce::int64 eventTime = juce::Time::currentTimeMillis();
        Figures press, move, release;

        auto deliver = [&] (juce::Point<float> local, juce::ModifierKeys mods, Figures& figures)
        {
            const auto point = editor->getLocalPoint (&strip, local);
            juce::ModifierKeys::currentModifiers = mods;
            eventTime += 20;
            changes.last = {};
            const auto start = Clock::now();
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                    point,
                                    mods,
                                    juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation,
                                    eventTime);
            if (changes.last != Clock::time_point())
                figures.toChange.push_back (std::chrono::duration<double, std::milli> (changes.last - start).count());
            {
                // The window system paints a frame only once the last one has reached the screen; paint
                // the area here, as the peer would.
                juce::Graphics g (frame);
                g.reduceClipRegion (stripArea);
                editor->paintEntireComponent (g, true);
            }
            figures.toRepaint.push_back (msSince (start));
        };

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
        Figures rowPress, rowMove, rowRelease;
        const auto rowArea = editor->getLocalArea (&row, row.getLocalBounds());
        auto deliverToRow = [&] (juce::Point<float> local, juce::ModifierKeys mods, Figures& figures)
        {
            const auto point = editor->getLocalPoint (&row, local);
            juce::ModifierKeys::currentModifiers = mods;
            eventTime += 20;
            changes.last = {};
            const auto start = Clock::now();
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                    point,
                                    mods,
                                    juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation,
                                    eventTime);
            if (changes.last != Clock::time_point())
                figures.toChange.push_back (std::chrono::duration<double, std::milli> (changes.last - start).count());
            {
                juce::Graphics g (frame);
                g.reduceClipRegion (rowArea);
                editor->paintEntireComponent (g, true);
            }
            figures.toRepaint.push_back (msSince (start));
        };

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
                processor.parameters.getParameter (lane + juce::String (i))->removeListener (&changes);

        std::printf ("step drag bench: %d drags across the 8 steps of a velocity strip, editor at 100 %%\n", drags);
        press.print ("press (begins the undo step)");
        move.print ("drag moves (into a new step and within it)");
        release.print ("release (commits the undo step)");
        std::printf ("and %d drags painting across the 8 steps of a slur row\n", drags);
        rowPress.print ("press");
        rowMove.print ("drag moves (each into a new step)");
        rowRelease.print ("release");

        host.removeChildComponent (&strip);
        host.removeChildComponent (&row);
        editor->removeChildComponent (&host);
        processor.editorBeingDeleted (editor.get());
    }

    home.deleteRecursively();
    return 0;
}
