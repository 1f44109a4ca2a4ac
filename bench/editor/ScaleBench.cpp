// The scale editor's costs: rescanning a scale folder of 1,000 files in 20 sub-folders (median), and
// switching the scale snapshot from the host with the editor open: the time until the pattern model
// plays the new snapshot and until the SCALE unit shows its keys and asks the block columns to copy
// them (median and worst). Needs a display (Xvfb will do). Run by hand: ./ScaleBench [rounds]
#include <juce_audio_processors/juce_audio_processors.h>

#include "chord_scale_ui/ScalePresetFile.h"
#include "editor/OrvexoAudioProcessorEditor.h"
#include "midifx_ui/FxSclPanel.h"
#include "processor/OrvexoAudioProcessor.h"

#include "EditorBenchTools.h"
#include "MedianTime.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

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
};
} // namespace

int main (int argc, char** argv)
{
    const auto rounds = argc > 1 ? std::max (3, std::atoi (argv[1])) : 21;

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
        // Four different snapshots: keys 0..s+2 on.
        for (int s = 0; s < 4; ++s)
        {
            auto node = processor.masterTree.getChildWithName (ScaleModel::snapshotType (s));
            for (int i = 0; i < 12; ++i)
                node.setProperty (ScaleModel::keyId (i), i <= s + 2 ? 1 : 0, nullptr);
        }

        auto editor = bench::openOnDesktop (processor);

        // The rack may build its units again while the editor starts; the unit is found after that.
        pumpUntil ([] { return false; }, 1200);
        juce::Component::SafePointer<FxSclPanel> unit;
        pumpUntil ([&] { return (unit = bench::findInside<FxSclPanel> (*editor)) != nullptr; }, 5000);
        if (unit == nullptr)
        {
            std::printf ("no SCALE unit in the rack\n");
            return 1;
        }
        pumpUntil ([] { return false; }, 1000); // the unit's start-up quiet time and its restore

        auto* parameter = processor.parameters.getParameter ("J_C_f");
        auto& panel = unit->editor;
        auto& scale = processor.model.midiFx.scale;
        Figures model, shown;

        for (int r = 0; r < rounds; ++r)
        {
            const int target = (r + 1) % 4;
            std::vector<int> expected;
            for (int i = 0; i <= target + 2; ++i)
                expected.push_back (i);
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
                    return modelDone && litKeys (panel) == expected && panel.seqScaleKeyRequests > requests;
                },
                3000);
            shown.add (msSince (start));
            if (unit == nullptr)
            {
                std::printf ("the SCALE unit went away\n");
                return 1;
            }
            pumpUntil ([] { return false; }, 50);
        }

        std::printf ("scale snapshot switch, %d rounds: pattern model %.1f ms median (%.1f worst), "
                     "SCALE unit keys and block-column request %.1f ms median (%.1f worst)\n",
                     rounds,
                     model.median(),
                     model.worst(),
                     shown.median(),
                     shown.worst());

        processor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    return 0;
}
