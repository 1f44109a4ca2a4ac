/*
 * Draws a bordered panel with a message and an optional second text below it, and turns a click
 * into a request to the editor to close it. resized() works out the text rectangles and paint()
 * only reads them.
 */
#include "KvMessageWindow.h"

#include "lookandfeel/OrvexoFonts.h"
#include "ui_common/EditorContext.h"
#include "ui_common/EditorServices.h"

KvMessageWindow::KvMessageWindow (juce::String messageText,
                                  juce::String secondText,
                                  float factor,
                                  juce::Colour colour1,
                                  juce::Colour textColour,
                                  juce::Colour colour3,
                                  juce::Colour colour4,
                                  juce::Colour colour5,
                                  juce::Colour colour6)
    : sizeFactor (factor)
    , text (std::move (messageText))
    , subText (std::move (secondText))
    , colours { colour1, textColour, colour3, colour4, colour5, colour6 }
{
    juce::ignoreUnused (sizeFactor);
}

KvMessageWindow::~KvMessageWindow() = default;

void KvMessageWindow::resized()
{
    const auto w = getWidth(), h = getHeight();
    localBounds = { 0, 0, w, h };

    // The margin is 13% of the height on all four sides, and the text area then loses a tenth of
    // its height at the bottom. At 400 x 200 the margin is 26 and the area 348 x 134; the clamps
    // keep a tiny window from getting negative sizes.
    const auto m = (int) ((float) h * 0.13f);
    textArea = { m, m, std::max (0, w - 2 * m), std::max (0, h - 2 * m) };
    textArea.setHeight (textArea.getHeight() - (int) ((float) textArea.getHeight() * 0.1f));

    if (subText.isNotEmpty())
    {
        // The lower half must be cut off before textArea itself is shortened. A height of 134
        // gives two halves of 67.
        const auto k = (int) ((float) textArea.getHeight() * 0.5f);
        subTextArea = textArea.withTrimmedTop (k);
        textArea = textArea.withHeight (k);
    }
    else
    {
        subTextArea = {};
    }
}

void KvMessageWindow::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();

    g.setColour (juce::Colour (0xffa8a9a3));
    g.fillRoundedRectangle (juce::Rectangle<int> (0, 0, w, h).toFloat(), 6.0f);

    // Lies one pixel inside the first fill, whose visible rim forms the border. Below 3 pixels
    // there is no room for it, so it is empty.
    const auto inner = (w < 3 || h < 3) ? juce::Rectangle<int> (1, 1, 0, 0) : juce::Rectangle<int> (1, 1, w - 2, h - 2);
    g.setColour (juce::Colour (0xff141516));
    g.fillRoundedRectangle (inner.toFloat(), 6.0f);

    g.setColour (colours[1]);
    g.setFont (juce::Font (OrvexoFonts::getTypefaceForName ("Regular")).withPointHeight (20.0f));
    g.drawFittedText (text, textArea, juce::Justification::centred, 10, 0.1f);

    if (subText.isNotEmpty())
        g.drawFittedText (subText, subTextArea, juce::Justification::centred, 10, 0.1f);
}

void KvMessageWindow::setContext (EditorContext& contextToUse) { context = &contextToUse; }

void KvMessageWindow::mouseDown (const juce::MouseEvent&)
{
    // The editor destroys this window; nothing of it may be touched afterwards.
    if (context != nullptr)
        context->editor.closeMessage();
}
