#pragma once

#include "TooltipComponent.h"
#include "lookandfeel/KvCLAF_CornerLabel.h"
#include "lookandfeel/KvCLAF_InfoSvgLabel.h"
#include "lookandfeel/KvCLAF_TooltipLabel.h"
#include "lookandfeel/KvGuiBase.h"

/** The bar along the bottom of the main panel: an info icon, the tooltip of the control under the
    pointer, and a corner mark at the right end. */
class Orvexo_TooltipPanel : public KvGuiBase
{
public:
    Orvexo_TooltipPanel();
    ~Orvexo_TooltipPanel() override;

    void resized() override;

    juce::SharedResourcePointer<KvCLAF_InfoSvgLabel> infoStyle;
    juce::SharedResourcePointer<KvCLAF_TooltipLabel> textStyle;
    juce::SharedResourcePointer<KvCLAF_CornerLabel> cornerStyle;
    juce::Label infoLabel;
    juce::Label cornerLabel;
    juce::Colour backgroundColour;
    TooltipComponent tooltipText;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Orvexo_TooltipPanel)
};
