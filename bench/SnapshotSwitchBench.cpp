// The processor's share of a snapshot switch, without an editor: a full state (every snapshot stored,
// every cell set), then the snapshot parameters stepped through their snapshots on the message thread
// as a host or the snapshot buttons set them. Each switch stores the snapshot it leaves and loads the
// next one, as one undo step. Run by hand, in a Debug and a Release build:
//   ./SnapshotSwitchBench [rounds]
#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/OrvexoAudioProcessor.h"
#include "processor/SnapshotNodes.h"

#include "BenchPatterns.h"
#include "MedianTime.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{
/** Median time of setting parameter index to the next snapshot, round after round; exits when a switch
    did not happen, so the figure never times a no-op. */
template <typename Current>
double switchMedianMs (OrvexoAudioProcessor& p, int rounds, int index, int count, Current&& current)
{
    return medianMs (rounds,
                     [&]
                     {
                         const int next = (current() + 1) % count;
                         p.setParameterValue (index, (float) next);

                         if (current() != next)
                         {
                             std::fprintf (stderr, "parameter %d did not switch to %d\n", index, next);
                             std::exit (1);
                         }
                     });
}
} // namespace

int main (int argc, char** argv)
{
    using SN = SnapshotNodes;

    juce::ScopedJuceInitialiser_GUI juce;
    const int rounds = argc > 1 ? std::max (1, std::atoi (argv[1])) : 41;

    OrvexoAudioProcessor processor;
    juce::Random random (42);
    benchpatterns::populateFullState (processor, random);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);

    auto& model = processor.getModel();

    const auto chainerMs = switchMedianMs (processor,
                                           rounds,
                                           SN::chainerSnapParam,
                                           SN::numSnapshots,
                                           [&]() -> int { return model.blockChainer.currentRow; });

    const int block = 0;
    const auto blockMs = switchMedianMs (processor,
                                         rounds,
                                         SN::blockSnapParam (block),
                                         SN::numSnapshots,
                                         [&]() -> int { return model.blocks[block].currentUnit; });

    const auto scaleMs = switchMedianMs (processor,
                                         rounds,
                                         SN::scaleSnapParam,
                                         SN::numScaleSnapshots,
                                         [&]() -> int { return model.midiFx.scale.currentRow; });

    std::printf ("snapshot switch medians over %d rounds: chainer %.3f ms   block %.3f ms   scale %.3f ms\n",
                 rounds,
                 chainerMs,
                 blockMs,
                 scaleMs);
    return 0;
}
