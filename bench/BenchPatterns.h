/*
 * Fills a processor in two ways that name block values alike: block letter, underscore, lane
 * letter, step number. The random filler sets the live parameters, then writes stored snapshots,
 * cells and settings straight into the master tree without undo; its numbers come from the
 * caller's generator, so the order of the draws decides the result. The fixed filler sets
 * parameters by id from formulas over block and step, then runs the message loop, so it needs JUCE
 * initialised and the message thread.
 */
#pragma once

// Patterns the benches and the state/MIDI dump share: a state with every snapshot, cell and randomizer
// setting filled, and the busiest block path (eight chained blocks, divided steps, chords, CC lanes, every
// MIDI FX unit working).
#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/OrvexoAudioProcessor.h"

namespace benchpatterns
{
// The order counts: lanes draw their random numbers in turn, so moving a letter gives another
// state for the same seed.
inline const char* const laneLetters[] = { "d", "e", "f", "g", "h", "i", "j", "k", "w", "l", "m", "n",
                                           "o", "p", "q", "r", "s", "t", "u", "v", "x", "y", "z" };

// Call it once per processor: a second call appends another set of snapshot nodes instead of
// replacing the first.
inline void populateFullState (OrvexoAudioProcessor& p, juce::Random& random)
{
    for (int i = 0; i < KvParamBase::numParameters; ++i)
    {
        // Snapping puts the draw on the parameter's own grid: in an unskewed range of 0 to 7 with
        // interval 1, 0.5 becomes 3.5 and then 4.
        const auto range = p.getParamProfile().getRange (i);
        p.setParameterValue (i, range.snapToLegalValue (range.convertFrom0to1 (random.nextFloat())));
    }

    auto tree = p.getMasterTree();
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
        // Attached only when complete, so listeners on the master tree see one added child and not
        // the 186 property writes of each snapshot (2 + 23 lanes x 8 steps).
        snaps.appendChild (blk, nullptr);

        for (int r = 0; r < 10; ++r)
        {
            tree.setProperty ("K_" + prefix + "a" + juce::String (r), random.nextFloat(), nullptr);
            tree.setProperty ("K_" + prefix + "b" + juce::String (r), random.nextInt (2), nullptr);
        }
    }

    // The node is passed by value but shares its data with the caller's, so the writes reach the
    // caller's tree.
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
            // k has two digits throughout, which keeps the joined numbers apart: only cell 1 with
            // k 12 gives I_l112.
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

inline void setParam (OrvexoAudioProcessor& p, const juce::String& id, float value)
{
    // The id must be in the processor's list: indexOf gives -1 for an unknown one, and that is
    // passed on as the index.
    p.setParameterValue (p.getParamIds().indexOf (id), value);
}

// Block 2, lane d, step 5 gives C_d5; a negative step leaves the number off, as in C_b.
inline juce::String blockId (int block, const juce::String& lane, int stepIndex = -1)
{
    return juce::String::charToString ((juce::juce_wchar) ('A' + block)) + "_" + lane
           + (stepIndex >= 0 ? juce::String (stepIndex) : juce::String());
}

// Eight chained blocks of eight steps, each step divided in four, five-note chords on every other step,
// four CC lanes, and every MIDI FX unit in the rack doing work (six harmonizer voices, a C major scale).
inline void makeBusiestPattern (OrvexoAudioProcessor& p)
{
    setParam (p, "I_d", 7.0f);
    for (int c = 0; c < 8; ++c)
        p.setTreeProperty (p.getMasterTree(), "I_f" + juce::String (c), c + 1);

    for (int b = 0; b < 8; ++b)
    {
        setParam (p, blockId (b, "b"), 7.0f);
        for (int s = 0; s < 8; ++s)
        {
            // Block 2, step 5 gives (15 + 2) % 13 = 4; neighbouring blocks differ at the same
            // step.
            setParam (p, blockId (b, "d", s), (float) ((3 * s + b) % 13));
            setParam (p, blockId (b, "k", s), 3.0f);
            setParam (p, blockId (b, "w", s), (float) (s % 3));
            setParam (p, blockId (b, "l", s), (float) ((s + b) % 2));
            // Lanes r to v get values 3 apart: block 2, step 5 gives 56, 59, 62, 65 and 68. Over
            // the whole pattern they stay within 49 to 75.
            for (int i = 0; i < 5; ++i)
                setParam (p,
                          blockId (b, juce::String::charToString ((juce::juce_wchar) ('r' + i)), s),
                          (float) (49 + 3 * i + b + s));
            for (int lane = 0; lane < 4; ++lane)
                setParam (p,
                          blockId (b, juce::String::charToString ((juce::juce_wchar) ('m' + lane)), s),
                          (float) ((9 * s + 20 * lane) % 128));
        }
    }

    for (int lane = 0; lane < 4; ++lane)
        setParam (p, "Z_" + juce::String::charToString ((juce::juce_wchar) ('d' + lane)), (float) (21 + lane));

    p.setTreeProperty (p.getMasterTree(), "H_Z_a", juce::String ("FX:10 20 30 40 50 60 70 80 90"));
    setParam (p, "J_A_b", 1.0f);
    setParam (p, "J_B_b", 14.0f);
    auto scale = p.getMasterTree().getChildWithName ("snp0");
    for (int k = 1; k <= 5; ++k)
        p.setTreeProperty (scale, "J_C_e" + juce::String (k), 0);
    const float shifts[] = { 38, 40, 43, 45, 47, 48 };
    // Each value is paired with 0.9 on the id six letters further on: J_D_b goes with J_D_h, J_D_g
    // with J_D_m.
    for (int v = 0; v < 6; ++v)
    {
        setParam (p, "J_D_" + juce::String::charToString ((juce::juce_wchar) ('b' + v)), shifts[v]);
        setParam (p, "J_D_" + juce::String::charToString ((juce::juce_wchar) ('h' + v)), 0.9f);
    }
    setParam (p, "J_E_b", 0.2f);
    setParam (p, "J_F_b", 0.9f);
    setParam (p, "J_I_d", 118.0f);
    setParam (p, "J_H_b", 0.6f);
    setParam (p, "J_H_d", 0.2f);

    // The rack order and the scale are taken over by the model's timers.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
}
} // namespace benchpatterns
