#pragma once

#include <juce_core/juce_core.h>

#include <condition_variable>
#include <mutex>
#include <thread>

/** Nesting deep enough to run JUCE's parser off the main thread's 8 MB stack, with room to spare. */
constexpr int stackBreakingDepth = 100000;

/** "<tag>" levels times, then inner, then the closing tags. */
juce::String nestedElements (int levels, const juce::String& inner = {}, const char* tag = "a");

/** prefix, then as many "<a>" as fit in maxBytes. With a 64 KB bound that is some 21,800 levels, enough
    to run JUCE's parser off an 8 MB stack in a debug build. */
juce::String openTagsWithin (juce::int64 maxBytes, const juce::String& prefix);

/** A named pipe at file; false when it cannot be made. */
bool makeNamedPipe (const juce::File& file);

/** A symbolic link at link naming target (taken as it is, so "." and ".." stay relative). */
bool makeLink (const juce::File& link, const juce::String& target);

/** Bounds a call that may hang (a read of a pipe or a device): when the scope is not left within the
    limit, the program ends with a failure naming what hung, since a thread stuck in a read cannot be
    stopped. A call that returns is never slowed. */
class HangWatchdog
{
public:
    explicit HangWatchdog (juce::String what, int limitMs = 30000);
    ~HangWatchdog();

private:
    std::mutex lock;
    std::condition_variable left;
    bool done = false;
    std::thread watcher;
};
