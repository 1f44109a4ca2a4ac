#include "KvCLAF_CcMenu.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"
#include "KvStyleTools.h"
#include "OrvexoIcons.h"

KvCLAF_CcMenu::KvCLAF_CcMenu() = default;

KvCLAF_CcMenu::~KvCLAF_CcMenu() = default;

void KvCLAF_CcMenu::drawComboBox (juce::Graphics& g,
                                  int width,
                                  int height,
                                  bool,
                                  int,
                                  int,
                                  int,
                                  int,
                                  juce::ComboBox& box)
{
    const auto w = (float) width;
    const auto h = (float) height;

    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRect (0, 0, width, height);
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, w, h), 1.0f);

    const auto aw = juce::jmin (w, (float) KvComponentProps::getNumber (box, "arrowsize", 0.1) * w);
    const juce::Rectangle<float> arrowArea (w - aw,
                                            0.33f * h,
                                            juce::jmax (aw - juce::jmin (aw, 4.0f), 0.0f),
                                            juce::jmax (h - 0.66f * h, 0.0f));

    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withMultipliedAlpha (box.isEnabled() ? 1.0f : 0.4f));
    KvStylePaint::fillIcon (g,
                            KvStyleTools::mirroredVertically (OrvexoIcons::load (OrvexoIcons::upTriangle)),
                            arrowArea);
}

juce::Font KvCLAF_CcMenu::getComboBoxFont (juce::ComboBox& box)
{
    const auto size = KvComponentProps::getNumber (box, "fontsize", 0.6);
    return KvStyleTools::boldWeightFont (KvComponentProps::getWord (box, "fontface", "SemiBold"),
                                         (float) juce::roundToInt ((double) box.getHeight() * size));
}

void KvCLAF_CcMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    const auto w = box.getWidth();
    const auto n = juce::roundToInt (KvComponentProps::getNumber (box, "arrowsize", 0.1) * 0.7 * w);

    label.setBounds (6, 0, w - juce::jmin (w, n), box.getHeight());
    label.setFont (getComboBoxFont (box));
    label.setJustificationType (juce::Justification::centredLeft);
    label.setMinimumHorizontalScale (0.1f);
}

void KvCLAF_CcMenu::drawPopupMenuItem (juce::Graphics& g,
                                       const juce::Rectangle<int>& area,
                                       bool isSeparator,
                                       bool isActive,
                                       bool isHighlighted,
                                       bool isTicked,
                                       bool hasSubMenu,
                                       const juce::String& text,
                                       const juce::String& shortcutKeyText,
                                       const juce::Drawable* icon,
                                       const juce::Colour* textColour)
{
    // The plain JUCE item, except that the shortcut text keeps the full item font height.
    if (isSeparator)
    {
        auto r = area.reduced (5, 0);
        r.removeFromTop (juce::roundToInt (((float) r.getHeight() * 0.5f) - 0.5f));

        g.setColour (findColour (juce::PopupMenu::textColourId).withAlpha (0.3f));
        g.fillRect (r.removeFromTop (1));
        return;
    }

    const auto colour = textColour == nullptr ? findColour (juce::PopupMenu::textColourId) : *textColour;
    auto r = area.reduced (1);

    if (isHighlighted && isActive)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (r);
        g.setColour (findColour (juce::PopupMenu::highlightedTextColourId));
    }
    else
    {
        g.setColour (colour.withMultipliedAlpha (isActive ? 1.0f : 0.5f));
    }

    r.reduce (juce::jmin (5, area.getWidth() / 20), 0);

    auto font = getPopupMenuFont();
    const auto maxFontHeight = (float) r.getHeight() / 1.3f;

    if (font.getHeight() > maxFontHeight)
        font.setHeight (maxFontHeight);

    g.setFont (font);

    const auto iconArea = r.removeFromLeft (juce::roundToInt (maxFontHeight)).toFloat();

    if (icon != nullptr)
    {
        icon->drawWithin (g,
                          iconArea,
                          juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                          1.0f);
        r.removeFromLeft (juce::roundToInt (maxFontHeight * 0.5f));
    }
    else if (isTicked)
    {
        const auto tick = getTickShape (1.0f);
        g.fillPath (tick, tick.getTransformToScaleToFit (iconArea.reduced (iconArea.getWidth() / 5, 0), true));
    }

    if (hasSubMenu)
    {
        const auto arrowH = 0.6f * getPopupMenuFont().getAscent();
        const auto x = (float) r.removeFromRight ((int) arrowH).getX();
        const auto halfH = (float) r.getCentreY();

        juce::Path path;
        path.startNewSubPath (x, halfH - arrowH * 0.5f);
        path.lineTo (x + arrowH * 0.6f, halfH);
        path.lineTo (x, halfH + arrowH * 0.5f);
        g.strokePath (path, juce::PathStrokeType (2.0f));
    }

    r.removeFromRight (3);
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        auto shortcutFont = font;
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);
        g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}

void KvCLAF_CcMenu::getIdealPopupMenuItemSize (const juce::String&, bool, int, int& idealWidth, int& idealHeight)
{
    idealWidth += 4;
    idealHeight += 12;
}
