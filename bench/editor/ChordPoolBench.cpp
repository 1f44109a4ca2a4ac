// The chord tools: median times of opening the chord pool window (CHORD to the window's first full
// paint), of switching the chord the tiles build (a root and an inversion click, the selectors'
// update and the window repainted, then all twenty drag texts), of switching the chord type in a
// step's edit window and generating it, and of scanning a chord preset folder of 500 files.
// Needs a display (Xvfb will do). Run by hand, in a Release build: ./ChordPoolBench [rounds]
#include <juce_audio_processors/juce_audio_processors.h>

#include "chord_scale_ui/ChordModeEditPanel.h"
#include "editor/OrvexoAudioProcessorEditor.h"
#include "editor/OrvexoMainPanel.h"
#include "processor/OrvexoAudioProcessor.h"

#include "EditorBenchTools.h"
#include "MedianTime.h"

#include <cstdio>
#include <cstdlib>

namespace
{
void paintAll (juce::Component& c) { bench::paintArea (c, c); }

bool chordWindowShowing (juce::Component& editor)
{
    for (auto* child : editor.getChildren())
        if (child->getComponentID() == MyDocumentWindow::chordWindowId)
            return true;
    return false;
}
} // namespace

int main (int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max (1, atoi (argv[1])) : 21;

    const bench::GuiSession session ("chordpoolbench");

    OrvexoAudioProcessor processor;
    auto base = bench::openOnDesktop (processor);
    auto& editor = dynamic_cast<OrvexoAudioProcessorEditor&> (*base);
    bench::pump (200);

    auto& mainPanel = *editor.mainPanel;
    auto& window = mainPanel.chordWindow;
    auto& pool = mainPanel.chordPoolEditor;

    const auto open = medianMs (rounds,
                                [&]
                                {
                                    if (chordWindowShowing (editor))
                                        mainPanel.toggleChordWindow();
                                    mainPanel.toggleChordWindow();
                                    paintAll (window);
                                });

    int round = 0;
    juce::String lastText;
    const auto switchChord = medianMs (
        rounds,
        [&]
        {
            ++round;
            pool.rootSelector.getOptionButton (round % 12).setToggleState (true, juce::sendNotificationSync);
            pool.inversionSelector.getOptionButton (round % 4).setToggleState (true, juce::sendNotificationSync);
            pool.rootSelector.handleUpdateNowIfNeeded();
            pool.inversionSelector.handleUpdateNowIfNeeded();
            paintAll (window);
            for (int type = 0; type < SharedTable::numChordTypes; ++type)
            {
                std::vector<int> notes;
                pool.getChordNotes (notes, type);
                lastText = ChordItem::dragDescription (notes);
            }
        });

    // A step's edit window, as its chord panel opens it.
    ChordModePanelBase owner;
    std::array<juce::Value, 5> values;
    for (auto& v : values)
        v = 1;
    ChordModeEditPanel
        edit (editor.context, owner, values[0], values[1], values[2], values[3], values[4], 0, juce::Colours::green);
    edit.setSize ((int) (editor.getWidth() * 0.82), (int) (editor.getHeight() * 0.4));
    editor.addAndMakeVisible (edit);
    const auto switchType =
        medianMs (rounds,
                  [&]
                  {
                      ++round;
                      edit.chordTypeMenu.setSelectedItemIndex (round % 15, juce::sendNotificationSync);
                      edit.generateChord();
                      edit.refreshKeys();
                      paintAll (edit);
                  });

    // 500 presets: 400 in ten sub-folders, 100 at the top.
    const auto top = juce::File::getSpecialLocation (juce::File::tempDirectory)
                         .getNonexistentChildFile ("orvexo-chord-bench", "", false);
    for (int i = 0; i < 500; ++i)
    {
        const auto folder = i < 400 ? top.getChildFile ("Set " + juce::String (i / 40)) : top;
        folder.createDirectory();
        juce::XmlElement xml ("Chord");
        xml.setAttribute ("presetname", "Chord " + juce::String (i));
        for (int k = 1; k <= 5; ++k)
            xml.setAttribute ("chordnote" + juce::String (k), 60 + k);
        xml.writeTo (folder.getChildFile ("Chord " + juce::String (i).paddedLeft ('0', 3)));
    }
    int listed = 0;
    const auto scan = medianMs (rounds,
                                [&]
                                {
                                    juce::PopupMenu menu;
                                    edit.scanPresetFolder (menu, top.getFullPathName());
                                    listed = edit.presetPaths.size();
                                });
    top.deleteRecursively();
    editor.removeChildComponent (&edit);

    std::printf ("%d rounds (medians)\n", rounds);
    std::printf ("open chord pool window (to first paint)     %8.2f ms\n", open);
    std::printf ("switch root and inversion, 20 drag texts    %8.2f ms   (last: %s)\n",
                 switchChord,
                 lastText.toRawUTF8());
    std::printf ("edit window: switch chord type + Generate   %8.2f ms\n", switchType);
    std::printf ("scan chord preset folder, %d files          %8.2f ms\n", listed, scan);

    if (chordWindowShowing (editor))
        mainPanel.toggleChordWindow();
    processor.editorBeingDeleted (base.get());
    base.reset();
    return 0;
}
