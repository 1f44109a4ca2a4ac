// Cost of the editor: the first and second opening in the process (construction to the first full
// paint, at 100 %), then opening and one full repaint of the window at 100 % and 200 %, median and worst
// times next to an empty JUCE editor of the same size; then the editor closed and reopened 200 times
// while an audio thread processes blocks, with the heap in use before and after. Needs a display (Xvfb
// will do). Run by hand, in a Release build:
//   ./EditorBench [rounds] [reopenings]
#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/OrvexoAudioProcessorEditor.h"
#include "processor/OrvexoAudioProcessor.h"
#include "support/XDisplayGuard.h"

#include "MedianTime.h"
#include "StubProcessor.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <thread>

namespace
{
/** The editor a JUCE project starts with: a window that fills itself with one colour. */
class EmptyEditor : public juce::AudioProcessorEditor
{
public:
    EmptyEditor (juce::AudioProcessor& p, int width, int height) : juce::AudioProcessorEditor (p)
    {
        setSize (width, height);
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff252525)); }
};

class EmptyEditorProcessor : public StubProcessor
{
public:
    juce::AudioProcessorEditor* createEditor() override { return new EmptyEditor (*this, width, height); }
    bool hasEditor() const override { return true; }

    int width = 1121, height = 690;
};

void pump (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

/** Puts the window on the desktop as a host does and paints all of it once, as its first frame. */
void showAndPaint (juce::AudioProcessorEditor& editor, bool onDesktop = true)
{
    if (onDesktop)
    {
        editor.setTopLeftPosition (0, 0);
        editor.addToDesktop (0);
    }
    editor.setVisible (true);
    juce::Image frame (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    juce::Graphics g (frame);
    editor.paintEntireComponent (g, true);
}

/** One paint of the whole window as its peer paints it: cleared, then drawn through the context its
    look-and-feel makes for the window's image. */
MedianAndWorst fullRepaintMs (juce::AudioProcessorEditor& editor, int rounds)
{
    juce::Image frame (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    const juce::RectangleList<int> region (frame.getBounds());
    frame.clear (frame.getBounds()); // a peer keeps its image: its pages are not new to each paint
    return medianAndWorstMs (rounds,
                             [&]
                             {
                                 frame.clear (frame.getBounds());
                                 const auto context = editor.getLookAndFeel().createGraphicsContext (frame, {}, region);
                                 juce::Graphics g (*context);
                                 editor.paintEntireComponent (g, true);
                             });
}

void close (juce::AudioProcessor& processor, juce::AudioProcessorEditor* editor)
{
    processor.editorBeingDeleted (editor);
    delete editor;
}

struct OpenAndClose
{
    MedianAndWorst open, close, both;
};

/** Opening to the first full paint, and closing, each timed on its own. */
template <typename Processor>
OpenAndClose openMs (Processor& processor, int rounds)
{
    std::vector<double> opens, closes, both;
    for (int i = 0; i < rounds; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        auto* editor = processor.createEditorIfNeeded();
        showAndPaint (*editor);
        const auto painted = std::chrono::steady_clock::now();
        close (processor, editor);
        const auto closed = std::chrono::steady_clock::now();
        opens.push_back (std::chrono::duration<double, std::milli> (painted - start).count());
        closes.push_back (std::chrono::duration<double, std::milli> (closed - painted).count());
        both.push_back (std::chrono::duration<double, std::milli> (closed - start).count());
    }
    auto medianAndWorst = [] (std::vector<double> ms)
    {
        std::sort (ms.begin(), ms.end());
        return MedianAndWorst { ms[ms.size() / 2], ms.back() };
    };
    return { medianAndWorst (opens), medianAndWorst (closes), medianAndWorst (both) };
}

void setScale (OrvexoAudioProcessor& processor, float scale)
{
    processor.getSettings().scaleFactor = scale;
    processor.getSettings().saveSettings();
}

size_t heapInUse()
{
    malloc_trim (0);
    return mallinfo2().uordblks;
}
} // namespace

int main (int argc, char** argv)
{
    const auto rounds = argc > 1 ? std::max (3, std::atoi (argv[1])) : 21;
    const auto reopenings = argc > 2 ? std::max (1, std::atoi (argv[2])) : 200;

    // The settings file goes into a home of its own.
    const auto home = juce::File::createTempFile ("editorbench");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

    prepareXlibForThreads();
    juce::ScopedJuceInitialiser_GUI juce;

    {
        OrvexoAudioProcessor processor;
        EmptyEditorProcessor empty;

        // What a host sees: the first opening builds the fonts and styles, the second finds them.
        setScale (processor, 0.7f);
        const auto firstOpen = openMs (processor, 1).open.median;
        pump (300);
        const auto secondOpen = openMs (processor, 1).open.median;
        pump (300);
        std::printf ("first open %.2f ms, second open %.2f ms (100 %%)\n", firstOpen, secondOpen);

        std::printf ("editor bench, median / worst of %d rounds\n", rounds);
        std::printf ("%-8s %16s %16s %16s %16s %18s %16s\n",
                     "scale",
                     "open ms",
                     "close ms",
                     "open+close",
                     "empty open",
                     "full repaint ms",
                     "empty repaint");

        for (auto [name, scale] : { std::pair { "100 %", 0.7f }, std::pair { "200 %", 1.4f } })
        {
            setScale (processor, scale);
            empty.width = (int) (1602.0f * scale);
            empty.height = (int) (1602.0f * 0.616f * scale);

            openMs (processor, 2); // first use builds the fonts and styles
            const auto open = openMs (processor, rounds);
            const auto emptyOpen = openMs (empty, rounds);

            auto* editor = processor.createEditorIfNeeded();
            showAndPaint (*editor);
            pump (400);
            const auto repaint = fullRepaintMs (*editor, rounds);
            close (processor, editor);

            auto* emptyEditor = empty.createEditorIfNeeded();
            showAndPaint (*emptyEditor);
            const auto emptyRepaint = fullRepaintMs (*emptyEditor, rounds);
            close (empty, emptyEditor);

            std::printf ("%-8s %7.2f / %6.2f %7.2f / %6.2f %7.2f / %6.2f %7.2f / %6.2f %9.2f / %6.2f %7.2f / %6.2f\n",
                         name,
                         open.open.median,
                         open.open.worst,
                         open.close.median,
                         open.close.worst,
                         open.both.median,
                         open.both.worst,
                         emptyOpen.open.median,
                         emptyOpen.open.worst,
                         repaint.median,
                         repaint.worst,
                         emptyRepaint.median,
                         emptyRepaint.worst);
        }

        // Close and reopen while blocks run on an audio thread of their own.
        setScale (processor, 0.7f);
        processor.prepareToPlay (48000.0, 512);
        std::atomic<bool> running { true };
        std::atomic<long> blocks { 0 };
        std::thread audio (
            [&]
            {
                juce::AudioBuffer<float> buffer (2, 512);
                juce::MidiBuffer midi;
                while (running)
                {
                    processor.processBlock (buffer, midi);
                    midi.clear();
                    ++blocks;
                    std::this_thread::sleep_for (std::chrono::microseconds (500));
                }
            });

        bool onDesktop = true;
        auto cycle = [&]
        {
            auto* editor = processor.createEditorIfNeeded();
            showAndPaint (*editor, onDesktop);
            pump (5);
            close (processor, editor);
            pump (1);
        };

        for (int i = 0; i < 5; ++i)
            cycle(); // shared styles, fonts and caches settle
        pump (1000); // and every delayed call of those editors has run

        const auto before = heapInUse();
        const auto blocksBefore = blocks.load();
        for (int i = 0; i < reopenings; ++i)
            cycle();
        pump (1000);
        const auto after = heapInUse();

        // Without a desktop window: what the editor itself keeps, apart from the window system.
        onDesktop = false;
        for (int i = 0; i < 5; ++i)
            cycle();
        pump (1000);
        const auto offBefore = heapInUse();
        for (int i = 0; i < reopenings; ++i)
            cycle();
        pump (1000);
        const auto offAfter = heapInUse();

        running = false;
        audio.join();

        // The same for the empty editor: what the window system itself keeps per window.
        auto emptyCycle = [&]
        {
            auto* editor = empty.createEditorIfNeeded();
            showAndPaint (*editor);
            pump (5);
            close (empty, editor);
            pump (1);
        };
        for (int i = 0; i < 5; ++i)
            emptyCycle();
        pump (1000);
        const auto emptyBefore = heapInUse();
        for (int i = 0; i < reopenings; ++i)
            emptyCycle();
        pump (1000);
        const auto emptyAfter = heapInUse();

        std::printf ("%d reopenings: heap in use %zu -> %zu bytes (%+ld), %ld blocks processed meanwhile\n",
                     reopenings,
                     before,
                     after,
                     (long) after - (long) before,
                     blocks.load() - blocksBefore);
        std::printf ("%d reopenings without a desktop window: heap in use %zu -> %zu bytes (%+ld)\n",
                     reopenings,
                     offBefore,
                     offAfter,
                     (long) offAfter - (long) offBefore);
        std::printf ("%d reopenings of the empty editor: heap in use %zu -> %zu bytes (%+ld)\n",
                     reopenings,
                     emptyBefore,
                     emptyAfter,
                     (long) emptyAfter - (long) emptyBefore);
    }

    home.deleteRecursively();
    return 0;
}
