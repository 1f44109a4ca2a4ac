// Save and restore of a fully populated state: all 64 block snapshots, all 8 chainer snapshots, every
// chain cell and randomizer setting. Run by hand: ./StateBench [rounds]
#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/OrvexoAudioProcessor.h"

#include "MedianTime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace
{
const char* laneLetters[] = { "d", "e", "f", "g", "h", "i", "j", "k", "w", "l", "m", "n",
                              "o", "p", "q", "r", "s", "t", "u", "v", "x", "y", "z" };

void populate (OrvexoAudioProcessor& p, juce::Random& random)
{
    for (int i = 0; i < KvParamBase::numParameters; ++i)
    {
        const auto range = p.paramProfile.getRange (i);
        p.setParameterValue (i, range.snapToLegalValue (range.convertFrom0to1 (random.nextFloat())));
    }

    auto& tree = p.masterTree;
    auto snaps = tree.getChildWithName ("snaptree");

    for (int b = 0; b < 8; ++b)
    {
        const auto prefix = juce::String::charToString ((juce::juce_wchar) ('A' + b)) + "_";
        juce::ValueTree blk ("blk" + juce::String (b));
        for (int s = 0; s < 8; ++s)
        {
            juce::ValueTree snp ("snp" + juce::String (s));
            snp.setProperty (prefix + "a", random.nextInt (7), nullptr);
            snp.setProperty (prefix + "b", random.nextInt (8), nullptr);
            for (auto* lane : laneLetters)
                for (int step = 0; step < 8; ++step)
                    snp.setProperty (prefix + lane + juce::String (step), random.nextInt (100), nullptr);
            blk.appendChild (snp, nullptr);
        }
        snaps.appendChild (blk, nullptr);

        for (int r = 0; r < 10; ++r)
        {
            tree.setProperty ("K_" + prefix + "a" + juce::String (r), random.nextFloat(), nullptr);
            tree.setProperty ("K_" + prefix + "b" + juce::String (r), random.nextInt (2), nullptr);
        }
    }

    const auto setCells = [&random] (juce::ValueTree node)
    {
        for (int n = 0; n < 64; ++n)
        {
            const auto cell = juce::String (n);
            node.setProperty ("I_f" + cell, 1 + random.nextInt (10), nullptr);
            node.setProperty ("I_g" + cell, random.nextInt (8), nullptr);
            node.setProperty ("I_h" + cell, random.nextInt (9), nullptr);
            node.setProperty ("I_p" + cell, random.nextInt (5), nullptr);
            node.setProperty ("I_i" + cell, random.nextInt (25), nullptr);
            node.setProperty ("I_k" + cell, random.nextInt (7), nullptr);
            for (int k = 10; k <= 24; ++k)
                node.setProperty ("I_l" + cell + juce::String (k), random.nextInt (2), nullptr);
        }
    };

    setCells (tree);

    juce::ValueTree bc ("bc");
    for (int s = 0; s < 8; ++s)
    {
        juce::ValueTree snp ("snp" + juce::String (s));
        for (auto* id : { "I_c", "I_d", "I_n", "I_q", "I_r", "I_s" })
            snp.setProperty (id, random.nextInt (4), nullptr);
        setCells (snp);
        for (int n = 0; n < 64; ++n)
            for (int b = 0; b < 8; ++b)
                snp.setProperty ("I_o" + juce::String (n) + "_" + juce::String (b), random.nextFloat(), nullptr);
        bc.appendChild (snp, nullptr);
    }
    snaps.appendChild (bc, nullptr);

    tree.setProperty ("H_Z_a", "FX:10 20 30 40 50 60 70 80 90", nullptr);
    tree.setProperty ("J_G_b", juce::String::repeatedString ("notes ", 200), nullptr);
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const int rounds = argc > 1 ? std::max (1, std::atoi (argv[1])) : 21;

    OrvexoAudioProcessor processor;
    juce::Random random (42);
    populate (processor, random);

    juce::MemoryBlock state;
    const auto saveMs = medianMs (rounds, [&] { state.reset(); processor.getStateInformation (state); });

    OrvexoAudioProcessor target;
    const auto restoreMs = medianMs (rounds, [&] { target.setStateInformation (state.getData(), (int) state.getSize()); });

    std::printf ("full state: %zu bytes   getStateInformation median %.2f ms   setStateInformation median %.2f ms\n",
                 state.getSize(), saveMs, restoreMs);
    return 0;
}
