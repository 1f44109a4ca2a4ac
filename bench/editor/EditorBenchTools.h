#pragma once

// What the editor benches share: a scratch HOME, the editor on the desktop, and timing mouse events sent
// through its window.
#include <juce_audio_processors/juce_audio_processors.h>

#include "support/XDisplayGuard.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace bench
{
using Clock = std::chrono::steady_clock;

/** What an editor bench runs in: a fresh HOME (the settings file lives there), removed at the end;
    Xlib made safe for JUCE's threads; JUCE's GUI started, in that order. */
class GuiSession
{
public:
    explicit GuiSession (const char* name) : home (name) {}

private:
    struct HomeAndXlib
    {
        explicit HomeAndXlib (const char* name) : folder (juce::File::createTempFile (name))
        {
            folder.createDirectory();
            setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
            prepareXlibForThreads();
        }

        ~HomeAndXlib() { folder.deleteRecursively(); }

        juce::File folder;
    };

    HomeAndXlib home;
    juce::ScopedJuceInitialiser_GUI gui;
};

/** The processor's editor on the desktop at the screen's top-left corner, shown, as a host puts it. */
inline std::unique_ptr<juce::AudioProcessorEditor> openOnDesktop (juce::AudioProcessor& processor)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    editor->setTopLeftPosition (0, 0);
    editor->addToDesktop (0);
    editor->setVisible (true);
    return editor;
}

inline double msBetween (Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli> (to - from).count();
}

/** Notes when any of the parameters it listens to last changed. */
struct ChangeClock : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override { last = Clock::now(); }
    void parameterGestureChanged (int, bool) override {}

    Clock::time_point last;
};

/** Prints median, 99th percentile and worst of the times (sorting them), and how many took over 2 ms. */
inline void printTimes (std::vector<double>& ms, const char* name)
{
    if (ms.empty())
        return;

    std::sort (ms.begin(), ms.end());
    const auto over = std::count_if (ms.begin(), ms.end(), [] (double t) { return t > 2.0; });
    std::printf ("  %-24s median %7.3f ms  p99 %7.3f ms  worst %7.3f ms  over 2 ms: %ld of %zu\n",
                 name,
                 ms[ms.size() / 2],
                 ms[std::min (ms.size() - 1, ms.size() * 99 / 100)],
                 ms.back(),
                 (long) over,
                 ms.size());
}

/** The times of one kind of event: until the parameter changed, and until the area was painted. */
struct Figures
{
    std::vector<double> toChange, toRepaint;

    void print (const char* what)
    {
        std::printf ("%s\n", what);
        printTimes (toChange, "to the parameter");
        printTimes (toRepaint, "to the repaint");
    }
};

/** Sends mouse events through the editor's peer at a component's own coordinates and times each: until
    the change clock heard of a parameter change (if it did), and until the component's area of the
    window has been painted again. */
class PeerEventTimer
{
public:
    PeerEventTimer (juce::Component& editorToUse, ChangeClock& clock)
        : editor (editorToUse), changes (clock), frame (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true)
    {
    }

    void deliver (juce::Component& target, juce::Point<float> local, juce::ModifierKeys mods, Figures& figures)
    {
        const auto point = editor.getLocalPoint (&target, local);
        const auto area = editor.getLocalArea (&target, target.getLocalBounds());
        juce::ModifierKeys::currentModifiers = mods;
        eventTime += 20;
        changes.last = {};

        const auto start = Clock::now();
        editor.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                            point,
                                            mods,
                                            juce::MouseInputSource::defaultPressure,
                                            juce::MouseInputSource::defaultOrientation,
                                            eventTime);
        if (changes.last != Clock::time_point())
            figures.toChange.push_back (msBetween (start, changes.last));
        {
            // The window system paints a frame only once the last one is on screen; paint the area here,
            // as the peer would.
            juce::Graphics g (frame);
            g.reduceClipRegion (area);
            editor.paintEntireComponent (g, true);
        }
        figures.toRepaint.push_back (msBetween (start, Clock::now()));
    }

private:
    juce::Component& editor;
    ChangeClock& changes;
    juce::Image frame;
    juce::int64 eventTime = juce::Time::currentTimeMillis();
};
} // namespace bench
