// Cost of the playhead on the message thread: the editor open at 100 % while the default pattern plays
// on an audio thread in real time, the message thread's CPU time (polling, lighting the steps, their
// fades and the window's repaints) per second of playback, less the same for an idle plug-in window (a
// processor that makes no sound, with an editor of four sliders, opened the same way and playing the
// same transport). It also gives the cost over that window made to repaint one slider at the fades'
// frame rate while playing: what any editor that animates at that rate pays through JUCE's window, so
// what is left is what the editor's own frames cost. And it gives the editor's cost with its drawing
// left out ("undrawn"): every poll, fade and repaint runs and the window still clears and sends each
// dirty area, but nothing is drawn into it, which is the least these frames cost however fast they are
// drawn. Each round opens each editor in turn and measures every case in it, so slow phases of a shared
// machine fall on all; the figures are the medians and the worst of the rounds. Needs a display (Xvfb
// will do). Run by hand, in a Release build:
//   ./PlayheadBench [seconds per case] [rounds]
// Lines starting with "round" are for scripts that interleave runs of two builds.
#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/OrvexoAudioProcessorEditor.h"
#include "lookandfeel/KvOutlineCache.h"
#include "lookandfeel/KvPaintKeeper.h"
#include "processor/OrvexoAudioProcessor.h"
#include "sequencer_ui/OrvexoSeqMasterPanel.h"

#include "EditorBenchTools.h"
#include "MinimalPlugin.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
struct Case
{
    const char* name;
    bool playing;
    double bpm;
};

// The block steps are sixteenths.
const Case cases[] = {
    { "stopped", false, 120.0 },
    { "120 bpm, 1/16", true, 120.0 },
    { "300 bpm, 1/16", true, 300.0 },
};
constexpr int numCases = (int) (sizeof (cases) / sizeof (cases[0]));

/** A processor playing on its own audio thread with its own transport. */
struct Playing
{
    Playing (juce::AudioProcessor& p) : processor (p)
    {
        processor.setPlayHead (&head);
        processor.prepareToPlay (bench::RealTimeBlocks::sampleRate, bench::RealTimeBlocks::blockSize);
        audio = std::make_unique<bench::RealTimeBlocks> (processor, head);
    }

    ~Playing()
    {
        audio->stop();
        processor.setPlayHead (nullptr);
    }

    juce::AudioProcessor& processor;
    bench::BenchPlayHead head;
    std::unique_ptr<bench::RealTimeBlocks> audio;
};

/** Message-thread CPU ms per second of wall time over the given seconds. */
double measure (int seconds)
{
    const auto cpu0 = bench::threadCpuMs();
    const auto wall0 = juce::Time::getMillisecondCounterHiRes();
    bench::pump (seconds * 1000);
    const auto wall = (juce::Time::getMillisecondCounterHiRes() - wall0) / 1000.0;
    return (bench::threadCpuMs() - cpu0) / wall;
}

/** Put on the editor in place of its painting: the window's dirty areas stay as they are, and nothing is
    drawn into them. JUCE asks a component's cached image only when its parent paints it, so the
    editor goes into a window of its own size for this. */
struct DrawingLeftOut : juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return true; }
    bool invalidate (const juce::Rectangle<int>&) override { return true; }
    void releaseResources() override {}
};

/** Opens the processor's editor (drawn, or with its drawing left out), lets it settle, runs every case and
    closes it as a host does. */
template <typename Prepare>
std::vector<double> runCases (Playing& playing, int seconds, int settleMs, Prepare&& prepare, bool drawn = true)
{
    std::vector<double> perSecond;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    juce::Component window;

    if (drawn)
    {
        editor = bench::openOnDesktop (playing.processor);
    }
    else
    {
        editor.reset (playing.processor.createEditorIfNeeded());
        editor->setCachedComponentImage (new DrawingLeftOut());
        window.addAndMakeVisible (*editor);
        window.setBounds (editor->getBoundsInParent());
        window.addToDesktop (0);
        window.setVisible (true);
    }

    bench::pump (settleMs);
    prepare (*editor);

    for (const auto& c : cases)
    {
        playing.head.bpm = c.bpm;
        playing.head.ppq = 0.0;
        playing.head.playing = c.playing;
        bench::pump (500);
        const auto before = KvPaintKeeper::getCounts();
        const auto tablesBefore = KvOutlineCache::getCounts();
        perSecond.push_back (measure (seconds));
        const auto after = KvPaintKeeper::getCounts();
        const auto tablesAfter = KvOutlineCache::getCounts();
        std::printf ("  %s: kept paints %llu reused, %llu kept, %llu painted as before; outline tables %llu reused, "
                     "%llu kept, %llu built for one fill\n",
                     c.name,
                     (unsigned long long) (after.reused - before.reused),
                     (unsigned long long) (after.kept - before.kept),
                     (unsigned long long) (after.painted - before.painted),
                     (unsigned long long) (tablesAfter.reused - tablesBefore.reused),
                     (unsigned long long) (tablesAfter.kept - tablesBefore.kept),
                     (unsigned long long) (tablesAfter.painted - tablesBefore.painted));
    }

    playing.head.playing = false;
    bench::pump (200);
    playing.processor.editorBeingDeleted (editor.get());
    window.removeAllChildren();
    editor.reset();
    bench::pump (200);
    return perSecond;
}

