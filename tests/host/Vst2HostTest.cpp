// A minimal VST2 host of our own: it opens the plug-in's shared object, talks to it only through the
// entry point and the effect dispatcher, and checks what a VST2 host would see.
#include <gtest/gtest.h>

#include <pluginterfaces/fst/fst.h>

#include "HostTestLoad.h"
#include "StallWatchdog.h"
#include "StateCallLimit.h"
#include "support/XDisplayGuard.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
using EntryPoint = AEffect* (*) (audioMasterCallback);

// Opening the editor builds the whole editor; under a sanitizer on a busy machine that has taken over 10 s.
constexpr int editorOpenLimitMs = 120000;

t_fstTimeInfo timeInfo {};

t_fstPtrInt hostCallback (AEffect*, int opcode, int, t_fstPtrInt, void* const ptr, float)
{
    switch (opcode)
    {
        case audioMasterVersion:
            return 2400;
        case audioMasterGetTime:
            return reinterpret_cast<t_fstPtrInt> (&timeInfo);
        case audioMasterGetSampleRate:
            return 48000;
        case audioMasterGetBlockSize:
            return 512;
        case audioMasterGetProductString:
            std::strcpy (static_cast<char*> (ptr), "Test Host");
            return 1;
        default:
            return 0;
    }
}

// A top-level X window for the editor to live in, through libX11 loaded at run time as JUCE does.
class HostWindow
{
public:
    HostWindow()
    {
        if (std::getenv ("DISPLAY") == nullptr)
            return;

        prepareXlibForThreads();
        lib = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
        if (lib == nullptr)
            return;

        const auto openDisplay = reinterpret_cast<void* (*) (const char*)> (dlsym (lib, "XOpenDisplay"));
        const auto rootWindow = reinterpret_cast<unsigned long (*) (void*)> (dlsym (lib, "XDefaultRootWindow"));
        const auto createWindow =
            reinterpret_cast<unsigned long (*) (void*,
                                                unsigned long,
                                                int,
                                                int,
                                                unsigned,
                                                unsigned,
                                                unsigned,
                                                unsigned long,
                                                unsigned long)> (dlsym (lib, "XCreateSimpleWindow"));
        const auto mapWindow = reinterpret_cast<int (*) (void*, unsigned long)> (dlsym (lib, "XMapWindow"));
        flush = reinterpret_cast<int (*) (void*)> (dlsym (lib, "XFlush"));

        if (openDisplay == nullptr || rootWindow == nullptr || createWindow == nullptr || mapWindow == nullptr
            || flush == nullptr || (display = openDisplay (nullptr)) == nullptr)
            return;

        window = createWindow (display, rootWindow (display), 0, 0, 800, 600, 0, 0, 0);
        mapWindow (display, window);
        flush (display);
    }

    ~HostWindow()
    {
        if (display == nullptr)
            return;

        if (auto destroy = reinterpret_cast<int (*) (void*, unsigned long)> (dlsym (lib, "XDestroyWindow")))
            destroy (display, window);
        if (auto close = reinterpret_cast<int (*) (void*)> (dlsym (lib, "XCloseDisplay")))
            close (display);
    }

    bool isValid() const noexcept { return window != 0; }
    void* handle() const noexcept { return reinterpret_cast<void*> (window); }

private:
    void* lib = nullptr;
    void* display = nullptr;
    unsigned long window = 0;
    int (*flush) (void*) = nullptr;
};

