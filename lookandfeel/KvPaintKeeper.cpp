/*
 * Paints a widget by way of a per-thread pool of finished pixels. paint() asks the renderer
 * whether the widget's area can be kept, then builds the key, which has to happen before any
 * painting because it reads the ground that painting overwrites. hashPixels() gives the ground
 * half of the key and lookKey() the other, with help from hashClipShape() and hashVar(). A hit
 * copies rows into the target; a miss paints there and reads the same rows back into the pool.
 */
#include "KvPaintKeeper.h"

#include "KvHashMix.h"
#include "KvSoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>

namespace
{
using KvHashMix::bitsOf;
using KvHashMix::mix;

juce::uint64 mixRect (juce::uint64 h, juce::Rectangle<int> r) noexcept
{
    // The casts to uint32 keep a negative coordinate from sign-extending over the other half: (-1,
    // 2) packs as 0xffffffff00000002.
    return mix (mix (h, (juce::uint64) (juce::uint32) r.getX() << 32 | (juce::uint32) r.getY()),
                (juce::uint64) (juce::uint32) r.getWidth() << 32 | (juce::uint32) r.getHeight());
}

juce::uint64 hashVar (const juce::var& v) noexcept
{
    if (v.isString())
        return (juce::uint64) v.toString().hashCode64();
    if (v.isDouble())
        return bitsOf ((double) v);
    if (v.isInt() || v.isInt64() || v.isBool())
        return (juce::uint64) (juce::int64) v;
    // lookKey() mixes the property's name in as well, so the 0 here still leaves a trace of the
    // property.
    if (v.isVoid() || v.isUndefined())
        return 0;
    // Objects, arrays and methods: by identity, which is what a style could tell apart cheaply anyway.
    if (auto* object = v.getObject())
        return (juce::uint64) reinterpret_cast<juce::pointer_sized_uint> (object);
    return (juce::uint64) v.toString().hashCode64();
}

/** What clips the widget on JUCE's way down from the window, seen from the widget: every parent whose
    edge comes near it, and every opaque sibling painted over it or over a parent. Widgets alike in this
    are clipped alike wherever they are. */
juce::uint64 hashClipShape (const juce::Component& widget)
{
    // The extra pixel makes an edge that just touches the widget count: a 10 x 10 widget filling
    // its parent gives (-1, -1, 12, 12), which the parent does not contain.
    const auto around = widget.getLocalBounds().expanded (1);
    juce::uint64 h = 0;

    // The widget's origin in c's space, summed on the way up while nothing between is transformed;
    // past a transform, JUCE converts each area.
    juce::Point<int> offset;
    bool untransformed = true;
    const auto toWidget = [&] (const juce::Component& space, juce::Rectangle<int> area, juce::Point<int> origin)
    { return untransformed ? area - origin : widget.getLocalArea (&space, area); };

    for (auto* c = &widget; c != nullptr; c = c->getParentComponent())
    {
        // The widget's own bounds are left out because lookKey() mixes them in. Taking the
        // intersection keeps a parent's far edges out of the hash; the tags 1 and 2 tell parents
        // from siblings.
        if (c != &widget)
            if (const auto r = toWidget (*c, c->getLocalBounds(), offset); ! r.contains (around))
                h = mixRect (mix (h, 1), r.getIntersection (around));

        auto* parent = c->getParentComponent();
        if (parent == nullptr)
            break;

        // c's transform lies between c and its parent, so it counts from here on, after c's own
        // area was converted and before its siblings' are. Once false, this stays false up to the
        // window.
        untransformed = untransformed && ! c->isTransformed();
        const auto inParent = offset + c->getPosition();
        const auto& children = parent->getChildren();

        // Children later in the list are painted on top, so the search starts just past c.
        for (auto later = std::find (children.begin(), children.end(), c) + 1; later < children.end(); ++later)
        {
            const auto* sibling = *later;
            // Few siblings are opaque, so that is asked first.
            if (! sibling->isOpaque() || ! sibling->isVisible() || sibling->isTransformed()
                || ! sibling->getBounds().intersects (c->getBounds()))
                continue;

            // Sibling bounds are in the parent's space, hence inParent and not offset: with the
            // widget at (5, 3) there, a sibling at (8, 3) lands at (3, 0).
            if (const auto r = toWidget (*parent, sibling->getBounds(), inParent); r.intersects (around))
                h = mixRect (mix (h, 2), r.getIntersection (around));
        }

        offset = inParent;
    }

    return h;
}

// Reads the pixels' own bytes and no row padding. A row of 13 four-byte pixels is 52 bytes: one
// step of 32, two of 8, then four single bytes.
juce::uint64 hashPixels (const juce::Image::BitmapData& data, juce::Rectangle<int> area) noexcept
{
    // Four chains, each over every fourth word of a row, which the processor runs side by side.
    juce::uint64 h[4] = { 0xcbf29ce484222325ull, 0x9e3779b97f4a7c15ull, 0xc2b2ae3d27d4eb4full, 0x165667b19e3779f9ull };
    const auto step = [] (juce::uint64& chain, juce::uint64 word) noexcept
    {
        // Multiplying carries a difference towards the high bits alone; the shift below brings it
        // back down to the low ones.
        chain = (chain ^ word) * 0x100000001b3ull;
        chain ^= chain >> 29;
    };
    const auto rowBytes = (size_t) (area.getWidth() * data.pixelStride);

    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        const auto* row = data.getPixelPointer (area.getX(), y);
        size_t i = 0;

        for (; i + 32 <= rowBytes; i += 32)
        {
            juce::uint64 words[4];
            // memcpy, since a row's start need not be aligned for 64-bit reads.
            std::memcpy (words, row + i, sizeof (words));
            step (h[0], words[0]);
            step (h[1], words[1]);
            step (h[2], words[2]);
            step (h[3], words[3]);
        }

        for (; i + 8 <= rowBytes; i += 8)
        {
            juce::uint64 word;
            std::memcpy (&word, row + i, 8);
            step (h[0], word);
        }

        for (; i < rowBytes; ++i)
            h[0] = (h[0] ^ row[i]) * 0x100000001b3ull;

        // paint() passes an area with its origin at zero, so y counts from the widget's top and
        // equal ground hashes alike anywhere in the window.
        h[0] = mix (h[0], (juce::uint64) y);
    }

