/*
 * Checks which typeface a font name ends up with when KvCLAF_Base is the default look and feel,
 * and how large its text is drawn. The fixture installs the style and empties JUCE's typeface
 * cache around each test, so that results don't carry over. One table of names and expected faces
 * serves both the name test and the style-flag test. The other tests compare typefaces by pointer,
 * look for glyph outlines, and measure drawn text by the height of its ink.
 */
#include "lookandfeel/KvCLAF_Base.h"
#include "lookandfeel/OrvexoFonts.h"

#include <gtest/gtest.h>

namespace
{
// The base style as the process-wide default, as the editor makes it.
class FontSelection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The style goes in first and the cache is emptied after it, so that faces looked up from
        // here on are resolved through this style and are not left over from an earlier one.
        juce::LookAndFeel::setDefaultLookAndFeel (&style.get());
        juce::Typeface::clearTypefaceCache();
        juce::Font().getTypefacePtr(); // the default face, as the first paint of any window resolves it
    }

    void TearDown() override
    {
        // The default is withdrawn while the style still exists, since the fixture may hold the
        // last reference and destroy it right after this.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }

    juce::SharedResourcePointer<KvCLAF_Base> style;
};

struct FaceCase
{
    juce::String typefaceName;
    const char* family;
    const char* style;
};

// The subsets name each weight as its own family, except the two that TrueType counts as Regular and Bold.
const FaceCase faceCases[] = {
    { "Thin", "Kanit Light", "Regular" },
    { "Light", "Kanit Light", "Regular" },
    { "Regular", "Kanit", "Regular" },
    { "Medium", "Kanit Medium", "Regular" },
    { "SemiBold", "Kanit SemiBold", "Regular" },
    { "Bold", "Kanit", "Bold" },
    { "Black", "Kanit", "Bold" },
    { "Numb", "Orvexo Wide", "Regular" }, // our renamed build of Audiowide
    { "medium", "Kanit Medium", "Regular" },
    { "light", "Kanit Medium", "Regular" },
    { "Arial", "Kanit Medium", "Regular" },
    { "", "Kanit Medium", "Regular" },
    { juce::Font::getDefaultSansSerifFontName(), "Kanit Medium", "Regular" },
    { juce::Font::getDefaultSerifFontName(), "Kanit Medium", "Regular" },
    { juce::Font::getDefaultMonospacedFontName(), "Kanit Medium", "Regular" },
};

// Height in pixels of the inked rows of an image.
int inkHeight (const juce::Image& image)
{
    int top = -1, bottom = -1;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 128)
            {
                // Only the first inked row sets the top, while each later one moves the bottom.
                // Ink in rows 3 to 5 gives 5 - 3 + 1 = 3.
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }

    return top < 0 ? 0 : bottom - top + 1;
}
} // namespace

TEST_F (FontSelection, WeightWordsResolveThroughTheDefaultLookAndFeel)
{
    for (const auto& c : faceCases)
    {
        const juce::Font font (c.typefaceName, 14.0f, juce::Font::plain);

        // Both ways in must agree: asking the style directly, and letting the font look itself up
        // through JUCE's typeface cache.
        for (auto typeface :
             { juce::LookAndFeel::getDefaultLookAndFeel().getTypefaceForFont (font), font.getTypefacePtr() })
        {
            ASSERT_NE (typeface, nullptr) << c.typefaceName;
            EXPECT_EQ (typeface->getName(), c.family) << "'" << c.typefaceName << "'";
            EXPECT_EQ (typeface->getStyle(), c.style) << "'" << c.typefaceName << "'";
        }
    }
}

