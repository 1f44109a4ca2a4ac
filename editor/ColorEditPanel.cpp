/*
 * Lets the user edit nine colours, with the buttons themselves holding the values being edited. A
 * picker change reaches the panel as a command posted by its button; reset() runs the same command
 * handler directly. The handler copies the colours of all buttons into the settings, saves them
 * and has the editor apply them. setContext must come first, or the buttons change colour and
 * nothing is stored. Layout also builds the caption text, as one path for all captions.
 */
#include "ColorEditPanel.h"

#include "lookandfeel/OrvexoFonts.h"
#include "processor/PluginSettingState.h"
#include "ui_common/EditorContext.h"
#include "ui_common/EditorServices.h"
#include "ui_common/PanelHelpers.h"

namespace
{
// Columns 0 to 7 give "Block1" to "Block8"; column 8 gives "Midi FX".
juce::String captionText (int column)
{
    return column < 8 ? "Block" + juce::String (column + 1) : juce::String ("Midi FX");
}

// Adds the caption centred in its box (36 is JUCE's 4 for horizontal plus 32 for vertical
// centring), on one line that may be squeezed to half its width before it is shortened.
void addCaption (juce::GlyphArrangement& glyphs, const ColorEditPanel::Caption& caption, float pointHeight)
{
    const auto font = juce::Font (OrvexoFonts::getTypefaceForName ("SemiBold")).withPointHeight (pointHeight);
    const auto& b = caption.box;
    glyphs.addFittedText (font,
                          caption.text,
                          b.getX(),
                          b.getY(),
                          b.getWidth(),
                          b.getHeight(),
                          juce::Justification (36),
                          1,
                          0.5f);
}
} // namespace

ColorEditPanel::ColorEditPanel()
{
    captions.setFill (juce::FillType (juce::Colour (0xffe0e0e0)));
    addAndMakeVisible (captions);

    for (auto& button : colourButtons)
    {
        button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff050505));
        button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff050505));
        button.setLookAndFeel (&flatButtonStyle.get());
        button.getProperties().set ("corner", 3.0);
        button.getProperties().set ("fontsize", 0.6);
        addAndMakeVisible (button);
    }

    setUpTextButton (resetButton,
                     "Reset",
                     false,
                     0.82f,
                     2.0f,
                     juce::Colour (0xffc0c0c0),
                     juce::Colour (0xff282a2b),
                     juce::Colour (0xff353738),
                     juce::Colour (0xffc0c0c0),
                     *this);
    resetButton.setLookAndFeel (&flatButtonStyle.get());
    resetButton.getProperties().set ("fnth", 12.0);
    resetButton.onClick = [this] { reset(); };
}

ColorEditPanel::~ColorEditPanel()
{
    for (auto& button : colourButtons)
        button.setLookAndFeel (nullptr);
    resetButton.setLookAndFeel (nullptr);
}

// Only recolours the buttons; storing is left to handleCommandMessage. The array must hold nine
// ARGB values. Opaque ones are negative as int, such as -3355444 for 0xffcccccc, hence the cast
// back to unsigned.
void ColorEditPanel::setColours (const int colours[9])
{
    for (size_t i = 0; i < colourButtons.size(); ++i)
        colourButtons[i].setButtonColour (juce::Colour ((juce::uint32) colours[i]));
}

void ColorEditPanel::reset()
{
    int defaults[numColours];
    for (int i = 0; i < 8; ++i)
        defaults[i] = (int) theme->blockColours[(size_t) i].getARGB();
    defaults[8] = (int) theme->baseColours[10].getARGB();

    setColours (defaults);
    // Called directly, not posted, so the defaults are stored by the time reset() returns.
    handleCommandMessage (ColourChangeButton::coloursChangedCommand);
}

void ColorEditPanel::setContext (EditorContext& contextToUse) { context = &contextToUse; }

void ColorEditPanel::handleCommandMessage (int commandId)
{
    if (commandId != ColourChangeButton::coloursChangedCommand)
        return;

    if (context == nullptr)
        return;

    // The command does not say which button changed, so all nine colours are copied each time.
    auto& settings = context->settings;
    for (size_t i = 0; i < colourButtons.size(); ++i)
        settings.blockColours[i] = colourButtons[i].findColour (juce::TextButton::buttonColourId);

    settings.saveSettings();
    context->editor.applyUserColours();
}

void ColorEditPanel::resized()
{
    const auto W = getWidth(), H = getHeight();
    // The scale is read only here, so a new one shows in the captions after the next layout.
    const auto fontScale = theme->uiScale;

    // Title strip with Reset in its right fifth.
    const auto d = std::min (H, (int) ((float) H * 0.25f));
    resetButton.getProperties().set ("fnth", 0.45 * d);
    resetButton.setBounds (juce::roundToInt (0.8 * W) + 4,
                           8,
                           std::max (juce::roundToInt (0.2 * W) - 8, 0),
                           std::max (d - 16, 0));

    juce::GlyphArrangement glyphs;
    captionBoxes[0] = { "Color Editor", { 0.2f * (float) W, 0.0f, 0.6f * (float) W, (float) d } };
    addCaption (glyphs, captionBoxes[0], 0.7f * (float) d * fontScale);

    // Nine columns of caption over colour button.
    const auto top = d + std::min (H - d, 2);
    // Splits the height below the title into caption and button. For H = 200 the title takes 50,
    // top is 52, h1 is 144, the caption gets 28 and rest is 108; the button then starts at 100 and
    // is 82 high. The clamps keep sizes from going negative in a very small panel.
    const auto a = H - top;
    const auto h1 = std::max (a - 4, 0);
    const auto lh = std::min (std::max (h1 - 8, 0), (int) ((float) h1 * 0.2f));
    const auto rest = std::max (h1 - 8, 0) - lh;

    auto remaining = std::max (W - 4, 0);
    // The factor is just under one ninth and the result is truncated: W = 400 leaves 396, each
    // column gets 43, and 9 pixels stay unused on the right.
    const auto G = (int) ((float) remaining * 0.11111f);
    auto x = 2;

    for (int i = 0; i < numColours; ++i)
    {
        const auto w = std::min (remaining, G);
        remaining -= w;

        auto& caption = captionBoxes[(size_t) i + 1];
        caption = { captionText (i), juce::Rectangle<int> (x + 2, top + 6, std::max (w - 4, 0), lh).toFloat() };
        addCaption (glyphs, caption, 0.68f * (float) lh * fontScale);

        colourButtons[(size_t) i].setBounds (x + 2,
                                             top + 6 + lh + std::min (rest, 2) + 12,
                                             std::max (w - 4, 0),
                                             std::max (rest - std::min (rest, 2) - 24, 0));
        x += w;
    }

    // One path holds the title and the nine labels, so they share a single fill and are replaced
    // together.
    juce::Path path;
    glyphs.createPath (path);
    captions.setPath (path);
}
