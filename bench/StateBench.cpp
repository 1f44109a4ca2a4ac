// Save and restore of a fully populated state: all 64 block snapshots, all 8 chainer snapshots, every
// chain cell and randomizer setting. Run by hand: ./StateBench [rounds]
#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/OrvexoAudioProcessor.h"

#include "BenchPatterns.h"
#include "MedianTime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const int rounds = argc > 1 ? std::max (1, std::atoi (argv[1])) : 21;

    OrvexoAudioProcessor processor;
    juce::Random random (42);
    benchpatterns::populateFullState (processor, random);

    juce::MemoryBlock state;
    const auto saveMs = medianMs (rounds,
                                  [&]
                                  {
                                      state.reset();
                                      processor.getStateInformation (state);
                                  });

    OrvexoAudioProcessor target;
    const auto restoreMs =
        medianMs (rounds, [&] { target.setStateInformation (state.getData(), (int) state.getSize()); });

    std::printf ("full state: %zu bytes   getStateInformation median %.2f ms   setStateInformation median %.2f ms\n",
                 state.getSize(),
                 saveMs,
                 restoreMs);
    return 0;
}
