#include "KvCLAF_CornerFlatMenu.h"

#include "KvCLAF_SeqStepMenu.h"
#include "KvComponentProps.h"
#include "KvStyleTools.h"

KvCLAF_CornerFlatMenu::KvCLAF_CornerFlatMenu() = default;

KvCLAF_CornerFlatMenu::~KvCLAF_CornerFlatMenu() = default;

void KvCLAF_CornerFlatMenu::drawComboBox (juce::Graphics& g,
                                          int width,
                                          int height,
                                          bool,
                                          int buttonX,
                                          int buttonY,
                                          int buttonW,
                                          int buttonH,
                                          juce::ComboBox& box)
{
    auto square = [&box] (const char* name) { return KvComponentProps::getFlag (box, name, 0) == 1; };
    const auto left = square ("corner_l");
    const auto right = square ("corner_r");
    const auto top = square ("corner_t");
    const auto bottom = square ("corner_b");
    const auto enabled = box.isEnabled();

    if (width > 0 && height > 0)
    {
        juce::Path body;
        body.addRoundedRectangle (0.5f,
                                  0.5f,
                                  (float) width - 1.0f,
                                  (float) height - 1.0f,
                                  2.0f,
                                  2.0f,
                                  ! (left || top),
                                  ! (right || top),
                                  ! (left || bottom),
                                  ! (right || bottom));

        g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
        g.fillPath (body);

        const auto outline = box.findColour (juce::ComboBox::outlineColourId);
        g.setColour (enabled ? outline : KvStyleTools::scaled (outline, 0.5882353f));
        g.strokePath (body, juce::PathStrokeType (1.0f));
    }

    const juce::Rectangle<int> buttonArea (buttonX, buttonY, buttonW, buttonH);
    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withMultipliedAlpha (enabled ? 1.0f : 0.4f));
    g.fillPath (KvCLAF_SeqStepMenu::arrowPair (buttonArea.toFloat(), 0.22f, 0.78f));
}

juce::Font KvCLAF_CornerFlatMenu::getComboBoxFont (juce::ComboBox& box)
{
    const auto size = KvComponentProps::getNumber (box, "fontsize", 0.6);
    return KvStyleTools::boldWeightFont (KvComponentProps::getWord (box, "fontface", "SemiBold"),
                                         (float) juce::roundToInt ((double) box.getHeight() * size));
}

void KvCLAF_CornerFlatMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    const auto w = box.getWidth();
    const auto a = KvComponentProps::getNumber (box, "arrowsize", 0.25);

    label.setBounds (2, 0, w - juce::roundToInt (a * w), box.getHeight());
    label.setFont (getComboBoxFont (box));
    label.setJustificationType (juce::Justification::centred);
    label.setMinimumHorizontalScale (0.1f);
}
