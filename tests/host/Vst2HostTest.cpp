// A minimal VST2 host of our own: it opens the plug-in's shared object, talks to it only through the
// entry point and the effect dispatcher, and checks what a VST2 host would see.
#include <gtest/gtest.h>

#include <pluginterfaces/fst/fst.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <thread>
#include <vector>

namespace
{
using EntryPoint = AEffect* (*) (audioMasterCallback);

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

    t_fstPtrInt dispatch (int opcode, int index = 0, t_fstPtrInt value = 0, void* ptr = nullptr, float opt = 0.0f)
    {
        return effect->dispatcher (effect, opcode, index, value, ptr, opt);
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

    void* library = nullptr;
    AEffect* effect = nullptr;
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

    effect->setParameter (effect, 0, 1.0f);
    effect->setParameter (effect, chainerSnapshot, 3.0f / 7.0f);
    effect->setParameter (effect, blockASnapshot, 5.0f / 7.0f);
    std::this_thread::sleep_for (std::chrono::milliseconds (100)); // the switches are applied

    // Every restore after the first writes the MIDI FX lock into the document: start from such a one.
    setChunk (getChunk());
    setChunk (getChunk());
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
    std::this_thread::sleep_for (std::chrono::milliseconds (100));

    EXPECT_FLOAT_EQ (effect->getParameter (effect, 0), 1.0f);
    EXPECT_NEAR (effect->getParameter (effect, chainerSnapshot), 3.0f / 7.0f, 1.0e-6f);
    EXPECT_NEAR (effect->getParameter (effect, blockASnapshot), 5.0f / 7.0f, 1.0e-6f);
    EXPECT_TRUE (getChunk() == saved);

    dispatch (effMainsChanged, 0, 0);
}