TEST_F (FontSelection, StyleFlagsNeverChangeTheFace)
{
    for (const auto& c : faceCases)
    {
        if (c.typefaceName.isEmpty())
            continue; // JUCE's cache asserts on an empty name with style flags

        // Pointers are compared, so a font with flags has to return the same object, not merely
        // one with the same name.
        const auto plain = juce::Font (c.typefaceName, 14.0f, juce::Font::plain).getTypefacePtr();

        for (int flags : { (int) juce::Font::bold, (int) juce::Font::italic, juce::Font::bold | juce::Font::italic })
            EXPECT_EQ (juce::Font (c.typefaceName, 14.0f, flags).getTypefacePtr(), plain) << c.typefaceName;
    }
}

TEST_F (FontSelection, EachFaceIsMadeOnceAndShared)
{
    const auto thin = OrvexoFonts::getTypefaceForName ("Thin");
    EXPECT_EQ (thin, OrvexoFonts::getTypefaceForName ("Light"));
    EXPECT_EQ (OrvexoFonts::getTypefaceForName ("Black"), OrvexoFonts::getTypefaceForName ("Bold"));
    EXPECT_EQ (style->getTypefaceForFont (juce::Font ("Numb", 9.0f, juce::Font::plain)),
               OrvexoFonts::getTypeface (OrvexoFonts::Face::audiowide));

    juce::StringArray families;
    // Name and style are joined because the name alone is not unique: the Regular and Bold faces
    // are both called Kanit. Equal counts mean that no two faces report the same pair.
    for (int i = 0; i < OrvexoFonts::numFaces; ++i)
    {
        auto typeface = OrvexoFonts::getTypeface ((OrvexoFonts::Face) i);
        families.addIfNotAlreadyThere (typeface->getName() + "/" + typeface->getStyle());
    }
    EXPECT_EQ (families.size(), OrvexoFonts::numFaces) << families.joinIntoString (", ").toStdString();
}

TEST_F (FontSelection, EveryFaceCarriesLatinAndLatinExtended)
{
    // Basic latin, latin-1 and a spread of latin extended-A letters.
    const juce::String text = juce::String::fromUTF8 ("Ag\xc3\xa9\xc3\x9f\xc4\x8c\xc4\x9b\xc5\x81\xc5\x91\xc5\xbd");

    for (const char* word : { "Light", "Regular", "Medium", "SemiBold", "Bold", "Numb" })
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (juce::Font (word, 20.0f, juce::Font::plain), text, 0.0f, 0.0f);
        ASSERT_EQ (glyphs.getNumGlyphs(), text.length()) << word;

        for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
        {
            juce::Path outline;
            glyphs.getGlyph (i).createPath (outline);
            EXPECT_FALSE (outline.isEmpty()) << word << " glyph " << i;
        }
    }
}

TEST_F (FontSelection, DrawTextAsPathSizesInPointsTimesTextScale)
{
    auto render = [this] (const juce::String& text, float size, float scale)
    {
        juce::Image image (juce::Image::ARGB, 200, 120, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        // The style outlives this call, so the scale is set for one drawing and put back to 1
        // below. Otherwise it would carry over into later drawings.
        style->textScale = scale;
        style->drawTextAsPath (g,
                               text,
                               "Medium",
                               { 0.0f, 0.0f, 200.0f, 120.0f },
                               size,
                               juce::Colours::white,
                               juce::Justification::centred,
                               1.0f);
        style->textScale = 1.0f;
        return image;
    };

    const auto at20 = inkHeight (render ("H", 20.0f, 1.0f));
    const auto at40 = inkHeight (render ("H", 40.0f, 1.0f));
    // This floor gives the next check its meaning: with nothing drawn, 0 against 2 * 0 would pass.
    EXPECT_GT (at20, 8);
    EXPECT_NEAR (at40, 2 * at20, 2);
    // 20 points at scale 2 must come out like 40 points at scale 1, with one row allowed for
    // rounding at the edges.
    EXPECT_NEAR (inkHeight (render ("H", 20.0f, 2.0f)), at40, 1);
    EXPECT_EQ (inkHeight (render ("", 40.0f, 1.0f)), 0);
}
