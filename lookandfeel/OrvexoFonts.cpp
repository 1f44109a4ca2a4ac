/*
 * Turns a typeface name into a shared typeface: the name is mapped to a Face, whose value then
 * indexes both the embedded data and the cache in the singleton. A typeface is created when its
 * face is first asked for, under the lock that guards the cache.
 */
#include "OrvexoFonts.h"

#include "OrvexoBinaryData.h"

JUCE_IMPLEMENT_SINGLETON (OrvexoFonts)

OrvexoFonts::OrvexoFonts() = default;

// Resets the singleton pointer, so that it does not dangle once JUCE has deleted this object at
// shutdown.
OrvexoFonts::~OrvexoFonts() { clearSingletonInstance(); }

OrvexoFonts::Face OrvexoFonts::faceForName (const juce::String& name) noexcept
{
    if (name == "Thin" || name == "Light")
        return Face::kanitLight;
    if (name == "Regular")
        return Face::kanitRegular;
    if (name == "SemiBold")
        return Face::kanitSemiBold;
    if (name == "Bold" || name == "Black")
        return Face::kanitBold;
    if (name == "Numb")
        return Face::audiowide;
    return Face::kanitMedium;
}

juce::Typeface::Ptr OrvexoFonts::getTypeface (Face face) { return getInstance()->get (face); }

juce::Typeface::Ptr OrvexoFonts::getTypefaceForName (const juce::String& typefaceName)
{
    return getTypeface (faceForName (typefaceName));
}

juce::Typeface::Ptr OrvexoFonts::get (Face face)
{
    using namespace OrvexoBinaryData;

    struct FontData
    {
        const char* data;
        int size;
    };

    // In the order of Face. The Audiowide face is our renamed build of it ("Orvexo Wide"): its licence
    // reserves the name for the unmodified font, and ours joins two of its subsets.
    static const FontData fontData[numFaces] = {
        { KanitLight_ttf, KanitLight_ttfSize },   { KanitRegular_ttf, KanitRegular_ttfSize },
        { KanitMedium_ttf, KanitMedium_ttfSize }, { KanitSemiBold_ttf, KanitSemiBold_ttfSize },
        { KanitBold_ttf, KanitBold_ttfSize },     { OrvexoWideRegular_ttf, OrvexoWideRegular_ttfSize },
    };

    // The enum value is the index, so reordering Face means reordering fontData too.
    const auto index = (size_t) face;
    // Held over both the check and the creation, so two threads cannot make the same face twice.
    const juce::ScopedLock sl (lock);

    if (faces[index] == nullptr)
    {
        faces[index] = juce::Typeface::createSystemTypefaceFor (fontData[index].data, (size_t) fontData[index].size);
        // If creation fails, the slot stays null: a release build returns null and tries again at
        // the next request.
        jassert (faces[index] != nullptr);
    }

    return faces[index];
}
