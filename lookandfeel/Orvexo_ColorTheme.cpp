/*
 * Fills the theme with its fixed values: raw ARGB tables are converted to colours in the
 * constructor, beside the layout and animation numbers. The tables are plain integers, so they are
 * ready even if a theme is built during static initialisation.
 */
#include "Orvexo_ColorTheme.h"

namespace
{
// N is taken from the table, so a table whose length differs from its member array does not
// compile.
template <size_t N>
std::array<juce::Colour, N> makeColours (const juce::uint32 (&argb)[N])
{
    std::array<juce::Colour, N> colours;
    for (size_t i = 0; i < N; ++i)
        colours[i] = juce::Colour (argb[i]);
    return colours;
}

const juce::uint32 baseArgb[] = { 0xff252525, 0xff252525, 0xff0c0c0c, 0xffc5c5c5, 0xffb5b5b5, 0xff28292a, 0xff0c0c0c,
                                  0xff303030, 0xff242424, 0xffc0c0c0, 0xfffac559, 0xff0c0c0c, 0xff121212 };

// The order is the meaning: an index here is a block's position, and index 8 is the grey for
// non-block items.
const juce::uint32 blockArgb[] = { 0xff74bece, 0xff1d79bf, 0xff009944, 0xff88c03d, 0xffeccf3c,
                                   0xffe98830, 0xffe0659c, 0xffea4a4e, 0xff505050 };

const juce::uint32 extraArgb[] = { 0xffafafaf, 0xff915da3, 0xff4d2832, 0xfff5edd1, 0xff14202e,
                                   0xff101112, 0xff808080, 0xffd0d0d0, 0xff292a2b };
} // namespace

// Members are initialised in the order the class declares them, so keep this list in the same
// order. At 40 frames per second a frame lasts 25 ms.
Orvexo_ColorTheme::Orvexo_ColorTheme()
    : baseColours (makeColours (baseArgb))
    , blockColours (makeColours (blockArgb))
    , extraColours (makeColours (extraArgb))
    , topBarHeight (32)
    , bottomBarHeight (26)
    , scrollBarThickness (18)
    , blockBandGap (3)
    , blockBandFactor (0.204f)
    , sidePanelWidthFactor (0.455f)
    , sidePanelUpperFactor (0.85f)
    , leftColumnFactor (0.11f)
    , laneFactorA (0.089f)
    , laneFactorB (0.39f)
    , laneFactorC (1.9f)
    , frameRate (40.0f)
    , numberDragOffset (0.033)
    , spareFactorA (0.041)
    , spareFactorB (0.048)
    , spareFactorC (0.048)
    , uiScale (1.0f)
{
}
