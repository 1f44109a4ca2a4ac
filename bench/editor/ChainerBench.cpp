// The block chainer with the editor open (window at 100 %):
//  1. A chainer snapshot switch, as a host or the snapshot row sets "I_e": the time the processor takes
//     to store and load the 64 chain steps, and the time until the grid shows every step of the new
//     snapshot (block menus, the five number boxes, randomize flags and probability cells).
//  2. The grid's playhead while the chainer plays at 120 bpm on an audio thread in real time: the message
//     thread's CPU time per second with the grid's poll running and with it stopped, and what the rows
//     ask to repaint. Needs a display (Xvfb will do). Run by hand, in a Release build:
//   ./ChainerBench [switch rounds] [seconds of playback]
#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/OrvexoAudioProcessorEditor.h"
#include "processor/OrvexoAudioProcessor.h"
#include "sequencer_ui/BlkProPanel.h"
#include "sequencer_ui/OrvexoBlkChnrMainPanel.h"

#include "EditorBenchTools.h"
#include "support/RepaintRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
double nowMs() { return juce::Time::getMillisecondCounterHiRes(); }

/** What chain step n of snapshot s holds in this bench: every field differs between the snapshots. */
struct StepValues
{
    int block, repeats, blockSnapshot, scaleSnapshot, transpose, direction, flag;
    double weight;
};

StepValues valuesOf (int s, int n)
{
    return { (n + s) % 10 + 1, (n + s) % 8, (n + 2 * s) % 9, (n + s) % 5,
             (n + s) % 25,     (n + s) % 7, (n + s) % 2,     ((n + s) % 8) / 8.0 };
}

/** Writes the chain of snapshot s as the grid would, into "mastertree" (s is the active snapshot). */
void writeLiveChain (juce::ValueTree tree, int s)
{
    for (int n = 0; n < 64; ++n)
    {
        const auto v = valuesOf (s, n);
        const auto id = juce::String (n);
        tree.setProperty ("I_f" + id, v.block, nullptr);
        tree.setProperty ("I_g" + id, v.repeats, nullptr);
        tree.setProperty ("I_h" + id, v.blockSnapshot, nullptr);
        tree.setProperty ("I_p" + id, v.scaleSnapshot, nullptr);
        tree.setProperty ("I_i" + id, v.transpose, nullptr);
        tree.setProperty ("I_k" + id, v.direction, nullptr);
        for (int k = 10; k <= 24; ++k)
            tree.setProperty ("I_l" + id + juce::String (k), k == 10 + n % 15 ? v.flag : 0, nullptr);
    }
    auto node = BlkProPanel::snapshotNode (tree, s);
    for (int n = 0; n < 64; ++n)
        for (int b = 0; b < 8; ++b)
            node.setProperty ("I_o" + juce::String (n) + "_" + juce::String (b), valuesOf (s, n).weight, nullptr);
}

/** Whether every step of the grid shows snapshot s. Cheap next to what it measures: no names are made. */
bool gridShows (OrvexoBlkChnrGridPnl& grid, int s)
{
    static const juce::Identifier val3 ("val3");
    static const std::vector<juce::Identifier> rnd = []
    {
        std::vector<juce::Identifier> names;
        for (int k = 0; k < 15; ++k)
            names.emplace_back ("rnd" + juce::String (k));
        return names;
    }();

    for (int n = 0; n < 64; ++n)
    {
        auto& row = grid.getRow (n / 8);
        const auto c = (size_t) (n % 8);
        const auto v = valuesOf (s, n);
        if (row.blockBoxes[c].getSelectedId() != v.block || (int) row.repeatBoxes[c].getValue() != v.repeats
            || (int) row.blockSnapshotBoxes[c].getValue() != v.blockSnapshot
            || (int) row.scaleSnapshotBoxes[c].getValue() != v.scaleSnapshot
            || (int) row.transposeBoxes[c].getValue() != v.transpose
            || (int) row.directionBoxes[c].getValue() != v.direction
            || (bool) row.randomizeButtons[c].getProperties()[rnd[(size_t) (n % 15)]] != (v.flag != 0)
            || std::abs ((double) row.probabilityButtons[c].getProperties()[val3] - v.weight) > 1.0e-6)
            return false;
    }
    return true;
}
} // namespace

