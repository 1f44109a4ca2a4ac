/*
 * Turns a block index, unchecked here, into its letter prefix.
 */
#include "processor/BlockIndex.h"

juce::String blockPrefix (int block) { return juce::String::charToString ((juce::juce_wchar) ('A' + block)) + "_"; }
