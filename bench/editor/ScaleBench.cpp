// The scale editor's costs: rescanning a scale folder of 1,000 files in 20 sub-folders (median), and
// switching the scale snapshot from the host with the editor open: the time until the pattern model
// plays the new snapshot and until the SCALE unit shows its keys and asks the block columns to copy
// them (median and worst); the same after a burst of 40 switches from the host's thread, from its last
// switch. Needs a display (Xvfb will do). Run by hand:
//   ./ScaleBench [rounds] [--values]      --values also prints every measured time, one a line
//   ./ScaleBench --shots <folder>         pictures of the SCALE unit and the block columns after a
//                                         switch, at 100 % and 200 %, for comparing two builds
#include <juce_audio_processors/juce_audio_processors.h>

#include "chord_scale_ui/ScalePresetFile.h"
#include "editor/OrvexoAudioProcessorEditor.h"
#include "editor/OrvexoMainPanel.h"
#include "midifx_ui/FxSclPanel.h"
#include "processor/OrvexoAudioProcessor.h"

#include "EditorBenchTools.h"
#include "MedianTime.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

namespace
{
using bench::Clock;

double msSince (Clock::time_point start) { return bench::msBetween (start, Clock::now()); }

void makeScaleFolder (const juce::File& folder, int subFolders, int filesEach)
{
    juce::ValueTree node ("snp0");
    for (int i = 0; i < 12; ++i)
        node.setProperty (ScaleModel::keyId (i), i % 2, nullptr);

    for (int s = 0; s < subFolders; ++s)
        for (int f = 0; f < filesEach; ++f)
        {
            const auto file =
                folder.getChildFile ("set" + juce::String (s)).getChildFile ("scale" + juce::String (f) + ".mfxscl");
            ScalePresetFile::write (*ScalePresetFile::createXml (node, file.getFileNameWithoutExtension(), 0, false),
                                    file);
        }
}

std::vector<int> litKeys (ScalePanel& panel)
{
    std::vector<int> out;
    for (int p = 0; p < 12; ++p)
        if (panel.keys[(size_t) p].getToggleState())
            out.push_back (p);
    return out;
}

void pumpUntil (const std::function<bool()>& done, int timeoutMs)
{
    const auto start = Clock::now();
    while (! done() && msSince (start) < timeoutMs)
        bench::pump (1);
}

struct Figures
{
    std::vector<double> values;
    void add (double v) { values.push_back (v); }
    double median() const { return bench::medianOf (values); }
    double worst() { return values.empty() ? 0.0 : *std::max_element (values.begin(), values.end()); }

    void printValues (const char* name) const
    {
        for (auto v : values)
            std::printf ("value %s %.3f\n", name, v);
    }
};

/** Four different snapshots: keys 0..s+2 on, in a document the processor then restores, as a host
    would load a saved session. Written into the tree alone, the model would learn a row only the first
    time it is switched to, and the switch would wait for that reload. */
void setUpSnapshots (OrvexoAudioProcessor& processor)
{
    for (int s = 0; s < 4; ++s)
    {
        auto node = processor.getMasterTree().getChildWithName (ScaleModel::snapshotType (s));
        for (int i = 0; i < 12; ++i)
            node.setProperty (ScaleModel::keyId (i), i <= s + 2 ? 1 : 0, nullptr);
    }

    juce::MemoryBlock document;
    processor.getStateInformation (document);
    processor.setStateInformation (document.getData(), (int) document.getSize());
}

std::vector<int> expectedKeys (int target)
{
    std::vector<int> expected;
    for (int i = 0; i <= target + 2; ++i)
        expected.push_back (i);
    return expected;
}

/** The SCALE unit once the rack has settled and the unit has restored its scale. */
juce::Component::SafePointer<FxSclPanel> settledScaleUnit (juce::Component& editor)
{
    // The rack may build its units again while the editor starts; the unit is found after that.
    pumpUntil ([] { return false; }, 1200);
    juce::Component::SafePointer<FxSclPanel> unit;
    pumpUntil ([&] { return (unit = bench::findInside<FxSclPanel> (editor)) != nullptr; }, 5000);
    pumpUntil ([] { return false; }, 1000); // the unit's start-up quiet time and its restore
    return unit;
}

bool columnsShow (OrvexoAudioProcessorEditor& editor, const ScaleData& scale, int target)
{
    const auto row = scale.getRow (target);
    for (int b = 0; b < 8; ++b)
    {
        const auto& keys = editor.mainPanel->sequencerArea.column (b).scaleKeys;
        if (! std::equal (keys.begin(), keys.end(), std::begin (row.map)))
            return false;
    }
    return true;
}

void writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    png.writeImageToStream (image, out);
}

/** At 100 % and 200 %: snapshot B from the host, then pictures of the SCALE unit and the block columns
    once everything has settled. */