double worstOf (const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element (v.begin(), v.end()); }
} // namespace

int main (int argc, char** argv)
{
    const auto seconds = argc > 1 ? std::max (1, std::atoi (argv[1])) : 5;
    const auto rounds = argc > 2 ? std::max (1, std::atoi (argv[2])) : 3;

    const bench::GuiSession session ("playheadbench");

    {
        OrvexoAudioProcessor processor;
        processor.getSettings().scaleFactor = 0.7f; // the window at 100 %, as EditorBench opens it
        processor.getSettings().saveSettings();
        bench::MinimalProcessor minimal, animatedMinimal (true);

        Playing orvexo (processor), idle (minimal), animated (animatedMinimal);

        std::printf ("playhead bench, %d s per case, %d rounds; %% of one core\n", seconds, rounds);
        std::vector<double> editorCost[numCases], minimalCost[numCases], overMinimal[numCases], animatedCost[numCases],
            overAnimated[numCases], undrawnOverMinimal[numCases];

        for (int round = 0; round < rounds; ++round)
        {
            bool polling = false;
            const auto ours =
                runCases (orvexo,
                          seconds,
                          2500, // the area starts its 45 ms poll within 1.5 s
                          [&polling] (juce::AudioProcessorEditor& editor)
                          {
                              auto& row =
                                  dynamic_cast<OrvexoAudioProcessorEditor&> (editor).mainPanel->sequencerArea.mainPanel;
                              polling = row.isTimerRunning (OrvexoSeqMainPanel::playheadTimer);
                          });
            const auto undrawn = runCases (
                orvexo,
                seconds,
                2500,
                [] (juce::AudioProcessorEditor&) {},
                false);
            const auto base = runCases (idle, seconds, 2500, [] (juce::AudioProcessorEditor&) {});
            const auto animatedRun = runCases (animated, seconds, 2500, [] (juce::AudioProcessorEditor&) {});

            for (int i = 0; i < numCases; ++i)
            {
                const auto a = ours[(size_t) i] / 10.0, b = base[(size_t) i] / 10.0, f = animatedRun[(size_t) i] / 10.0,
                           u = undrawn[(size_t) i] / 10.0;
                editorCost[i].push_back (a);
                minimalCost[i].push_back (b);
                overMinimal[i].push_back (a - b);
                animatedCost[i].push_back (f);
                overAnimated[i].push_back (a - f);
                undrawnOverMinimal[i].push_back (u - b);
                std::printf ("round %d | %-14s | editor %6.2f | minimal %6.2f | over minimal %6.2f | animated "
                             "minimal %6.2f | over animated %6.2f | undrawn over minimal %6.2f%s\n",
                             round,
                             cases[i].name,
                             a,
                             b,
                             a - b,
                             f,
                             a - f,
                             u - b,
                             polling ? "" : " | poll NOT running");
            }
            std::fflush (stdout);
        }

        std::printf ("\n%-14s %22s %22s %22s %22s %22s %22s\n",
                     "case",
                     "editor median/worst",
                     "minimal median/worst",
                     "over minimal med/worst",
                     "animated median/worst",
                     "over animated med/worst",
                     "undrawn over min m/w");
        for (int i = 0; i < numCases; ++i)
            std::printf (
                "%-14s %12.2f / %6.2f %12.2f / %6.2f %12.2f / %6.2f %12.2f / %6.2f %12.2f / %6.2f %12.2f / %6.2f\n",
                cases[i].name,
                bench::medianOf (editorCost[i]),
                worstOf (editorCost[i]),
                bench::medianOf (minimalCost[i]),
                worstOf (minimalCost[i]),
                bench::medianOf (overMinimal[i]),
                worstOf (overMinimal[i]),
                bench::medianOf (animatedCost[i]),
                worstOf (animatedCost[i]),
                bench::medianOf (overAnimated[i]),
                worstOf (overAnimated[i]),
                bench::medianOf (undrawnOverMinimal[i]),
                worstOf (undrawnOverMinimal[i]));
    }

    return 0;
}