    return mix (mix (mix (h[0], h[1]), h[2]), h[3]);
}
} // namespace

KvPaintKeeper::KvPaintKeeper (juce::Component& c, LookHash hash) : owner (c), lookHash (std::move (hash)) {}

KvPaintKeeper::~KvPaintKeeper() = default;

KvPaintKeeper::Counts KvPaintKeeper::getCounts() noexcept { return Pool::forThisThread().getCounts(); }

void KvPaintKeeper::forgetAll() { Pool::forThisThread().clear(); }

size_t KvPaintKeeper::KeyHash::operator() (const Key& k) const noexcept
{
    // Format takes the low 8 bits, height starts at bit 8 and width at bit 40. Keys that share a
    // hash are still told apart by operator==, which compares the fields themselves.
    return (size_t) mix (mix (k.under, k.look), (juce::uint64) k.width << 40 ^ (juce::uint64) k.height << 8 ^ k.format);
}

juce::uint64 KvPaintKeeper::lookKey (const juce::AffineTransform& t, juce::Rectangle<int> pixels) const
{
    // Where the widget falls within its first pixel decides the edges' coverage.
    const auto x = t.getTranslationX() - (float) pixels.getX(), y = t.getTranslationY() - (float) pixels.getY();
    // The shear terms are left out because keepableArea() turns down a transform where they are
    // not zero.
    auto h = mix (bitsOf (t.mat00), bitsOf (t.mat11));
    // Counted in 1/4096 of a pixel, which absorbs float noise: a translation of 10.25 with pixels
    // from 10 gives 1024, and so does 50.25 with pixels from 50.
    h = mix (h, (juce::uint64) std::lround (x * 4096.0f));
    h = mix (h, (juce::uint64) std::lround (y * 4096.0f));
    h = mixRect (h, owner.getLocalBounds());
    h = mix (h, hashClipShape (owner));
    // typeid on the reference gives the widget's most derived class, not Component.
    h = mix (h, (juce::uint64) typeid (owner).hash_code());
    h = mix (h, (juce::uint64) reinterpret_cast<juce::pointer_sized_uint> (&owner.getLookAndFeel()));
    h = mix (h, (juce::uint64) owner.getName().hashCode64());
    h = mix (h, bitsOf (owner.getAlpha()));
    h = mix (h,
             (owner.isEnabled() ? 1u : 0u) | (owner.isMouseOver() ? 2u : 0u) | (owner.isMouseButtonDown() ? 4u : 0u)
                 | (owner.hasKeyboardFocus (false) ? 8u : 0u));

    // Identifiers pool their strings, so one name has one address and the address can stand for
    // the text.
    for (const auto& property : owner.getProperties())
        h = mix (mix (h,
                      (juce::uint64) reinterpret_cast<juce::pointer_sized_uint> (
                          property.name.getCharPointer().getAddress())),
                 hashVar (property.value));

    // Calling an empty std::function would throw, so a keeper without a lookHash mixes in 0.
    return mix (h, lookHash != nullptr ? lookHash() : 0);
}

