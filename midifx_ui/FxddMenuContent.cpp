/*
 * Fills an insert slot's popup menu with a grid of unit buttons tinted from the unit colour. The
 * caller passes in which units may still be added; a click goes through chooseUnit to the rack row
 * that contains the slot, and then the menu closes. The size given at construction is what the
 * menu is told through getIdealSize.
 */
#include "FxddMenuContent.h"

#include "midifx_ui/AddComp.h"
#include "midifx_ui/MidiFX_Content.h"

const char* const FxddMenuContent::labels[numMidiFxUnits] = { "OCTAVE", "TP",    "SCALE",   "HARMONIZER", "VELOCITY",
                                                              "CHANCE", "RANGE", "NOTEPAD", "COMPRESSOR" };

namespace
{
// Limits before the narrowing cast, so a result outside 0..255 cannot wrap; fractions are cut off.
juce::uint8 channel (double v) { return (juce::uint8) juce::jlimit (0, 255, (int) v); }

/** Each colour channel through f, alpha kept. */
template <typename Function>
juce::Colour mapChannels (juce::Colour c, Function f)
{
    return juce::Colour (channel (f (c.getRed())), channel (f (c.getGreen())), channel (f (c.getBlue())), c.getAlpha());
}
} // namespace

FxddMenuContent::FxddMenuContent (int idealWidth,
                                  int idealHeight,
                                  juce::Colour first,
                                  juce::Colour unitColour,
                                  AddComp& owningSlot,
                                  const std::array<bool, numMidiFxUnits>& enables)
    : juce::PopupMenu::CustomComponent (false) // only its buttons choose, and they close the menu
    , width (idealWidth)
    , height (idealHeight)
    , firstColour (first)
    , owner (owningSlot)
{
    // Example for a channel of 100: lighter gives 255 - 155 x 2 / 3 = 151, darker gives 47 and
    // textOff gives 168.
    const auto lighter = mapChannels (unitColour, [] (int x) { return 255.0 - (255.0 - x) * 2.0 / 3.0; });
    const auto darker = mapChannels (unitColour, [] (int x) { return x * 1.0 / 2.1; });
    const auto textOff = mapChannels (unitColour, [] (int x) { return 255.0 - (255.0 - x) * 5.0 / 9.0; });
    // The hexadecimal text has no leading zeros, so it is padded to the eight digits of a full
    // ARGB value.
    const auto outline = juce::String::toHexString ((int) unitColour.getARGB()).paddedLeft ('0', 8).toLowerCase();

    for (size_t i = 0; i < buttons.size(); ++i)
    {
        auto& button = buttons[i];
        addAndMakeVisible (button);
        button.setButtonText (labels[i]);
        button.setEnabled (enables[i]);
        button.setLookAndFeel (&buttonStyle.get());
        button.getProperties().set ("fontsize", 0.43);
        button.getProperties().set ("outlinecolor", outline);
        button.setColour (juce::TextButton::buttonOnColourId, lighter);
        button.setColour (juce::TextButton::buttonColourId, darker);
        button.setColour (juce::TextButton::textColourOffId, textOff);
        button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff101010));
        // Unit ids start at 1 and the button index at 0. The id is captured by value, since the
        // loop variable is gone when the click comes.
        const auto id = (MidiFxId) (i + 1);
        button.onClick = [this, id] { chooseUnit (id); };
    }
}

FxddMenuContent::~FxddMenuContent()
{
    // The style is declared after the buttons and so released before them; they must let go of it
    // here.
    for (auto& button : buttons)
        button.setLookAndFeel (nullptr);
}

void FxddMenuContent::getIdealSize (int& idealWidth, int& idealHeight)
{
    idealWidth = width;
    idealHeight = height;
}

void FxddMenuContent::resized()
{
    // Example: at 314 x 314 both aw and ah are 300, and a third is cut to 99. The columns start at
    // 7, 106 and 205, the rows at 8, 107 and 206, and each button is 97 high. The index runs down
    // a column first, so buttons 0 to 2 form the left one.
    const auto aw = std::max (getWidth() - 14, 0), ah = std::max (getHeight() - 14, 0);
    const auto cw = (int) (aw * 0.333333), K = (int) (ah * 0.333333);

    int x = 7;
    for (int column = 0; column < 3; ++column)
    {
        const auto columnWidth = std::min (std::max (getWidth() - x, 0), cw);
        for (int row = 0; row < 3; ++row)
        {
            const auto y = 8 + row * K;
            const auto buttonHeight = std::min (std::max (K - 2, 0), std::max (getHeight() - y, 0));
            buttons[(size_t) (column * 3 + row)].setBounds (x, y, columnWidth, buttonHeight);
        }
        x += columnWidth;
    }
}

void FxddMenuContent::chooseUnit (MidiFxId id)
{
    // insertUnit destroys and recreates the row's slots, the owning one included, so the index is
    // passed by value and owner must not be used after this call.
    if (auto* row = owner.findParentComponentOfClass<MidiFX_Content>())
        row->insertUnit (id, owner.slotIndex);

    // Closes the menu as if its one item had been chosen; it has no callback.
    triggerMenuItem();
}
