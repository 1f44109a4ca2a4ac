// Cost of the MIDI FX rack: a rebuild from a chain text listing all nine units, and the insertion of one
// unit from a slot, each timed alone and with the rack's next full paint; median times. Needs a display
// (Xvfb will do). Run by hand, in a Release build:
//   ./MidiFxRackBench [rounds]
#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/OrvexoAudioProcessorEditor.h"
#include "midifx_ui/MidiFX_MainPanel.h"
#include "processor/OrvexoAudioProcessor.h"

#include "EditorBenchTools.h"
#include "MedianTime.h"

#include <cstdio>
#include <cstdlib>

namespace
{
const char* const allUnits = "FX:10 20 30 40 50 60 70 80 90";
// allUnits without 50. Four entries stand before the gap, which matches the 4 the timed insertions
// pass to insertUnit.
const char* const allButVelocity = "FX:10 20 30 40 60 70 80 90";

// Swaps the chain text under the processor's state lock. The null undo manager keeps this setup
// write out of the undo history. Callers follow it with rebuildFromState() to bring the row in
// line with the new text.
void storeChain (OrvexoAudioProcessor& processor, const char* text)
{
    const StateLock::Scope lock (processor.getStateLock());
    processor.getMasterTree().setProperty ("H_Z_a", text, nullptr);
}

// The rack itself is passed as the component to paint, so the area is in its own coordinates and
// the frame must have the rack's size.
void paintRack (MidiFX_MainPanel& rack, juce::Image& frame) { bench::paintArea (frame, rack, rack.getLocalBounds()); }
} // namespace

int main (int argc, char** argv)
{
    // Text that is not a number gives 0 from atoi and so runs 3 rounds; no argument runs 31.
    const auto rounds = argc > 1 ? std::max (3, std::atoi (argv[1])) : 31;

    // Declared outside the block below, so the scratch HOME and JUCE's GUI outlive the processor
    // and editor.
    const bench::GuiSession session ("rackbench");

    {
        OrvexoAudioProcessor processor;
        auto base = bench::openOnDesktop (processor);
        auto* editor = dynamic_cast<OrvexoAudioProcessorEditor*> (base.get());
        bench::pump (600);

        auto& rack = editor->mainPanel->midiFxRack;
        auto& row = rack.content;
        juce::Image frame (juce::Image::ARGB, std::max (rack.getWidth(), 1), std::max (rack.getHeight(), 1), true);

        // First use builds the fonts, styles and shared tables.
        storeChain (processor, allUnits);
        row.rebuildFromState();
        paintRack (rack, frame);

        const auto rebuild = medianMs (rounds, [&] { row.rebuildFromState(); });
        const auto rebuildAndPaint = medianMs (rounds,
                                               [&]
                                               {
                                                   row.rebuildFromState();
                                                   paintRack (rack, frame);
                                               });

        std::vector<double> insertTimes, insertPaintTimes;
        // An insertion changes the chain, so it can't simply be repeated: each round restores the
        // shorter chain untimed, times one insertion, and leaves the median to medianOf. The short
        // pump runs messages left pending by the rebuild before timing starts.
        for (int i = 0; i < rounds; ++i)
        {
            storeChain (processor, allButVelocity);
            row.rebuildFromState();
            bench::pump (5);
            insertTimes.push_back (medianMs (1, [&] { row.insertUnit (midiFxVelocity, 4); }));

            storeChain (processor, allButVelocity);
            row.rebuildFromState();
            bench::pump (5);
            insertPaintTimes.push_back (medianMs (1,
                                                  [&]
                                                  {
                                                      row.insertUnit (midiFxVelocity, 4);
                                                      paintRack (rack, frame);
                                                  }));
            // Keeps undo steps from piling up over the rounds, so late rounds start like early
            // ones.
            processor.getUndoManager().clearUndoHistory();
        }

        std::printf ("MIDI FX rack bench, median of %d rounds, rack %d x %d\n",
                     rounds,
                     rack.getWidth(),
                     rack.getHeight());
        std::printf ("%-40s %10.2f ms (target < 30)\n", "rebuild, all nine units", rebuild);
        std::printf ("%-40s %10.2f ms\n", "rebuild and full rack paint", rebuildAndPaint);
        std::printf ("%-40s %10.2f ms (target < 15)\n", "insert VELOCITY at slot 4", bench::medianOf (insertTimes));
        std::printf ("%-40s %10.2f ms\n", "insert and full rack paint", bench::medianOf (insertPaintTimes));

        // The processor must drop its pointer to the active editor before base deletes it; the
        // last pump then handles leftover messages while the processor still exists.
        processor.editorBeingDeleted (editor);
        base.reset();
        bench::pump (100);
    }

    return 0;
}
