// Loads the built VST3 bundle through JUCE's own VST3 hosting, as a host would, and checks what the host
// sees against the catalogue dump that the build wrote from the plug-in's own tables.
#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include "HostTestLoad.h"
#include "StallWatchdog.h"
#include "StateCallLimit.h"
#include "Vst3HostChecks.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

namespace
{
class Vst3HostView : public testing::Test
{
protected:
    // The format lives while the suite runs, inside the JUCE runtime of the test program's main.
    static void SetUpTestSuite()
    {
        format = std::make_unique<juce::VST3PluginFormat>();
        juce::OwnedArray<juce::PluginDescription> types;
        format->findAllTypesForFile (types, juce::File (ORVEXO_VST3_PATH).getFullPathName());
        ASSERT_EQ (types.size(), 1);
        description = *types[0];
    }

    static void TearDownTestSuite()
    {
        format.reset();
        description = {};
    }

    void SetUp() override
    {
        ASSERT_NE (format, nullptr);
        juce::String error;
        instance = format->createInstanceFromDescription (description, 48000.0, 512, error);
        ASSERT_NE (instance, nullptr) << error;
    }

    static inline std::unique_ptr<juce::VST3PluginFormat> format;
    static inline juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};
} // namespace

TEST_F (Vst3HostView, identity) { expectPluginIdentity (description, *instance); }

TEST_F (Vst3HostView, busLayout)
{
    EXPECT_EQ (instance->getBusCount (true), 0);
    ASSERT_EQ (instance->getBusCount (false), 1);
    EXPECT_EQ (instance->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (instance->getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
}

TEST_F (Vst3HostView, parametersMatchTheCatalogue)
{
    const auto catalogue = readCatalogue (ORVEXO_CATALOGUE_DUMP);
    ASSERT_EQ (catalogue.size(), 1703u);

    // The plug-in's 1703, then the bypass parameter the wrapper adds; no emulated MIDI controllers.
    const auto& params = instance->getParameters();
    ASSERT_EQ (params.size(), 1704);

    const auto mismatches = countCatalogueMismatches (params, catalogue);
    EXPECT_EQ (mismatches, 0);

    EXPECT_FALSE (params[1]->isAutomatable());
    EXPECT_TRUE (params[0]->isAutomatable());
    EXPECT_TRUE (params[1703]->getName (100).containsIgnoreCase ("bypass"));
}

TEST_F (Vst3HostView, stateSavedByTheHostRestores)
{
    auto& params = instance->getParameters();
    params[0]->setValueNotifyingHost (1.0f); // "Main Mode" ARP
    params[1640]->setValueNotifyingHost (5.0f / 7.0f); // "I_e", 0..7

    juce::MemoryBlock saved;
    instance->getStateInformation (saved);
    ASSERT_GT (saved.getSize(), 0u);

    juce::String error;
    auto second = format->createInstanceFromDescription (description, 48000.0, 512, error);
    ASSERT_NE (second, nullptr) << error;
    ASSERT_FLOAT_EQ (second->getParameters()[0]->getValue(), 0.0f);

    second->setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_FLOAT_EQ (second->getParameters()[0]->getValue(), 1.0f);
    EXPECT_NEAR (second->getParameters()[1640]->getValue(), params[1640]->getValue(), 1.0e-6f);
    EXPECT_EQ (second->getParameters()[1640]->getCurrentValueAsText(), params[1640]->getCurrentValueAsText());
}

TEST_F (Vst3HostView, incomingMidiNeverReachesTheOutput)
{
    instance->prepareToPlay (48000.0, 512);

    juce::AudioBuffer<float> audio (2, 512);
    audio.clear();
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 3);
    midi.addEvent (juce::MidiMessage::pitchWheel (1, 1000), 10);
    instance->processBlock (audio, midi);

    for (const auto metadata : midi)
        EXPECT_TRUE (metadata.getMessage().isNoteOnOrOff()) << metadata.getMessage().getDescription();

    instance->releaseResources();
}

namespace
{
void pumpFor (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }
} // namespace

// With the editor open the plug-in's message loop runs on the host's message thread (through the host's
// run loop). The host saves and restores from a background thread while its message thread is busy in
// calls into the plug-in, and the other way round; no state call may wait for the plug-in's message thread.
TEST_F (Vst3HostView, stateCallsWithTheEditorOpenNeverWaitForTheMessageThread)
{
    if (std::getenv ("DISPLAY") == nullptr)
        GTEST_SKIP() << "no display";

    std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    editor->addToDesktop (0);
    editor->setVisible (true);
    pumpFor (300);

    instance->prepareToPlay (48000.0, 512);
    auto& params = instance->getParameters();
    juce::MemoryBlock saved;
    instance->getStateInformation (saved);
    ASSERT_GT (saved.getSize(), 0u);

    const auto quietMs =
        std::max (longestOfRunsMs (
                      [&]
                      {
                          juce::MemoryBlock state;
                          instance->getStateInformation (state);
                      }),
                  longestOfRunsMs ([&] { instance->setStateInformation (saved.getData(), (int) saved.getSize()); }));

    double longestMs = 0.0;
    std::mutex timesLock;
    StallWatchdog* watchdog = nullptr;
    const auto timed = [&] (const std::function<void()>& call)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        call();
        const auto took = juce::Time::getMillisecondCounterHiRes() - start;
        const std::lock_guard<std::mutex> lock (timesLock);
        longestMs = std::max (longestMs, took);
        watchdog->progress();
    };
    const auto saveAndRestore = [&] (int round)
    {
        juce::MemoryBlock state;
        timed ([&] { instance->getStateInformation (state); });
        EXPECT_GT (state.getSize(), saved.getSize() / 2);
        const auto& next = round % 2 == 0 ? saved : state;
        timed ([&] { instance->setStateInformation (next.getData(), (int) next.getSize()); });
    };
    const auto moveSnapshots = [&] (int i)
    {
        const int param = i % 3 == 0 ? chainerSnapshotParam : i % 3 == 1 ? blockASnapshotParam : scaleSnapshotParam;
        params[param]->setValueNotifyingHost ((float) (i % 4) / 7.0f);
    };

    {
        StallWatchdog stallWatchdog ("a state call from a background thread", hangLimitMs);
        watchdog = &stallWatchdog;
        std::atomic<bool> finished { false };
        std::thread saver (
            [&]
            {
                for (int round = 0; round < 10; ++round)
                    saveAndRestore (round);
                finished = true;
            });

        for (int i = 0; ! finished; ++i)
        {
            moveSnapshots (i);
            pumpFor (3);
        }
        saver.join();
    }

    {
        StallWatchdog stallWatchdog ("a state call from the message thread", hangLimitMs);
        watchdog = &stallWatchdog;
        std::atomic<bool> stop { false };
        std::thread busy (
            [&]
            {
                juce::AudioBuffer<float> audio (2, 512);
                juce::MidiBuffer midi;
                for (int i = 0; ! stop; ++i)
                {
                    moveSnapshots (i);
                    instance->processBlock (audio, midi);
                    midi.clear();
                    std::this_thread::sleep_for (std::chrono::milliseconds (2));
                }
            });

        for (int round = 0; round < 10; ++round)
        {
            saveAndRestore (round);
            pumpFor (5);
        }
        stop = true;
        busy.join();
    }

#if ! defined(ORVEXO_SANITIZER_BUILD)
    // A sanitizer slows the snapshot switches far more than a save: there only the watchdog holds.
    EXPECT_LT (longestMs, stateCallLimitMs (quietMs));
#endif
    std::printf ("longest state call %.1f ms (%.1f ms on a quiet instance)\n", longestMs, quietMs);

    editor.reset();
    instance->releaseResources();
    pumpFor (50);
}

