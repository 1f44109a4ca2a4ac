#include "processor/Vst2ChunkKeeper.h"

#include "processor/PluginEntry.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <utility>

#if defined(_WIN32)
    #define ORVEXO_VST2_ENTRY extern "C" __declspec(dllexport)
#else
    #define ORVEXO_VST2_ENTRY extern "C" __attribute__ ((visibility ("default")))
#endif

// JUCE's VST2 entry point under the name the VST2 target gives it.
extern "C" Vst2::AEffect* orvexoJuceVstPluginMain (Vst2::audioMasterCallback host);

ORVEXO_VST2_ENTRY Vst2::AEffect* VSTPluginMain (Vst2::audioMasterCallback host);
ORVEXO_VST2_ENTRY Vst2::AEffect* VSTPluginMain (Vst2::audioMasterCallback host)
{
    return Vst2ChunkKeeper::createInstance (host, orvexoJuceVstPluginMain);
}

std::mutex Vst2ChunkKeeper::instancesLock;
std::map<Vst2::AEffect*, std::unique_ptr<Vst2ChunkKeeper::Instance>> Vst2ChunkKeeper::instances;
Vst2::AEffectDispatcherProc Vst2ChunkKeeper::juceDispatcher = nullptr;

Vst2::AEffect* Vst2ChunkKeeper::createInstance (Vst2::audioMasterCallback host,
                                                Vst2::AEffect* (*juceEntryPoint) (Vst2::audioMasterCallback))
{
    auto* effect = juceEntryPoint (host);
    auto* processor = takeProcessorCreatedOnThisThread();

    if (effect == nullptr || processor == nullptr)
        return effect;

    auto instance = std::make_unique<Instance>();
    instance->processor = processor;

    {
        const std::lock_guard<std::mutex> lock (instancesLock);
        // The host has not seen this instance yet: no call of it runs while the dispatcher changes.
        juceDispatcher = effect->dispatcher;
        instances[effect] = std::move (instance);
    }

    effect->dispatcher = dispatch;
    return effect;
}

Vst2ChunkKeeper::Instance* Vst2ChunkKeeper::find (Vst2::AEffect* effect)
{
    const std::lock_guard<std::mutex> lock (instancesLock);
    const auto found = instances.find (effect);
    return found != instances.end() ? found->second.get() : nullptr;
}

Vst2::t_fstPtrInt Vst2ChunkKeeper::dispatch (Vst2::AEffect* effect,
                                             int opcode,
                                             int index,
                                             Vst2::t_fstPtrInt value,
                                             void* ptr,
                                             float opt)
{
    if (opcode == Vst2::effGetChunk && ptr != nullptr)
        if (auto* instance = find (effect))
            return getChunk (*instance, index, ptr);

    const auto result = juceDispatcher (effect, opcode, index, value, ptr, opt);

    // JUCE has destroyed the instance, its processor with it.
    if (opcode == Vst2::effClose)
    {
        const std::lock_guard<std::mutex> lock (instancesLock);
        instances.erase (effect);
    }

    return result;
}

Vst2::t_fstPtrInt Vst2ChunkKeeper::getChunk (Instance& instance, int index, void* ptr)
{
    // As JUCE's wrapper does it: a non-zero index asks for the current program only.
    juce::MemoryBlock fresh;
    if (index != 0)
        instance.processor->getCurrentProgramStateInformation (fresh);
    else
        instance.processor->getStateInformation (fresh);

    // The last chunk is freed as this block goes, after the lock.
    const std::lock_guard<std::mutex> lock (instance.chunkLock);
    instance.chunk.swapWith (fresh);
    *static_cast<void**> (ptr) = instance.chunk.getData();
    return (Vst2::t_fstPtrInt) instance.chunk.getSize();
}
