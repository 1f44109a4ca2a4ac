#include "ParamHeadHandler.h"

namespace
{
struct HeadGroup
{
    char letter;
    int count;
};

// "M_" heads: letters A to J, each with its number of digits counted from 0.
constexpr HeadGroup mGroups[] = { { 'A', 8 }, { 'B', 4 }, { 'C', 4 }, { 'D', 8 }, { 'E', 4 },
                                  { 'F', 4 }, { 'G', 8 }, { 'H', 8 }, { 'I', 4 }, { 'J', 4 } };

// "F_" heads, after the leading "A0_" and before the closing empty entry.
constexpr HeadGroup fGroups[] = { { 'B', 6 }, { 'C', 8 }, { 'D', 5 }, { 'E', 6 }, { 'F', 2 },
                                  { 'G', 4 }, { 'H', 3 }, { 'I', 4 }, { 'J', 4 } };

template <size_t N, size_t G>
size_t fill (std::array<juce::String, N>& heads, size_t at, const char* prefix, const HeadGroup (&groups)[G])
{
    for (const auto& group : groups)
        for (int digit = 0; digit < group.count && at < N; ++digit)
            heads[at++] =
                juce::String (prefix) + juce::String::charToString (group.letter) + juce::String (digit) + "_";
    return at;
}
} // namespace

ParamHeadHandler::ParamHeadHandler()
{
    fill (mHeads, 0, "M_", mGroups);

    fHeads[0] = "A0_";
    const auto end = fill (fHeads, 1, "F_", fGroups);
    jassert (end == (size_t) numFHeads - 1);
    fHeads[end] = juce::String();
}
