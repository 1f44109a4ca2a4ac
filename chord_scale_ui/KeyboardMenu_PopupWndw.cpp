/*
 * Lets the user edit one note through a key within the octave and an octave number. Keys and
 * octave row hold the state; updateMenu joins them into a combo item index and selects it. Octave
 * changes go through the octave row's button, whose click handler calls updateMenu in turn, while
 * semitone steps and Clear set the key and call it themselves. The constructor sets the starting
 * state silently, so opening the popup does not alter the combo.
 */
#include "KeyboardMenu_PopupWndw.h"

namespace
{
struct ShiftButtonSpec
{
    const char* text;
    const char* tooltip;
    int connectedEdges;
};

// Indexed by the Shift enum, so the entries must keep its order; the order on screen is set
// separately in resized().
const ShiftButtonSpec shiftSpecs[] = {
    { "-12", "Shift all chord notes -12 semitones", 14 },
    { "-1", "Shift all chord notes -1 semitone", 15 },
    { "Clear", "Clear selected note", 15 },
    { "+1", "Shift all chord notes +1 semitone", 13 },
    { "+12", "Shift all chord notes +12 semitones", 15 },
};
} // namespace

KeyboardMenu_PopupWndw::KeyboardMenu_PopupWndw (KeyboardMenu& combo, int selected, int colourIndex)
    : keyPanel (colourIndex), octaves (colourIndex), menu (&combo)
{
    const auto c = theme->blockColours[(size_t) juce::jlimit (0, 8, colourIndex)];
    colour = c;
    selectedIndex = selected;

    addAndMakeVisible (keyPanel);
    keyPanel.setKey (selectedIndex, false);
    addAndMakeVisible (octaves);

    // The item index is the note plus 1: index 61 is note 60 and opens octave 5. With no note
    // selected the row also starts at octave 5.
    const int octave = selectedIndex < 1 ? 5 : juce::jlimit (0, 10, (selectedIndex - 1) / 12);
    octaves.buttons[(size_t) octave].setToggleState (true, juce::dontSendNotification);
    // The silent toggle above skips the row's click handler, so the slider and the octave field
    // are set by hand to match.
    octaves.octaveValue.setValue (octave, juce::dontSendNotification);
    octaves.octave = octave;

    for (int i = 0; i < (int) shiftButtons.size(); ++i)
    {
        auto& button = shiftButtons[(size_t) i];
        addAndMakeVisible (button);
        button.setButtonText (shiftSpecs[i].text);
        button.setLookAndFeel (&dirStyle.get());
        button.getProperties().set ("fontsize", 0.95);
        button.getProperties().set ("istextdisp", 1);
        button.onBrighten = 0.2f;
        button.offBrighten = 0.09f;
        button.setConnectedEdges (shiftSpecs[i].connectedEdges);
        button.setTooltip (shiftSpecs[i].tooltip);
    }

    shiftButtons[minus12].onClick = [this]
    {
        if (octaves.octave > 0)
            selectOctave (octaves.octave - 1);
    };
    shiftButtons[plus12].onClick = [this]
    {
        if (octaves.octave < 10)
            selectOctave (octaves.octave + 1);
    };
    shiftButtons[minus1].onClick = [this] { shiftSemitone (false); };
    shiftButtons[plus1].onClick = [this] { shiftSemitone (true); };
    shiftButtons[clear].onClick = [this]
    {
        // Key index 0 means no note, so updateMenu then selects the "-" item. The octave stays,
        // ready for the next key.
        keyPanel.setKey (0, true);
        updateMenu();
    };

    addAndMakeVisible (closeButton);
    closeButton.setButtonText ("Close");
    closeButton.setLookAndFeel (&closeStyle.get());
    closeButton.setTooltip ("Closes the chord edit window");
    closeButton.onClick = [this]
    {
        // dismiss() only posts a request, so the popup is not destroyed inside its own button's
        // callback.
        if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
            box->dismiss();
    };

    // Needs the children in place. The combo calls it again with its own colour before the popup
    // is shown.
    setPopupColour (c);
}

KeyboardMenu_PopupWndw::~KeyboardMenu_PopupWndw()
{
    for (auto& button : shiftButtons)
        button.setLookAndFeel (nullptr);
    closeButton.setLookAndFeel (nullptr);

    // The combo may open again now, whether or not its timer has fired.
    if (menu != nullptr)
        menu->hidePopup();
}

void KeyboardMenu_PopupWndw::selectOctave (int octave)
{
    // Notifies on purpose: the row's click handler stores the octave and updates the combo. If
    // that octave is already on, nothing changes and nothing is sent.
    octaves.buttons[(size_t) juce::jlimit (0, 10, octave)].setToggleState (true, juce::sendNotification);
}

