#pragma once

#include "Scurve.h"

/** The shared curve tables plus a random generator of one's own; every engine object that draws
    random choices owns one, so their sequences are independent of each other.
*/
class CurveRandomSource
{
public:
    /** Seeds the generator randomly. */
    CurveRandomSource();

    /** Seeds the generator with a fixed value, so a test can replay the draws. */
    explicit CurveRandomSource (juce::int64 seed);

    juce::SharedResourcePointer<Scurve> curves;
    juce::Random random;

private:
    JUCE_LEAK_DETECTOR (CurveRandomSource)
};
