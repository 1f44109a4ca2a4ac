/*
 * Compares SnapshotNodes::toFloat with the longer way through a value's text, over numbers, flags,
 * strings and an empty var, and demands the same float bit for bit.
 */
#include <gtest/gtest.h>

#include "processor/SnapshotNodes.h"

#include <cmath>
#include <cstring>

TEST (SnapshotNodesTest, aValueReadsAsItsTextDoes)
{
    // The reads skip the text of whole numbers; every value must still give what its text gives,
    // including those whose text is shortened (3.0000001192092896 prints as "3.00000011920929", which
    // rounds to another float).
    const juce::var values[] = { 0,
                                 7,
                                 -12,
                                 true,
                                 false,
                                 0.0,
                                 -0.0,
                                 7.0,
                                 -3.0,
                                 999999.0,
                                 1.0e6,
                                 1.0e7,
                                 2.5,
                                 0.1,
                                 0.1f,
                                 3.0000001192092896,
                                 1.0e-6,
                                 -1.0e-30,
                                 1.0e30,
                                 "3.5",
                                 "abc",
                                 "",
                                 "1e9",
                                 "12",
                                 (double) 16777217,
                                 std::nan (""),
                                 HUGE_VAL,
                                 juce::var() };

    for (const auto& value : values)
    {
        // The text is the reference: it is parsed as a double and only then narrowed. For
        // 16777217, one more than 2 to the power of 24, the narrowing gives 16777216, since a
        // float cannot hold the odd number.
        const float viaText = (float) value.toString().getDoubleValue();
        const float read = SnapshotNodes::toFloat (value);
        // Comparing bytes keeps -0.0 apart from 0.0, which == would treat as equal, and lets a NaN
        // match an identical NaN, which == never does.
        EXPECT_EQ (std::memcmp (&viaText, &read, sizeof (float)), 0) << value.toString() << " reads " << read;
    }
}
