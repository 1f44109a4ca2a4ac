// Cost of the playhead on the message thread: the editor open at 100 % while the default pattern plays
// on an audio thread in real time, the message thread's CPU time (polling, lighting the steps, their
// fades and the window's repaints) per second of playback, next to the same with the transport stopped.
// The block steps are sixteenths; 600 bpm gives the step rate of 1/32 steps at 300 bpm. Needs a display
// (Xvfb will do). Run by hand, in a Release build:
//   ./PlayheadBench [seconds per case]
#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/OrvexoAudioProcessorEditor.h"
#include "processor/OrvexoAudioProcessor.h"
#include "sequencer_ui/OrvexoSeqMasterPanel.h"

#include "EditorBenchTools.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main (int argc, char** argv)
{
    const auto seconds = argc > 1 ? std::max (1, std::atoi (argv[1])) : 10;

    const bench::GuiSession session ("playheadbench");

    {
        OrvexoAudioProcessor processor;
        processor.scaleFactor = 0.7f; // the window at 100 %, as EditorBench opens it
        processor.saveSettings();

        bench::BenchPlayHead head;
        processor.setPlayHead (&head);
        processor.prepareToPlay (bench::RealTimeBlocks::sampleRate, bench::RealTimeBlocks::blockSize);
        bench::RealTimeBlocks audio (processor, head);

        auto editor = bench::openOnDesktop (processor);
        bench::pump (2500); // the area starts its 45 ms poll within 1.5 s

        auto& row = dynamic_cast<OrvexoAudioProcessorEditor&> (*editor).mainPanel->sequencerArea.mainPanel;
        std::printf ("playhead bench, %d s per case, poll %s\n",
                     seconds,
                     row.isTimerRunning (OrvexoSeqMainPanel::playheadTimer) ? "running" : "NOT running");
        std::printf ("%-22s %14s %14s %16s\n", "case", "steps / s", "cpu ms / s", "% of one core");

        struct Case
        {
            const char* name;
            bool playing;
            double bpm;
            bool playhead;
        };
        // "no playhead": playing with the area's poll stopped, what the rest of the window costs then.
        const Case cases[] = {
            { "stopped", false, 120.0, true },      { "120 bpm, no playhead", true, 120.0, false },
            { "120 bpm, 1/16", true, 120.0, true }, { "300 bpm, no playhead", true, 300.0, false },
            { "300 bpm, 1/16", true, 300.0, true }, { "600 bpm (300 at 1/32)", true, 600.0, true },
        };

        double idle = 0.0;
        for (const auto& c : cases)
        {
            head.bpm = c.bpm;
            head.ppq = 0.0;
            head.playing = c.playing;
            if (c.playhead)
            {
                row.startTimer (OrvexoSeqMainPanel::visibilityTimer, OrvexoSeqMainPanel::visibilityInterval);
                row.startTimer (OrvexoSeqMainPanel::playheadTimer, OrvexoSeqMainPanel::playheadInterval);
            }
            else
            {
                row.stopTimer (OrvexoSeqMainPanel::visibilityTimer);
                row.stopTimer (OrvexoSeqMainPanel::playheadTimer);
            }
            bench::pump (500);

            const auto cpu0 = bench::threadCpuMs();
            const auto wall0 = juce::Time::getMillisecondCounterHiRes();
            bench::pump (seconds * 1000);
            const auto wall = (juce::Time::getMillisecondCounterHiRes() - wall0) / 1000.0;
            const auto perSecond = (bench::threadCpuMs() - cpu0) / wall;

            if (! c.playing)
                idle = perSecond;

            std::printf ("%-22s %14.1f %14.2f %16.2f",
                         c.name,
                         c.playing ? c.bpm / 60.0 * 4.0 : 0.0,
                         perSecond,
                         perSecond / 10.0);
            if (c.playing)
                std::printf ("   (%+.2f %% over stopped)", (perSecond - idle) / 10.0);
            std::printf ("\n");
        }

        head.playing = false;
        bench::pump (200);
        processor.editorBeingDeleted (editor.get());
        editor.reset();

        audio.stop();
        processor.setPlayHead (nullptr);
    }

    return 0;
}
