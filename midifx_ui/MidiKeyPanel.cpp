/*
 * Draws one octave of toggle keys and ties each to its own on/off parameter. The constructor gives
 * the keys their semitones and colours, setAttachment() binds them by semitone, and from then on a
 * click or setAllKeysOn() reaches the parameters through the attachments. One index, white keys
 * before black, is shared by semitones, attachments and key(), so their order must stay in step.
 */
#include "midifx_ui/MidiKeyPanel.h"

#include "lookandfeel/KvStyleTools.h"
#include "midifx_ui/MfxUnitColour.h"

namespace
{
// The white key each black key sits on the right edge of.
constexpr int keyPanelBlackNeighbour[] = { 0, 1, 3, 4, 5 };
} // namespace

constexpr std::array<int, MidiKeyPanel::numKeys> MidiKeyPanel::semitones;

//==============================================================================
void MidiKeyPanel::keyButton::setColourByIndex (int index, juce::uint32 argb)
{
    if (index == 0)
        offColour = argb;
    else if (index == 1)
        onColour = argb;
    else if (index == 2)
        keyBackgroundColour = argb;
    else
        return;

    repaint();
}

void MidiKeyPanel::keyButton::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (keyBackgroundColour));

    auto colour = juce::Colour (getToggleState() ? onColour : offColour);
    if (isMouseOver())
    {
        // Hovering divides each colour channel by 1.18 and keeps alpha, so 221 becomes 187.
        const auto darker = [] (juce::uint8 v) { return (juce::uint8) ((float) v / 1.18f); };
        colour = juce::Colour (darker (colour.getRed()),
                               darker (colour.getGreen()),
                               darker (colour.getBlue()),
                               colour.getAlpha());
    }

    g.setColour (colour);
    g.fillRoundedRectangle (getLocalBounds().toFloat().reduced (isWhite ? 0.0f : 1.0f), 1.0f);
}

//==============================================================================
MidiKeyPanel::MidiKeyPanel()
{
    const auto base = theme->baseColours[7];
    const auto on = theme->baseColours[10].getARGB();
    const auto background = KvStyleTools::scaled (base, 0.5f).getARGB();

    for (int k = 0; k < numKeys; ++k)
    {
        auto& button = key (k);
        const auto white = k < numWhiteKeys;
        addAndMakeVisible (button);
        button.setClickingTogglesState (true);
        button.isWhite = white;
        button.semitone = semitones[(size_t) k];
        button.offColour =
            white ? mfxLightened (base, 0.25f).getARGB() : KvStyleTools::scaled (base, 0.5882353f).getARGB();
        button.onColour = on;
        button.keyBackgroundColour = background;
    }
}

MidiKeyPanel::~MidiKeyPanel()
{
    // An attachment refers to its button, so the attachments go while the keys still exist.
    for (auto& attachment : attachments)
        attachment.reset();
}

void MidiKeyPanel::setAttachment (juce::AudioProcessorValueTreeState& parameters)
{
    for (int k = 0; k < numKeys; ++k)
    {
        const auto id = "J_F_g" + juce::String (semitones[(size_t) k]);
        // The old attachment goes before a new one is made, so a key is not bound twice; without a
        // matching parameter the key stays unbound.
        attachments[(size_t) k].reset();
        if (parameters.getParameter (id) != nullptr)
            attachments[(size_t) k] =
                std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (parameters, id, key (k));
    }
}

void MidiKeyPanel::setOnColour (juce::uint32 argb)
{
    for (int k = 0; k < numKeys; ++k)
        key (k).setColourByIndex (1, argb);
}

void MidiKeyPanel::setAllKeysOn()
{
    // White and black keys in turn, as the keyboard reads left to right.
    for (int i = 0; i < numWhiteKeys; ++i)
    {
        // The notification makes the attachment write the parameter; a silent change would only
        // light the key.
        whiteKeys[(size_t) i].setToggleState (true, juce::sendNotification);
        if (i < numBlackKeys)
            blackKeys[(size_t) i].setToggleState (true, juce::sendNotification);
    }
}

void MidiKeyPanel::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto a = std::max (w - 2, 0);
    // At 200 x 100, a is 198, a white key is 27 wide and m is 1, so the keys with their 1 px gaps
    // run from x = 2 to x = 197.
    const auto kw = (int) (0.14f * (float) a);
    const auto m = (int) ((float) (a - 7 * kw - 6) * 0.5f);

    for (int k = 0; k < numWhiteKeys; ++k)
    {
        whiteBounds[(size_t) k] = { m + 1 + k * (kw + 1), 1, std::max (kw, 0), std::max (h - 2, 0) };
        whiteKeys[(size_t) k].setBounds (whiteBounds[(size_t) k]);
    }

    // At that size a black key is 27 - 2 * 4 = 19 wide and 98 - 38 = 60 high; the first starts at
    // x = 29 - 9 = 20, centred on the right edge of its white key.
    const auto bw = std::max (kw - 2 * (int) (0.15f * (float) kw), 0);
    const auto wh = whiteBounds[0].getHeight();
    const auto bh = std::max (wh - std::min (wh, (int) (0.39f * (float) wh)), 0);

    for (int j = 0; j < numBlackKeys; ++j)
    {
        const auto& under = whiteBounds[(size_t) keyPanelBlackNeighbour[j]];
        blackBounds[(size_t) j] = { under.getRight() - bw / 2, under.getY(), bw, bh };
        blackKeys[(size_t) j].setBounds (blackBounds[(size_t) j]);
    }
}
