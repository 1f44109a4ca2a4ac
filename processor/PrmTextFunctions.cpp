/*
 * Builds the functions that turn a parameter's float value into display text. Each factory returns
 * a lambda that keeps what it needs by value, so it can outlive the call, and that ignores its
 * second argument. Integer readings go through truncated or floored, which bound odd input before
 * the cast. The octave label list at the end is built directly, with its top chosen by host.
 */
#include "processor/PrmTextFunctions.h"

#include <cmath>

namespace
{
// Truncates toward zero. A plain cast of NaN or of a value beyond the int range is undefined, and a
// host may hand us anything, so those are pinned instead.
int truncated (float v) noexcept
{
    if (std::isnan (v))
        return 0;

    // 2.0e9 is exact as a float and below the int limit, while the largest int itself would round
    // up past it. The margin also leaves room for the small additions made by callers.
    return static_cast<int> (juce::jlimit (-2.0e9f, 2.0e9f, v));
}

// Differs from truncated below zero: -0.5 gives -1 here and 0 there.
int floored (float v) noexcept { return truncated (std::floor (v)); }

// Zero gets no sign, and a negative number brings its own.
juce::String withPlus (int n) { return n > 0 ? "+" + juce::String (n) : juce::String (n); }
} // namespace

PrmTextFunctions::TextFunction PrmTextFunctions::labelText (juce::StringArray words)
{
    return [words = std::move (words)] (float v, int) -> juce::String
    {
        // Must come first: an empty list would give the limit below an upper bound of -1.
        if (words.isEmpty())
            return {};

        // Values outside the list take the nearest end: with three words, 7.9 gives the last and
        // -2 the first.
        return words[juce::jlimit (0, words.size() - 1, truncated (v))];
    };
}

PrmTextFunctions::TextFunction PrmTextFunctions::onOffText()
{
    // Exactly 0.5 still reads "OFF", and so does NaN, as its comparison is false.
    return [] (float v, int) -> juce::String { return v > 0.5f ? "ON" : "OFF"; };
}

PrmTextFunctions::TextFunction PrmTextFunctions::topLeftText()
{
    return [] (float v, int) -> juce::String { return v > 0.5f ? "Left" : "Top"; };
}

PrmTextFunctions::TextFunction PrmTextFunctions::placeholderText()
{
    return [] (float, int) -> juce::String { return "--"; };
}

PrmTextFunctions::TextFunction PrmTextFunctions::offOrNumberText()
{
    return [] (float v, int) -> juce::String
    {
        const auto n = truncated (v);
        // The test is on the truncated number, so 0.9 reads "OFF" as well.
        return n == 0 ? juce::String ("OFF") : juce::String (n);
    };
}

PrmTextFunctions::TextFunction PrmTextFunctions::oneBasedText()
{
    return [] (float v, int) { return juce::String (truncated (v) + 1); };
}

PrmTextFunctions::TextFunction PrmTextFunctions::ccNumberText()
{
    return [] (float v, int) -> juce::String
    {
        // 0 means no controller, which shifts the numbers by one: 1 reads "0" and 128 reads "127".
        if (v == 0.0f)
            return "--";

        return juce::String (truncated (v) - 1);
    };
}

PrmTextFunctions::TextFunction PrmTextFunctions::integerText()
{
    return [] (float v, int) { return juce::String (truncated (v)); };
}

PrmTextFunctions::TextFunction PrmTextFunctions::signedOffsetText (int offset)
{
    // With an offset of 64, 70 reads "+6", 64 reads "0" and 60 reads "-4".
    return [offset] (float v, int)
    {
        // Only values above the offset get a "+": the offset itself reads "0".
        const auto n = truncated (v) - offset;
        return v > static_cast<float> (offset) ? "+" + juce::String (n) : juce::String (n);
    };
}

PrmTextFunctions::TextFunction PrmTextFunctions::octaveText()
{
    // 0 reads "-2" and 5 reads "3".
    return [] (float v, int) { return juce::String (truncated (v) - 2); };
}

PrmTextFunctions::TextFunction PrmTextFunctions::divideText()
{
    return [] (float v, int) -> juce::String
    {
        const auto n = truncated (v);
        // The stored number is one less than the divisor: 1 reads "/2" and 3 reads "/4".
        return n == 0 ? juce::String ("-") : "/" + juce::String (n + 1);
    };
}

PrmTextFunctions::TextFunction PrmTextFunctions::shuffleText()
{
    // The middle is neutral: 0 reads "-100%", 0.5 reads "0%" and 0.75 reads "+50%".
    return [] (float v, int) { return withPlus (truncated (v * 200.0f - 100.0f)) + "%"; };
}

PrmTextFunctions::TextFunction PrmTextFunctions::harmonyVelocityText()
{
    // Never below 1%, so 0 reads "1%".
    return [] (float v, int) { return juce::String (juce::jmax (truncated (v * 100.0f), 1)) + "%"; };
}

PrmTextFunctions::TextFunction PrmTextFunctions::percentNumberText()
{
    // Without the sign or the lower limit of harmonyVelocityText: 0 reads "0" and 0.999 reads
    // "99".
    return [] (float v, int) { return juce::String (truncated (v * 100.0f)); };
}

PrmTextFunctions::TextFunction PrmTextFunctions::thresholdText()
{
    // The extra half keeps the top at 127: 1 gives 127.5, floored to 127.
    return [] (float v, int) { return juce::String (floored (v * 127.5f)); };
}

PrmTextFunctions::TextFunction PrmTextFunctions::ratioText()
{
    // 0 to 1 spans ratios 1 to 10: 0.5 gives 55 tenths and reads "5.5  :  1".
    return [] (float v, int)
    {
        // Tenths, truncated downwards; written with up to six significant digits and no trailing zeros.
        const float ratio = std::floor (v * 90.0f + 10.0f) * 0.1f;
        return juce::String (ratio) + "  :  1";
    };
}

PrmTextFunctions::TextFunction PrmTextFunctions::gainText()
{
    return [] (float v, int)
    {
        // The positive side scales by 64.5 so that both ends of the range read 64.
        if (v > 0.0f)
            return "+" + juce::String (floored (v * 64.5f));

        // Flooring moves negatives away from zero: -0.01 gives -0.64 and reads "-1".
        return juce::String (floored (v * 64.0f));
    };
}

PrmTextFunctions::TextFunction PrmTextFunctions::baseNoteText()
{
    // Spans one octave, from 24 at 0 to 36 at 1.
    return [] (float v, int) { return juce::String (truncated (v * 12.0f + 24.0f)); };
}

PrmTextFunctions::TextFunction PrmTextFunctions::previewVelocityText()
{
    // Truncates where thresholdText floors, so the two differ only below zero.
    return [] (float v, int) { return juce::String (truncated (v * 127.5f)); };
}

juce::StringArray PrmTextFunctions::chordPoolOctaveLabels (HostKind host)
{
    int top = 7;

    if (host == HostKind::flStudio)
        top = 9;
    else if (host == HostKind::sonar || host == HostKind::proTools || host == HostKind::reaper)
        top = 8;

    juce::StringArray words;

    // Always ten labels, highest first: a top of 7 runs from "+7" to "-2", a top of 9 from "+9" to
    // "0".
    for (int i = 0; i < 10; ++i)
        words.add (withPlus (top - i));

    return words;
}