class Vst2Host : public testing::Test
{
protected:
    void SetUp() override
    {
        library = dlopen (ORVEXO_VST2_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE (library, nullptr) << dlerror();

        auto entry = reinterpret_cast<EntryPoint> (dlsym (library, "VSTPluginMain"));
        ASSERT_NE (entry, nullptr);

        effect = entry (hostCallback);
        ASSERT_NE (effect, nullptr);
        dispatch (effOpen);
    }

    void TearDown() override
    {
        if (effect != nullptr)
            dispatch (effClose);
        // The library stays loaded: JUCE's message thread may still be winding down.
    }

    // Like JUCE's own VST2 host, every dispatcher call holds one host lock: effEditIdle from the host's
    // message thread, and effGetChunk from whatever thread saves.
    t_fstPtrInt dispatch (int opcode, int index = 0, t_fstPtrInt value = 0, void* ptr = nullptr, float opt = 0.0f)
    {
        const std::lock_guard<std::recursive_mutex> lock (hostLock);
        return effect->dispatcher (effect, opcode, index, value, ptr, opt);
    }

    // Without the host lock: a host that does not serialise its calls.
    t_fstPtrInt dispatchUnlocked (int opcode, int index = 0, t_fstPtrInt value = 0, void* ptr = nullptr)
    {
        return effect->dispatcher (effect, opcode, index, value, ptr, 0.0f);
    }

    std::string text (int opcode, int index = 0)
    {
        char buffer[256] = {};
        dispatch (opcode, index, 0, buffer);
        return buffer;
    }

    std::vector<char> getChunk()
    {
        void* chunkData = nullptr;
        const auto size = dispatch (effGetChunk, 0, 0, &chunkData);
        if (size <= 0 || chunkData == nullptr)
            return {};

        return { static_cast<char*> (chunkData), static_cast<char*> (chunkData) + size };
    }

    void setChunk (std::vector<char> chunk) { dispatch (effSetChunk, 0, (t_fstPtrInt) chunk.size(), chunk.data()); }

    /** Waits until done() holds, up to timeoutMs; the plug-in's message thread runs on its own. */
    static bool waitUntil (const std::function<bool()>& done, int timeoutMs = 10000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
        while (! done())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
        return true;
    }

    /** The host's message thread: opens the editor in window, then, under the host lock like a host's UI
        timer, delivers effEditIdle every few milliseconds (which runs the plug-in's message loop there)
        and in between runs what the test hands it. Closes the editor when stopped. */
    class MessageThread
    {
    public:
        MessageThread (Vst2Host& hostToUse, const HostWindow& window) : host (hostToUse)
        {
            thread = std::thread (
                [this, &window]
                {
                    host.dispatch (effEditOpen, 0, 0, window.handle());
                    opened = true;

                    while (! stopping)
                    {
                        const auto start = std::chrono::steady_clock::now();
                        host.dispatch (effEditIdle);
                        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
                        longestIdleMs = std::max (longestIdleMs.load(), took.count());
                        runQueued();
                        std::this_thread::sleep_for (std::chrono::milliseconds (5));
                    }

                    host.dispatch (effEditClose);
                });
        }

        /** The longest effEditIdle so far: the host holds its lock that long, so a state call made under
            that lock may wait as long before it starts. */
        std::atomic<double> longestIdleMs { 0.0 };

        ~MessageThread()
        {
            stopping = true;
            thread.join();
        }

        /** Runs call on this thread between two idles and waits for it. */
        void call (std::function<void()> work)
        {
            std::unique_lock<std::mutex> lock (mutex);
            queued = std::move (work);
            done.wait (lock, [this] { return ! queued; });
        }

        std::atomic<bool> opened { false };

    private:
        void runQueued()
        {
            std::unique_lock<std::mutex> lock (mutex);
            if (queued)
            {
                queued();
                queued = nullptr;
                done.notify_all();
            }
        }

        Vst2Host& host;
        std::thread thread;
        std::atomic<bool> stopping { false };
        std::mutex mutex;
        std::condition_variable done;
        std::function<void()> queued;
    };

    void* library = nullptr;
    AEffect* effect = nullptr;
    std::recursive_mutex hostLock;
};
} // namespace

TEST_F (Vst2Host, reportsIdentityAndCapabilities)
{
    EXPECT_EQ (effect->magic, 0x56737450);
    EXPECT_EQ (effect->numParams, 1703);
    EXPECT_EQ (effect->numPrograms, 1);
    EXPECT_EQ (effect->numInputs, 0);
    EXPECT_EQ (effect->numOutputs, 2);

    EXPECT_TRUE (effect->flags & effFlagsIsSynth);
    EXPECT_TRUE (effect->flags & effFlagsHasEditor);
    EXPECT_TRUE (effect->flags & effFlagsProgramChunks);
    EXPECT_TRUE (effect->flags & effFlagsCanReplacing);

    EXPECT_EQ (text (effGetEffectName), "Orvexo");
    EXPECT_EQ (text (effGetVendorString), "Korvalis");
    EXPECT_EQ (dispatch (effGetPlugCategory), kPlugCategSynth);

    char receive[] = "receiveVstMidiEvent";
    char send[] = "sendVstMidiEvent";
    EXPECT_EQ (dispatch (effCanDo, 0, 0, receive), 1);
    EXPECT_EQ (dispatch (effCanDo, 0, 0, send), 1);

    EXPECT_EQ (text (effGetParamName, 0), "Main Mode");
}

