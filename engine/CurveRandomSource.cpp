/*
 * Two constructors that differ only in how the random generator is seeded.
 */
#include "CurveRandomSource.h"

CurveRandomSource::CurveRandomSource() = default;

CurveRandomSource::CurveRandomSource (juce::int64 seed) : random (seed) {}
