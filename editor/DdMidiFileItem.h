#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

struct EditorContext;

/** The drag tile of the clip panel: pressing it writes the clip that was generated last as "file.mid"
    and starts a copy-only drag of that file out of the window, into a MIDI track of the host or any
    other program. Nothing is dragged unless the file was written completely. */
class DdMidiFileItem
    : public juce::Component
    , public juce::DragAndDropContainer
    , public juce::SettableTooltipClient
{
public:
    DdMidiFileItem();
    ~DdMidiFileItem() override;

    /** The clip panel hands it the context when it builds it; the file is written from its commands' clip. */
    void setContext (EditorContext& contextToUse);

    void resized() override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void enablementChanged() override;

    /** Writes the file and starts the drag (what a press does); false when no drag started. */
    bool writeFileAndDrag();

    static constexpr juce::uint32 restingFill = 0xffcccccc;
    static constexpr juce::uint32 hoverFill = 0xffb1b1b1;
    static constexpr juce::uint32 pressedFill = 0xff1a1b1e;
    static constexpr juce::uint32 disabledFill = 0x1acccccc;

    juce::Path iconPath;
    juce::DrawablePath icon;

private:
    EditorContext* context = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DdMidiFileItem)
};
