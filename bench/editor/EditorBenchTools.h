#pragma once

// What the editor benches share: a scratch HOME, the editor on the desktop, painting its areas, playing
// on an audio thread in real time, and timing mouse events sent through its window.
#include <juce_audio_processors/juce_audio_processors.h>

#include "support/RepaintRecorder.h"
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

/** Paints the area (in the editor's coordinates) of the editor into the frame (of the editor's size),
    through the context the editor's look makes, as its peer paints. Not inlined: callgrind can count it
    (--toggle-collect='bench::paintArea*'). */
__attribute__ ((noinline)) inline void
    paintArea (juce::Image& frame, juce::Component& editor, juce::Rectangle<int> area)
{
    const auto context = editor.getLookAndFeel().createGraphicsContext (frame, {}, juce::RectangleList<int> (area));
    juce::Graphics g (*context);
    editor.paintEntireComponent (g, true);
}

/** Paints the part's area of the editor into a frame of the editor's size. */
inline void paintArea (juce::Component& editor, juce::Component& part)
{
    juce::Image frame (juce::Image::ARGB, std::max (1, editor.getWidth()), std::max (1, editor.getHeight()), true);
    paintArea (frame, editor, editor.getLocalArea (&part, part.getLocalBounds()));
}

/** Paints what the editor asked to repaint (and forgets it) as the window's peer's repaint does: into an
    image of the region's bounds (kept, and grown when too small), cleared there first, through one
    context of the editor's look clipped to the region. Returns the region's pixels. Not inlined, so
    callgrind can count it. */
__attribute__ ((noinline)) inline double
    paintDirty (juce::Component& editor, RepaintRecorder& dirty, juce::Image& frame)
{
    juce::RectangleList<int> region;
    for (const auto& area : dirty.areas)
        region.add (area.getIntersection (editor.getLocalBounds()));
    dirty.areas.clear();

    if (region.isEmpty())
        return 0.0;

    const auto total = region.getBounds();
    if (frame.getWidth() < total.getWidth() || frame.getHeight() < total.getHeight())
        frame = juce::Image (juce::Image::ARGB,
                             std::max (frame.getWidth(), total.getWidth()),
                             std::max (frame.getHeight(), total.getHeight()),
                             false);

    auto adjusted = region;
    adjusted.offsetAll (-total.getX(), -total.getY());
    for (const auto& r : adjusted)
        frame.clear (r);

    {
        const auto context = editor.getLookAndFeel().createGraphicsContext (frame, -total.getPosition(), adjusted);
        juce::Graphics g (*context);
        editor.paintEntireComponent (g, true);
    }

    double pixels = 0.0;
    for (const auto& r : region)
        pixels += (double) r.getWidth() * (double) r.getHeight();
    return pixels;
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

/** The times of one kind of event: until the parameter changed, until the target's whole area was
    painted, and until what the event made dirty was painted as the window shows it (with the pixels it
    made dirty). */
struct Figures
{
    std::vector<double> toChange, toRepaint, toWindow, dirtyPixels;

    void print (const char* what)
    {
        std::printf ("%s\n", what);
        printTimes (toChange, "to the parameter");
        printTimes (toRepaint, "to the area's repaint");
        printTimes (toWindow, "to the window's repaint");
        if (! dirtyPixels.empty())
        {
            std::sort (dirtyPixels.begin(), dirtyPixels.end());
            std::printf ("  %-24s median %7.0f px  worst %7.0f px\n",
                         "made dirty",
                         dirtyPixels[dirtyPixels.size() / 2],
                         dirtyPixels.back());
        }
    }
};

/** Sends mouse events through the editor's peer at a component's own coordinates and times each: until
    the change clock heard of a parameter change (if it did), and until the window has been painted
    again: either the component's whole area, or (once watchDirtyAreas() was called) just the areas the
    event asked to be repainted, painted as the peer paints them. */
class PeerEventTimer
{
public:
    PeerEventTimer (juce::Component& editorToUse, ChangeClock& clock)
        : editor (editorToUse), changes (clock), frame (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true)
    {
    }

    ~PeerEventTimer() { watchWholeAreas(); }

    /** From now on each event is timed to the painting of what it made dirty. The areas are kept for the
        event's own painting; the window's peer still hears of them and paints them later, in the message
        loop, outside the timed span. */
    void watchDirtyAreas()
    {
        dirty = new RepaintRecorder (editor);
        editor.setCachedComponentImage (dirty); // owns it
    }

    /** Back to timing each event to the repaint of its target's whole area. */
    void watchWholeAreas()
    {
        if (dirty != nullptr)
            editor.setCachedComponentImage (nullptr);
        dirty = nullptr;
    }

    /** The areas the last event asked to be repainted, in the editor's coordinates. */
    const std::vector<juce::Rectangle<int>>& lastDirtyAreas() const noexcept { return lastDirty; }

    void deliver (juce::Component& target, juce::Point<float> local, juce::ModifierKeys mods, Figures& figures)
    {
        const auto point = editor.getLocalPoint (&target, local);
        const auto area = editor.getLocalArea (&target, target.getLocalBounds());
        juce::ModifierKeys::currentModifiers = mods;
        eventTime += 20;
        changes.last = {};
        if (dirty != nullptr)
            dirty->areas.clear();

        const auto start = Clock::now();
        send (point, mods);
        if (changes.last != Clock::time_point())
            figures.toChange.push_back (msBetween (start, changes.last));

        if (dirty == nullptr)
        {
            // The window system paints a frame only once the last one is on screen; paint the area here.
            paintArea (frame, editor, area);
            figures.toRepaint.push_back (msBetween (start, Clock::now()));
            return;
        }

        lastDirty = dirty->areas;
        const auto pixels = paintDirty (editor, *dirty, dirtyFrame);
        figures.toWindow.push_back (msBetween (start, Clock::now()));
        figures.dirtyPixels.push_back (pixels);
    }

private:
    /** Not inlined: callgrind counts the events alone with --toggle-collect='bench::PeerEventTimer::send*'. */
    __attribute__ ((noinline)) void send (juce::Point<float> point, juce::ModifierKeys mods)
    {
        editor.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                            point,
                                            mods,
                                            juce::MouseInputSource::defaultPressure,
                                            juce::MouseInputSource::defaultOrientation,
                                            eventTime);
    }

    juce::Component& editor;
    ChangeClock& changes;
    juce::Image frame, dirtyFrame;
    RepaintRecorder* dirty = nullptr;
    std::vector<juce::Rectangle<int>> lastDirty;
    juce::int64 eventTime = juce::Time::currentTimeMillis();
};
} // namespace bench
