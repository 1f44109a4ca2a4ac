// Dragging a point of the VELOCITY unit's curve: the time from one mouse event, delivered through the
// window's peer to the unit in the rack, to the end of the repaint it causes, at 100 % and 200 % window scale; median, 99th
// percentile and worst of many drag steps. Needs a display (Xvfb will do). Run by hand, in a Release
// build:
//   ./VelocityCurveBench [steps]
#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/OrvexoAudioProcessorEditor.h"
#include "midifx_ui/FxVeloPanel.h"
#include "processor/OrvexoAudioProcessor.h"

#include "EditorBenchTools.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
struct Figures
{
    double median, p99, worst;
};

Figures dragSteps (OrvexoAudioProcessor& processor, float scale, int steps)
{
    processor.getSettings().scaleFactor = scale;
    processor.getSettings().saveSettings();

    auto base = bench::openOnDesktop (processor);
    auto* editor = dynamic_cast<OrvexoAudioProcessorEditor*> (base.get());
    bench::pump (600);

    // The unit in the rack, alone in the chain.
    processor.setTreeProperty (processor.getMasterTree(), juce::String ("H_Z_a"), juce::String ("FX:50"));
    editor->postCommandMessage (1002);
    bench::pump (800);
    auto* unit = bench::findInside<FxVeloPanel> (*editor);
    if (unit == nullptr)
    {
        std::printf ("no VELOCITY unit in the rack\n");
        std::exit (1);
    }

    auto* peer = editor->getPeer();
    auto& point = *unit->shapeEditor.points[1];
    const auto start = editor->getLocalPoint (&point, point.getLocalBounds().getCentre().toFloat());

    juce::int64 time = juce::Time::currentTimeMillis();
    const auto send = [&] (juce::Point<float> at, juce::ModifierKeys mods)
    {
        juce::ModifierKeys::currentModifiers = mods;
        time += 16;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                at,
                                mods,
                                juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation,
                                time);
    };

    const auto startBounds = point.getBounds();
    send (start, {});
    send (start, juce::ModifierKeys::leftButtonModifier);

    // The peer paints through shared memory and skips a paint while the last one is in flight, so the
    // bench paints what a repaint of the whole curve editor would (an upper bound of what one drag step
    // dirties) itself, with the same renderer, into an image of the window's size.
    const auto dirty = editor->getLocalArea (&unit->shapeEditor, unit->shapeEditor.getLocalBounds());
    juce::Image frame (juce::Image::RGB, editor->getWidth(), editor->getHeight(), true);

    std::vector<double> times;
    for (int i = 0; i < steps; ++i)
    {
        // A slow circle round the middle of the area.
        const auto a = (float) i * 0.05f;
        const auto at = start + juce::Point<float> (std::cos (a) * 30.0f, std::sin (a) * 40.0f);

        const auto t0 = bench::Clock::now();
        send (at, juce::ModifierKeys::leftButtonModifier);
        bench::paintArea (frame, *editor, dirty);
        times.push_back (bench::msBetween (t0, bench::Clock::now()));
    }

    const auto moved = point.getBounds() != startBounds;
    send (start, {});
    bench::pump (200);

    if (! moved || unit->shapeEditor.draggedPoint != nullptr)
    {
        std::printf ("the drag did not move the point\n");
        std::exit (1);
    }

    processor.editorBeingDeleted (editor);
    base.reset();

    std::sort (times.begin(), times.end());
    return { times[times.size() / 2], times[(size_t) ((double) times.size() * 0.99)], times.back() };
}
} // namespace

int main (int argc, char** argv)
{
    const auto steps = argc > 1 ? std::max (10, std::atoi (argv[1])) : 2000;

    const bench::GuiSession session ("velocitycurvebench");

    {
        OrvexoAudioProcessor processor;
        std::printf ("velocity curve point drag, %d mouse events, each with the paint of the curve editor\n", steps);
        std::printf ("%-8s %12s %12s %12s\n", "scale", "median ms", "99 % ms", "worst ms");

        for (auto [name, scale] : { std::pair { "100 %", 0.7f }, std::pair { "200 %", 1.4f } })
        {
            dragSteps (processor, scale, 50); // first use builds the fonts and styles
            const auto f = dragSteps (processor, scale, steps);
            std::printf ("%-8s %12.3f %12.3f %12.3f\n", name, f.median, f.p99, f.worst);
        }
    }

    return 0;
}
