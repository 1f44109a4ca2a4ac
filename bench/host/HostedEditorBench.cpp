// Opening the editor as a host does: the built VST3 bundle loaded through JUCE's own VST3 hosting, its
// editor put into a host window on the desktop, timed from the host's request until every sampled point
// of the window shows the editor's settled picture (the first full frame). The first opening of a
// process and the later ones are reported apart: the first builds the fonts and styles, the later ones
// find them. Each round is a fresh process; given two bundles (the old build and the new), the rounds
// alternate between them, so slow phases of a shared machine fall on both. Needs a display (Xvfb will
// do). Run by hand, in a Release build:
//   ./HostedEditorBench [rounds] [opens per process] [bundle] [other bundle]
// With HOSTED_BENCH_CHANGES set, each process also prints every change of the sampled points during an
// opening, and which points were not yet final, for finding what shows late.
#include <juce_audio_processors/juce_audio_processors.h>

#include "support/XDisplayGuard.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
constexpr juce::uint32 clearColour = 0xffff00ff;
constexpr int gridSize = 5;

/** The host's window: its own colour where no editor covers it, so that a closed editor's last picture
    never counts as the next one's. */
class HostWindow : public juce::Component
{
public:
    HostWindow()
    {
        setOpaque (true);
        addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (clearColour)); }

    void resized() override
    {
        if (editor != nullptr)
            editor->setTopLeftPosition (0, 0);
    }

    juce::AudioProcessorEditor* editor = nullptr;
};

/** Reads points of a window on a display connection of its own, on its own thread, so the host's message
    thread never waits for it. Points are sampled on a grid across the editor's area. */
class PixelWatcher
{
public:
    explicit PixelWatcher (unsigned long windowToWatch) : window (windowToWatch) { display = XOpenDisplay (nullptr); }

    ~PixelWatcher()
    {
        stop();
        if (display != nullptr)
            XCloseDisplay (display);
    }

    void setArea (int w, int h)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        points.clear();
        for (int y = 0; y < gridSize; ++y)
            for (int x = 0; x < gridSize; ++x)
                points.push_back ({ (x * 2 + 1) * w / (gridSize * 2), (y * 2 + 1) * h / (gridSize * 2) });
    }

    /** Starts recording: every change of any point, with its time. */
    void start()
    {
        stop();
        history.clear();
        running = true;
        thread = std::thread ([this] { run(); });
    }

    void stop()
    {
        running = false;
        if (thread.joinable())
            thread.join();
    }

    /** The samples now. */
    std::vector<juce::uint32> sample()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return read();
    }

    /** Every change the points went through since start(), with its time. */
    std::vector<std::pair<double, std::vector<juce::uint32>>> changes()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return history;
    }

    /** The first time the points showed final and kept showing it to the end; negative if never. */
    double firstTimeShowing (const std::vector<juce::uint32>& final)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        double since = -1.0;
        for (const auto& entry : history)
        {
            if (entry.second == final)
            {
                if (since < 0.0)
                    since = entry.first;
            }
            else
            {
                since = -1.0;
            }
        }
        return since;
    }

    bool isValid() const noexcept { return display != nullptr; }

private:
    struct Point
    {
        int x, y;
    };

    std::vector<juce::uint32> read()
    {
        std::vector<juce::uint32> values;
        for (const auto& p : points)
        {
            juce::uint32 value = 0;
            if (auto* image = XGetImage (display, window, p.x, p.y, 1, 1, AllPlanes, ZPixmap))
            {
                value = (juce::uint32) XGetPixel (image, 0, 0);
                XDestroyImage (image);
            }
            values.push_back (value);
        }
        return values;
    }

    void run()
    {
        while (running)
        {
            {
                const std::lock_guard<std::mutex> lock (mutex);
                auto values = read();
                if (history.empty() || history.back().second != values)
                    history.emplace_back (juce::Time::getMillisecondCounterHiRes(), std::move (values));
            }
            std::this_thread::sleep_for (std::chrono::microseconds (500));
        }
    }

    Display* display = nullptr;
    unsigned long window;
    std::mutex mutex;
    std::vector<Point> points;
    std::vector<std::pair<double, std::vector<juce::uint32>>> history;
    std::atomic<bool> running { false };
    std::thread thread;
};

