#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "KvLruPool.h"

#include <cstddef>
#include <functional>
#include <vector>

/** Keeps the window pixels a widget painted, and puts them back when a widget alike is painted again
    over the same pixels in the same look, instead of painting it anew.

    Installed as the widget's cached image (the widget owns it). When the window paints through a
    KvSoftwareRenderer, the widget's whole area is being repainted and nothing cuts into it, the pixels
    under it (everything painted before it) are hashed; with the widget's look they find a kept result,
    which is copied into the window as it is. Otherwise the widget paints as JUCE would paint it, and
    where the area could be kept, the result is kept. Painting is pixel by pixel, so a result found is
    the very pixels that painting would give: a step fade's ten levels, the playhead light and the
    resting look are each painted once for every look and ground they meet.

    The look is the widget's class, look-and-feel, name, opacity, size, scale and place within a device
    pixel, what clips it on its way down from the window, its properties (colours, and what a style reads
    from them), its enablement, mouse and focus state, and what the owner's lookHash gives of the rest;
    ground and look are each told apart by a 64-bit hash. The results are shared by all widgets painted
    on one thread, at most maxBytes of them, the least recently used going first. */
class KvPaintKeeper : public juce::CachedComponentImage
{
public:
    /** The widget's own state that its style paints and that its properties do not hold. */
    using LookHash = std::function<juce::uint64()>;

    KvPaintKeeper (juce::Component& owner, LookHash lookHash);
    ~KvPaintKeeper() override;

    void paint (juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override;

    /** Bytes of results kept at most, for all widgets together. */
    static constexpr size_t maxBytes = 24 * 1024 * 1024;

    using Counts = KvLruCounts;

    /** What the keepers did since the process started, and what they hold now. */
    static Counts getCounts() noexcept;

    /** Lets go of every kept result. */
    static void forgetAll();

private:
    struct Key
    {
        juce::uint64 under = 0, look = 0;
        int width = 0, height = 0, format = 0;

        bool operator== (const Key& other) const noexcept
        {
            return under == other.under && look == other.look && width == other.width && height == other.height
                   && format == other.format;
        }
    };

    struct KeyHash
    {
        size_t operator() (const Key& k) const noexcept;
    };

    using Pool = KvLruPool<Key, std::vector<juce::uint8>, KeyHash, maxBytes>;

    juce::uint64 lookKey (const juce::AffineTransform& transform, juce::Rectangle<int> pixels) const;

    juce::Component& owner;
    LookHash lookHash;

    JUCE_DECLARE_NON_COPYABLE (KvPaintKeeper)
};
