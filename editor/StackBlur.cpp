/*
 * Blurs an image in two passes over the same pixel data: the rows first, then the columns of that
 * result. stackBlurLine handles a single channel, stepping by pixelStride along a row and by
 * lineStride down a column. It can write in place because the stack keeps the unblurred values
 * that later pixels still need.
 */
#include "StackBlur.h"

namespace
{
constexpr int blurRadius = 6;
constexpr int stackSize = 2 * blurRadius + 1;
// The weights add up to 49, and 335 / 2^14 is just above 1/49: a flat line of 255 gives 12495 *
// 335 >> 14 = 255.
constexpr juce::uint32 blurMultiplier = 335;
constexpr juce::uint32 blurShift = 14;
} // namespace

void stackBlurLine (juce::uint8* first, int count, int step) noexcept
{
    if (first == nullptr || count <= 0)
        return;

    // Plain arrays and pointers: this runs for every channel of every line of the window.
    const auto stride = (size_t) step;
    const auto last = count - 1;
    juce::uint8* const end = first + (size_t) last * stride;

    juce::uint32 stack[stackSize];
    const juce::uint32 p0 = *first;
    // The first pixel also stands in for the six missing before it; weights 1 to 7 add up to 28.
    juce::uint32 sum = (blurRadius + 1) * (blurRadius + 2) / 2 * p0;
    juce::uint32 sumOut = (blurRadius + 1) * p0;
    juce::uint32 sumIn = 0;

    for (int i = 0; i <= blurRadius; ++i)
        stack[i] = p0;

    const juce::uint8* ahead = first;
    for (int i = 1; i <= blurRadius; ++i)
    {
        if (ahead != end)
            ahead += stride;
        const juce::uint32 p = *ahead;
        stack[blurRadius + i] = p;
        sum += p * (juce::uint32) (blurRadius + 1 - i);
        sumIn += p;
    }

    int sp = blurRadius;
    int oldest = (sp + blurRadius + 1) % stackSize;
    juce::uint8* out = first;

    for (int x = 0; x < count; ++x, out += stride)
    {
        *out = (juce::uint8) ((sum * blurMultiplier) >> blurShift);

        // The pixel 7 ahead, or the last one past the end.
        if (ahead != end)
            ahead += stride;
        const juce::uint32 c = *ahead;
        const auto v = stack[oldest];
        stack[oldest] = c;

        if (++sp == stackSize)
            sp = 0;
        if (++oldest == stackSize)
            oldest = 0;
        const auto b = stack[sp];

        // Moving on one pixel takes one weight from those in sumOut and adds one to those in sumIn
        // and to c. This needs the old sums, so it comes before their updates.
        sum = sum - sumOut + sumIn + c;
        sumIn = sumIn + c - b;
        sumOut = sumOut - v + b;
    }
}

void stackBlur (juce::Image& image)
{
    if (! image.isValid())
        return;

    const auto format = image.getFormat();
    if (format != juce::Image::ARGB && format != juce::Image::RGB && format != juce::Image::SingleChannel)
        return;

    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    const auto channels = data.pixelStride;

    for (int y = 0; y < data.height; ++y)
        for (int ch = 0; ch < channels; ++ch)
            stackBlurLine (data.getLinePointer (y) + ch, data.width, data.pixelStride);

    for (int x = 0; x < data.width; ++x)
        for (int ch = 0; ch < channels; ++ch)
            stackBlurLine (data.getPixelPointer (x, 0) + ch, data.height, data.lineStride);
}
