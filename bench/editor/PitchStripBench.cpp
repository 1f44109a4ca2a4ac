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

#include "EditorBenchTools.h"

#include <cstdio>
#include <vector>

int main (int argc, char** argv)
{
    const auto drags = argc > 1 ? std::max (1, std::atoi (argv[1])) : 100;

    const bench::GuiSession session ("pitchstripbench");

    {
        OrvexoAudioProcessor processor;
        auto editor = bench::openOnDesktop (processor);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (800);

        auto& orvexoEditor = dynamic_cast<OrvexoAudioProcessorEditor&> (*editor);
        auto& column = orvexoEditor.mainPanel->sequencerArea.column (0);
        auto& strip = *column.pitchStrip;
        // All eight steps shown: the block's size at its largest.
        auto* size = processor.getParameterState().getParameter ("A_b");
        size->setValueNotifyingHost (size->convertTo0to1 (7.0f));
        juce::MessageManager::getInstance()->runDispatchLoopUntil (500);

        bench::ChangeClock changes;
        for (int i = 0; i < 8; ++i)
            processor.getParameterState().getParameter ("A_d" + juce::String (i))->addListener (&changes);

        bench::PeerEventTimer timer (*editor, changes);
        bench::Figures events;
        auto deliver = [&] (juce::Point<float> local, juce::ModifierKeys mods)
        { timer.deliver (strip, local, mods, events); };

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
            processor.getParameterState().getParameter ("A_d" + juce::String (i))->removeListener (&changes);

        // What the strip's caption timer runs after a change: the column's caption rebuild.
        std::vector<double> captions;
        for (int i = 0; i < 200; ++i)
        {
            const auto start = bench::Clock::now();
            column.updateStepTexts();
            captions.push_back (bench::msBetween (start, bench::Clock::now()));
        }

        std::printf ("pitch strip bench: %d drags across the 8 steps of block A's pitch lane, editor at 100 %%\n",
                     drags);
        events.print ("each event");
        bench::printTimes (captions, "caption rebuild");

        processor.editorBeingDeleted (editor.get());
    }

    return 0;
}
