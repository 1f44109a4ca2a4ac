// Loads the built VST3 bundle through JUCE's own VST3 hosting, as a host would, and checks what the host
// sees against the catalogue dump that the build wrote from the plug-in's own tables.
#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include "Vst3HostChecks.h"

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
