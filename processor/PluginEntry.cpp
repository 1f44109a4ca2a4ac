#include "processor/PluginEntry.h"

#include "processor/OrvexoAudioProcessor.h"

namespace
{
thread_local juce::AudioProcessor* createdOnThisThread = nullptr;
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    createdOnThisThread = new OrvexoAudioProcessor();
    return createdOnThisThread;
}

juce::AudioProcessor* takeProcessorCreatedOnThisThread() noexcept
{
    return std::exchange (createdOnThisThread, nullptr);
}