void KeyboardMenu_PopupWndw::setPopupColour (juce::Colour c)
{
    colour = c;
    for (int pitch = 0; pitch < 12; ++pitch)
        keyPanel.keyFor (pitch).setColour (juce::TextButton::buttonOnColourId, c);
    octaves.setButtonColours (c);

    for (auto& button : shiftButtons)
    {
        button.setColour (juce::TextButton::buttonOnColourId, c.brighter (0.2f));
        button.setColour (juce::TextButton::buttonColourId, c.darker (2.5f));
        button.setColour (juce::TextButton::textColourOnId, c.darker (0.5f));
        button.setColour (juce::TextButton::textColourOffId, c);
        button.baseOnColour = c.brighter (0.2f);
        button.baseOffColour = c.darker (2.5f);
    }

    closeButton.setColour (juce::TextButton::buttonOnColourId, c.darker (2.5f).brighter (0.5f));
    // Alpha 0 leaves the button's normal background transparent.
    closeButton.setColour (juce::TextButton::buttonColourId, c.darker (2.5f).withAlpha ((juce::uint8) 0));
    closeButton.setColour (juce::TextButton::textColourOnId, c.darker (0.5f));
    closeButton.setColour (juce::TextButton::textColourOffId, c.darker (2.0f).brighter (0.25f));
}

void KeyboardMenu_PopupWndw::updateMenu()
{
    if (menu == nullptr)
        return;

    const int k = keyPanel.getSelectedKey();
    // Key 0 in octave 5 gives index 61, note 60. Key 11 in octave 10 would give 132 and is limited
    // to 128, note 127. No key gives index 0, the "-" item.
    const int index = k < 0 ? 0 : juce::jlimit (0, 128, k + 12 * octaves.octave + 1);
    menu->setSelectedId (menu->getItemId (index), juce::sendNotificationAsync);
}

void KeyboardMenu_PopupWndw::shiftSemitone (bool up)
{
    const int k = keyPanel.getSelectedKey();
    // With no key selected there is nothing to step from, and the combo just keeps "-".
    if (k >= 0)
    {
        int next = 0;
        if (up)
        {
            // Crossing from B to C moves the octave too: key 11 in octave 4 is note 59, and one
            // step up gives key 0 in octave 5, note 60.
            if (k == 11)
                selectOctave (juce::jmin (octaves.octave + 1, 10));
            next = (k + 1) % 12;
        }
        else
        {
            if (k == 0 && octaves.octave > 0)
                selectOctave (octaves.octave - 1);
            next = k == 0 ? 11 : k - 1;
        }
        // setKey counts from 1, as the combo's items do, hence the + 1. An octave change above has
        // already written the old key in the new octave; the updateMenu below replaces that with
        // the final note.
        keyPanel.setKey (next + 1, true);
    }
    updateMenu();
}

void KeyboardMenu_PopupWndw::resized()
{
    const int W = getWidth(), H = getHeight();
    // At 310 by 210 the margins are mv = 19 and mh = 12, leaving 286 by 172. The keys take the
    // upper 86, the octave row 46 from y = 114, and the buttons the last 22 from y = 169, ending
    // at 191, the bottom margin.
    const int mv = juce::jmax (2, (int) (H * 0.095));
    const int mh = juce::jmax (2, (int) (W * 0.04));
    const int iw = juce::jmax (0, W - 2 * mh);
    int ih = juce::jmax (0, H - 2 * mv);

    const int top = juce::jmin (ih, (int) (ih * 0.5));
    ih -= top;
    const int kx = (int) (iw * 0.1);
    keyPanel.setBounds (mh + kx, mv, juce::jmax (0, iw - 2 * kx), top);

    const int s = (int) (top * 0.3);
    closeButton.setBounds (W - s - 2, 4, juce::jmax (0, s - 2), juce::jmax (0, s - 2));

    // Taken once from the lower half, so both gaps are equal unless too little height is left.
    const int gap = juce::jmax (2, (int) (ih * 0.11));
    const int g1 = juce::jmin (ih, gap);
    const int octY = mv + top + g1;
    ih -= g1;
    const int octH = juce::jmin (ih, (int) (ih * 0.6));
    ih -= octH;
    octaves.setBounds (mh, octY, iw, octH);

    const int g2 = juce::jmin (ih, gap);
    ih -= g2;
    const int btnH = juce::jmax (0, ih);
    const int btnY = octY + octH + g2;
    const int bw = juce::jmax (0, iw - 8);
    const int u = juce::jmin (bw, (int) (bw * 0.18));

    const Shift order[] = { minus12, minus1, plus1, plus12 };
    for (int i = 0; i < 4; ++i)
    {
        auto& button = shiftButtons[(size_t) order[i]];
        button.setBounds (mh + 4 + i * u, btnY, u, btnH);
        button.getProperties().set ("fnth", btnH * 0.64);
    }

    // Clear is placed from the right, 2 pixels short of the row's end: with bw = 278 and u = 50 it
    // spans 242 to 292, while the four shift buttons end at 216.
    const int r = (bw - u) - juce::jmin (bw - u, 2);
    const int cw = juce::jmin (r, u);
    auto& clearButton = shiftButtons[clear];
    clearButton.setBounds (mh + 4 + u + r - cw, btnY, cw, btnH);
    clearButton.getProperties().set ("fnth", btnH * 0.62);
}
