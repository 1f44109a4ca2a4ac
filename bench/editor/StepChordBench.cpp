// The step chord panels: median times of building and binding one pitch strip (what each of the eight
// block columns does when the editor opens), of switching all eight steps of a new strip to chord mode
// (each panel built, bound and shown on first use), of a chord drop on a step (switch on, five notes
// through their parameters, the strip repainted), and of "Edit" opening the chord-note edit window
// until it has been painted. Needs a display (Xvfb will do). Run by hand, in a
// Release build: ./StepChordBench [rounds]
#include <juce_audio_processors/juce_audio_processors.h>

#include "chord_scale_ui/ChordModeEditPanel.h"
#include "editor/OrvexoAudioProcessorEditor.h"
#include "editor/OrvexoMainPanel.h"
#include "processor/OrvexoAudioProcessor.h"
#include "sequencer_ui/Mbutton.h"
#include "sequencer_ui/OrvexoSeqMasterPanel.h"
#include "sequencer_ui/OrvexoSeqUnitPanel.h"
#include "sequencer_ui/PtchMslider.h"

#include "EditorBenchTools.h"
#include "MedianTime.h"

#include <cstdio>
#include <cstdlib>

namespace
{
ChordModeEditPanel* findEditWindow()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* c = desktop.getComponent (i))
            for (auto* box : c->getChildren())
                if (auto* callOut = dynamic_cast<juce::CallOutBox*> (box))
                    for (auto* child : callOut->getChildren())
                        if (auto* window = dynamic_cast<ChordModeEditPanel*> (child))
                            return window;
    return nullptr;
}
} // namespace

int main (int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max (1, atoi (argv[1])) : 21;

    const bench::GuiSession session ("stepchordbench");

    {
        OrvexoAudioProcessor processor;
        auto base = bench::openOnDesktop (processor);
        auto& editor = dynamic_cast<OrvexoAudioProcessorEditor&> (*base);
        auto* size = processor.getParameterState().getParameter ("A_b");
        size->setValueNotifyingHost (size->convertTo0to1 (7.0f));
        bench::pump (600);

        const auto build = medianMs (rounds,
                                     [&]
                                     {
                                         PtchMslider strip (0, processor.getModel());
                                         strip.setAttachment (processor.getParameterState(), "A_d");
                                         strip.setPitchFlag();
                                     });
        const auto firstChords = medianMs (rounds,
                                           [&]
                                           {
                                               PtchMslider strip (0, processor.getModel());
                                               strip.setAttachment (processor.getParameterState(), "A_d");
                                               strip.setSize (260, 96);
                                               strip.setLastStep (7);
                                               for (int s = 0; s < 8; ++s)
                                                   strip.setStepChordMode (s, true);
                                           });

        auto& column = editor.mainPanel->sequencerArea.column (0);
        auto& strip = *column.pitchStrip;
        int round = 0;
        const auto drop = medianMs (rounds,
                                    [&]
                                    {
                                        const int step = round % 8, root = 40 + round % 20;
                                        ++round;
                                        column.setStepChord ({ root, root + 4, root + 7, root + 11, -1 }, step);
                                        bench::paintArea (editor, strip);
                                    });

        auto& panel = strip.chordPanel (0);
        const auto open = medianMs (rounds,
                                    [&]
                                    {
                                        panel.editButton.triggerClick();
                                        ChordModeEditPanel* window = nullptr;
                                        while ((window = findEditWindow()) == nullptr)
                                            bench::pump (1);
                                        bench::paintArea (editor, *window->getParentComponent());

                                        // Closed again outside the figure's purpose, but inside the round.
                                        window->closeWindow();
                                        while (findEditWindow() != nullptr)
                                            bench::pump (1);
                                    });

        std::printf ("step chord bench, median of %d rounds\n", rounds);
        std::printf ("  pitch strip built and bound                       %8.3f ms\n", build);
        std::printf ("  all 8 steps of a new strip to chord mode          %8.3f ms\n", firstChords);
        std::printf ("  chord drop on a step, strip repainted             %8.3f ms\n", drop);
        std::printf ("  Edit to the edit window painted (and closed)      %8.3f ms\n", open);

        processor.editorBeingDeleted (base.get());
    }

    return 0;
}
