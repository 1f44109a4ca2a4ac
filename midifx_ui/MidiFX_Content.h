#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/MasterData.h"
#include "lookandfeel/KvGuiBase.h"
#include "midifx_ui/AddComp.h"
#include "midifx_ui/MidiFxId.h"
#include "midifx_ui/MidiFxPanelBase.h"
#include "midifx_ui/ParamHeadHandler.h"
#include "ui_common/EditorContext.h"

#include <array>
#include <memory>
#include <vector>

class MidiFX_MainPanel;

/** The row of the MIDI FX rack: the unit panels in chain order with an insert slot before, between and
    after them. It keeps the order and the fold state of its units in the chain text, the property
    "H_Z_a" of "mastertree" ("FX:" and one token id * 10 + folded per unit), which the pattern model
    parses to order its engines. Every edit of the rack is one undo step. Message thread only.
*/
class MidiFX_Content
    : public KvGuiBase
    , public juce::MultiTimer
{
public:
    MidiFX_Content (MidiFX_MainPanel& parent, EditorContext& context);
    ~MidiFX_Content() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void resized() override;
    void timerCallback (int timerId) override;

    //==============================================================================
    /** Keeps the tree, hands it to the units that keep state in it, takes the rack colour and rebuilds. */
    void setStateTree (juce::ValueTree tree);

    /** Deletes every unit and slot and builds them again from the chain text. */
    void rebuildFromState();

    /** Brings the row to the chain text in place, as after an undo or redo: units still listed stay as
        they are (an open note window with them), the others go, missing ones are made; order and folds
        follow the text. Counts as a rebuild. */
    void followStoredChain();

    /** Writes at once what the row and its units still hold back on a timer (see
        MidiFxPanelBase::writePendingEdits): before an undo or redo, and when the editor closes. */
    void writePendingEdits (bool asUndoStep);

    /** Enables every unit and shows every insert slot. */
    void enableAllUnits();

    /** Creates the unit with this id and inserts it at index (-1 or past the end appends). Returns
        false when nothing was created: an unknown id, or no panel for it. */
    bool addUnit (MidiFxId id, int index);

    /** What choosing a unit in the menu of slot slotIndex does. */
    void insertUnit (MidiFxId id, int slotIndex);

    /** What dropping the unit moved on the unit target does. */
    void moveUnit (MidiFxId moved, MidiFxId target);

    /** The unit menu's "Delete": initializes the unit, resets its settings and deletes it. */
    void removeUnit (MidiFxId id);

    /** Writes the chain text of the units as they are now, as one undo step. */
    void writeChainToState();

    /** Writes the chain text 50 ms later (timer 0), unless the stored chain changes before. */
    void scheduleChainWrite();

    void rebuildInsertSlots();
    void refreshLayout();

    /** Places slots and units in area; returns the width the row needs. */
    int layoutRow (juce::Rectangle<int> area);

    /** Entry id - 1 is false for each unit in the rack. */
    std::array<bool, numMidiFxUnits> getUnitEnables() const;

    struct UnitSpan
    {
        int width = 0;
        int right = -1;
        int left = -1;
    };

    /** Width, right and left edge of the unit in row coordinates; 0, -1, -1 when it is not here. */
    UnitSpan getUnitSpan (MidiFxId id) const;

    void updateUnitColours();
    void updateMainMode();
    void updateMidiTransposeNote();

    /** The unit with this id, or null. */
    MidiFxPanelBase* findUnit (int id) const;

    /** The chain text of the units as they are now. */
    juce::String makeChainText() const;

    struct ChainEntry
    {
        int id = 0;
        int fold = 0;
    };

    /** The units a chain text lists, in order: tokens after the first three characters, each
        id * 10 + fold; ids outside 1..9 and repeated ids dropped; empty text reads as the default. */
    static std::vector<ChainEntry> parseChainText (const juce::String& text);

    static constexpr const char* defaultChainText = "FX:10 20 30";
    static const juce::Identifier chainTextId;

    enum TimerId
    {
        writeChainTimer = 0,
        scaleKeysTimer = 1
    };

    //==============================================================================
    std::vector<std::unique_ptr<MidiFxPanelBase>> units;
    std::vector<std::unique_ptr<AddComp>> insertSlots;
    std::vector<juce::Rectangle<int>> elementBounds;
    float foldedWidthFactor = 0.18f;
    int slotWidth = 0;
    juce::uint32 colour = 0;
    juce::ValueTree stateTree;

    /** How many rebuilds ran; the tests wait for them. */
    int rebuilds = 0;

private:
    void writeChainText (bool fromTimer, bool undoable);
    juce::String storedChainText() const;
    void applyFolds (const std::vector<ChainEntry>& entries);
    void removeInsertSlots();
    void finishRebuild (bool complete);
    /** The MIDI FX colour of the user's settings (the ninth block colour). */
    juce::uint32 rackColour() const;

    MidiFX_MainPanel& mainPanel;
    EditorContext& context;
    juce::AudioProcessorValueTreeState& parameters;
    juce::UndoManager& undoManager;
    juce::SharedResourcePointer<ParamHeadHandler> paramHeads;
    int undoStepDepth = 0;
    juce::String pendingWriteBase;

    JUCE_DECLARE_WEAK_REFERENCEABLE (MidiFX_Content)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiFX_Content)
};
