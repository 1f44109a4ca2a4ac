/*
 * Builds a switch of three buttons joined into one strip through their connected edges, and
 * forwards the index passed to valueApplied to the onValueApplied callback.
 */
#include "TrigModeButton.h"

TrigModeButton::TrigModeButton()
{
    const juce::SharedResourcePointer<Orvexo_ColorTheme> colours;
    buildButtons ({ { "OFF", "Midi Trig off" },
                    { "1", "Mode1: The Trig note will start/stop the sequence." },
                    { "2", "Mode2: When the trig note is held down, the sequence will play." } },
                  *style,
                  { colours->baseColours[3],
                    juce::Colour (0xff363636),
                    juce::Colour (0xff404040),
                    juce::Colour (0xff808080),
                    -1.0,
                    18.0,
                    2.0 });

    getButton (0).setConnectedEdges (juce::Button::ConnectedOnRight);
    getButton (1).setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    getButton (2).setConnectedEdges (juce::Button::ConnectedOnLeft);
}

// The look is released while style still exists, as members are destroyed before the base class.
TrigModeButton::~TrigModeButton() { releaseLook(); }

void TrigModeButton::valueApplied (int index)
{
    // Calling an empty std::function throws, so the switch also works with no callback set.
    if (onValueApplied != nullptr)
        onValueApplied (index);
}
