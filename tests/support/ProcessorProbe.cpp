/*
 * Reads and drives the processor through parameter ids and tree paths, so that tests can state
 * what they expect without knowing indices. An Image is taken before and after an edit and
 * compared to check undo. The undo and redo helpers also run the pending snapshot switches, so an
 * Image taken next shows the finished state.
 */
#include "support/ProcessorProbe.h"

namespace probe
{
int indexOf (OrvexoAudioProcessor& p, const juce::String& id) { return p.getParamIds().indexOf (id); }

float param (OrvexoAudioProcessor& p, int index)
{
    // Comes back unchanged if getParameterValue writes nothing, which makes a failed read stand
    // out.
    float value = -12345.0f;
    p.getParameterValue (value, index);
    return value;
}

float param (OrvexoAudioProcessor& p, const juce::String& id) { return param (p, indexOf (p, id)); }

void set (OrvexoAudioProcessor& p, const juce::String& id, float value)
{
    p.setParameterValue (indexOf (p, id), value);
}

juce::String blockId (int block, char letter, int step)
{
    // Block 1, letter 'd', step 3 gives "B_d3"; with a negative step the number is left off, as in
    // "B_c".
    auto id = juce::String::charToString ((juce::juce_wchar) ('A' + block)) + "_"
              + juce::String::charToString ((juce::juce_wchar) letter);
    return step >= 0 ? id + juce::String (step) : id;
}

juce::ValueTree node (OrvexoAudioProcessor& p, const juce::String& path)
{
    auto result = p.getMasterTree();

    // A child of an invalid tree is invalid too, so a wrong name anywhere in the path needs no
    // check here.
    for (const auto& part : juce::StringArray::fromTokens (path, "/", {}))
        result = result.getChildWithName (part);

    return result;
}

Image image (OrvexoAudioProcessor& p)
{
    Image result;

    for (int i = 0; i < KvParamBase::numParameters; ++i)
        result.params.push_back (param (p, i));

    result.tree = p.getMasterTree().toXmlString();
    return result;
}

int firstDifference (const Image& a, const Image& b)
{
    for (size_t i = 0; i < a.params.size() && i < b.params.size(); ++i)
        if (a.params[i] != b.params[i])
            return (int) i;

    // Only parameters are compared, so -1 can still go with images that differ in their trees.
    return -1;
}

void undo (OrvexoAudioProcessor& p)
{
    p.undo();
    p.processPendingSnapshotSwitches();
}

void redo (OrvexoAudioProcessor& p)
{
    p.redo();
    p.processPendingSnapshotSwitches();
}

bool modelFollowsBlockParameters (OrvexoAudioProcessor& p, int block)
{
    const auto& blk = p.getModel().blocks[block];

    // Checked first, because the comparisons below read the unit that currentUnit selects.
    if ((int) param (p, blockId (block, 'c')) != blk.currentUnit)
        return false;

    const auto& unit = blk.units[blk.currentUnit];

    if ((int) param (p, blockId (block, 'a')) != unit.direction || (int) param (p, blockId (block, 'b')) != unit.size)
        return false;

    for (int s = 0; s < 8; ++s)
    {
        const auto& step = unit.steps[s];
        const std::pair<char, int> lanes[] = { { 'd', step.pitch },        { 'e', step.on },    { 'g', step.octave },
                                               { 'i', step.velocity },     { 'j', step.gate },  { 'x', step.arpKey },
                                               { 'y', step.arpTranspose }, { 'm', step.cc[0] }, { 'q', step.locked } };

        for (auto [letter, value] : lanes)
            if ((int) param (p, blockId (block, letter, s)) != value)
                return false;
    }

    return true;
}
} // namespace probe
