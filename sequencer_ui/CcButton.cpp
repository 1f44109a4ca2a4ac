/*
 * Builds a row of four joined buttons on top of ChoiceSwitch and records the chosen index as the
 * current lane. After a value has been applied, it has the enclosing CcCtrlPanel bring its boxes
 * and the block columns in line.
 */
#include "CcButton.h"

#include "sequencer_ui/CcCtrlPanel.h"

CcButton::CcButton()
{
    const juce::SharedResourcePointer<Orvexo_ColorTheme> colours;
    constexpr const char* tip = "Selects the CC lane to edit.";
    const auto off = colours->baseColours[6];

    // No "fnth": the look's own default text height.
    buildButtons (
        { { "1", tip }, { "2", tip }, { "3", tip }, { "4", tip } },
        *style,
        { juce::Colour (0xffc0c0c0), off, juce::Colour (0xff404040), juce::Colour (0xff808080), 1.1, -1.0, 0.0 });

    getButton (0).setConnectedEdges (juce::Button::ConnectedOnRight);
    getButton (1).setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    getButton (2).setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    getButton (3).setConnectedEdges (juce::Button::ConnectedOnLeft);
}

// The base class and its buttons outlive style, so the look is released here while it still
// exists.
CcButton::~CcButton() { releaseLook(); }

void CcButton::resized()
{
    const auto w = juce::jmax (getWidth(), 0);
    // Rounds down and centres the remainder: a width of 50 gives 12 per button, starting at x = 1.
    const auto c = (int) ((float) w * 0.25f);
    const auto x = (int) ((float) (w - 4 * c) * 0.5f);

    for (int i = 0; i < getNumButtons(); ++i)
        getButton (i).setBounds (x + i * c, 0, juce::jmax (c, 0), juce::jmax (getHeight(), 0));
}

void CcButton::setSelectedIndex (int index)
{
    ChoiceSwitch::setSelectedIndex (index);
    currentLane = index;
}

void CcButton::valueApplied (int)
{
    // Outside such a panel only the selector itself changes.
    if (auto* panel = findParentComponentOfClass<CcCtrlPanel>())
        panel->updateLaneButtons();
}
