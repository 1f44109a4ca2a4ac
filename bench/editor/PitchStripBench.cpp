// Cost of editing the pitch lane: drags across the eight steps of block A's pitch strip in the open
// editor, every mouse event delivered through the window's peer. For each event: the time until the
// parameter has changed and until the strip's area has been repainted, median, 99th percentile and worst;
// then the caption rebuild the strip asks its column for after a change. Needs a display (Xvfb will
// do). Run by hand, in a Release build:
//   ./PitchStripBench [drags]
#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/OrvexoAudioProcessorEditor.h"
#include "editor/OrvexoMainPanel.h"
#include "processor/OrvexoAudioProcessor.h"
#include "sequencer_ui/OrvexoSeqMasterPanel.h"
#include "sequencer_ui/OrvexoSeqUnitPanel.h"
#include "sequencer_ui/PtchMslider.h"
#include "support/XDisplayGuard.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

double msBetween (Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli> (to - from).count();
}

struct ChangeClock : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override { last = Clock::now(); }
    void parameterGestureChanged (int, bool) override {}

    Clock::time_point last;
};

void printLine (std::vector<double>& v, const char* name)
{
    if (v.empty())
        return;

    std::sort (v.begin(), v.end());
    const auto over = std::count_if (v.begin(), v.end(), [] (double t) { return t > 2.0; });
    std::printf ("  %-26s median %7.3f ms  p99 %7.3f ms  worst %7.3f ms  over 2 ms: %d of %zu\n",
                 name,
                 v[v.size() / 2],
                 v[std::min (v.size() - 1, v.size() * 99 / 100)],
                 v.back(),
                 (int) over,
                 v.size());
}
} // namespace

int main (int argc, char** argv)
{
    const auto drags = argc > 1 ? std::max (1, std::atoi (argv[1])) : 100;

    const auto home = juce::File::createTempFile ("pitchstripbench");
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
        juce::MessageManager::getInstance()->runDispatchLoopUntil (800);

        auto& orvexoEditor = dynamic_cast<OrvexoAudioProcessorEditor&> (*editor);
        auto& column = orvexoEditor.mainPanel->sequencerArea.column (0);
        auto& strip = *column.pitchStrip;
        // All eight steps shown: the block's size at its largest.
        auto* size = processor.parameters.getParameter ("A_b");
        size->setValueNotifyingHost (size->convertTo0to1 (7.0f));
        juce::MessageManager::getInstance()->runDispatchLoopUntil (500);

        ChangeClock changes;
        for (int i = 0; i < 8; ++i)
            processor.parameters.getParameter ("A_d" + juce::String (i))->addListener (&changes);

        auto* peer = editor->getPeer();
        juce::Image frame (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
        const auto stripArea = editor->getLocalArea (&strip, strip.getLocalBounds());
        juce::int64 eventTime = juce::Time::currentTimeMillis();
        std::vector<double> toChange, toRepaint;

        auto deliver = [&] (juce::Point<float> local, juce::ModifierKeys mods)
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
                toChange.push_back (msBetween (start, changes.last));
            {
                // The window system paints a frame only once the last one is on screen; paint the strip's
                // area here, as the peer would.
                juce::Graphics g (frame);
                g.reduceClipRegion (stripArea);
                editor->paintEntireComponent (g, true);
            }
            toRepaint.push_back (msBetween (start, Clock::now()));
        };

        const auto left = juce::ModifierKeys::leftButtonModifier;
        const auto h = (float) strip.getHeight();
        for (int d = 0; d < drags; ++d)
        {
            // Alternate high and low drags, so every event changes the step it reaches.
            const auto y = (d % 2 == 0) ? h * 0.1f : h * 0.9f;
            auto centre = [&] (int step) { return (float) strip.sliders[(size_t) step].getBounds().getCentreX(); };

            deliver ({ centre (0), y }, {});
            deliver ({ centre (0), y }, left);
            for (int step = 1; step < 8; ++step)
                deliver ({ centre (step), y }, left);
            deliver ({ centre (7), y }, {});
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        }

        for (int i = 0; i < 8; ++i)
            processor.parameters.getParameter ("A_d" + juce::String (i))->removeListener (&changes);

        // What the strip's caption timer runs after a change: the column's caption rebuild.
        std::vector<double> captions;
        for (int i = 0; i < 200; ++i)
        {
            const auto start = Clock::now();
            column.updateStepTexts();
            captions.push_back (msBetween (start, Clock::now()));
        }

        std::printf ("pitch strip bench: %d drags across the 8 steps of block A's pitch lane, editor at 100 %%\n",
                     drags);
        printLine (toChange, "event to the parameter");
        printLine (toRepaint, "event to the repaint");
        printLine (captions, "caption rebuild");

        processor.editorBeingDeleted (editor.get());
    }

    home.deleteRecursively();
    return 0;
}
