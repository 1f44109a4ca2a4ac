#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "lookandfeel/KvClafBlkPrbBtn.h"
#include "ui_common/KvParamAttacher.h"

#include <array>

struct EditorContext;

/** The probability cell of a chain step whose block is "Random": eight bars, one per block, showing the
    step's weights in the current chainer snapshot ("snaptree"/"bc"/"snp" + s, properties "I_o" + step +
    "_" + block, 1.0 when missing, as the model plays them). A click opens the weight popup; dropping a
    drag block ("blk" + digit) on it selects that item in the step's block menu. Message thread. */
class BlkProbButton
    : public juce::TextButton
    , public juce::DragAndDropTarget
    , public juce::MultiTimer
{
public:
    BlkProbButton();
    ~BlkProbButton() override;

    /** What the cell asks the window and the settings; without it a click opens no popup. */
    void setContext (EditorContext& contextToUse) noexcept { context = &contextToUse; }

    /** The master tree and the chain step 0..63 (limited) whose weights the cell shows. */
    void setTree (juce::ValueTree masterTree);
    void setStep (int chainStep);
    int getStep() const noexcept { return step; }

    /** Reads the eight weights of the current chainer snapshot into "val0".."val7" and repaints. */
    void refreshFromTree();

    /** "col0".."col7" from the first eight colours. */
    void setColours (const std::array<juce::uint32, 9>& colours);

    /** The click: opens the weight popup next to the cell while the click has switched it on. */
    void openProbabilityPopup();

    /** The chainer snapshot that the enclosing chainer panel shows, 0 outside one. */
    int currentChainerSnapshot() const;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;
    void handleCommandMessage (int commandId) override;
    void timerCallback (int timerId) override;

    static constexpr int popupClosedTimer = 0;
    static constexpr int retryTimer = 1;
    static constexpr int retryMs = 20;
    static constexpr int numBlocks = 8;

    juce::SharedResourcePointer<KvClafBlkPrbBtn> style;

private:
    juce::SharedResourcePointer<KvParamAttacher> attacher;
    EditorContext* context = nullptr;
    juce::ValueTree tree;
    int step = 0;
    std::array<juce::Identifier, numBlocks> weightNames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BlkProbButton)
};
