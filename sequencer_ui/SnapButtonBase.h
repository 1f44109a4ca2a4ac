#pragma once

#include "lookandfeel/AniButton.h"

#include <array>

struct EditorContext;

/** One snapshot button "A".."H" of a snapshot row. A left click selects the snapshot through the row;
    the right button opens the "Copy" / "Paste" / "Clear" menu, whose choice the row carries out; a
    press held longer than 200 ms and dragged drags the snapshot ("blksnap" from a block row, "bcsnap"
    from the chainer row) onto another button of the same kind, which asks before it copies it.
    Message thread only. */
class SnapButtonBase
    : public AniButton
    , public juce::DragAndDropTarget
{
public:
    SnapButtonBase (int block, int snapshot, bool isBlockSnapshot);
    ~SnapButtonBase() override;

    /** What the button asks the window and the processor; without it it opens no menu and drags and
        confirms nothing. */
    void setContext (EditorContext& contextToUse) noexcept { context = &contextToUse; }

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

    /** 1000: a confirmed drop, with the operands in "srctrk", "srcsnp" and "tarsnp". */
    void handleCommandMessage (int commandId) override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;
    bool shouldDrawDragImageWhenOver() override;

    /** The description this button drags and the only one it accepts. */
    juce::String dragDescription() const;

    static constexpr int holdBeforeDragMs = 200;
    static constexpr int confirmCommand = 1000;

    const int blockIndex;
    const int snapshotIndex;
    const bool isBlockSnapshot;
    bool isChainerSnapshot = false;
    const std::array<juce::String, 12> snapshotNames { "A", "B", "C", "D", "E", "F", "G", "H" };

private:
    EditorContext* context = nullptr;

    void openSnapshotMenu();

    /** True when the drag comes from this very button. */
    bool isOwnDrag (const SourceDetails& details) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SnapButtonBase)
};
