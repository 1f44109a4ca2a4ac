// Cost of the editor: opening it (construction to its first full paint) and one full repaint of the
// window at 100 % and 200 %, median times next to an empty JUCE editor of the same size; then the editor
// closed and reopened 200 times while an audio thread processes blocks, with the heap in use before and
// after. Needs a display (Xvfb will do). Run by hand, in a Release build:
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

double fullRepaintMs (juce::AudioProcessorEditor& editor, int rounds)
{
    juce::Image frame (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    return medianMs (rounds,
                     [&]
                     {
                         juce::Graphics g (frame);
                         editor.paintEntireComponent (g, true);
                     });
}

void close (juce::AudioProcessor& processor, juce::AudioProcessorEditor* editor)
{
    processor.editorBeingDeleted (editor);
    delete editor;
}

template <typename Processor>
double openMs (Processor& processor, int rounds)
{
    return medianMs (rounds,
                     [&]
                     {
                         auto* editor = processor.createEditorIfNeeded();
                         showAndPaint (*editor);
                         close (processor, editor);
                     });
}

void setScale (OrvexoAudioProcessor& processor, float scale)
{
    processor.scaleFactor = scale;
    processor.saveSettings();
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

        std::printf ("editor bench, median of %d rounds\n", rounds);
        std::printf ("%-8s %12s %12s %16s %16s\n",
                     "scale",
                     "open ms",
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

            std::printf ("%-8s %12.2f %12.2f %16.2f %16.2f\n", name, open, emptyOpen, repaint, emptyRepaint);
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