TEST_F (Vst2Host, chunkRoundTripRestoresParameters)
{
    dispatch (effSetSampleRate, 0, 0, nullptr, 48000.0f);
    dispatch (effSetBlockSize, 0, 512);
    dispatch (effMainsChanged, 0, 1);

    effect->setParameter (effect, 0, 1.0f); // "Main Mode" to ARP
    effect->setParameter (effect, 1640, 3.0f / 7.0f);

    void* chunkData = nullptr;
    const auto size = dispatch (effGetChunk, 0, 0, &chunkData);
    ASSERT_GT (size, 0);
    ASSERT_NE (chunkData, nullptr);
    const std::vector<char> saved (static_cast<char*> (chunkData), static_cast<char*> (chunkData) + size);

    effect->setParameter (effect, 0, 0.0f);
    effect->setParameter (effect, 1640, 0.0f);
    ASSERT_FLOAT_EQ (effect->getParameter (effect, 0), 0.0f);

    std::vector<char> copy = saved;
    dispatch (effSetChunk, 0, (t_fstPtrInt) copy.size(), copy.data());

    EXPECT_FLOAT_EQ (effect->getParameter (effect, 0), 1.0f);
    EXPECT_NEAR (effect->getParameter (effect, 1640), 3.0f / 7.0f, 1.0e-6f);

    // A silent block with a stopped transport still goes through.
    std::vector<float> left (512, 1.0f), right (512, 1.0f);
    float* outputs[] = { left.data(), right.data() };
    effect->processReplacing (effect, nullptr, outputs, 512);
    EXPECT_EQ (left[10], 0.0f);
    EXPECT_EQ (right[500], 0.0f);

    dispatch (effMainsChanged, 0, 0);
}

// The host saves and restores on its own thread while the plug-in's message thread is busy applying the
// snapshot switches that automation on a third thread asks for: every switch rewrites snapshot nodes
// through the undo manager, and every restore replaces the trees and clears the undo history.
TEST_F (Vst2Host, chunkSaveAndRestoreWhileTheMessageThreadSwitchesSnapshots)
{
    constexpr int chainerSnapshot = 1640, blockASnapshot = 14;

    dispatch (effSetSampleRate, 0, 0, nullptr, 48000.0f);
    dispatch (effSetBlockSize, 0, 512);
    dispatch (effMainsChanged, 0, 1);

    const auto before = getChunk();
    effect->setParameter (effect, 0, 1.0f);
    effect->setParameter (effect, chainerSnapshot, 3.0f / 7.0f);
    effect->setParameter (effect, blockASnapshot, 5.0f / 7.0f);

    // The switches are applied on the plug-in's message thread: block A's snapshot 5 gets its node.
    const auto contains = [] (const std::vector<char>& chunk, const std::string& text)
    { return std::search (chunk.begin(), chunk.end(), text.begin(), text.end()) != chunk.end(); };
    ASSERT_FALSE (contains (before, "<snp5"));
    ASSERT_TRUE (waitUntil ([&] { return contains (getChunk(), "<snp5"); }));

    const auto saved = getChunk();
    ASSERT_FALSE (saved.empty());

    std::atomic<bool> stop { false };
    std::thread automation (
        [&]
        {
            for (int i = 0; ! stop.load(); ++i)
            {
                effect->setParameter (effect, i % 2 == 0 ? chainerSnapshot : blockASnapshot, (float) (i % 8) / 7.0f);
                std::this_thread::sleep_for (std::chrono::milliseconds (40));
            }
        });

    size_t shortChunks = 0;
    for (int round = 0; round < 40; ++round)
    {
        const auto chunk = getChunk();
        shortChunks += chunk.size() < saved.size() / 2 ? 1 : 0;
        setChunk (round % 2 == 0 ? saved : chunk);
    }

    stop = true;
    automation.join();
    EXPECT_EQ (shortChunks, 0u);

    // Once the automation has stopped, the last restore holds: the parameters and the whole document come
    // back as they were saved.
    setChunk (saved);

    EXPECT_FLOAT_EQ (effect->getParameter (effect, 0), 1.0f);
    EXPECT_NEAR (effect->getParameter (effect, chainerSnapshot), 3.0f / 7.0f, 1.0e-6f);
    EXPECT_NEAR (effect->getParameter (effect, blockASnapshot), 5.0f / 7.0f, 1.0e-6f);
    EXPECT_TRUE (getChunk() == saved);

    dispatch (effMainsChanged, 0, 0);
}

