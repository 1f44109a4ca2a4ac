// The preset menu and previous/next on a folder of 2,000 presets in 50 sub-folders: median times of
// building the menu, of finding the next preset, and of a whole step (find, read and restore the next
// preset, as the editor's ">" does). The files opened during each are counted with inotify, so a scan
// that reads presets it does not load shows up. Run by hand: ./PresetMenuBench [rounds]
#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/KvMainMenuHandler.h"
#include "processor/OrvexoAudioProcessor.h"

#include "MedianTime.h"

#include <cstdio>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace
{
constexpr int numFolders = 50, presetsPerFolder = 40;

/** Counts the files (not folders) opened in the watched folders. */
class OpenCounter
{
public:
    explicit OpenCounter (const juce::File& top)
    {
        fd = inotify_init1 (IN_NONBLOCK);
        watch (top);
        for (const auto& entry : juce::RangedDirectoryIterator (top, false, "*", juce::File::findDirectories))
            watch (entry.getFile());
    }

    ~OpenCounter() { close (fd); }

    /** File opens since the last call. */
    int take()
    {
        int opens = 0;
        alignas (inotify_event) char buffer[65536];

        for (;;)
        {
            const auto n = read (fd, buffer, sizeof (buffer));
            if (n <= 0)
                return opens;

            for (char* p = buffer; p < buffer + n;)
            {
                const auto* event = reinterpret_cast<const inotify_event*> (p);
                if ((event->mask & IN_OPEN) != 0 && (event->mask & IN_ISDIR) == 0)
                    ++opens;
                p += sizeof (inotify_event) + event->len;
            }
        }
    }

private:
    void watch (const juce::File& folder) { inotify_add_watch (fd, folder.getFullPathName().toRawUTF8(), IN_OPEN); }

    int fd = -1;
};
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const int rounds = argc > 1 ? std::max (1, atoi (argv[1])) : 21;

    const auto top = juce::File::getSpecialLocation (juce::File::tempDirectory)
                         .getNonexistentChildFile ("orvexo-preset-bench", "", false);
    top.createDirectory();

    OrvexoAudioProcessor processor;
    const auto document = processor.createStateXml ({});
    const auto text = document.toString();

    for (int f = 0; f < numFolders; ++f)
    {
        const auto folder = top.getChildFile ("Folder " + juce::String (f).paddedLeft ('0', 2));
        folder.createDirectory();
        for (int p = 0; p < presetsPerFolder; ++p)
            folder.getChildFile ("Preset " + juce::String (p).paddedLeft ('0', 2) + ".orvexo").replaceWithText (text);
    }

    std::printf ("%d presets of %d bytes in %d folders, %d rounds\n",
                 numFolders * presetsPerFolder,
                 (int) text.getNumBytesAsUTF8(),
                 numFolders,
                 rounds);

    KvMainMenuHandler handler;
    OpenCounter opens (top);
    const auto folder = top.getFullPathName();
    juce::String current;
    int items = 0;

    const auto build = medianMs (rounds,
                                 [&]
                                 {
                                     const auto menu = handler.buildPresetMenu (folder, current);
                                     items = (int) handler.presetPaths.size();
                                 });
    const auto buildOpens = opens.take();

    // Start from a preset in the middle, so each step moves on from a real current path.
    current = handler.presetPaths[(size_t) items / 2];
    const auto find = medianMs (rounds,
                                [&]
                                {
                                    auto path = current;
                                    const auto id = handler.stepPreset (true, path, folder, {});
                                    current = handler.presetPaths[(size_t) id - 1];
                                });
    const auto findOpens = opens.take();

    int loaded = 0;
    const auto step =
        medianMs (rounds,
                  [&]
                  {
                      auto path = current;
                      const auto id = handler.stepPreset (true, path, folder, {});
                      juce::String chosen;
                      const auto file = handler.getPresetFile (id, chosen, folder);
                      if (auto xml = juce::XmlDocument::parse (file))
                          if (processor.restoreStateFromXml (xml.get(), 0, file.getFileNameWithoutExtension()))
                          {
                              processor.getSettings().setCurrentPresetPath (file.getFullPathName());
                              current = file.getFullPathName();
                              ++loaded;
                          }
                  });
    const auto stepOpens = opens.take();

    std::printf ("build preset menu (%d items): median %.2f ms, files opened %d in %d builds\n",
                 items,
                 build,
                 buildOpens,
                 rounds);
    std::printf ("find next preset:  median %.2f ms, files opened %d in %d steps\n", find, findOpens, rounds);
    std::printf ("step to next (find + read + restore): median %.2f ms, files opened %d for %d loads\n",
                 step,
                 stepOpens,
                 loaded);

    top.deleteRecursively();
    return 0;
}
