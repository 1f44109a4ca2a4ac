#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "KeptLabelComboBox.h"

/** The block combo box of a block-chainer grid cell: it accepts a block dragged from the drag row
    ("blk" and one more character) and selects the item at the position that character gives. */
class stpBlkBMenuBase
    : public KeptLabelComboBox
    , public juce::DragAndDropTarget
{
public:
    stpBlkBMenuBase();
    ~stpBlkBMenuBase() override;

    bool isInterestedInDragSource (const SourceDetails& dragSourceDetails) override;
    void itemDropped (const SourceDetails& dragSourceDetails) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (stpBlkBMenuBase)
};
