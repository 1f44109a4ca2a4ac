/*
 * Draws a stored picture over black; a picture of other proportions is distorted to fit, not
 * letterboxed.
 */
#include "BlurComp.h"

BlurComp::BlurComp() = default;
BlurComp::~BlurComp() = default;

void BlurComp::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));

    const auto& image = blurImage.getImage();
    if (image.isValid())
        g.drawImage (image, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}