namespace
{
// The host's state document with "Z_s" (the MIDI FX lock) set on "mastertree": the chunk is "VC2!", the
// text length, the UTF-8 text and a zero.
std::vector<char> withMidiFxLock (const std::vector<char>& chunk)
{
    std::string text (chunk.begin() + 8, chunk.end() - 1);
    const auto at = text.find ("<mastertree");
    if (at == std::string::npos)
        return {};

    text.insert (at + 11, " Z_s=\"1.0\"");
    std::vector<char> result (chunk.begin(), chunk.begin() + 4);
    const auto length = (std::uint32_t) text.size();
    for (int i = 0; i < 4; ++i)
        result.push_back ((char) ((length >> (8 * i)) & 0xff));
    result.insert (result.end(), text.begin(), text.end());
    result.push_back (0);
    return result;
}

} // namespace

// Editor open, so the plug-in's message loop runs on the host's message thread through effEditIdle.
// Saves and restores come from another thread, with or without the host's lock (a JUCE host holds it
// around effGetChunk, so its message thread cannot deliver effEditIdle meanwhile), or from the message
// thread itself while other threads are busy in the plug-in; automation moves snapshot parameters and
// an audio thread runs blocks all the while. No state call may wait for the message thread.
TEST_F (Vst2Host, stateCallsWithTheEditorOpenNeverWaitForTheMessageThread)
{
    HostWindow window;
    if (! window.isValid())
        GTEST_SKIP() << "no display";

    struct Case
    {
        const char* what;
        bool fromMessageThread;
        bool holdHostLock;
    };

    const Case cases[] = {
        { "background thread holding the host lock", false, true },
        { "background thread while the message thread is in effEditIdle", false, false },
        { "message thread while other threads are in calls", true, true },
    };

    dispatch (effSetSampleRate, 0, 0, nullptr, 48000.0f);
    dispatch (effSetBlockSize, 0, 512);
    dispatch (effMainsChanged, 0, 1);
    const auto saved = getChunk();
    ASSERT_FALSE (saved.empty());

    const auto quietMs = std::max (longestOfRunsMs ([&] { getChunk(); }),
                                   longestOfRunsMs (
                                       [&]
                                       {
                                           auto copy = saved;
                                           dispatch (effSetChunk, 0, (t_fstPtrInt) copy.size(), copy.data());
                                       }));

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        MessageThread messageThread (*this, window);
        ASSERT_TRUE (waitUntil ([&] { return messageThread.opened.load(); }, editorOpenLimitMs));

        std::atomic<bool> stop { false };
        std::thread automation (
            [&]
            {
                for (int i = 0; ! stop; ++i)
                {
                    const int param = i % 3 == 0   ? chainerSnapshotParam
                                      : i % 3 == 1 ? blockASnapshotParam
                                                   : scaleSnapshotParam;
                    effect->setParameter (effect, param, (float) (i % 4) / 7.0f);
                    std::this_thread::sleep_for (std::chrono::milliseconds (5));
                }
            });
        std::thread audio (
            [&]
            {
                std::vector<float> left (512), right (512);
                float* outputs[] = { left.data(), right.data() };
                while (! stop)
                {
                    effect->processReplacing (effect, nullptr, outputs, 512);
                    std::this_thread::sleep_for (std::chrono::milliseconds (2));
                }
            });
        // Another thread in calls while the message thread saves, unserialised. (Not state calls: JUCE's
        // wrapper keeps one chunk buffer, which two saves at once would free under each other.)
        std::thread busy;
        if (c.fromMessageThread)
            busy = std::thread (
                [&]
                {
                    for (int i = 0; ! stop; ++i)
                    {
                        char text[256] = {};
                        dispatchUnlocked (effGetParamDisplay, i % effect->numParams, 0, text);
                        effect->setParameter (effect, blockASnapshotParam + 1, (float) (i % 2));
                    }
                });

        StallWatchdog watchdog (c.what, hangLimitMs);
        double longestMs = 0.0;
        const auto timed = [&] (const std::function<void()>& call)
        {
            const auto start = std::chrono::steady_clock::now();
            call();
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            longestMs = std::max (longestMs, took.count());
            watchdog.progress();
        };

        const auto saveAndRestore = [&]
        {
            for (int round = 0; round < 10; ++round)
            {
                std::vector<char> chunk;
                timed (
                    [&]
                    {
                        void* data = nullptr;
                        const auto size = c.holdHostLock ? dispatch (effGetChunk, 0, 0, &data)
                                                         : dispatchUnlocked (effGetChunk, 0, 0, &data);
                        if (size > 0 && data != nullptr)
                            chunk.assign (static_cast<char*> (data), static_cast<char*> (data) + size);
                    });
                EXPECT_GT (chunk.size(), saved.size() / 2);

                auto copy = round % 2 == 0 ? saved : chunk;
                timed (
                    [&]
                    {
                        if (c.holdHostLock)
                            dispatch (effSetChunk, 0, (t_fstPtrInt) copy.size(), copy.data());
                        else
                            dispatchUnlocked (effSetChunk, 0, (t_fstPtrInt) copy.size(), copy.data());
                    });
            }
        };

        if (c.fromMessageThread)
            messageThread.call (saveAndRestore);
        else
            saveAndRestore();

        stop = true;
        automation.join();
        audio.join();
        if (busy.joinable())
            busy.join();

        // Under the host's lock a call first waits for the host's own idle call to end: that wait is the
        // host's, the rest is ours.
        [[maybe_unused]] const auto hostWaitMs =
            c.holdHostLock && ! c.fromMessageThread ? messageThread.longestIdleMs.load() : 0.0;
#if ! defined(ORVEXO_SANITIZER_BUILD)
        // A sanitizer slows the snapshot switches far more than a save: there only the watchdog holds.
        EXPECT_LT (longestMs, stateCallLimitMs (quietMs) + hostWaitMs);
#endif
        std::printf ("%s: longest state call %.1f ms (%.1f ms on a quiet instance, longest idle %.1f ms)\n",
                     c.what,
                     longestMs,
                     quietMs,
                     messageThread.longestIdleMs.load());
    }

    dispatch (effMainsChanged, 0, 0);
}

