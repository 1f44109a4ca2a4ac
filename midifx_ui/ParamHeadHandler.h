#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** Two constant tables of parameter-id prefixes of the MIDI FX units, shared by the rack row and every
    unit frame through juce::SharedResourcePointer (created with the first holder, gone with the last). */
class ParamHeadHandler
{
public:
    ParamHeadHandler();

    static constexpr int numMHeads = 56;
    static constexpr int numFHeads = 44;

    std::array<juce::String, numMHeads> mHeads;
    std::array<juce::String, numFHeads> fHeads;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParamHeadHandler)
};
