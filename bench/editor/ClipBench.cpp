// Clip export from the editor: Generate for a 128-bar clip of a busy pattern (eight chained blocks,
// divided steps, five-note chords, four CC lanes, every MIDI FX unit working), from the click to the
// drag tile showing, with the panel's own 400 ms of timers taken off; the render alone (the click's
// handler) and writing "file.mid" from the tile, median times. Needs a display (Xvfb will do). Run by
// hand, in a Release build:
//   ./ClipBench [rounds]
#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/ExternalFileDrag.h"
#include "editor/OrvexoAudioProcessorEditor.h"
#include "processor/OrvexoAudioProcessor.h"
#include "processor/OrvexoProcessorTestSeam.h"
#include "support/XDisplayGuard.h"

#include "MedianTime.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace
{
void pump (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

void setParam (OrvexoAudioProcessor& p, const juce::String& id, float value)
{
    p.setParameterValue (p.getParamIds().indexOf (id), value);
}

juce::String letter (char base, int offset) { return juce::String::charToString ((juce::juce_wchar) (base + offset)); }

juce::String blockId (int block, const juce::String& lane, int step = -1)
{
    return letter ('A', block) + "_" + lane + (step >= 0 ? juce::String (step) : juce::String());
}

void makeBusyPattern (OrvexoAudioProcessor& p)
{
    setParam (p, "I_d", 7.0f); // chain length 8
    for (int c = 0; c < 8; ++c)
        p.setTreeProperty (p.getMasterTree(), "I_f" + juce::String (c), c + 1);

    for (int b = 0; b < 8; ++b)
    {
        setParam (p, blockId (b, "b"), 7.0f); // eight steps
        for (int s = 0; s < 8; ++s)
        {
            setParam (p, blockId (b, "d", s), (float) ((3 * s + b) % 13)); // pitch
            setParam (p, blockId (b, "k", s), 3.0f); // divided in four
            setParam (p, blockId (b, "w", s), (float) (s % 3));
            setParam (p, blockId (b, "l", s), (float) ((s + b) % 2)); // chord on every other step
            for (int i = 0; i < 5; ++i)
                setParam (p, blockId (b, letter ('r', i), s), (float) (49 + 3 * i + b + s));
            for (int lane = 0; lane < 4; ++lane)
                setParam (p, blockId (b, letter ('m', lane), s), (float) ((9 * s + 20 * lane) % 128));
        }
    }

    for (int lane = 0; lane < 4; ++lane)
        setParam (p, "Z_" + letter ('d', lane), (float) (21 + lane)); // CC numbers of the lanes

    p.setTreeProperty (p.getMasterTree(), "H_Z_a", juce::String ("FX:10 20 30 40 50 60 70 80 90"));
    setParam (p, "J_A_b", 1.0f);
    setParam (p, "J_B_b", 14.0f);
    const float shifts[] = { 38, 40, 43, 45, 47, 48 };
    for (int v = 0; v < 6; ++v)
    {
        setParam (p, "J_D_" + letter ('b', v), shifts[v]);
        setParam (p, "J_D_" + letter ('h', v), 0.9f);
    }
    setParam (p, "J_E_b", 0.2f);
    setParam (p, "J_F_b", 0.9f);
    setParam (p, "J_I_d", 118.0f);
    setParam (p, "J_H_b", 0.6f);
    setParam (p, "J_H_d", 0.2f);
    p.getModel().bpm = 120.0;

    pump (300); // the rack order and the scale are taken over by the model's timers
}

/** A press and release of the left button at a component's centre, in through the window's peer. */
void click (juce::Component& editor, juce::Component& target)
{
    auto* peer = editor.getPeer();
    const auto at = editor.getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat();
    static juce::int64 time = juce::Time::currentTimeMillis();
    time += 2000;
    for (auto mods :
         { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::ModifierKeys() })
    {
        juce::ModifierKeys::currentModifiers = mods;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                at,
                                mods,
                                juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation,
                                ++time);
    }
}

double msSince (std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
}
} // namespace

int main (int argc, char** argv)
{
    const auto rounds = argc > 1 ? std::max (3, std::atoi (argv[1])) : 11;

    const auto home = juce::File::createTempFile ("clipbench");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv ("TMPDIR", home.getFullPathName().toRawUTF8(), 1);

    prepareXlibForThreads();
    juce::ScopedJuceInitialiser_GUI juce;
    ExternalFileDrag::setStarter ([] (const juce::StringArray&, bool, juce::Component*, std::function<void()>)
                                  { return true; });

    {
        OrvexoAudioProcessor processor;
        makeBusyPattern (processor);

        auto* editor = dynamic_cast<OrvexoAudioProcessorEditor*> (processor.createEditorIfNeeded());
        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);
        pump (800);

        auto& clip = editor->sidePanel->getClipPanel();
        processor.getMasterTree().setProperty ("Z_h", 7, nullptr);

        std::vector<double> beyond, totals;
        for (int r = 0; r < rounds + 1; ++r)
        {
            const auto start = std::chrono::steady_clock::now();
            click (*editor, clip.generateButton);
            const auto handler = msSince (start); // the render runs inside the click
            while (! clip.dragTile.isShowing() && msSince (start) < 5000.0)
                pump (1);
            const auto total = msSince (start);
            if (r > 0) // the first one sizes the engine's lists
            {
                totals.push_back (total);
                // The timers may fire early after the message thread was held up by the render, so the
                // click's own work counts at least.
                beyond.push_back (std::max (total - 400.0, handler));
            }
            pump (50);
        }
        std::sort (totals.begin(), totals.end());
        std::sort (beyond.begin(), beyond.end());

        const auto render = medianMs (rounds,
                                      [&]
                                      {
                                          OrvexoProcessorTestSeam::clipEngine (processor).reset();
                                          OrvexoProcessorTestSeam::clipEngine (processor).render (128);
                                      });
        const auto write = medianMs (rounds, [&] { clip.dragTile.writeFileAndDrag(); });
        const auto file = juce::File (home)
                              .getChildFile ("Orvexo-" + juce::String ((juce::int64) geteuid()))
                              .getChildFile ("file.mid");

        std::printf ("clip bench, 128 bars of a busy pattern, median of %d rounds\n", rounds);
        std::printf ("clip events          %d\n",
                     OrvexoProcessorTestSeam::clipEngine (processor).getClipSequence().getNumPublishedEvents());
        std::printf ("file.mid bytes       %lld\n", (long long) file.getSize());
        std::printf ("click to tile ms     %.1f (min %.1f, max %.1f)\n",
                     totals[totals.size() / 2],
                     totals.front(),
                     totals.back());
        std::printf ("beyond the 400 ms    %.1f (target < 200; at least the click's own work)\n",
                     beyond[beyond.size() / 2]);
        std::printf ("render alone ms      %.1f\n", render);
        std::printf ("write file.mid ms    %.2f\n", write);

        processor.editorBeingDeleted (editor);
        delete editor;
    }

    ExternalFileDrag::setStarter ({});
    home.deleteRecursively();
    return 0;
}
