#pragma once

// What the editor benches share: a scratch HOME, the editor on the desktop, painting its areas, playing
// on an audio thread in real time, and timing mouse events sent through its window.
#include <juce_audio_processors/juce_audio_processors.h>

#include "support/XDisplayGuard.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <thread>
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

    const juce::File& homeFolder() const { return home.folder; }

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

inline void pump (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

inline double msBetween (Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli> (to - from).count();
}

/** The CPU time the calling thread has used so far. */
inline double threadCpuMs()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec * 1000.0 + (double) t.tv_nsec / 1.0e6;
}

inline double medianOf (std::vector<double> ms)
{
    std::sort (ms.begin(), ms.end());
    return ms.empty() ? 0.0 : ms[ms.size() / 2];
}

/** The first component of the type in c or below it, depth first. */
template <typename Type>
Type* findInside (juce::Component& c)
{
    if (auto* found = dynamic_cast<Type*> (&c))
        return found;
    for (auto* child : c.getChildren())
        if (auto* found = findInside<Type> (*child))
            return found;
    return nullptr;
}

/** Paints the area (in the editor's coordinates) of the editor into the frame, as its peer would. */
inline void paintArea (juce::Image& frame, juce::Component& editor, juce::Rectangle<int> area)
{
    juce::Graphics g (frame);
    g.reduceClipRegion (area);
    editor.paintEntireComponent (g, true);
}

/** Paints the part's area of the editor into a frame of the editor's size. */
inline void paintArea (juce::Component& editor, juce::Component& part)
{
    juce::Image frame (juce::Image::ARGB, std::max (1, editor.getWidth()), std::max (1, editor.getHeight()), true);
    paintArea (frame, editor, editor.getLocalArea (&part, part.getLocalBounds()));
}

/** A host transport the bench steers from the message thread; the audio thread reads it. */
struct BenchPlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (playing.load());
        info.setBpm (bpm.load());
        info.setPpqPosition (ppq.load());
        return info;
    }

    std::atomic<bool> playing { false };
    std::atomic<double> bpm { 120.0 }, ppq { 0.0 };
};

/** Runs the processor's blocks (512 samples at 48 kHz, the rate it was prepared with) on a thread of its
    own in real time, moving the play head on while it plays, until stopped. */
class RealTimeBlocks
{
public:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

    RealTimeBlocks (juce::AudioProcessor& processor, BenchPlayHead& head)
        : thread ([this, &processor, &head] { run (processor, head); })
    {
    }

    ~RealTimeBlocks() { stop(); }

    void stop()
    {
        running = false;
        if (thread.joinable())
            thread.join();
    }

private:
    void run (juce::AudioProcessor& processor, BenchPlayHead& head)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        const auto blockTime = std::chrono::microseconds ((long) (blockSize / sampleRate * 1.0e6));
        auto next = Clock::now();
        while (running)
        {
            processor.processBlock (buffer, midi);
            midi.clear();
            if (head.playing)
                head.ppq = head.ppq + blockSize * head.bpm / (60.0 * sampleRate);
            next += blockTime;
            std::this_thread::sleep_until (next);
        }
    }

    std::atomic<bool> running { true };
    std::thread thread;
};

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
        // The window system paints a frame only once the last one is on screen; paint the area here.
        paintArea (frame, editor, area);
        figures.toRepaint.push_back (msBetween (start, Clock::now()));
    }

private:
    juce::Component& editor;
    ChangeClock& changes;
    juce::Image frame;
    juce::int64 eventTime = juce::Time::currentTimeMillis();
};
} // namespace bench
