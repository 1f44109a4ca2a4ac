#include "StackBlur.h"

#include <array>

namespace
{
constexpr int blurRadius = 6;
constexpr int stackSize = 2 * blurRadius + 1;
constexpr juce::uint32 blurMultiplier = 335;
constexpr juce::uint32 blurShift = 14;
} // namespace

void stackBlurLine (juce::uint8* first, int count, int step) noexcept
{
    if (first == nullptr || count <= 0)
        return;

    const auto last = count - 1;
    auto at = [&] (int i) -> juce::uint8& { return first[(size_t) std::min (i, last) * (size_t) step]; };

    std::array<juce::uint32, stackSize> stack {};
    const juce::uint32 p0 = at (0);
    juce::uint32 sum = (blurRadius + 1) * (blurRadius + 2) / 2 * p0;
    juce::uint32 sumOut = (blurRadius + 1) * p0;
    juce::uint32 sumIn = 0;

    for (int i = 0; i <= blurRadius; ++i)
        stack[(size_t) i] = p0;

    for (int i = 1; i <= blurRadius; ++i)
    {
        const juce::uint32 p = at (i);
        stack[(size_t) (blurRadius + i)] = p;
        sum += p * (juce::uint32) (blurRadius + 1 - i);
        sumIn += p;
    }

    int sp = blurRadius;

    for (int x = 0; x < count; ++x)
    {
        first[(size_t) x * (size_t) step] = (juce::uint8) ((sum * blurMultiplier) >> blurShift);

        auto& oldest = stack[(size_t) ((sp + blurRadius + 1) % stackSize)];
        const auto v = oldest;
        const juce::uint32 c = at (x + blurRadius + 1);
        oldest = c;

        sp = (sp + 1) % stackSize;
        const auto b = stack[(size_t) sp];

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
