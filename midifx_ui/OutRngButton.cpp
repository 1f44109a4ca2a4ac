#include "OutRngButton.h"

#include "lookandfeel/KvStyleTools.h"

namespace
{
juce::Colour lighter (juce::Colour c, float factor)
{
    auto channel = [factor] (juce::uint8 x) { return (juce::uint8) (255.0f - (255.0f - (float) x) * factor); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}
} // namespace

OutRngButton::OutRngButton()
{
    const auto a = theme->baseColours[10];
    const char* tip = "What happens to a note outside the range.";
    buildButtons ({ { "Remove", tip }, { "Clip", tip } },
                  *style,
                  { a,
                    KvStyleTools::scaled (a, 2.0f / 7.0f),
                    KvStyleTools::scaled (a, 1.0f / 3.0f),
                    KvStyleTools::scaled (a, 2.0f / 3.0f),
                    0.95,
                    -1.0,
                    0.0 });

    getButton (0).setConnectedEdges (juce::Button::ConnectedOnRight);
    getButton (1).setConnectedEdges (juce::Button::ConnectedOnLeft);
}

OutRngButton::~OutRngButton() { releaseLook(); }

void OutRngButton::resized()
{
    const auto half = (int) ((float) (getWidth() - 2) * 0.5f);

    for (int i = 0; i < getNumButtons(); ++i)
        getButton (i).setBounds (1 + i * half, 0, juce::jmax (half, 0), getHeight());
}

void OutRngButton::setColour (juce::uint32 colour)
{
    const juce::Colour u (colour);
    applyLook ({ lighter (u, 5.0f / 6.0f),
                 KvStyleTools::scaled (u, 2.0f / 7.0f),
                 KvStyleTools::scaled (u, 1.0f / 3.0f),
                 KvStyleTools::scaled (u, 2.0f / 3.0f),
                 0.95,
                 -1.0,
                 0.0 });
}

void OutRngButton::applyLook (const Look& look)
{
    for (int i = 0; i < getNumButtons(); ++i)
    {
        auto& button = getButton (i);
        button.setColour (juce::TextButton::buttonOnColourId, look.on);
        button.setColour (juce::TextButton::buttonColourId, look.off);
        button.setColour (juce::TextButton::textColourOnId, look.textOn);
        button.setColour (juce::TextButton::textColourOffId, look.textOff);
        button.baseOnColour = look.on;
        button.baseOffColour = look.off;
    }
}

void OutRngButton::setSelectedIndex (int index)
{
    ChoiceSwitch::setSelectedIndex (index);
    current = index;
}
