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
#include "support/XDisplayGuard.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace
{
struct BenchPlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (playing.load());
        info.setBpm (bpm.load());
        info.setPpqPosition (ppq.load());
        return info;
    }

    std::atomic<bool> playing { false };
    std::atomic<double> bpm { 120.0 }, ppq { 0.0 };
};

double threadCpuMs()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec * 1000.0 + (double) t.tv_nsec / 1.0e6;
}

void pump (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }
} // namespace

int main (int argc, char** argv)
{
    const auto seconds = argc > 1 ? std::max (1, std::atoi (argv[1])) : 10;

    const auto home = juce::File::createTempFile ("playheadbench");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

    prepareXlibForThreads();
    juce::ScopedJuceInitialiser_GUI juce;

    {
        OrvexoAudioProcessor processor;
        processor.scaleFactor = 0.7f; // the window at 100 %, as EditorBench opens it
        processor.saveSettings();

        BenchPlayHead head;
        processor.setPlayHead (&head);
        processor.prepareToPlay (48000.0, 512);

        std::atomic<bool> running { true };
        std::thread audio (
            [&]
            {
                juce::AudioBuffer<float> buffer (2, 512);
                juce::MidiBuffer midi;
                const auto blockTime = std::chrono::microseconds ((long) (512.0 / 48000.0 * 1.0e6));
                auto next = std::chrono::steady_clock::now();
                while (running)
                {
                    processor.processBlock (buffer, midi);
                    midi.clear();
                    if (head.playing)
                        head.ppq = head.ppq + 512.0 * head.bpm / (60.0 * 48000.0);
                    next += blockTime;
                    std::this_thread::sleep_until (next);
                }
            });

        auto* editor = processor.createEditorIfNeeded();
        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);
        pump (2500); // the area starts its 45 ms poll within 1.5 s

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
            pump (500);

            const auto cpu0 = threadCpuMs();
            const auto wall0 = juce::Time::getMillisecondCounterHiRes();
            pump (seconds * 1000);
            const auto wall = (juce::Time::getMillisecondCounterHiRes() - wall0) / 1000.0;
            const auto perSecond = (threadCpuMs() - cpu0) / wall;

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
        pump (200);
        processor.editorBeingDeleted (editor);
        delete editor;

        running = false;
        audio.join();
        processor.setPlayHead (nullptr);
    }

    home.deleteRecursively();
    return 0;
}
