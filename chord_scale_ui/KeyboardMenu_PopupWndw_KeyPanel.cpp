/*
 * Builds one octave of toggle buttons and translates between a numbered key and the button that is
 * lit. A click lights its button, the radio group darkens the others, and the enclosing popup is
 * asked to update its menu; setKey drives the same buttons from outside. Numbers going in are
 * one-based (1 is C) while getSelectedKey answers zero-based, so feeding the answer back needs one
 * added.
 */
#include "KeyboardMenu_PopupWndw_KeyPanel.h"

#include "KeyboardMenu_PopupWndw.h"

KeyboardMenu_PopupWndw_KeyPanel::KeyboardMenu_PopupWndw_KeyPanel (int colour) : colourIndex (colour)
{
    const auto c = theme->blockColours[(size_t) juce::jlimit (0, 8, colourIndex)];

    const auto setUp = [&] (juce::TextButton& key, bool white)
    {
        addAndMakeVisible (key);
        key.setButtonText ({});
        key.setRadioGroupId (1000);
        key.setLookAndFeel (&keyStyle.get());
        key.setClickingTogglesState (true);
        key.setTooltip ({});
        key.setColour (juce::TextButton::buttonOnColourId, c);
        key.setColour (juce::TextButton::buttonColourId, juce::Colour (white ? 0xff787878 : 0xff202020));
        key.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff202020));
        key.setColour (juce::TextButton::textColourOffId, juce::Colour (white ? 0xff202020 : 0xff656565));
        key.getProperties().set ("wkeyflag", white ? 1 : 0);
        key.onClick = [this]
        {
            if (auto* popup = findParentComponentOfClass<KeyboardMenu_PopupWndw>())
                popup->updateMenu();
        };
    };
    // White keys are added first so that the black keys, which overlap them, lie in front and get
    // the clicks there.
    for (auto& key : whiteKeys)
        setUp (key, true);
    for (auto& key : blackKeys)
        setUp (key, false);
}

KeyboardMenu_PopupWndw_KeyPanel::~KeyboardMenu_PopupWndw_KeyPanel()
{
    // keyStyle is declared after the buttons and is therefore destroyed before them, so no button
    // may still point at it.
    for (auto& key : whiteKeys)
        key.setLookAndFeel (nullptr);
    for (auto& key : blackKeys)
        key.setLookAndFeel (nullptr);
}

juce::TextButton& KeyboardMenu_PopupWndw_KeyPanel::keyFor (int pitchClass)
{
    for (int i = 0; i < 5; ++i)
        if (blackPitches[i] == pitchClass)
            return blackKeys[(size_t) i];
    for (int i = 0; i < 7; ++i)
        if (whitePitches[i] == pitchClass)
            return whiteKeys[(size_t) i];
    return whiteKeys[0];
}

void KeyboardMenu_PopupWndw_KeyPanel::setKey (int newValue, bool notify)
{
    value = newValue;
    if (value <= 0)
    {
        for (auto& key : whiteKeys)
            key.setToggleState (false, juce::dontSendNotification);
        for (auto& key : blackKeys)
            key.setToggleState (false, juce::dontSendNotification);
    }
    else
    {
        // Value 8 gives pitch class 7, found at whitePitches[4], hence whiteKeys[4]. With notify
        // the key's onClick runs too, unless it was already lit.
        keyFor ((value - 1) % 12).setToggleState (true, notify ? juce::sendNotification : juce::dontSendNotification);
    }
    refreshKeyLabels();
}

int KeyboardMenu_PopupWndw_KeyPanel::getSelectedKey() const
{
    for (int i = 0; i < 7; ++i)
        if (whiteKeys[(size_t) i].getToggleState())
            return whitePitches[i];
    for (int i = 0; i < 5; ++i)
        if (blackKeys[(size_t) i].getToggleState())
            return blackPitches[i];
    return -1;
}

void KeyboardMenu_PopupWndw_KeyPanel::refreshKeyLabels()
{
    for (int pitch = 0; pitch < 12; ++pitch)
    {
        auto& key = keyFor (pitch);
        key.getProperties().set ("dispnote", noteNames[pitch]);
        key.repaint();
    }
}

void KeyboardMenu_PopupWndw_KeyPanel::resized()
{
    const int a = juce::jmax (0, getWidth() - 4);
    // A width of 304 gives a = 300, w = 39 and a first key at x = 9.
    const int w = (int) (a * 0.131);
    const int h = juce::jmax (0, getHeight() - 4);
    // Seven keys with six 2-pixel gaps, centred.
    const int x0 = 2 - (int) ((a - 7 * w - 12) * -0.5);

    for (int i = 0; i < 7; ++i)
        whiteKeys[(size_t) i].setBounds (x0 + i * (w + 2), 2, w, h);

    // The white key left of each black one; 2 is skipped because E has no black key after it. With
    // w = 39 a black key starts 21 pixels into its white key and is 37 wide.
    const int over[5] = { 0, 1, 3, 4, 5 };
    const int blackH = h - juce::jmin (h, (int) (h * 0.4));
    for (int j = 0; j < 5; ++j)
        blackKeys[(size_t) j].setBounds (whiteKeys[(size_t) over[j]].getX() + 1 + (1 - (int) (w * -0.5)),
                                         2,
                                         juce::jmax (0, w - 2),
                                         blackH);
}
