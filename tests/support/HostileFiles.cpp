/*
 * Makes input that strains a reader (deeply nested markup, named pipes, symbolic links) and bounds
 * calls that may block on it. The watchdog's thread sleeps from construction on; the destructor
 * sets the shared flag under the lock, wakes the thread and joins it. If the limit passes first,
 * the thread ends the whole process.
 */
#include "HostileFiles.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

juce::String nestedElements (int levels, const juce::String& inner, const char* tag)
{
    const auto open = "<" + juce::String (tag) + ">";
    const auto close = "</" + juce::String (tag) + ">";
    juce::MemoryOutputStream out;

    for (int i = 0; i < levels; ++i)
        out << open;
    out << inner;
    for (int i = 0; i < levels; ++i)
        out << close;

    return out.toString();
}

juce::String openTagsWithin (juce::int64 maxBytes, const juce::String& prefix)
{
    // Each "<a>" takes 3 bytes: a limit of 100 with a 10-byte prefix gives 90 / 3 = 30 levels.
    const auto levels = (int) ((maxBytes - (juce::int64) prefix.getNumBytesAsUTF8()) / 3);
    return prefix + juce::String::repeatedString ("<a>", levels);
}

bool makeNamedPipe (const juce::File& file) { return ::mkfifo (file.getFullPathName().toRawUTF8(), 0644) == 0; }

bool makeLink (const juce::File& link, const juce::String& target)
{
    return ::symlink (target.toRawUTF8(), link.getFullPathName().toRawUTF8()) == 0;
}

HangWatchdog::HangWatchdog (juce::String what, int limitMs)
{
    watcher = std::thread (
        [this, what, limitMs]
        {
            std::unique_lock<std::mutex> held (lock);

            // The flag is tested before sleeping, so a scope left before this thread gets here is
            // still noticed.
            if (! left.wait_for (held, std::chrono::milliseconds (limitMs), [this] { return done; }))
            {
                std::fprintf (stderr, "\nFAILED: %s did not return within %d ms\n", what.toRawUTF8(), limitMs);
                std::fflush (stderr);
                std::_Exit (1);
            }
        });
}

HangWatchdog::~HangWatchdog()
{
    {
        const std::lock_guard<std::mutex> held (lock);
        done = true;
    }
    left.notify_all();
    watcher.join();
}
