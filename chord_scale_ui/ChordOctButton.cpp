/*
 * Builds a joined row of octave buttons and a 0 to 10 slider. Button texts are shifted by the
 * host's octave numbering, while each button's index property stays zero-based.
 */
#include "ChordOctButton.h"

#include "processor/HostKind.h"

namespace
{
// An offset of -2 gives "-2", "-1", "0" and so on.
juce::StringArray octaveTexts (int offset)
{
    juce::StringArray texts;
    for (int i = 0; i < ChordOctButton::numButtons; ++i)
        texts.add (juce::String (i + offset));
    return texts;
}
} // namespace

// The base is constructed before octaveOffset exists, so the offset is worked out separately for
// each.
ChordOctButton::ChordOctButton()
    : ChordSelectorBase (octaveTexts (-hostNoteOctaveOffset (currentHostKind())), juce::Colour (0xffd7d7d7), 10.0)
    , octaveOffset (-hostNoteOctaveOffset (currentHostKind()))
{
    valueSlider.setName ("ClockType");
    valueSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    valueSlider.setRange (0.0, 10.0, 1.0);
    valueSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    valueSlider.addListener (this);

    for (int i = 0; i < numButtons; ++i)
    {
        auto& button = *optionButtons[(size_t) i];
        button.getProperties().set ("fontsize", 0.7);
        button.getProperties().set ("index", i);
        button.setConnectedEdges (i == 0 ? juce::Button::ConnectedOnRight
                                  : i == numButtons - 1
                                      ? juce::Button::ConnectedOnLeft
                                      : juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    }
}

ChordOctButton::~ChordOctButton() = default;

void ChordOctButton::resized()
{
    const int innerW = juce::jmax (getWidth() - 2, 0);
    // Truncation keeps button widths equal: a width of 202 gives innerW 200 and w 18. The leftover
    // pixels are split between both sides.
    const int w = (int) (0.09 * innerW);
    const int x0 = (int) ((innerW - numButtons * w) * 0.5) + 1;

    setFontHeight (0.73 * w);
    for (int i = 0; i < numButtons; ++i)
        optionButtons[(size_t) i]->setBounds (x0 + i * w, 1, w, juce::jmax (getHeight() - 2, 0));
}
