/*
 * Paints the whole button in drawButtonBackground: a rounded fill, then either the menu icon or
 * the caption on top. The "svgname" property decides which, and an empty one means the caption.
 * The frame and content areas come from KvCLAF_FlatButton, so a change to its geometry moves this
 * style too.
 */
#include "KvCLAF_MenuButton.h"

#include "KvCLAF_FlatButton.h"
#include "KvComponentProps.h"
#include "KvStylePaint.h"
#include "OrvexoIcons.h"

KvCLAF_MenuButton::KvCLAF_MenuButton() = default;

KvCLAF_MenuButton::~KvCLAF_MenuButton() = default;

void KvCLAF_MenuButton::drawButtonBackground (juce::Graphics& g,
                                              juce::Button& button,
                                              const juce::Colour&,
                                              bool shouldDrawButtonAsHighlighted,
                                              bool)
{
    const auto frame = KvCLAF_FlatButton::frameArea (button);
    const auto area = KvCLAF_FlatButton::contentArea (button);
    const auto on = KvStylePaint::isOn (button);
    const auto fill = button.findColour (on ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId);
    // A button that is on but disabled keeps the on fill and takes the off text colour.
    const auto textColour = button.findColour (on && button.isEnabled() ? juce::TextButton::textColourOnId
                                                                        : juce::TextButton::textColourOffId);

    g.setColour (fill);
    g.fillRoundedRectangle (frame, 2.0f);

    const auto name = KvComponentProps::getWord (button, "svgname", {});

    if (name.isNotEmpty())
    {
        // Any other icon name leaves the bare fill, without falling back to the caption.
        if (name != "menu")
            return;

        // Highlighting brightens the icon only; a caption keeps its colour.
        g.setColour (shouldDrawButtonAsHighlighted ? textColour.brighter (0.75f) : textColour);
        // The icon is inset 4 px at each side, so a content width of 30 leaves 22, and one below 8
        // leaves zero.
        KvStylePaint::fillIcon (
            g,
            OrvexoIcons::load (OrvexoIcons::menuNarrow),
            { area.getX() + 4.0f, area.getY(), juce::jmax (area.getWidth() - 8.0f, 0.0f), area.getHeight() });
        return;
    }

    g.fillRoundedRectangle (frame, 2.0f);
    drawTextAsPath (g,
                    button.getButtonText(),
                    KvComponentProps::getWord (button, "fontface", "Medium"),
                    area,
                    14.0f,
                    textColour,
                    juce::Justification::centred,
                    0.95f);
}

// Left empty because TextButton calls this after the background, and the inherited version could
// draw the caption a second time or over the icon.
void KvCLAF_MenuButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
