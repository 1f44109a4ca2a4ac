#include "processor/PluginEntry.h"

#include "processor/EditorFactory.h"
#include "processor/OrvexoAudioProcessor.h"

namespace
{
thread_local juce::AudioProcessor* createdOnThisThread = nullptr;
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // Before the processor: its settings take their colours from the editor's theme.
    installOrvexoEditor();
    createdOnThisThread = new OrvexoAudioProcessor();
    return createdOnThisThread;
}

juce::AudioProcessor* takeProcessorCreatedOnThisThread() noexcept
{
    return std::exchange (createdOnThisThread, nullptr);
}
