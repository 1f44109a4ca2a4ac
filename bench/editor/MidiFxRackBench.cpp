// Cost of the MIDI FX rack: a rebuild from a chain text listing all nine units, and the insertion of one
// unit from a slot, each timed alone and with the rack's next full paint; median times. Needs a display
// (Xvfb will do). Run by hand, in a Release build:
//   ./MidiFxRackBench [rounds]
#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/OrvexoAudioProcessorEditor.h"
#include "midifx_ui/MidiFX_MainPanel.h"
#include "processor/OrvexoAudioProcessor.h"
#include "support/XDisplayGuard.h"

#include "MedianTime.h"

#include <cstdio>
#include <cstdlib>

namespace
{
const char* const allUnits = "FX:10 20 30 40 50 60 70 80 90";
const char* const allButVelocity = "FX:10 20 30 40 60 70 80 90";

void pump (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

void storeChain (OrvexoAudioProcessor& processor, const char* text)
{
    const StateLock::Scope lock (processor.processorLock);
    processor.masterTree.setProperty ("H_Z_a", text, nullptr);
}

void paintRack (MidiFX_MainPanel& rack, juce::Image& frame)
{
    juce::Graphics g (frame);
    rack.paintEntireComponent (g, true);
}
} // namespace

int main (int argc, char** argv)
{
    const auto rounds = argc > 1 ? std::max (3, std::atoi (argv[1])) : 31;

    const auto home = juce::File::createTempFile ("rackbench");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

    prepareXlibForThreads();
    juce::ScopedJuceInitialiser_GUI juce;

    {
        OrvexoAudioProcessor processor;
        auto* editor = dynamic_cast<OrvexoAudioProcessorEditor*> (processor.createEditorIfNeeded());
        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);
        pump (600);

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
        for (int i = 0; i < rounds; ++i)
        {
            storeChain (processor, allButVelocity);
            row.rebuildFromState();
            pump (5);
            insertTimes.push_back (medianMs (1, [&] { row.insertUnit (midiFxVelocity, 4); }));

            storeChain (processor, allButVelocity);
            row.rebuildFromState();
            pump (5);
            insertPaintTimes.push_back (medianMs (1,
                                                  [&]
                                                  {
                                                      row.insertUnit (midiFxVelocity, 4);
                                                      paintRack (rack, frame);
                                                  }));
            processor.undoManager.clearUndoHistory();
        }
        std::sort (insertTimes.begin(), insertTimes.end());
        std::sort (insertPaintTimes.begin(), insertPaintTimes.end());

        std::printf ("MIDI FX rack bench, median of %d rounds, rack %d x %d\n",
                     rounds,
                     rack.getWidth(),
                     rack.getHeight());
        std::printf ("%-40s %10.2f ms (target < 30)\n", "rebuild, all nine units", rebuild);
        std::printf ("%-40s %10.2f ms\n", "rebuild and full rack paint", rebuildAndPaint);
        std::printf ("%-40s %10.2f ms (target < 15)\n",
                     "insert VELOCITY at slot 4",
                     insertTimes[insertTimes.size() / 2]);
        std::printf ("%-40s %10.2f ms\n", "insert and full rack paint", insertPaintTimes[insertPaintTimes.size() / 2]);

        processor.editorBeingDeleted (editor);
        delete editor;
        pump (100);
    }

    home.deleteRecursively();
    return 0;
}
