#pragma once

#include <juce_dsp/juce_dsp.h>

/** Curve tables over 0..1 (128 points each, input clamped, linearly interpolated), shared through
    juce::SharedResourcePointer<Scurve> and only read after construction.
*/
class Scurve
{
public:
    static constexpr size_t numPoints = 128;

    Scurve();

    juce::dsp::LookupTableTransform<float> smooth23; // 3x^2.3 - 2x^3.3
    juce::dsp::LookupTableTransform<float> cube; // x^3
    juce::dsp::LookupTableTransform<float> quartic; // x^4
    juce::dsp::LookupTableTransform<float> smooth16; // 3x^1.6 - 2x^2.4
    juce::dsp::LookupTableTransform<float> smooth32; // 3x^3.2 - 2x^4.8
    juce::dsp::LookupTableTransform<float> exp256; // (256^x - 1) / 255
    juce::dsp::LookupTableTransform<double> smooth23Double; // 3x^2.3 - 2x^3.3

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Scurve)
};
