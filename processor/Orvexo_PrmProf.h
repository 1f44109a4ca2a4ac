#pragma once

#include "processor/HostKind.h"
#include "processor/PrmTextFunctions.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

/** The catalogue of the plug-in's host parameters: parallel tables indexed by parameter index, which is
    also the parameter's index in the host and in the processor.

    Layout: 0-11 master "Z_", 12-1635 the eight sequencer blocks "A_".."H_" (blockStride entries each),
    1636-1644 block chainer "I_", 1645-1697 MIDI FX units "J_", 1698-1702 base note and chord pool "Z_".
    Built complete by the constructor and read-only afterwards; only the chord-pool octave words depend
    on the host, which is read once while building.
*/
class Orvexo_PrmProf
{
public:
    static constexpr int numParams = 1703;
    static constexpr int blockStride = 203;
    static constexpr int numBlocks = 8;
    static constexpr int firstBlockIndex = 12;
    static constexpr int blockHeaderSize = 3;
    static constexpr int numLanes = 25;
    static constexpr int stepsPerLane = 8;
    static constexpr int firstChainerIndex = 1636;
    static constexpr int firstMidiFxIndex = 1645;
    static constexpr int lastMidiFxIndex = 1697;
    static constexpr int firstChordPoolIndex = 1698;

    Orvexo_PrmProf();

    /** Index of a block's header entry h (0 direction, 1 size, 2 snapshot). */
    static constexpr int blockHeaderIndex (int block, int header) noexcept
    {
        return firstBlockIndex + blockStride * block + header;
    }

    /** Index of step s of lane L of a block, lanes counted in catalogue order. */
    static constexpr int blockStepIndex (int block, int lane, int step) noexcept
    {
        return firstBlockIndex + blockHeaderSize + blockStride * block + stepsPerLane * lane + step;
    }

    juce::String getId (int index) const;
    juce::String getName (int index) const;
    juce::String getLabel (int index) const;
    juce::NormalisableRange<float> getRange (int index) const;
    float getDefault (int index) const;

    /** The tables themselves. They never change once built, so every catalogue made for the same host
        kind shares one set instead of holding a copy per plug-in instance. */
    struct Tables
    {
        explicit Tables (HostKind host);

        juce::StringArray ids;
        juce::StringArray names;
        juce::StringArray labels;
        juce::Array<juce::NormalisableRange<float>> ranges;
        juce::Array<float> defaults;
        std::vector<PrmTextFunctions::TextFunction> textFunctions;
        juce::Array<int> nonAutomatableIndices;
        juce::Array<int> discreteIndices;

    private:
        void makeMyParamProfiles();

        void defineMaster();
        void defineBlock (int block);
        void defineChainer();
        void defineMidiFx();
        void defineChordPool();

        /** Writes one entry at its index; interval 1 makes it discrete, 0 continuous. */
        void define (int index,
                     const juce::String& id,
                     const juce::String& name,
                     float start,
                     float end,
                     float interval,
                     float defaultValue,
                     PrmTextFunctions::TextFunction text);

        HostKind hostKind;
    };

private:
    std::shared_ptr<const Tables> tables;

public:
    const juce::StringArray& ids;
    const juce::StringArray& names;
    const juce::StringArray& labels;
    const juce::Array<juce::NormalisableRange<float>>& ranges;
    const juce::Array<float>& defaults;
    const std::vector<PrmTextFunctions::TextFunction>& textFunctions;
    const juce::Array<int>& nonAutomatableIndices;
    const juce::Array<int>& discreteIndices;

    JUCE_DECLARE_NON_COPYABLE (Orvexo_PrmProf)
};