void pump (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

/** Pumps the host's loop until the sampled points have stayed the same for quietMs, up to limitMs. */
std::vector<juce::uint32> settled (PixelWatcher& watcher, int quietMs = 400, int limitMs = 20000)
{
    auto last = watcher.sample();
    auto stableSince = juce::Time::getMillisecondCounterHiRes();
    const auto end = stableSince + limitMs;
    while (juce::Time::getMillisecondCounterHiRes() < end)
    {
        pump (20);
        auto now = watcher.sample();
        if (now != last)
        {
            last = std::move (now);
            stableSince = juce::Time::getMillisecondCounterHiRes();
        }
        else if (juce::Time::getMillisecondCounterHiRes() - stableSince >= quietMs)
        {
            break;
        }
    }
    return last;
}

/** One process: opens the editor `opens` times and prints each opening's time to its first full frame. */
int runOnce (const juce::String& bundle, int opens)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, juce::File (bundle).getFullPathName());
    if (types.size() != 1)
    {
        std::fprintf (stderr, "no plug-in in %s\n", bundle.toRawUTF8());
        return 1;
    }

    juce::String error;
    auto instance = format.createInstanceFromDescription (*types[0], 48000.0, 512, error);
    if (instance == nullptr)
    {
        std::fprintf (stderr, "%s\n", error.toRawUTF8());
        return 1;
    }

    HostWindow host;
    host.setBounds (40, 40, 400, 300);
    host.setVisible (true);
    pump (200);

    PixelWatcher watcher ((unsigned long) host.getWindowHandle());
    if (! watcher.isValid())
    {
        std::fprintf (stderr, "no display\n");
        return 1;
    }

    // The host's pointer rests outside the editor, as on the host's own button that opened it.
    if (auto* display = XOpenDisplay (nullptr))
    {
        XWarpPointer (display, 0, DefaultRootWindow (display), 0, 0, 0, 0, 0, 0);
        XCloseDisplay (display);
    }

    for (int i = 0; i < opens; ++i)
    {
        // The window shows the host's own colour before each opening.
        watcher.setArea (host.getWidth(), host.getHeight());
        settled (watcher);
        watcher.start();

        const auto start = juce::Time::getMillisecondCounterHiRes();
        auto* editor = instance->createEditorIfNeeded();
        if (editor == nullptr)
        {
            std::fprintf (stderr, "no editor\n");
            return 1;
        }
        host.editor = editor;
        host.setSize (editor->getWidth(), editor->getHeight());
        host.addAndMakeVisible (editor);
        watcher.setArea (editor->getWidth(), editor->getHeight());

        const auto final = settled (watcher);
        watcher.stop();
        const auto shown = watcher.firstTimeShowing (final);
        const auto clear = std::all_of (final.begin(),
                                        final.end(),
                                        [] (juce::uint32 v) { return (v & 0xffffff) == (clearColour & 0xffffff); });
        if (shown < 0.0 || clear)
        {
            std::fprintf (stderr, "the editor never showed\n");
            return 1;
        }
        std::printf ("open %d %.2f\n", i, shown - start);
        if (std::getenv ("HOSTED_BENCH_CHANGES") != nullptr)
            for (const auto& change : watcher.changes())
            {
                int same = 0;
                for (size_t k = 0; k < final.size(); ++k)
                    same += change.second[k] == final[k] ? 1 : 0;
                std::printf ("  %.2f ms: %d of %d points final", change.first - start, same, (int) final.size());
                for (size_t k = 0; k < final.size(); ++k)
                    if (change.second[k] != final[k] && same > 20)
                        std::printf (" (point %d: %06x, final %06x)", (int) k, change.second[k], final[k]);
                std::printf ("\n");
            }
        std::fflush (stdout);

        host.removeChildComponent (editor);
        host.editor = nullptr;
        delete editor;
        host.setSize (400, 300);
        pump (50);
    }

    return 0;
}

double median (std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort (values.begin(), values.end());
    return values[values.size() / 2];
}

double worst (const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::max_element (values.begin(), values.end());
}

struct Figures
{
    std::vector<double> first, later;
};

/** Runs one process of this program for bundle and adds what it printed. */
bool runChild (const juce::String& self, const juce::String& bundle, int opens, Figures& figures)
{
    juce::ChildProcess child;
    if (! child.start (juce::StringArray { self, "--once", juce::String (opens), bundle }))
        return false;

    const auto output = child.readAllProcessOutput();
    if (child.getExitCode() != 0)
    {
        std::fprintf (stderr, "%s", output.toRawUTF8());
        return false;
    }

    for (const auto& line : juce::StringArray::fromLines (output))
    {
        const auto parts = juce::StringArray::fromTokens (line, " ", "");
        if (parts.size() == 3 && parts[0] == "open")
            (parts[1].getIntValue() == 0 ? figures.first : figures.later).push_back (parts[2].getDoubleValue());
    }
    return true;
}

} // namespace

int main (int argc, char** argv)
{
    prepareXlibForThreads();
    const juce::ScopedJuceInitialiser_GUI juce;

    if (argc > 3 && juce::String (argv[1]) == "--once")
        return runOnce (argv[3], std::max (1, std::atoi (argv[2])));

    const auto rounds = argc > 1 ? std::max (1, std::atoi (argv[1])) : 5;
    const auto opens = argc > 2 ? std::max (2, std::atoi (argv[2])) : 4;
    juce::StringArray bundles;
    bundles.add (juce::File (argc > 3 ? juce::String (argv[3]) : juce::String (ORVEXO_VST3_PATH)).getFullPathName());
    if (argc > 4)
        bundles.add (juce::File (argv[4]).getFullPathName());

    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    std::vector<Figures> figures ((size_t) bundles.size());
    for (int round = 0; round < rounds; ++round)
        for (int b = 0; b < bundles.size(); ++b)
            if (! runChild (self, bundles[b], opens, figures[(size_t) b]))
                return 1;

    std::printf ("hosted editor bench, %d processes each, %d openings per process; ms to the first full frame\n",
                 rounds,
                 opens);
    for (int b = 0; b < bundles.size(); ++b)
    {
        const auto& f = figures[(size_t) b];
        std::printf ("%s\n  first open   median %8.2f  worst %8.2f\n  later opens  median %8.2f  worst %8.2f\n",
                     bundles[b].toRawUTF8(),
                     median (f.first),
                     worst (f.first),
                     median (f.later),
                     worst (f.later));
    }
    return 0;
}
