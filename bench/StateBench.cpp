// Save and restore of a fully populated state: all 64 block snapshots, all 8 chainer snapshots, every
// chain cell and randomizer setting. Run by hand: ./StateBench [rounds]
#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/OrvexoAudioProcessor.h"
#include "processor/UntrustedXml.h"

#include "BenchPatterns.h"
#include "MedianTime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace
{
// Counts the element itself, so a childless one gives 1 and a root with a child and a grandchild
// gives 3.
int deepestLevel (const juce::XmlElement& e)
{
    int deepest = 0;
    for (auto* child : e.getChildIterator())
        deepest = std::max (deepest, deepestLevel (*child));
    return 1 + deepest;
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    // Text that is no number reads as 0 and is raised to 1, since the median needs at least one
    // timed run.
    const int rounds = argc > 1 ? std::max (1, std::atoi (argv[1])) : 21;

    OrvexoAudioProcessor processor;
    // The fixed seed gives the same draws on each run, so timings of different runs compare like
    // with like.
    juce::Random random (42);
    benchpatterns::populateFullState (processor, random);

    juce::MemoryBlock state;
    const auto saveMs = medianMs (rounds,
                                  [&]
                                  {
                                      // Emptied before each save; the last round's bytes stay in
                                      // state and feed the restore and parse timings below.
                                      state.reset();
                                      processor.getStateInformation (state);
                                  });

    // One instance takes all the restores, so from the second round on it is overwritten with a
    // state it has already loaded.
    OrvexoAudioProcessor target;
    const auto restoreMs =
        medianMs (rounds, [&] { target.setStateInformation (state.getData(), (int) state.getSize()); });

    std::printf ("full state: %zu bytes   getStateInformation median %.2f ms   setStateInformation median %.2f ms\n",
                 state.getSize(),
                 saveMs,
                 restoreMs);

    // What the nesting check adds to a restore, beside the parse it guards.
    const auto text = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize())->toString();
    bool safe = false;
    const auto checkMs = medianMs (rounds, [&] { safe = UntrustedXml::isSafeToParse (text); });
    // Kept outside the lambda so the depth can be read afterwards; each later round also frees the
    // previous tree within its timed span.
    std::unique_ptr<juce::XmlElement> parsed;
    const auto parseMs = medianMs (rounds, [&] { parsed = juce::parseXML (text); });
    std::printf ("state text: %d bytes   nesting check median %.3f ms (%s)   parse median %.2f ms   deepest element "
                 "%d levels (limit %d)\n",
                 (int) text.getNumBytesAsUTF8(),
                 checkMs,
                 safe ? "passed" : "refused",
                 parseMs,
                 parsed != nullptr ? deepestLevel (*parsed) : 0,
                 UntrustedXml::maxDepth);
    // A refused text or a failed parse (shown as 0 levels) does not change the exit code.
    return 0;
}