// A host's first sync of every parameter leaves a fresh instance as it was; a state set back as the
// host got it saves the same bytes, whatever the parameters held meanwhile.
TEST_F (Vst3HostView, stateComesBackAsTheHostSetIt)
{
    juce::MemoryBlock fresh;
    instance->getStateInformation (fresh);

    auto& params = instance->getParameters();
    for (auto* param : params)
        param->setValueNotifyingHost (param->getValue());

    instance->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    instance->processBlock (audio, midi);
    pumpFor (300); // what a sync could have queued would be applied by now

    juce::MemoryBlock synced;
    instance->getStateInformation (synced);
    EXPECT_TRUE (synced == fresh) << describeStateDifference (fresh, synced);

    juce::Random random (11);
    for (int round = 0; round < 3; ++round)
    {
        for (int i = 0; i < 1703; ++i)
            params[i]->setValueNotifyingHost (random.nextFloat());
        pumpFor (20);

        instance->setStateInformation (fresh.getData(), (int) fresh.getSize());
        juce::MemoryBlock again;
        instance->getStateInformation (again);
        EXPECT_TRUE (again == fresh) << "round " << round << "\n" << describeStateDifference (fresh, again);
    }
    instance->releaseResources();
}

// Instance after instance, as a host loading a project, with other threads loading the machine: create,
// restore, play a block, move snapshots from another thread (switches queued for the plug-in's message
// thread), save, destroy. Nothing of an instance may run while or after it is destroyed.
TEST_F (Vst3HostView, threeHundredInstancesInARow)
{
    auto& params = instance->getParameters();
    params[0]->setValueNotifyingHost (1.0f);
    params[blockASnapshotParam]->setValueNotifyingHost (2.0f / 7.0f);
    pumpFor (50);
    juce::MemoryBlock document;
    instance->getStateInformation (document);
    // The first instance stays, as in a host with a project open (so the plug-in's runtime is not
    // started and shut down 300 times).

    const BackgroundLoad load (2);
    const auto start = juce::Time::getMillisecondCounterHiRes();
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;

    for (int i = 0; i < 300; ++i)
    {
        juce::String error;
        auto other = format->createInstanceFromDescription (description, 48000.0, 512, error);
        ASSERT_NE (other, nullptr) << error;

        other->prepareToPlay (48000.0, 512);
        other->setStateInformation (document.getData(), (int) document.getSize());
        other->processBlock (audio, midi);
        midi.clear();

        std::thread automation (
            [&other, i]
            {
                auto& otherParams = other->getParameters();
                otherParams[i % 2 == 0 ? chainerSnapshotParam : scaleSnapshotParam]->setValueNotifyingHost (
                    (float) (i % 4) / 7.0f);
            });
        automation.join();

        juce::MemoryBlock state;
        other->getStateInformation (state);
        EXPECT_GT (state.getSize(), 0u);
        other->releaseResources();
        other.reset();
        if (i % 20 == 0)
            pumpFor (1);
    }

    std::printf ("300 instances: %.1f s\n", (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0);
}
