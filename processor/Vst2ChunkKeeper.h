#pragma once

#include <juce_core/juce_core.h>

// In a namespace of its own, as JUCE's wrapper has it: JUCE declares a global AEffect of its own.
namespace Vst2
{
#include <pluginterfaces/vst2.x/aeffect.h>
#include <pluginterfaces/vst2.x/aeffectx.h>
} // namespace Vst2

#include <map>
#include <memory>
#include <mutex>

namespace juce
{
class AudioProcessor;
}

/** Answers a VST2 host's effGetChunk with memory the plug-in keeps until that instance's next effGetChunk
    or its effClose, as VST2 hosts expect of a chunk.

    JUCE's VST2 wrapper keeps the chunk it hands out in one block of its own and frees it from its timer
    (which runs on the message thread once an editor has been opened) when the chunk is two seconds old,
    whatever the host is doing with it. A host copies the chunk after effGetChunk has returned, on its own
    thread and outside every lock of the plug-in, so nothing the processor can do orders that free after
    the copy: a saving thread that stalls for two seconds reads freed memory. Here the chunk is built by
    the processor into a block of this class, which only the next save on the same instance (on the
    host's saving thread, once the host is done with the last one) or effClose replaces.

    The plug-in's VSTPluginMain comes from here: JUCE's, renamed for the VST2 target (cmake/Layers.cmake),
    creates the instance, then this dispatcher is put in front of JUCE's. JUCE's legacy "main" entry point
    (for hosts that find no VSTPluginMain) still returns JUCE's own dispatcher.
*/
class Vst2ChunkKeeper
{
public:
    /** The entry point's work: JUCE's entry point, then this class's dispatcher for the new instance. */
    static Vst2::AEffect* createInstance (Vst2::audioMasterCallback host,
                                          Vst2::AEffect* (*juceEntryPoint) (Vst2::audioMasterCallback));

private:
    struct Instance
    {
        juce::AudioProcessor* processor = nullptr;
        std::mutex chunkLock;
        juce::MemoryBlock chunk;
    };

    static Vst2::t_fstPtrInt
        dispatch (Vst2::AEffect* effect, int opcode, int index, Vst2::t_fstPtrInt value, void* ptr, float opt);
    static Vst2::t_fstPtrInt getChunk (Instance& instance, int index, void* ptr);
    static Instance* find (Vst2::AEffect* effect);

    static std::mutex instancesLock;
    static std::map<Vst2::AEffect*, std::unique_ptr<Instance>> instances;
    static Vst2::AEffectDispatcherProc juceDispatcher; // the same for every instance; set before any host call
};