int takeShots (const bench::GuiSession& session, const juce::File& folder)
{
    folder.createDirectory();

    for (const auto scaleFactor : { 1.0, 2.0 })
    {
        {
            juce::PropertiesFile::Options options;
            options.applicationName = "Orvexo";
            options.filenameSuffix = "ini";
            options.folderName = "Korvalis";
            options.storageFormat = juce::PropertiesFile::storeAsXML;
            options.ignoreCaseOfKeyNames = false;
            options.millisecondsBeforeSaving = -1;
            const auto file = session.homeFolder().getChildFile ("Korvalis").getChildFile ("Orvexo.ini");
            file.getParentDirectory().createDirectory();
            juce::PropertiesFile settings (file, options);
            settings.setValue ("window_scalefactor", scaleFactor);
            settings.saveIfNeeded();
        }

        OrvexoAudioProcessor processor;
        setUpSnapshots (processor);
        std::unique_ptr<juce::AudioProcessorEditor> editor (bench::openOnDesktop (processor));
        auto unit = settledScaleUnit (*editor);
        if (unit == nullptr)
            return 1;

        auto* parameter = processor.getParameterState().getParameter ("J_C_f");
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (1.0f));
        auto& panel = unit->editor;
        auto* orvexo = dynamic_cast<OrvexoAudioProcessorEditor*> (editor.get());
        pumpUntil (
            [&] {
                return litKeys (panel) == expectedKeys (1)
                       && columnsShow (*orvexo, processor.getModel().midiFx.scale, 1);
            },
            3000);
        pumpUntil ([] { return false; }, 1000); // every timer the switch started has run

        const auto percent = juce::String ((int) (scaleFactor * 100.0));
        const auto window = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
        writePng (window.getClippedImage (editor->getLocalArea (unit, unit->getLocalBounds())),
                  folder.getChildFile ("scale-unit-switched-" + percent + ".png"));
        auto& columns = orvexo->mainPanel->sequencerArea;
        writePng (window.getClippedImage (editor->getLocalArea (&columns, columns.getLocalBounds())),
                  folder.getChildFile ("block-columns-switched-" + percent + ".png"));
        writePng (window, folder.getChildFile ("editor-switched-" + percent + ".png"));

        processor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    std::printf ("pictures in %s\n", folder.getFullPathName().toRawUTF8());
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc > 2 && std::strcmp (argv[1], "--shots") == 0)
    {
        const bench::GuiSession session ("scalebench");
        return takeShots (session, juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));
    }

    const auto rounds = argc > 1 ? std::max (3, std::atoi (argv[1])) : 21;
    const bool printValues = argc > 2 && std::strcmp (argv[2], "--values") == 0;

    const bench::GuiSession session ("scalebench");

    {
        const auto folder = session.homeFolder().getChildFile ("Scales");
        makeScaleFolder (folder, 20, 50);
        int listed = 0;
        const auto scanMs = medianMs (rounds, [&] { listed = ScalePresetFile::scan (folder).size(); });
        std::printf ("rescan of %d scale files: %.2f ms (median of %d)\n", listed, scanMs, rounds);
    }

    {
        OrvexoAudioProcessor processor;
        setUpSnapshots (processor);

        auto editor = bench::openOnDesktop (processor);
        auto unit = settledScaleUnit (*editor);
        if (unit == nullptr)
        {
            std::printf ("no SCALE unit in the rack\n");
            return 1;
        }

        auto* orvexo = dynamic_cast<OrvexoAudioProcessorEditor*> (editor.get());
        auto* parameter = processor.getParameterState().getParameter ("J_C_f");
        auto& panel = unit->editor;
        auto& scale = processor.getModel().midiFx.scale;
        Figures model, shown, afterModel, burstShown;

        const auto shows = [&] (int target, int requests)
        {
            return litKeys (panel) == expectedKeys (target) && panel.seqScaleKeyRequests > requests
                   && columnsShow (*orvexo, scale, target);
        };

        for (int r = 0; r < rounds; ++r)
        {
            const int target = (r + 1) % 4;
            const int requests = panel.seqScaleKeyRequests;

            const auto start = Clock::now();
            parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) target));

            bool modelDone = false;
            pumpUntil (
                [&]
                {
                    if (! modelDone && scale.currentRow == target
                        && scale.getRow (target).map[target + 3] != target + 3)
                    {
                        modelDone = true;
                        model.add (msSince (start));
                    }
                    return modelDone && shows (target, requests);
                },
                3000);
            shown.add (msSince (start));
            if (modelDone)
                afterModel.add (shown.values.back() - model.values.back());
            if (unit == nullptr)
            {
                std::printf ("the SCALE unit went away\n");
                return 1;
            }
            pumpUntil ([] { return false; }, 50);
        }

        // Bursts from the host's thread: 40 switches a millisecond apart, ending on the target; timed from
        // the last one until the unit and the columns show it.
        for (int r = 0; r < rounds; ++r)
        {
            const int target = (r + 2) % 4;
            const int requests = panel.seqScaleKeyRequests;
            std::atomic<bool> done { false };
            Clock::time_point last;

            std::thread host (
                [&]
                {
                    for (int i = 0; i < 40; ++i)
                    {
                        const auto value =
                            parameter->convertTo0to1 ((float) (i == 39 ? target : (target + 1 + i % 3) % 4));
                        if (i == 39)
                            last = Clock::now();
                        parameter->setValue (value);
                        parameter->sendValueChangedMessageToListeners (value);
                        std::this_thread::sleep_for (std::chrono::milliseconds (1));
                    }
                    done = true;
                });
            pumpUntil ([&] { return done.load(); }, 5000);
            host.join();
            pumpUntil ([&] { return shows (target, requests); }, 3000);
            burstShown.add (msSince (last));
            pumpUntil ([] { return false; }, 150);
        }

        std::printf ("scale snapshot switch, %d rounds: pattern model %.1f ms median (%.1f worst), "
                     "SCALE unit keys and block columns %.1f ms median (%.1f worst)\n",
                     rounds,
                     model.median(),
                     model.worst(),
                     shown.median(),
                     shown.worst());
        std::printf ("  of which after the pattern model played it: %.1f ms median (%.1f worst)\n",
                     afterModel.median(),
                     afterModel.worst());
        std::printf ("after a burst of 40 host switches, %d rounds: SCALE unit keys and block columns %.1f ms "
                     "median (%.1f worst) after the last\n",
                     rounds,
                     burstShown.median(),
                     burstShown.worst());

        if (printValues)
        {
            model.printValues ("model");
            shown.printValues ("shown");
            afterModel.printValues ("after-model");
            burstShown.printValues ("burst");
        }

        processor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    return 0;
}
