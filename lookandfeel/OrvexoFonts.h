#pragma once

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include <array>

/** The six embedded typefaces and the weight words that select them.

    A font picks its face by its typeface name alone ("Light", "SemiBold", "Numb", ...); its style
    flags never change the face. Each typeface is made from the embedded TrueType data at its first
    request, once, and shared until JUCE shuts down (when the plug-in is unloaded).
*/
class OrvexoFonts : private juce::DeletedAtShutdown
{
public:
    enum class Face
    {
        kanitLight,
        kanitRegular,
        kanitMedium,
        kanitSemiBold,
        kanitBold,
        audiowide
    };

    static constexpr int numFaces = 6;

    /** The face for a typeface name: an exact, case-sensitive match of a weight word, else Kanit Medium. */
    static Face faceForName (const juce::String& typefaceName) noexcept;

    /** The shared typeface of a face; safe to call from any thread. */
    static juce::Typeface::Ptr getTypeface (Face face);

    /** The typeface for a typeface name, as the look-and-feel hands it out. */
    static juce::Typeface::Ptr getTypefaceForName (const juce::String& typefaceName);

    JUCE_DECLARE_SINGLETON (OrvexoFonts, false)

private:
    OrvexoFonts();
    ~OrvexoFonts() override;

    juce::Typeface::Ptr get (Face face);

    juce::CriticalSection lock;
    std::array<juce::Typeface::Ptr, numFaces> faces;

    JUCE_DECLARE_NON_COPYABLE (OrvexoFonts)
};