// A host copies a chunk when it likes, on its own thread: the chunk stays as it was saved until the
// instance's next save, while the plug-in's message loop runs on and on (with the editor open, its
// timers run there, and JUCE's wrapper among them frees the chunk it keeps once that is two seconds old).
TEST_F (Vst2Host, aSavedChunkStaysValidUntilTheNextSave)
{
    HostWindow window;
    if (! window.isValid())
        GTEST_SKIP() << "no display";

    MessageThread messageThread (*this, window);
    ASSERT_TRUE (waitUntil ([&] { return messageThread.opened.load(); }, editorOpenLimitMs));

    void* data = nullptr;
    const auto size = dispatch (effGetChunk, 0, 0, &data);
    ASSERT_GT (size, 8);
    ASSERT_NE (data, nullptr);
    const std::vector<char> saved (static_cast<char*> (data), static_cast<char*> (data) + size);

    // Well past JUCE's two seconds, with the plug-in's loop running all the while. A sanitizer reports a
    // read of freed memory here; a plain build sees the allocator's writes into the freed block.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (4);
    size_t differing = 0;
    while (std::chrono::steady_clock::now() < end && differing == 0)
    {
        differing = (size_t) std::count_if (saved.begin(),
                                            saved.end(),
                                            [&, i = size_t { 0 }] (char c) mutable
                                            { return static_cast<const char*> (data)[i++] != c; });
        std::this_thread::sleep_for (std::chrono::milliseconds (50));
    }
    EXPECT_EQ (differing, 0u);

    // The next save hands out the same document again.
    EXPECT_TRUE (getChunk() == saved);
}