void KvPaintKeeper::paint (juce::Graphics& g)
{
    auto* renderer = dynamic_cast<KvSoftwareRenderer*> (&g.getInternalContext());
    auto& p = Pool::forThisThread();

    // A widget's opacity is a layer blended onto the window pixel by pixel, so it is kept like the rest.
    const auto area = renderer != nullptr && ! owner.isPaintingUnclipped() && owner.getComponentEffect() == nullptr
                          ? renderer->keepableArea (owner.getLocalBounds())
                          : std::nullopt;

    // Nothing is looked up or kept on this path. paintEntireComponent() does not go through the
    // cached image again, so it cannot recurse into this keeper; false has it apply the widget's
    // opacity.
    if (! area.has_value())
    {
        ++p.counts.painted;
        owner.paintEntireComponent (g, false);
        return;
    }

    const auto pixels = area->pixels;
    auto target = renderer->getTarget();
    // Stays open across the painting below: it points at the target's own pixels, so it shows the
    // ground now and the finished widget afterwards.
    juce::Image::BitmapData data (target,
                                  pixels.getX(),
                                  pixels.getY(),
                                  pixels.getWidth(),
                                  pixels.getHeight(),
                                  juce::Image::BitmapData::readWrite);
    const auto rowBytes = (size_t) (pixels.getWidth() * data.pixelStride);
    const Key key { hashPixels (data, pixels.withZeroOrigin()),
                    lookKey (area->transform, pixels),
                    pixels.getWidth(),
                    pixels.getHeight(),
                    (int) data.pixelFormat };

    if (const auto* kept = p.find (key))
    {
        // Kept rows are packed without padding while the target's may be padded, so the copy goes
        // row by row: at 40 bytes a row, row 3 starts at byte 120.
        for (int y = 0; y < pixels.getHeight(); ++y)
            std::memcpy (data.getLinePointer (y), kept->data() + (size_t) y * rowBytes, rowBytes);

        ++p.counts.reused;
        return;
    }

    owner.paintEntireComponent (g, false);

    const auto bytes = rowBytes * (size_t) pixels.getHeight();
    // The limit is 393216 bytes: 384 x 256 pixels of four bytes are just kept, one more row is
    // not. This stops a few large widgets from pushing out many small results.
    if (bytes > maxBytes / 64)
        return;

    std::vector<juce::uint8> result;
    result.reserve (bytes);
    for (int y = 0; y < pixels.getHeight(); ++y)
        result.insert (result.end(), data.getLinePointer (y), data.getLinePointer (y) + rowBytes);

    p.add (key, std::move (result), bytes);
    ++p.counts.kept;
}

// True lets JUCE carry the repaint on to the parent. Nothing needs dropping, as a changed look or
// ground leads to another key.
bool KvPaintKeeper::invalidateAll() { return true; }

bool KvPaintKeeper::invalidate (const juce::Rectangle<int>&) { return true; }

// The results belong to the thread's pool and may serve other widgets, so a single keeper releases
// none.
void KvPaintKeeper::releaseResources() {}
