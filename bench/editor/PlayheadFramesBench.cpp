// The frames a playhead paints, without a transport or a message loop: in the open editor the first
// column's lanes light step after step, and each release fades out tick by tick, as the animation clock
// would run it; after each change the areas asked to be repainted are painted at once, as the window's
// peer paints them. The same frames
// every run, so under callgrind the instruction counts of paintFrames() compare two builds exactly:
//   valgrind --tool=callgrind --toggle-collect='*paintFrames*' ./PlayheadFramesBench 0.7 32
// On its own it prints the median and worst time of a frame. Needs a display (Xvfb will do). Run by hand,
// in a Release build:
//   ./PlayheadFramesBench [window scale] [steps]
#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/OrvexoAudioProcessorEditor.h"
#include "lookandfeel/AniStepFade.h"
#include "lookandfeel/KvPaintKeeper.h"
#include "processor/OrvexoAudioProcessor.h"
#include "sequencer_ui/OrvexoSeqMasterPanel.h"

#include "EditorBenchTools.h"
#include "support/FadeTicks.h"
#include "support/RepaintRecorder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace
{
/** Paints every frame of the run; what callgrind counts. */
__attribute__ ((noinline)) std::vector<double> paintFrames (juce::Component& editor,
                                                            RepaintRecorder& dirty,
                                                            OrvexoSeqUnitPanel& column,
                                                            const std::vector<std::function<void()>>& ticks,
                                                            int steps)
{
    juce::Image frame;
    std::vector<double> frameMs;
    const auto paint = [&]
    {
        const auto start = std::chrono::steady_clock::now();
        bench::paintDirty (editor, dirty, frame);
        frameMs.push_back (bench::msBetween (start, std::chrono::steady_clock::now()));
    };

    for (int s = 0; s < steps; ++s)
    {
        column.setPlayingStep (s % 4);
        paint();

        // A released step fades over ten ticks; the eleventh ends it.
        for (int t = 0; t < 11; ++t)
        {
            for (auto& tick : ticks)
                tick();
            paint();
        }
    }

    column.setPlayingStep (-1);
    paint();
    return frameMs;
}
} // namespace

int main (int argc, char** argv)
{
    const auto scale = argc > 1 ? (float) std::atof (argv[1]) : 0.7f;
    const auto steps = argc > 2 ? std::max (1, std::atoi (argv[2])) : 32;

    const bench::GuiSession session ("playheadframesbench");

    {
        OrvexoAudioProcessor processor;
        processor.getSettings().scaleFactor = scale > 0.0f ? scale : 0.7f;
        processor.getSettings().saveSettings();

        auto editor = bench::openOnDesktop (processor);
        bench::pump (2500); // the opening's fades and deferred layouts at rest

        auto& orvexo = dynamic_cast<OrvexoAudioProcessorEditor&> (*editor);
        auto& column = orvexo.mainPanel->sequencerArea.column (0);
        auto* peer = editor->getPeer();

        if (peer == nullptr)
        {
            std::printf ("no window\n");
            return 1;
        }

        // The area's own poll would light steps of its own between the frames.
        orvexo.mainPanel->sequencerArea.mainPanel.stopTimer (OrvexoSeqMainPanel::playheadTimer);

        std::vector<std::function<void()>> ticks;
        collectFadeTicks (column, ticks);

        // Slow runs (callgrind) may still be fading in after the settling time.
        const auto anyFading = [&column]
        {
            bool fading = false;
            std::function<void (juce::Component&)> visit = [&] (juce::Component& c)
            {
                if (auto* s = dynamic_cast<AniStepFade<juce::Slider>*> (&c))
                    fading = fading || s->isTimerRunning();
                else if (auto* b = dynamic_cast<AniStepFade<juce::TextButton>*> (&c))
                    fading = fading || b->isTimerRunning();
                else if (auto* x = dynamic_cast<AniStepFade<juce::ComboBox>*> (&c))
                    fading = fading || x->isTimerRunning();
                for (auto* child : c.getChildren())
                    visit (*child);
            };
            visit (column);
            return fading;
        };
        for (int i = 0; i < 200 && anyFading(); ++i)
            bench::pump (100);
        // Keeps the areas asked to be repainted, as the window's peer does, so that a frame paints them at
        // once; the X server's answer to the peer's last paint is then not waited for.
        auto* dirty = new RepaintRecorder (*editor);
        editor->setCachedComponentImage (dirty); // owns it
        dirty->areas.clear();

        const auto before = KvPaintKeeper::getCounts();
        auto ms = paintFrames (*editor, *dirty, column, ticks, steps);
        const auto after = KvPaintKeeper::getCounts();
        editor->setCachedComponentImage (nullptr);
        const auto frames = ms.size();
        const auto worst = ms.empty() ? 0.0 : *std::max_element (ms.begin(), ms.end());
        std::printf ("playhead frames at scale %.2f: %zu frames, %zu fade widgets; frame ms median %.3f worst %.3f\n",
                     (double) processor.getSettings().scaleFactor,
                     frames,
                     ticks.size(),
                     bench::medianOf (ms),
                     worst);
        std::printf ("kept paints: %llu reused, %llu kept, %llu painted as before; %zu kept, %.1f MB\n",
                     (unsigned long long) (after.reused - before.reused),
                     (unsigned long long) (after.kept - before.kept),
                     (unsigned long long) (after.painted - before.painted),
                     after.entries,
                     (double) after.bytes / (1024.0 * 1024.0));

        processor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    return 0;
}