// A host syncs every parameter once after loading an instance, with the values it already has: the
// document stays as it was, no snapshot is rewritten.
TEST_F (Vst2Host, theHostsInitialParameterSyncChangesNothing)
{
    const auto before = getChunk();
    ASSERT_FALSE (before.empty());

    for (int i = 0; i < effect->numParams; ++i)
        effect->setParameter (effect, i, effect->getParameter (effect, i));

    // What the sync could have queued would be applied within a few ticks of the plug-in's timer.
    std::this_thread::sleep_for (std::chrono::milliseconds (300));
    EXPECT_TRUE (getChunk() == before);
}

// A state set back as the host got it comes back byte for byte, whatever the parameters held meanwhile.
// With the MIDI FX lock on (it comes with the first document loaded), a later load keeps the MIDI FX
// parameters and takes everything else.
TEST_F (Vst2Host, aRestoredStateSavesTheSameBytes)
{
    constexpr int firstMidiFx = 1645, lastMidiFx = 1697;
    std::srand (7);
    const auto randomise = [] (AEffect* e, int first, int last)
    {
        for (int i = first; i <= last; ++i)
            e->setParameter (e, i, (float) (std::rand() % 1000) / 999.0f);
    };
    const auto values = [this]
    {
        std::vector<float> result;
        for (int i = 0; i < effect->numParams; ++i)
            result.push_back (effect->getParameter (effect, i));
        return result;
    };

    // Lock off, on an instance of its own.
    {
        auto entry = reinterpret_cast<EntryPoint> (dlsym (library, "VSTPluginMain"));
        auto* other = entry (hostCallback);
        ASSERT_NE (other, nullptr);
        other->dispatcher (other, effOpen, 0, 0, nullptr, 0.0f);
        const auto save = [other]
        {
            void* data = nullptr;
            const auto size = other->dispatcher (other, effGetChunk, 0, 0, &data, 0.0f);
            return std::vector<char> (static_cast<char*> (data), static_cast<char*> (data) + size);
        };

        const auto saved = save();
        ASSERT_FALSE (saved.empty());
        for (int round = 0; round < 3; ++round)
        {
            randomise (other, 0, other->numParams - 1);
            auto copy = saved;
            other->dispatcher (other, effSetChunk, 0, (t_fstPtrInt) copy.size(), copy.data(), 0.0f);
            EXPECT_TRUE (save() == saved) << "round " << round;
        }
        other->dispatcher (other, effClose, 0, 0, nullptr, 0.0f);
    }

    const auto locked = withMidiFxLock (getChunk());
    ASSERT_FALSE (locked.empty());
    setChunk (locked);
    setChunk (locked);
    const auto lockedValues = values();
    const auto lockedState = getChunk();

    // Not the scale snapshot: its switch, queued from this thread, would move the root meanwhile.
    randomise (effect, firstMidiFx, scaleSnapshotParam - 1);
    randomise (effect, scaleSnapshotParam + 1, lastMidiFx);
    randomise (effect, 100, 140);
    const auto fxBefore = values();
    setChunk (locked);

    const auto after = values();
    int differing = 0;
    for (int i = 0; i < effect->numParams; ++i)
    {
        const bool fx = i >= firstMidiFx && i <= lastMidiFx;
        const auto expected = fx ? fxBefore[(size_t) i] : lockedValues[(size_t) i];
        if (after[(size_t) i] != expected && ++differing < 5)
            ADD_FAILURE() << "parameter " << i << ": " << after[(size_t) i] << ", expected " << expected;
    }
    EXPECT_EQ (differing, 0);

    // Put the MIDI FX values back as they were: then nothing at all differs from the locked load.
    for (int i = firstMidiFx; i <= lastMidiFx; ++i)
        if (i != scaleSnapshotParam)
            effect->setParameter (effect, i, lockedValues[(size_t) i]);
    setChunk (locked);
    EXPECT_TRUE (getChunk() == lockedState);
}

