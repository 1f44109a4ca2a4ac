#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "lookandfeel/Orvexo_ColorTheme.h"

struct EditorContext;

/** The drag handle of a block column, showing the block's number. Dragged onto another block's handle
    it asks whether to swap the two blocks or copy this one into the other; the handle dropped on then
    calls the processor's block drop. Message thread only. */
class DdItem
    : public juce::Component
    , public juce::DragAndDropTarget
    , public juce::SettableTooltipClient
{
public:
    /** The text is not kept: the handle drags "blkall" followed by the block. */
    DdItem (int block, juce::String text, juce::uint32 colour);
    ~DdItem() override;

    /** What the handle asks the window and the processor; without it a drop asks and does nothing. */
    void setContext (EditorContext& contextToUse) noexcept { context = &contextToUse; }

    /** The fill of the digit. */
    void setColour (juce::uint32 colour);

    void resized() override;

    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    bool shouldDrawDragImageWhenOver() override;
    void itemDropped (const SourceDetails& details) override;

    /** 1000 copies the block named by "srctrk" into this one, 1001 swaps the two. */
    void handleCommandMessage (int commandId) override;

    /** The block a drag description names (its last character), -1 when it names none of 0..7. */
    static int describedBlock (const juce::String& description);

    static constexpr int copyCommand = 1000, swapCommand = 1001;

    juce::SharedResourcePointer<Orvexo_ColorTheme> theme;
    const int block;
    const juce::String description;
    juce::uint32 colour;
    juce::Path digitPath;
    juce::DrawablePath background, digit;

private:
    EditorContext* context = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DdItem)
};