int main (int argc, char** argv)
{
    const auto rounds = argc > 1 ? std::max (1, std::atoi (argv[1])) : 10;
    const auto seconds = argc > 2 ? std::max (1, std::atoi (argv[2])) : 10;

    const bench::GuiSession session ("chainerbench");

    {
        OrvexoAudioProcessor processor;
        processor.getSettings().scaleFactor = 0.7f;
        processor.getSettings().saveSettings();

        bench::BenchPlayHead head;
        processor.setPlayHead (&head);
        processor.prepareToPlay (bench::RealTimeBlocks::sampleRate, bench::RealTimeBlocks::blockSize);

        auto editor = bench::openOnDesktop (processor);
        bench::pump (1500);

        auto& chainer = dynamic_cast<OrvexoAudioProcessorEditor&> (*editor).sidePanel->getBlockChainer();
        auto& grid = chainer.getGrid();
        auto* snap = processor.getParameterState().getParameter ("I_e");

        // Snapshot B gets its chain by being active while it is written, then A the same.
        for (int s : { 1, 0 })
        {
            snap->setValueNotifyingHost (snap->convertTo0to1 ((float) s));
            bench::pump (200);
            writeLiveChain (processor.getMasterTree(), s);
            bench::pump (200);
        }
        chainer.startTimer (OrvexoBlkChnrMainPanel::refreshAllTimer, 1);
        bench::pump (300);
        std::printf ("chainer bench: grid shows snapshot A %s\n", gridShows (grid, 0) ? "yes" : "NO");

        std::vector<double> switchMs, shownMs;
        auto failed = 0;
        for (int i = 0; i < rounds; ++i)
        {
            const auto target = (i + 1) % 2;
            const auto t0 = nowMs();
            snap->setValueNotifyingHost (snap->convertTo0to1 ((float) target));
            const auto t1 = nowMs();
            // One pass of the loop at a time (a wait of 0 still runs what is due).
            while (! gridShows (grid, target) && nowMs() - t0 < 3000.0)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (0);
            const auto t2 = nowMs();
            failed += gridShows (grid, target) ? 0 : 1;
            switchMs.push_back (t1 - t0);
            shownMs.push_back (t2 - t0);
            bench::pump (100);
        }
        std::printf ("snapshot switch, %d rounds (medians): processor %.2f ms, grid shows it after %.2f ms%s\n",
                     rounds,
                     bench::medianOf (switchMs),
                     bench::medianOf (shownMs),
                     failed > 0 ? " (SOME NEVER SHOWED)" : "");
        std::printf (
            "  (a switch made on the message thread is shown on the next loop pass; from another thread, by the "
            "45 ms poll)\n");

        // Playback: the chainer plays its chain from step 0 at 120 bpm.
        writeLiveChain (processor.getMasterTree(), processor.getModel().blockChainer.currentRow);
        bench::RealTimeBlocks audio (processor, head);

        // The rows own their recorders.
        std::vector<RepaintRecorder*> recorders;
        for (int r = 0; r < OrvexoBlkChnrGridPnl::numRows; ++r)
        {
            recorders.push_back (new RepaintRecorder (grid.getRow (r)));
            grid.getRow (r).setCachedComponentImage (recorders.back());
        }

        std::printf ("%-26s %12s %12s %14s %10s %16s\n",
                     "case",
                     "steps / s",
                     "cpu ms / s",
                     "% of one core",
                     "repaints",
                     "px per repaint");
        struct Case
        {
            const char* name;
            bool playing, poll;
        };
        const Case cases[] = { { "stopped", false, true },
                               { "120 bpm, grid poll off", true, false },
                               { "120 bpm, grid poll on", true, true } };
        double withoutPoll = 0.0;
        for (const auto& c : cases)
        {
            head.ppq = 0.0;
            head.playing = c.playing;
            if (c.poll)
            {
                grid.startTimer (OrvexoBlkChnrGridPnl::showingTimer, 500);
                grid.startTimer (OrvexoBlkChnrGridPnl::playheadTimer, 45);
            }
            else
            {
                grid.stopTimer (OrvexoBlkChnrGridPnl::showingTimer);
                grid.stopTimer (OrvexoBlkChnrGridPnl::playheadTimer);
            }
            bench::pump (500);
            for (auto* recorder : recorders)
                recorder->areas.clear();

            int changes = 0, last = processor.getModel().blockChainer.playingCell;
            const auto cpu0 = bench::threadCpuMs();
            const auto wall0 = nowMs();
            while (nowMs() - wall0 < seconds * 1000.0)
            {
                juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
                const int now = processor.getModel().blockChainer.playingCell;
                changes += now != last ? 1 : 0;
                last = now;
            }
            const auto wall = (nowMs() - wall0) / 1000.0;
            const auto perSecond = (bench::threadCpuMs() - cpu0) / wall;

            size_t repaints = 0;
            double pixels = 0.0;
            for (auto* recorder : recorders)
            {
                repaints += recorder->areas.size();
                for (auto& a : recorder->areas)
                    pixels += (double) a.getWidth() * a.getHeight();
            }
            if (c.playing && ! c.poll)
                withoutPoll = perSecond;

            std::printf ("%-26s %12.2f %12.2f %14.2f %10zu %16.0f",
                         c.name,
                         changes / wall,
                         perSecond,
                         perSecond / 10.0,
                         repaints,
                         repaints > 0 ? pixels / (double) repaints : 0.0);
            if (c.playing && c.poll)
                std::printf ("   (%+.2f %% for the grid's playhead)", (perSecond - withoutPoll) / 10.0);
            std::printf ("\n");
        }
        std::printf ("  (a row is %d x %d px; its header cell %d x 18)\n",
                     grid.getRow (0).getWidth(),
                     grid.getRow (0).getHeight(),
                     grid.getRow (0).cellBounds[0].getWidth());

        head.playing = false;
        bench::pump (200);
        for (int r = 0; r < OrvexoBlkChnrGridPnl::numRows; ++r)
            grid.getRow (r).setCachedComponentImage (nullptr);
        processor.editorBeingDeleted (editor.get());
        editor.reset();

        audio.stop();
        processor.setPlayHead (nullptr);
    }

    return 0;
}
