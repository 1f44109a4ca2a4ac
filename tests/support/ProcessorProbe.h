#pragma once

#include "processor/OrvexoAudioProcessor.h"
#include "processor/SnapshotNodes.h"

/** Small helpers for tests that drive the processor's parameters, tree and undo history. */
namespace probe
{
int indexOf (OrvexoAudioProcessor& p, const juce::String& id);
float param (OrvexoAudioProcessor& p, int index);
float param (OrvexoAudioProcessor& p, const juce::String& id);

/** Sets a parameter as the editor would, on the calling thread. */
void set (OrvexoAudioProcessor& p, const juce::String& id, float value);

/** The id of a block parameter: block 0..7, its letter, and the step for step lanes. */
juce::String blockId (int block, char letter, int step = -1);

/** A node by its path below "mastertree", such as "snaptree/blk2/snp0"; invalid when missing. */
juce::ValueTree node (OrvexoAudioProcessor& p, const juce::String& path);

/** Everything an undo step must give back: every parameter value and the whole tree. */
struct Image
{
    std::vector<float> params;
    juce::String tree;

    bool operator== (const Image& other) const { return params == other.params && tree == other.tree; }
    bool operator!= (const Image& other) const { return ! operator== (other); }
};

Image image (OrvexoAudioProcessor& p);

/** The first parameter index where two images differ, or -1; for readable failures. */
int firstDifference (const Image& a, const Image& b);

/** Undo and redo as the editor's buttons do, then let the processor finish its own follow-up. */
void undo (OrvexoAudioProcessor& p);
void redo (OrvexoAudioProcessor& p);

/** Every block unit that plays (current) equals the block's parameters. */
bool modelFollowsBlockParameters (OrvexoAudioProcessor& p, int block);
} // namespace probe
