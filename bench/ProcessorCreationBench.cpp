// Cost of creating the processor with its 1703 parameters, next to a bare JUCE processor that holds 1703
// plain float parameters in an AudioProcessorValueTreeState, and the cost of saving and restoring the
// default state. Run by hand: ./ProcessorCreationBench [rounds]
#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/OrvexoAudioProcessor.h"

#include "MedianTime.h"
#include "StubProcessor.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <malloc.h>

namespace
{
class BareProcessor : public StubProcessor
{
public:
    BareProcessor() : state (*this, &undo, "Bare", makeLayout()) {}

    static juce::AudioProcessorValueTreeState::ParameterLayout makeLayout()
    {
        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        for (int i = 0; i < 1703; ++i)
            layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID ("p" + juce::String (i), 1),
                                                                     "Param " + juce::String (i),
                                                                     juce::NormalisableRange<float> (0.0f, 1.0f),
                                                                     0.0f));
        return layout;
    }

    juce::UndoManager undo;
    juce::AudioProcessorValueTreeState state;
};

// Heap bytes in use: steadier than the resident size, which the allocator rounds to whole arenas.
double heapMiB()
{
    return (double) mallinfo2().uordblks / (1024.0 * 1024.0);
}

template <typename Processor>
void measureCreation (const char* label, int rounds)
{
    medianMs (2, [] { Processor p; }); // warm the shared singletons and the allocator

    const auto ms = medianMs (rounds, [] { Processor p; });

    // Memory per live instance: hold several and divide the growth.
    constexpr int held = 8;
    const auto before = heapMiB();
    std::vector<std::unique_ptr<Processor>> instances;
    for (int i = 0; i < held; ++i)
        instances.push_back (std::make_unique<Processor>());
    const auto perInstance = (heapMiB() - before) / held;

    std::printf ("%-28s create median %8.2f ms   heap %7.2f MiB per instance\n", label, ms, perInstance);
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const int rounds = argc > 1 ? std::max (1, std::atoi (argv[1])) : 21;

    measureCreation<BareProcessor> ("bare JUCE (1703 floats)", rounds);
    measureCreation<OrvexoAudioProcessor> ("OrvexoAudioProcessor", rounds);

    OrvexoAudioProcessor processor;
    juce::MemoryBlock state;
    const auto saveMs = medianMs (rounds, [&] { state.reset(); processor.getStateInformation (state); });
    const auto restoreMs = medianMs (rounds, [&] { processor.setStateInformation (state.getData(), (int) state.getSize()); });

    std::printf ("default state: %zu bytes   getStateInformation median %.3f ms   setStateInformation median %.3f ms\n",
                 state.getSize(), saveMs, restoreMs);
    return 0;
}
