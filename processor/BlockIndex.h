#pragma once

#include <juce_core/juce_core.h>

/** The parameter-id prefix of a block: "A_" for block 0 up to "H_" for block 7. */
juce::String blockPrefix (int block);

/** The index brought into 0..count - 1; the count defaults to the eight blocks (and eight snapshots). */
inline int limited (int value, int count = 8) noexcept { return juce::jlimit (0, count - 1, value); }
