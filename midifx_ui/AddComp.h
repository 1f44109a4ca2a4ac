#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "lookandfeel/KvCLAF_Base.h"
#include "lookandfeel/Orvexo_ColorTheme.h"
#include "ui_common/EditorContext.h"

/** An insert slot of the MIDI FX rack: a narrow "+" before, between or after the units. A press opens
    the unit menu; the chosen unit is inserted at slotIndex (before unit slotIndex; the last slot
    appends). Message thread only. */
class AddComp
    : public juce::Component
    , public juce::ComponentListener
    , public juce::SettableTooltipClient
{
public:
    AddComp (EditorContext& context, int slotIndex);
    ~AddComp() override;

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void componentBeingDeleted (juce::Component& component) override;

    /** Opens the unit menu at menuAnchor; nothing outside a window or without a rack row above the slot. */
    void openUnitMenu();

    /** The plus sign in its 8 x 8 square. */
    static juce::Path makePlusSign();

    static constexpr const char* tooltipText = "Click to insert an audio effect module here";

    EditorContext& context;
    const int slotIndex;
    bool isHovered = false;
    juce::Path plusPath;
    juce::Component menuAnchor;

    juce::SharedResourcePointer<Orvexo_ColorTheme> theme;
    juce::SharedResourcePointer<KvCLAF_Base> style;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AddComp)
};
