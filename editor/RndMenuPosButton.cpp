/*
 * Builds a switch of two buttons that share one tip and one look, then tags them with the
 * "svgname" values "top" and "left".
 */
#include "RndMenuPosButton.h"

namespace
{
constexpr const char* positionTip = "Selects the position of the block randomizer panel appear";
}

RndMenuPosButton::RndMenuPosButton()
{
    const juce::SharedResourcePointer<Orvexo_ColorTheme> colours;
    buildButtons ({ { "top", positionTip }, { "left", positionTip } },
                  *style,
                  { colours->baseColours[3],
                    juce::Colour (0xff484848),
                    juce::Colour (0xffffffff),
                    juce::Colour (0xff484848),
                    1.05,
                    14.0,
                    0.0 });

    getButton (0).getProperties().set ("svgname", "top");
    getButton (1).getProperties().set ("svgname", "left");
}

// The look is released here because style is destroyed right after this body, before the base
// class.
RndMenuPosButton::~RndMenuPosButton() { releaseLook(); }
