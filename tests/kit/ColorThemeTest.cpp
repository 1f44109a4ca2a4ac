/*
 * Pins the values a default-constructed theme starts with, then its lifetime behind
 * juce::SharedResourcePointer. The first two tests read colours, sizes and factors from a local
 * object. The third changes the shared object through one holder, reads it through another and
 * releases both, so it needs a process in which nothing else holds the theme at that time.
 */
#include "lookandfeel/Orvexo_ColorTheme.h"

#include <gtest/gtest.h>

TEST (ColorTheme, DefaultColours)
{
    const Orvexo_ColorTheme theme;
    const auto check =
        [] (const char* name, const auto& colours, std::initializer_list<std::pair<size_t, juce::uint32>> cases)
    {
        for (const auto& [index, argb] : cases)
            EXPECT_EQ (colours[index].getARGB(), argb) << name << " " << index;
        // Runs over the whole array, so entries that the cases leave out must still have alpha
        // 0xff.
        for (const auto& colour : colours)
            EXPECT_TRUE (colour.isOpaque()) << name;
    };

    check ("base",
           theme.baseColours,
           { { 0, 0xff252525 },
             { 2, 0xff0c0c0c },
             { 3, 0xffc5c5c5 },
             { 5, 0xff28292a },
             { 8, 0xff242424 },
             { 10, 0xfffac559 },
             { 12, 0xff121212 } });
    check ("block", theme.blockColours, { { 0, 0xff74bece }, { 3, 0xff88c03d }, { 7, 0xffea4a4e }, { 8, 0xff505050 } });
    check ("extra", theme.extraColours, { { 0, 0xffafafaf }, { 3, 0xfff5edd1 }, { 4, 0xff14202e }, { 8, 0xff292a2b } });
}

TEST (ColorTheme, LayoutNumbersAndAnimation)
{
    const Orvexo_ColorTheme theme;
    EXPECT_EQ (theme.topBarHeight, 32);
    EXPECT_EQ (theme.bottomBarHeight, 26);
    EXPECT_EQ (theme.scrollBarThickness, 18);
    EXPECT_EQ (theme.blockBandGap, 3);
    EXPECT_FLOAT_EQ (theme.blockBandFactor, 0.204f);
    EXPECT_FLOAT_EQ (theme.sidePanelWidthFactor, 0.455f);
    EXPECT_FLOAT_EQ (theme.sidePanelUpperFactor, 0.85f);
    EXPECT_FLOAT_EQ (theme.leftColumnFactor, 0.11f);
    EXPECT_FLOAT_EQ (theme.laneFactorA, 0.089f);
    EXPECT_FLOAT_EQ (theme.laneFactorB, 0.39f);
    EXPECT_FLOAT_EQ (theme.laneFactorC, 1.9f);
    EXPECT_FLOAT_EQ (theme.frameRate, 40.0f);
    EXPECT_DOUBLE_EQ (theme.numberDragOffset, 0.033);
    EXPECT_DOUBLE_EQ (theme.spareFactorA, 0.041);
    EXPECT_DOUBLE_EQ (theme.spareFactorB, 0.048);
    EXPECT_DOUBLE_EQ (theme.spareFactorC, 0.048);
    EXPECT_FLOAT_EQ (theme.uiScale, 1.0f);
}

TEST (ColorTheme, SharedWhileHeldAndFreshAfterRelease)
{
    // The unique_ptrs let the test drop each holder at a chosen line; the shared object lives
    // while at least one holder does.
    auto first = std::make_unique<juce::SharedResourcePointer<Orvexo_ColorTheme>>();
    auto second = std::make_unique<juce::SharedResourcePointer<Orvexo_ColorTheme>>();
    EXPECT_EQ (&first->get(), &second->get());
    EXPECT_EQ ((*first)->frameRate, 40.0f);

    // A change made by a holder is seen by every holder, and gone once the last one lets go.
    (*first)->frameRate = 0.5f;
    EXPECT_EQ ((*second)->frameRate, 0.5f);
    first.reset();
    EXPECT_EQ ((*second)->frameRate, 0.5f);
    second.reset();

    // The second release brought the holder count to zero, so this pointer constructs a new object
    // with the default values.
    const juce::SharedResourcePointer<Orvexo_ColorTheme> later;
    EXPECT_EQ (later->frameRate, 40.0f);
    EXPECT_EQ (later->baseColours[0].getARGB(), 0xff252525u);
}
