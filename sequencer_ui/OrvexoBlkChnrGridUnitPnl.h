#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/MasterData.h"
#include "lookandfeel/BoxlessSlider.h"
#include "lookandfeel/KvCLAF_BlkMenu.h"
#include "lookandfeel/KvCLAF_GridNumbBox.h"
#include "lookandfeel/KvCLAF_RndButton.h"
#include "lookandfeel/KvGuiBase.h"
#include "lookandfeel/stpBlkBMenuBase.h"
#include "sequencer_ui/BlkProbButton.h"
#include "ui_common/EditorContext.h"
#include "ui_common/KvParamAttacher.h"

#include <array>

/** One row of the chain grid: eight chain steps (row × 8 + column), each with its block menu (and,
    on "Random", the probability cell above it), repeat, block snapshot, scale snapshot, direction and
    transpose boxes and the randomize-target button, all bound to the step's "I_" properties of the
    master tree. Grid lines, captions and step numbers are paths laid out once per resize; the header
    cell of the playing step is lit by one more path. Message thread. */
class OrvexoBlkChnrGridUnitPnl : public KvGuiBase
{
public:
    OrvexoBlkChnrGridUnitPnl (EditorContext& context, int row);
    ~OrvexoBlkChnrGridUnitPnl() override;

    static constexpr int numColumns = 8;

    /** Binds every step control to the tree (missing properties get their defaults) and hands it to the
        probability cells. */
    void setValueTree (juce::ValueTree tree);

    void resized() override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}
    void handleCommandMessage (int commandId) override;

    /** Lights the header cell of column (limited to 0..7); -1 lights none. */
    void setPlayheadColumn (int column);
    int getPlayheadColumn() const noexcept { return playheadColumn; }

    void initColours();
    /** "col0".."col7" of the block menus and the probability cells' colours. */
    void updateColours (const std::array<juce::uint32, 9>& colours);
    void updateBlockCell (int column);
    void openRandomizeTargets (int column);
    /** Reads the step's fifteen randomize flags onto its RND button. */
    void updateRandomFlags (int column);
    void refreshProbabilityButtons();

    /** The texts the boxes show for a value. */
    static juce::String repeatText (double value);
    static juce::String blockSnapshotText (double value);
    static juce::String scaleSnapshotText (double value);
    static juce::String transposeText (double value);
    static juce::String directionText (double value);

    juce::SharedResourcePointer<KvCLAF_GridNumbBox> numberBoxStyle;
    juce::SharedResourcePointer<KvCLAF_BlkMenu> blockMenuStyle;
    juce::SharedResourcePointer<KvParamAttacher> attacher;
    juce::SharedResourcePointer<KvCLAF_RndButton> rndButtonStyle;

    const int row;

    juce::DrawablePath gridLines, blockCornerMarks, topLine, captions, playheadMarker;
    std::array<juce::Rectangle<int>, numColumns> cellBounds;
    std::array<juce::Path, numColumns> headerPaths;

    std::array<stpBlkBMenuBase, numColumns> blockBoxes;
    std::array<BlkProbButton, numColumns> probabilityButtons;
    std::array<BoxlessSlider, numColumns> repeatBoxes, directionBoxes, blockSnapshotBoxes, scaleSnapshotBoxes,
        transposeBoxes;
    std::array<juce::TextButton, numColumns> randomizeButtons;

    juce::ValueTree tree;
    const juce::String randomizePrefix { "I_l" };

private:
    int stepOf (int column) const noexcept { return row * numColumns + column; }
    void retryRandomFlags (int column);

    static constexpr int retryMs = 20;
    std::uint32_t flagsToRetry = 0; // columns whose flags wait for the tree

    int playheadColumn = -1;
    EditorContext& context;
    MasterData* model;
    // "I_l" + step + (10 + k) of each column, made once: a snapshot switch re-reads all 960 flags.
    std::array<std::array<juce::Identifier, 15>, numColumns> flagNames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvexoBlkChnrGridUnitPnl)
};
