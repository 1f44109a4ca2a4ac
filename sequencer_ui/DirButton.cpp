/*
 * Offers six step directions as one joined row of buttons in the colours of a block. A single
 * table supplies the text, tooltip and connected edges, and its order fixes which index stands for
 * which direction. The constructor and updateColours derive their colours from the block colour
 * with the same factors, so a change to one set has to be made in both.
 */
#include "DirButton.h"

#include "lookandfeel/KvStyleTools.h"
#include "ui_common/PanelHelpers.h"

namespace
{
constexpr int bothEdges = juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight;

struct Direction
{
    const char* text;
    const char* tooltip;
    int edges;
};

// The tooltips keep their two blanks after the comma.
const Direction directions[DirButton::numDirections] = {
    { ">", "Forward direction,  e.g. 1 > 2 > 3 > 4...", juce::Button::ConnectedOnRight },
    { "<", "Backward direction,  e.g. 4 > 3 > 2 > 1...", bothEdges },
    { ">>", "Forward every other,  e.g. 1 > 3 > 2 > 4 > 1 > 3 > 2 > 4...", bothEdges },
    { "<<", "Backward every other,  e.g. 4 > 2 > 3 > 1 > 4 > 2 > 3 > 1...", bothEdges },
    { "?", "Random direction", bothEdges },
    { "??", "Random direction without repeating same step", juce::Button::ConnectedOnLeft },
};

juce::Colour times (juce::Colour c, float factor) { return KvStyleTools::scaled (c, factor); }
} // namespace

DirButton::DirButton (int block)
{
    // A block outside 0 to 7 takes the colour of the nearest valid one.
    const auto c = theme->blockColours[(size_t) juce::jlimit (0, 7, block)];

    std::vector<ButtonText> texts;
    for (const auto& d : directions)
        texts.push_back ({ d.text, d.tooltip });

    // The lit colour updateColours gives it, so the first frame shows no other.
    buildButtons (texts,
                  *style,
                  { lightenedColour (c, 0.8333333f),
                    times (c, 0.2857143f),
                    times (c, 0.3333333f),
                    times (c, 0.6666667f),
                    0.72,
                    -1.0,
                    0.0 });

    for (int i = 0; i < numDirections; ++i)
        getButton (i).setConnectedEdges (directions[i].edges);
}

// Must stay in this class: style is destroyed before the base class that holds the buttons.
DirButton::~DirButton() { releaseLook(); }

void DirButton::applyColours (juce::Colour on, juce::Colour c)
{
    const auto off = times (c, 0.2857143f);

    for (int i = 0; i < numDirections; ++i)
    {
        auto& button = getButton (i);
        button.setColour (juce::TextButton::buttonOnColourId, on);
        button.setColour (juce::TextButton::buttonColourId, off);
        button.setColour (juce::TextButton::textColourOnId, times (c, 0.3333333f));
        button.setColour (juce::TextButton::textColourOffId, times (c, 0.6666667f));
        // Keeps the base colours equal to the colour ids set above, so both describe the same
        // state.
        button.baseOnColour = on;
        button.baseOffColour = off;
    }
}

void DirButton::updateColours (juce::Colour c) { applyColours (lightenedColour (c, 0.8333333f), c); }

void DirButton::resized()
{
    const auto w = juce::jmax (getWidth(), 0);
    // The factor lies just below a sixth and the result is cut to whole pixels, so the six buttons
    // never exceed the width. A width of 100 gives 16 per button and a margin of 2; 120 gives 19
    // and a margin of 3.
    const auto bw = (int) ((double) w * 0.166666);
    const auto m = (int) ((double) (w - numDirections * bw) * 0.5);

    for (int i = 0; i < numDirections; ++i)
        getButton (i).setBounds (m + i * bw, 0, bw, juce::jmax (getHeight(), 0));
}

void DirButton::setSelectedIndex (int index)
{
    // The base class handles the change first, then the index is kept in selected.
    ChoiceSwitch::setSelectedIndex (index);
    selected = index;
}
