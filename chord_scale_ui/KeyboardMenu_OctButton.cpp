/*
 * Runs the octave row of the note popup. A click stores the octave, passes it to the slider and
 * then asks the enclosing popup to rewrite the combo's note. A change of the slider comes back
 * through a deferred update that sets the buttons and the octave silently and leaves the combo
 * alone. Buttons, slider and octave count from 0, while the labels use the host's numbering.
 */
#include "KeyboardMenu_OctButton.h"

#include "KeyboardMenu_PopupWndw.h"
#include "lookandfeel/OrvexoFonts.h"
#include "processor/HostKind.h"

KeyboardMenu_OctButton::KeyboardMenu_OctButton (int colour) : colourIndex (colour)
{
    const int offset = -hostNoteOctaveOffset (currentHostKind());

    octaveValue.setName ("ClockType");
    octaveValue.setRange (0.0, 10.0, 1.0);
    octaveValue.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    octaveValue.addListener (this);

    for (int k = 0; k < numOctaves; ++k)
    {
        auto& button = buttons[(size_t) k];
        addAndMakeVisible (button);
        button.setRadioGroupId (1000);
        button.setLookAndFeel (&buttonStyle.get());
        button.setClickingTogglesState (true);
        button.getProperties().set ("fontsize", 0.95);
        // Only the label is shifted: with offset -2 the buttons read -2 to 8, while "index" stays
        // 0 to 10.
        button.setButtonText (juce::String (k + offset));
        button.getProperties().set ("index", k);
        button.addListener (this);
        button.onBrighten = 0.2f;
        button.offBrighten = 0.09f;
        button.setConnectedEdges (k == 0 ? juce::Button::ConnectedOnRight
                                  : k == numOctaves - 1
                                      ? juce::Button::ConnectedOnLeft
                                      : juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    }

    caption.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (caption);
    // Comes last because it colours the buttons and the caption set up above; the index is limited
    // to the nine block colours.
    setButtonColours (theme->blockColours[(size_t) juce::jlimit (0, 8, colourIndex)]);
}

KeyboardMenu_OctButton::~KeyboardMenu_OctButton()
{
    cancelPendingUpdate();
    octaveValue.removeListener (this);
    // buttonStyle is declared after the buttons and is released before them, so they must drop the
    // look-and-feel here.
    for (auto& button : buttons)
        button.setLookAndFeel (nullptr);
}

void KeyboardMenu_OctButton::setButtonColours (juce::Colour c)
{
    for (auto& button : buttons)
    {
        button.setColour (juce::TextButton::buttonOnColourId, c.brighter (0.2f));
        button.setColour (juce::TextButton::buttonColourId, c.darker (2.5f));
        button.setColour (juce::TextButton::textColourOnId, c.darker (2.0f));
        button.setColour (juce::TextButton::textColourOffId, c.darker (0.5f));
        button.baseOnColour = c.brighter (0.2f);
        button.baseOffColour = c.darker (2.5f);
    }

    const auto fill = juce::FillType (c.darker (0.3f));
    if (caption.getFill() != fill)
    {
        caption.setFill (fill);
        caption.repaint();
    }
}

void KeyboardMenu_OctButton::buttonClicked (juce::Button* button)
{
    // Switching a radio button on also reports a click for the one switched off; only the button
    // that is now on counts.
    if (button == nullptr || ! button->getToggleState())
        return;

    const int a = (int) button->getProperties()["index"];
    if (a == octave || a < 0)
        return;

    // Stored before updateMenu runs, since the popup computes the note from this field.
    octave = a;
    octaveValue.setValue (a, juce::sendNotificationSync);
    if (auto* popup = findParentComponentOfClass<KeyboardMenu_PopupWndw>())
        popup->updateMenu();
}

void KeyboardMenu_OctButton::sliderValueChanged (juce::Slider*) { triggerAsyncUpdate(); }

void KeyboardMenu_OctButton::handleAsyncUpdate()
{
    // Reads the slider when the update is delivered, so several quick changes end in one refresh
    // with the latest value. A value of -1 changes nothing.
    const int a = (int) octaveValue.getValue();
    if (a == -1)
        return;
    for (int k = 0; k < numOctaves; ++k)
        buttons[(size_t) k].setToggleState (k == a, juce::dontSendNotification);
    octave = a;
}

void KeyboardMenu_OctButton::resized()
{
    const int cw = juce::jmax (0, getWidth() - 2);
    int ch = juce::jmax (0, getHeight() - 2);
    // At 212 by 52, cw is 210 and ch is 50: the caption takes 19, and after a gap of 2 the buttons
    // are 29 high from y = 22. Each is 18 wide, and the row starts at x = 7, which centres its 198
    // pixels.
    const int capH = juce::jmin (ch, (int) (ch * 0.39));
    ch -= capH;
    const int textH = capH - juce::jmin (capH, 2);

    const auto font = juce::Font (OrvexoFonts::getTypefaceForName ("Medium"))
                          .withPointHeight ((float) textH * 0.99f * theme->uiScale);
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (font, "Octave", 1.0f, 1.0f, (float) cw, (float) textH, juce::Justification (36), 1, 0.7f);
    juce::Path path;
    glyphs.createPath (path);
    // The path is replaced only when its outline really changed.
    if (path != caption.getPath())
        caption.setPath (path);

    const int g = juce::jmin (ch, 2);
    ch -= g;
    const int bw = (int) (cw * 0.09);
    const int bx = (int) ((cw - numOctaves * bw) * 0.5) + 1;
    const int by = capH + 1 + g;
    for (int k = 0; k < numOctaves; ++k)
    {
        buttons[(size_t) k].setBounds (bx + k * bw, by, bw, ch);
        buttons[(size_t) k].getProperties().set ("fnth", ch * 0.6);
    }
}
