#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

struct EditorContext;

/** A small dark panel with one or two centred texts that the editor shows over its blurred picture
    ("Preset folder not found", About). The editor places, scales and destroys it; a click anywhere on
    it asks the editor to close it. */
class KvMessageWindow : public juce::Component
{
public:
    KvMessageWindow (juce::String text,
                     juce::String subText,
                     float sizeFactor,
                     juce::Colour colour1,
                     juce::Colour textColour,
                     juce::Colour colour3,
                     juce::Colour colour4,
                     juce::Colour colour5,
                     juce::Colour colour6);
    ~KvMessageWindow() override;

    /** The editor hands it the context when it builds it; without one a click closes nothing. */
    void setContext (EditorContext& contextToUse);

    void resized() override;
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;

    const juce::String& getText() const noexcept { return text; }
    const juce::String& getSubText() const noexcept { return subText; }

    juce::Rectangle<int> textArea, subTextArea;

private:
    EditorContext* context = nullptr;
    juce::Rectangle<int> localBounds;
    float sizeFactor;
    juce::String text, subText;
    std::array<juce::Colour, 6> colours;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvMessageWindow)
};