// Instance after instance, as a host loading a project: create, restore, play a block, move a snapshot
// from the host's thread (a switch queued for the plug-in's message thread), save, destroy - with other
// threads loading the machine. Nothing of an instance may run after it is gone.
TEST_F (Vst2Host, threeHundredInstancesInARow)
{
    dispatch (effSetSampleRate, 0, 0, nullptr, 48000.0f);
    effect->setParameter (effect, 0, 1.0f);
    effect->setParameter (effect, blockASnapshotParam, 2.0f / 7.0f);
    ASSERT_TRUE (waitUntil ([&] { return ! getChunk().empty(); }));
    const auto document = getChunk();

    auto entry = reinterpret_cast<EntryPoint> (dlsym (library, "VSTPluginMain"));
    ASSERT_NE (entry, nullptr);

    const BackgroundLoad load (2);
    const auto start = std::chrono::steady_clock::now();
    std::vector<float> left (512), right (512);
    float* outputs[] = { left.data(), right.data() };

    for (int i = 0; i < 300; ++i)
    {
        auto* other = entry (hostCallback);
        ASSERT_NE (other, nullptr);
        const auto call =
            [other] (int opcode, int index = 0, t_fstPtrInt value = 0, void* ptr = nullptr, float opt = 0.0f)
        { return other->dispatcher (other, opcode, index, value, ptr, opt); };

        call (effOpen);
        call (effSetSampleRate, 0, 0, nullptr, 48000.0f);
        call (effSetBlockSize, 0, 512);
        call (effMainsChanged, 0, 1);
        auto copy = document;
        call (effSetChunk, 0, (t_fstPtrInt) copy.size(), copy.data());
        other->processReplacing (other, nullptr, outputs, 512);
        other->setParameter (other, i % 2 == 0 ? chainerSnapshotParam : scaleSnapshotParam, (float) (i % 4) / 7.0f);

        void* data = nullptr;
        EXPECT_GT (call (effGetChunk, 0, 0, &data), 0);
        call (effMainsChanged, 0, 0);
        call (effClose);
    }

    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf ("300 instances: %.1f s\n", took.count());
}

// What the plug-in answers a host that asks for a speaker arrangement: yes for the layout it has (no
// input, two output channels), no for any other, and a refusal leaves the layout as it was.
TEST_F (Vst2Host, speakerArrangementAnswersFollowTheLayoutItHas)
{
    struct Arrangement
    {
        int type;
        int numChannels;
        t_fstSpeakerProperties speakers[8];
    };
    const auto arrangement = [] (int type, int channels)
    {
        Arrangement a {};
        a.type = type;
        a.numChannels = channels;
        return a;
    };

    struct Case
    {
        const char* what;
        Arrangement in, out;
        t_fstPtrInt answer;
    };

    const Case cases[] = {
        { "no input, stereo out", arrangement (kSpeakerArrEmpty, 0), arrangement (kSpeakerArrStereo, 2), 1 },
        { "no input, mono out", arrangement (kSpeakerArrEmpty, 0), arrangement (kSpeakerArrMono, 1), 0 },
        { "stereo in, stereo out", arrangement (kSpeakerArrStereo, 2), arrangement (kSpeakerArrStereo, 2), 0 },
        { "no input, ten channels out", arrangement (kSpeakerArrEmpty, 0), arrangement (kSpeakerArr102, 10), 0 },
        { "the same again", arrangement (kSpeakerArrEmpty, 0), arrangement (kSpeakerArrStereo, 2), 1 },
    };

    for (auto c : cases)
    {
        EXPECT_EQ (dispatch (effSetSpeakerArrangement, 0, (t_fstPtrInt) &c.in, &c.out), c.answer) << c.what;

        // A host gives the pin record 48 bytes more than fst declares; the wrapper writes the short label
        // with its terminator, 9 bytes, into the 8 that fst names.
        struct
        {
            t_fstPinProperties pin {};
            char future[48] {};
        } room;
        auto& pin = room.pin;
        EXPECT_EQ (dispatch (effGetOutputProperties, 1, 0, &pin), 1) << c.what;
        EXPECT_STREQ (pin.label, "Output R") << c.what;
        EXPECT_EQ (dispatch (effGetOutputProperties, 2, 0, &pin), 0) << c.what;
        EXPECT_EQ (dispatch (effGetInputProperties, 0, 0, &pin), 0) << c.what;
    }

    t_fstSpeakerArrangement* in = nullptr;
    t_fstSpeakerArrangement* out = nullptr;
    ASSERT_EQ (dispatch (effGetSpeakerArrangement, 0, (t_fstPtrInt) &in, &out), 1);
    ASSERT_NE (out, nullptr);
    EXPECT_EQ (out->type, kSpeakerArrStereo);
    EXPECT_EQ (out->numChannels, 2);
}
