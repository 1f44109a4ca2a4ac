/*
 * Fills the curve tables once, in the constructor, by sampling each function over 0..1. The curves
 * run from 0 at x = 0 to 1 at x = 1; in smoothStep the factors 3 and 2 see to that, as 3 - 2 = 1.
 */
#include "Scurve.h"

namespace
{
template <typename FloatType>
FloatType smoothStep (FloatType x, FloatType lowPower, FloatType highPower)
{
    return FloatType (3) * std::pow (x, lowPower) - FloatType (2) * std::pow (x, highPower);
}

template <typename FloatType, typename Function>
void fillTable (juce::dsp::LookupTableTransform<FloatType>& table, Function f)
{
    table.initialise (f, FloatType (0), FloatType (1), Scurve::numPoints);
}
} // namespace

Scurve::Scurve()
{
    fillTable (smooth23, [] (float x) { return smoothStep (x, 2.3f, 3.3f); });
    fillTable (cube, [] (float x) { return x * x * x; });
    fillTable (quartic, [] (float x) { return x * x * x * x; });
    fillTable (smooth16, [] (float x) { return smoothStep (x, 1.6f, 2.4f); });
    fillTable (smooth32, [] (float x) { return smoothStep (x, 3.2f, 4.8f); });
    // Subtracting 1 and dividing by 255 brings 256^0..256^1 onto 0..1; x = 0.5 gives 15 / 255,
    // about 0.059.
    fillTable (exp256, [] (float x) { return (std::pow (256.0f, x) - 1.0f) / 255.0f; });
    fillTable (smooth23Double, [] (double x) { return smoothStep (x, 2.3, 3.3); });
}
