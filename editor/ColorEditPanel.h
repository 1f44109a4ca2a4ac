#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/ColourChangeButton.h"
#include "lookandfeel/KvCLAF_FlatButton.h"
#include "lookandfeel/KvGuiBase.h"

#include <array>

struct EditorContext;

/** The colour editor: nine colour buttons (blocks A to H, then the MIDI FX colour) under their captions
    and a Reset button. Every change is stored in the user's settings at once and pushed to the panels
    through the editor. */
class ColorEditPanel : public KvGuiBase
{
public:
    ColorEditPanel();
    ~ColorEditPanel() override;

    /** The main panel hands it the context when it builds it; without one no change is stored. */
    void setContext (EditorContext& contextToUse);

    /** Loads nine colours (blocks A to H, MIDI FX) into the buttons. */
    void setColours (const int colours[9]);

    /** Puts the default colours back and stores them at once. */
    void reset();

    /** 1000: stores the buttons' colours in the settings, saves them and refreshes the panels; nothing
        without a context. */
    void handleCommandMessage (int commandId) override;

    void resized() override;

    static constexpr int numColours = 9;

    /** A caption as laid out by the last resize: its text and its box. */
    struct Caption
    {
        juce::String text;
        juce::Rectangle<float> box;
    };

    juce::SharedResourcePointer<KvCLAF_FlatButton> flatButtonStyle;
    juce::DrawablePath captions;
    std::array<ColourChangeButton, numColours> colourButtons;
    juce::TextButton resetButton;

    std::array<Caption, numColours + 1> captionBoxes; // the title first, then the nine labels

private:
    EditorContext* context = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColorEditPanel)
};
