#include <gtest/gtest.h>

#include "editor/KvMidiMapPanel.h"
#include "editor/Orvexo_TooltipPanel.h"
#include "engine/SharedTable.h"
#include "midifx_ui/AddComp.h"
#include "midifx_ui/FxTpPanel.h"
#include "midifx_ui/FxddMenuContent.h"
#include "midifx_ui/MidiFX_MainPanel.h"
#include "support/EditorContextFixture.h"
#include "support/EditorRig.h"
#include "support/ProcessorRig.h"
#include "ui_common/ScaleKeyBroadcaster.h"

#include <algorithm>

namespace
{
const juce::String chainId ("H_Z_a");

/** The rack in a real editor, driven through the window. */
struct Rack
{
    explicit Rack (EditorRig& rigToUse) : rig (rigToUse), editor (rig.open())
    {
        // The editor's tree hand-over rebuilds once, the row's own delayed rebuild 300 ms later.
        EXPECT_TRUE (EditorRig::pumpUntil ([this] { return row().rebuilds >= 2; }));
        EditorRig::settle();
    }

    ~Rack()
    {
        // A drag dropped on no unit fades its image out in a window of its own; it must be gone before
        // the display goes.
        EditorRig::pumpUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); });
    }

    MidiFX_Content& row() { return editor.mainPanel->midiFxRack.content; }
    OrvexoAudioProcessor& processor() { return rig.processor(); }

    juce::String stored() { return rig.treeProperty (chainId).toString(); }

    /** The chain as the user sees it: the shown units from left to right, folded when a strip. */
    juce::String shown()
    {
        std::vector<MidiFxPanelBase*> units;
        for (auto* u : rig.findAllOf<MidiFxPanelBase>())
            if (EditorRig::showing (*u) || u->getParentComponent() == &row())
                units.push_back (u);
        std::sort (units.begin(), units.end(), [] (auto* a, auto* b) { return a->getX() < b->getX(); });

        // A folded unit is a strip 0.18 row heights wide; the narrowest unfolded one is 0.6.
        juce::String text ("FX:");
        for (size_t i = 0; i < units.size(); ++i)
            text << (i > 0 ? " " : "") << (int) units[i]->midiFxId
                 << (units[i]->getWidth() < units[i]->getHeight() / 4 ? "1" : "0");
        return text;
    }

    int slots() { return (int) rig.findAllOf<AddComp>().size(); }

    /** Stores a chain text as a restore does and lets the processor's rebuild command reach the rack. */
    void restore (const juce::String& text, bool remove = false)
    {
        auto tree = processor().getMasterTree();
        {
            const StateLock::Scope lock (processor().getStateLock());
            if (remove)
                tree.removeProperty (chainId, nullptr);
            else
                tree.setProperty (chainId, text, nullptr);
        }
        const auto before = row().rebuilds;
        editor.postCommandMessage (1002);
        EXPECT_TRUE (EditorRig::pumpUntil ([&] { return row().rebuilds > before; }));
        EditorRig::settle();
    }

    MidiFxPanelBase& unit (int id)
    {
        auto* u = row().findUnit (id);
        EXPECT_NE (u, nullptr) << id;
        return *u;
    }

    juce::Point<float> headerOf (MidiFxPanelBase& u) { return rig.pointIn (u, u.headerBounds.getCentre().toFloat()); }

    /** One move with the left button held. Once a drag of JUCE's is under way it asks the X server for
        the buttons, which knows nothing of the rig's events and says none: so the held button is given
        again with every move, as a real pointer's state would be. */
    void dragTo (juce::Point<float> to)
    {
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys::leftButtonModifier;
        rig.mouseDrag (to);
    }

    /** Presses in the unit's header and holds it there for three moves (60 ms), which starts its drag. */
    void pickUp (MidiFxPanelBase& u)
    {
        // A dropped image fades out before the next drag may start.
        EXPECT_TRUE (EditorRig::pumpUntil ([this] { return ! editor.isDragAndDropActive(); }));
        const auto from = headerOf (u);
        rig.mouseDown (from);
        for (int i = 1; i <= 3; ++i)
            dragTo (from.translated (0.0f, (float) i));
    }

    /** Drags a unit by its header, as a user does: a short hold in the header, then over to the point. */
    void dragUnit (MidiFxPanelBase& u, juce::Point<float> to)
    {
        const auto from = headerOf (u);
        pickUp (u);
        for (int i = 1; i <= 10; ++i)
            dragTo (from + (to - from) * ((float) i / 10.0f));
        rig.mouseUp (to);
        EditorRig::settle();
    }

    /** Waits until the model plays the units in this order (engine indices + 1). */
    bool modelOrderIs (std::vector<int> ids)
    {
        return EditorRig::pumpUntil (
            [&]
            {
                MfxUnitOrder order;
                if (! processor().getModel().midiFx.readUnitOrder (order) || order.count != (int) ids.size())
                    return false;
                for (int i = 0; i < order.count; ++i)
                    if (order.units[i] != ids[(size_t) i] - 1)
                        return false;
                return true;
            },
            3000);
    }

    /** Opens the unit menu of a slot and clicks the unit's button in it. */
    void insertFromMenu (int slot, const char* label)
    {
        auto slots = rig.findAllOf<AddComp>();
        auto it = std::find_if (slots.begin(), slots.end(), [slot] (auto* s) { return s->slotIndex == slot; });
        ASSERT_NE (it, slots.end()) << slot;
        rig.clickOn (**it);
        ASSERT_TRUE (EditorRig::pumpUntil ([&] { return rig.find<FxddMenuContent>() != nullptr; }, 3000));
        EditorRig::settle();
        auto* menu = rig.find<FxddMenuContent>();
        auto* button = std::find_if (menu->buttons.begin(),
                                     menu->buttons.end(),
                                     [label] (auto& b) { return b.getButtonText() == label; });
        ASSERT_NE (button, menu->buttons.end()) << label;
        rig.clickOn (*button);
        EXPECT_TRUE (EditorRig::pumpUntil ([] { return ! EditorRig::modalShowing(); }, 3000));
        EditorRig::settle();
    }

    /** Chooses an item of a unit's right-click menu with the keys: 1 "Delete", 2 "Initialize". */
    bool chooseUnitMenuItem (MidiFxPanelBase& u, int downs)
    {
        rig.click (headerOf (u), juce::ModifierKeys::rightButtonModifier);
        return rig.chooseWithKeys (downs);
    }

    /** Undo through the top bar, as the user does; the rack then shows the undone chain. */
    void clickUndo()
    {
        const auto before = row().rebuilds;
        auto& undo = editor.mainPanel->topBar.undoButton;
        EXPECT_TRUE (EditorRig::pumpUntil ([&] { return undo.isEnabled(); }));
        rig.clickOn (undo);
        EXPECT_TRUE (EditorRig::pumpUntil ([&] { return row().rebuilds > before; }));
        EditorRig::settle();
    }

    /** The notes of one bar of the default pattern at 120 bpm. */
    std::vector<int> playedNotes()
    {
        auto notes = noteNumbers (playNoteOns (processor(), 48000 * 2));
        processor().releaseResources();
        return notes;
    }

    void setParameter (const juce::String& id, float value)
    {
        rig.automate (id, value);
        pumpPastTimersDueWithin (50);
    }

    /** Parameter edits are written into the history on the parameter state's own timer: flushed here,
        so that they count before what follows. */
    void flushParameters() { juce::ignoreUnused (processor().getParameterState().copyState()); }

    void freshHistory()
    {
        const StateLock::Scope lock (processor().getStateLock());
        flushParameters();
        processor().getUndoManager().clearUndoHistory();
    }

    int undoSteps()
    {
        flushParameters();
        return processor().getUndoManager().getUndoDescriptions().size();
    }

    EditorRig& rig;
    OrvexoAudioProcessorEditor& editor;
};

} // namespace

//==============================================================================
TEST (MidiFxRack, readsTheChainTextAndWritesItBackCleaned)
{
    struct Case
    {
        const char* stored; // null: no property at all
        const char* shown;
        const char* written;
    };

    const Case cases[] = {
        { nullptr, "FX:10 20 30", "FX:10 20 30" },
        { "", "FX:10 20 30", "FX:10 20 30" },
        { "FX:", "FX:", "FX:" },
        { "FX:31 31 10", "FX:31 10", "FX:31 10" },
        { "FX:15", "FX:11", "FX:11" },
        { "FX:95", "FX:91", "FX:91" },
        { "FX:10 105 20", "FX:10 20", "FX:10 20" },
        { "FX:10  20   ", "FX:10 20", "FX:10 20" },
        { "FX:10\t21\n30\r", "FX:10 21 30", "FX:10 21 30" },
        { "AB:50 x 60 0 -10", "FX:50 60", "FX:50 60" },
        { "FX:90 80 70 60 50 40 30 20 10", "FX:90 80 70 60 50 40 30 20 10", "FX:90 80 70 60 50 40 30 20 10" },
        { "FX:99999999999 41", "FX:41", "FX:41" },
    };

    for (const auto& c : cases)
    {
        const auto entries = MidiFX_Content::parseChainText (c.stored == nullptr ? "" : c.stored);
        juce::String parsed ("FX:");
        for (size_t i = 0; i < entries.size(); ++i)
            parsed << (i > 0 ? " " : "") << entries[i].id << entries[i].fold;
        EXPECT_EQ (parsed, juce::String (c.written)) << (c.stored == nullptr ? "(missing)" : c.stored);
    }

    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    Rack rack (rig);

    // A new project: the default rack, written to the state.
    EXPECT_EQ (rack.shown(), "FX:10 20 30");
    EXPECT_EQ (rack.slots(), 4);
    EXPECT_EQ (rack.stored(), "FX:10 20 30");

    for (const auto& c : cases)
    {
        const auto what = juce::String (c.stored == nullptr ? "(missing)" : c.stored).replace ("\n", "\\n");
        rack.restore (c.stored == nullptr ? "" : c.stored, c.stored == nullptr);
        EXPECT_EQ (rack.shown(), juce::String (c.shown)) << what;
        EXPECT_EQ (rack.stored(), juce::String (c.written)) << what;
        EXPECT_EQ (
            rack.slots(),
            rack.shown().substring (3).isEmpty() ? 1 : juce::StringArray::fromTokens (c.shown + 3, " ", "").size() + 1)
            << what;
        EXPECT_EQ (MidiFxData::parseChainText (rack.stored()).count, (int) rack.row().units.size()) << what;
    }
}

TEST (MidiFxRack, aRackOutsideTheWindowBuildsTheStoredChainAndWritesNoStep)
{
    ProcessorRig host;
    auto& p = host.processor;
    {
        const StateLock::Scope lock (p.getStateLock());
        p.getMasterTree().setProperty (chainId, "FX:50 61 20", nullptr);
    }

    // Handed a context of its own, the row makes the stored units in the user's rack colour, both when
    // the tree arrives and on its own delayed rebuild; writing the chain back in its clean form is no
    // edit of the user's.
    EditorContextFixture fixture (p);
    MidiFX_MainPanel rack (fixture.context);
    rack.setBounds (0, 0, 1122, 189);
    rack.content.setStateTree (p.getMasterTree());
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return rack.content.rebuilds >= 2; }));

    EXPECT_EQ (rack.content.makeChainText(), "FX:50 61 20");
    EXPECT_EQ (rack.content.insertSlots.size(), 4u);
    EXPECT_EQ (rack.content.colour, p.getSettings().blockColours[8].getARGB());
    for (auto& unit : rack.content.units)
        EXPECT_EQ (unit->powerButton.findColour (juce::TextButton::buttonOnColourId), p.getSettings().blockColours[8]);
    EXPECT_EQ (p.getMasterTree()[chainId].toString(), "FX:50 61 20");
    EXPECT_FALSE (p.getUndoManager().canUndo());
}

TEST (MidiFxRack, insertsFromTheUnitMenuAtTheFirstAndTheLastSlot)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    Rack rack (rig);
    rack.restore ("FX:10 20");
    rack.freshHistory();

    // The menu shows the units in the rack disabled.
    rig.clickOn (*rig.findAllOf<AddComp>().front());
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return rig.find<FxddMenuContent>() != nullptr; }, 3000));
    EditorRig::settle();
    {
        auto& menu = *rig.find<FxddMenuContent>();
        for (size_t i = 0; i < menu.buttons.size(); ++i)
            EXPECT_EQ (menu.buttons[i].isEnabled(), i != 0 && i != 1) << menu.buttons[i].getButtonText();
        EXPECT_EQ (menu.buttons[2].getButtonText(), "SCALE");
        EXPECT_EQ (menu.buttons[8].getButtonText(), "COMPRESSOR");
        // Column by column: OCTAVE, HARMONIZER, RANGE under each other.
        EXPECT_EQ (menu.buttons[0].getX(), menu.buttons[1].getX());
        EXPECT_LT (menu.buttons[0].getX(), menu.buttons[3].getX());
        // A disabled entry cannot be clicked.
        rig.clickOn (menu.buttons[0]);
        EditorRig::settle();
        EXPECT_EQ (rack.stored(), "FX:10 20");
    }
    rig.key (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (EditorRig::pumpUntil ([] { return ! EditorRig::modalShowing(); }, 3000));

    // RANGE with its top note below the pattern: inserted, it removes every note.
    const auto before = rack.playedNotes();
    ASSERT_FALSE (before.empty());
    rack.setParameter ("J_I_d", 10.0f);
    rack.freshHistory();

    rack.insertFromMenu (0, "RANGE");
    EXPECT_EQ (rack.shown(), "FX:70 10 20");
    EXPECT_EQ (rack.stored(), "FX:70 10 20");
    EXPECT_EQ (rack.slots(), 4);
    ASSERT_TRUE (rack.modelOrderIs ({ 7, 1, 2 }));
    EXPECT_TRUE (rack.playedNotes().empty());
    EXPECT_EQ (rack.undoSteps(), 1);

    rack.insertFromMenu (3, "VELOCITY");
    EXPECT_EQ (rack.shown(), "FX:70 10 20 50");
    EXPECT_EQ (rack.stored(), "FX:70 10 20 50");
    EXPECT_EQ (rack.undoSteps(), 2);

    // Each insertion is one step back.
    rack.clickUndo();
    EXPECT_EQ (rack.stored(), "FX:70 10 20");
    EXPECT_EQ (rack.shown(), "FX:70 10 20");
    rack.clickUndo();
    EXPECT_EQ (rack.stored(), "FX:10 20");
    EXPECT_EQ (rack.shown(), "FX:10 20");
    ASSERT_TRUE (rack.modelOrderIs ({ 1, 2 }));
    EXPECT_EQ (rack.playedNotes(), before);
}

TEST (MidiFxRack, movesAUnitDraggedByItsHeaderAndPlaysTheNewOrder)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    Rack rack (rig);
    rack.restore ("FX:10 70 20");

    // The pattern's notes lie below 61 and above 36; two octaves up, none does.
    const auto plain = rack.playedNotes();
    ASSERT_FALSE (plain.empty());
    for (auto note : plain)
        ASSERT_TRUE (note > 36 && note <= 60) << note;

    // OCTAVE two up, then RANGE up to note 60: nothing is left.
    rack.setParameter ("J_A_b", 4.0f);
    rack.setParameter ("J_I_d", 60.0f);
    ASSERT_TRUE (rack.modelOrderIs ({ 1, 7, 2 }));
    EXPECT_TRUE (rack.playedNotes().empty());
    rack.freshHistory();

    // Dragging from the content area starts nothing.
    auto& octave = rack.unit (1);
    auto& transpose = rack.unit (2);
    rig.drag (rig.pointIn (octave, octave.contentBounds.getCentre().toFloat()), rig.centreOf (transpose), 10);
    EditorRig::settle();
    EXPECT_EQ (rack.stored(), "FX:10 70 20");

    // Nor does a quick press-and-drag out of the header.
    rig.drag (rack.headerOf (octave), rig.centreOf (transpose), 2);
    EditorRig::settle();
    EXPECT_EQ (rack.stored(), "FX:10 70 20");

    // Over another unit its outline shows until the pointer leaves; over itself nothing shows.
    {
        rack.pickUp (octave);
        rack.dragTo (rig.centreOf (transpose));
        EditorRig::settle();
        EXPECT_TRUE (transpose.dropHighlight.isVisible());
        EXPECT_FALSE (octave.dropHighlight.isVisible());
        rack.dragTo (rig.centreOf (octave));
        EditorRig::settle();
        EXPECT_FALSE (transpose.dropHighlight.isVisible());
        EXPECT_FALSE (octave.dropHighlight.isVisible());
        rig.mouseUp (rig.centreOf (octave));
        EditorRig::settle();
        EXPECT_EQ (rack.stored(), "FX:10 70 20");
    }

    // The first of three dropped on the third goes last.
    rack.dragUnit (octave, rig.centreOf (transpose));
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return rack.stored() == "FX:70 20 10"; }, 3000));
    EXPECT_EQ (rack.shown(), "FX:70 20 10");
    EXPECT_FALSE (transpose.dropHighlight.isVisible());
    EXPECT_EQ (rack.undoSteps(), 1);
    ASSERT_TRUE (rack.modelOrderIs ({ 7, 2, 1 }));
    // RANGE first, then OCTAVE: every note passes and goes two octaves up.
    auto moved = rack.playedNotes();
    ASSERT_EQ (moved.size(), plain.size());
    for (size_t i = 0; i < moved.size(); ++i)
        EXPECT_EQ (moved[i], plain[i] + 24);

    // The last dropped on the first goes first.
    rack.dragUnit (rack.unit (1), rig.centreOf (rack.unit (7)));
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return rack.stored() == "FX:10 70 20"; }, 3000));
    EXPECT_EQ (rack.shown(), "FX:10 70 20");
    EXPECT_EQ (rack.undoSteps(), 2);
    ASSERT_TRUE (rack.modelOrderIs ({ 1, 7, 2 }));
    EXPECT_TRUE (rack.playedNotes().empty());

    // A unit that is not in the rack moves nothing, and a description that names no other unit is
    // refused.
    const auto steps = rack.undoSteps();
    rack.row().moveUnit (midiFxVelocity, midiFxOctave);
    rack.row().moveUnit (midiFxOctave, midiFxVelocity);
    EXPECT_EQ (rack.stored(), "FX:10 70 20");
    EXPECT_EQ (rack.undoSteps(), steps);

    struct Drop
    {
        const char* description;
        bool accepted;
    };
    const Drop drops[] = { { "1_panel", false },  { "2_panel", true },   { "9_panel", true },  { "0_panel", false },
                           { "10_panel", false }, { "-2_panel", false }, { "x_panel", false }, { "_panel", false },
                           { "2_panelx", false }, { "blk2", false },     { "2", false } };
    for (const auto& d : drops)
    {
        juce::DragAndDropTarget::SourceDetails details (juce::var (d.description), nullptr, {});
        EXPECT_EQ (rack.unit (1).isInterestedInDragSource (details), d.accepted) << d.description;
    }
}

TEST (MidiFxRack, foldsByADoubleClickOnTheHeaderAndWritesItFiftyMillisecondsLater)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    Rack rack (rig);
    rack.restore ("FX:10 50");
    rack.freshHistory();

    auto& velocity = rack.unit (5);
    const auto h = rack.editor.mainPanel->midiFxRack.viewRect.getHeight() - rack.row().theme->scrollBarThickness;
    EXPECT_EQ (velocity.getWidth(), (int) ((float) h * 1.45f));

    // The content area does not fold.
    rig.doubleClick (rig.pointIn (velocity, velocity.contentBounds.getCentre().toFloat()));
    EditorRig::settle();
    EXPECT_FALSE (velocity.folded);

    const auto foldedAt = juce::Time::getMillisecondCounterHiRes();
    rig.doubleClick (rack.headerOf (velocity));
    EXPECT_TRUE (velocity.folded);
    EXPECT_EQ (velocity.getWidth(), (int) ((float) h * 0.18f));
    EXPECT_EQ (rack.stored(), "FX:10 50"); // not yet
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return rack.stored() == "FX:10 51"; }, 2000));
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - foldedAt, 40.0);

    // Folded, the unit shows its Power toggle and title only, in the strip.
    EXPECT_TRUE (EditorRig::showing (velocity.powerButton));
    EXPECT_TRUE (velocity.getLocalBounds().contains (velocity.titleLabel.getBounds()));
    EXPECT_EQ (velocity.headerBounds.getWidth(), velocity.getWidth() - 2);
    EXPECT_EQ (rack.undoSteps(), 1);

    rig.doubleClick (rack.headerOf (velocity));
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return rack.stored() == "FX:10 50"; }, 2000));
    EXPECT_EQ (velocity.getWidth(), (int) ((float) h * 1.45f));

    rack.clickUndo();
    EXPECT_EQ (rack.stored(), "FX:10 51");
    EXPECT_EQ (rack.shown(), "FX:10 51");
}

TEST (MidiFxRack, deletesAndInitializesFromTheUnitMenu)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    Rack rack (rig);
    rack.restore ("FX:10 20");

    // The header's tooltip; the content area opens no menu.
    auto& octave = rack.unit (1);
    rig.moveMouse (rack.headerOf (octave));
    EXPECT_EQ (octave.getTooltip(), MidiFxPanelBase::headerTooltip);
    rig.click (rig.pointIn (octave, octave.contentBounds.getCentre().toFloat()),
               juce::ModifierKeys::rightButtonModifier);
    EditorRig::settle();
    EXPECT_FALSE (EditorRig::modalShowing());

    // Initialize with Power off: Power goes on, the octave back to 0.
    rack.setParameter ("J_A_a", 0.0f);
    rack.setParameter ("J_A_b", 4.0f);
    ASSERT_TRUE (rack.chooseUnitMenuItem (octave, 2));
    EXPECT_EQ (rig.parameter ("J_A_a"), 1.0f);
    EXPECT_EQ (rig.parameter ("J_A_b"), 2.0f);
    EXPECT_EQ (rack.stored(), "FX:10 20");

    // Delete resets the unit's parameters; the deletion is one step, undone with the reset.
    rack.setParameter ("J_A_b", 4.0f);
    ASSERT_TRUE (rack.modelOrderIs ({ 1, 2 }));
    const auto raised = rack.playedNotes();
    rack.freshHistory();
    ASSERT_TRUE (rack.chooseUnitMenuItem (rack.unit (1), 1));
    EXPECT_EQ (rack.stored(), "FX:20");
    EXPECT_EQ (rack.shown(), "FX:20");
    EXPECT_EQ (rack.slots(), 2);
    EXPECT_EQ (rig.parameter ("J_A_b"), 2.0f);
    EXPECT_EQ (rack.undoSteps(), 1);
    ASSERT_TRUE (rack.modelOrderIs ({ 2 }));
    const auto plain = rack.playedNotes();
    ASSERT_EQ (plain.size(), raised.size());
    for (size_t i = 0; i < plain.size(); ++i)
        EXPECT_EQ (plain[i] + 24, raised[i]);

    rack.clickUndo();
    EXPECT_EQ (rack.stored(), "FX:10 20");
    EXPECT_EQ (rack.shown(), "FX:10 20");
    EXPECT_EQ (rig.parameter ("J_A_b"), 4.0f);

    // The last delete leaves "FX:" and one slot.
    ASSERT_TRUE (rack.chooseUnitMenuItem (rack.unit (1), 1));
    ASSERT_TRUE (rack.chooseUnitMenuItem (rack.unit (2), 1));
    EXPECT_EQ (rack.stored(), "FX:");
    EXPECT_EQ (rack.shown(), "FX:");
    EXPECT_EQ (rack.slots(), 1);
    ASSERT_TRUE (rack.modelOrderIs ({}));
}

TEST (MidiFxRack, deletingTheScaleUnitTellsTheBlockColumnsItsKeysAreGone)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    Rack rack (rig);
    rack.restore ("FX:10 30");

    struct Heard : ScaleKeyBroadcaster::Listener
    {
        explicit Heard (ScaleKeyBroadcaster& b) : broadcaster (b) { broadcaster.addListener (this); }
        ~Heard() override { broadcaster.removeListener (this); }
        void scaleKeysChanged() override { ++calls; }

        ScaleKeyBroadcaster& broadcaster;
        int calls = 0;
    } heard (rig.editor().scaleKeys);

    ASSERT_TRUE (rack.chooseUnitMenuItem (rack.unit (3), 1));
    EXPECT_EQ (rack.stored(), "FX:10");
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return heard.calls > 0; }));
}

TEST (MidiFxRack, screenshotsOfAllUnitsUnfoldedAndFoldedAtTwoScales)
{
    EDITOR_RIG_SCREEN (3400, 2100);

    for (const auto scale : { 1.0f, 2.0f })
    {
        EditorRig rig;
        juce::StringPairArray settings;
        settings.set ("window_scalefactor", juce::String (scale));
        rig.writeSettings (settings);
        Rack rack (rig);
        const auto percent = juce::String ((int) (scale * 100.0f));
        auto& panel = rack.editor.mainPanel->midiFxRack;

        const auto shoot = [&] (const juce::String& name)
        {
            rig.moveOutside();
            EditorRig::settle();
            auto window = rig.screenshot ("rack-" + name + "-" + percent + "-window");
            auto file = EditorRig::screenshotFolder().getChildFile ("rack-" + name + "-" + percent + ".png");
            file.deleteFile();
            juce::FileOutputStream out (file);
            juce::PNGImageFormat png;
            EXPECT_TRUE (png.writeImageToStream (window.getClippedImage (rig.bounds (panel).expanded (4)), out));
        };

        // All nine units: wider than the view, so the scroll bar shows and the row is lower by its width.
        rack.restore ("FX:10 20 30 40 50 60 70 80 90");
        EXPECT_EQ (rack.shown(), "FX:10 20 30 40 50 60 70 80 90");
        EXPECT_GT (rack.row().getWidth(), panel.viewport.getWidth());
        EXPECT_TRUE (panel.viewport.getHorizontalScrollBar().isVisible());
        EXPECT_EQ (rack.row().getHeight(), panel.viewRect.getHeight() - (int) rack.row().theme->scrollBarThickness);
        for (auto& unit : rack.row().units)
            EXPECT_EQ (unit->getBottom() + unit->getY(), rack.row().getHeight()) << unit->title; // the same gap

        EXPECT_LE (panel.viewport.getViewPositionX(), 1);
        shoot ("unfolded-left");

        // The thumb held at the right end shows the rest (the view snaps back to a page when let go).
        auto& bar = panel.viewport.getHorizontalScrollBar();
        const auto thumbX =
            (float) bar.getWidth()
            * (float) ((bar.getCurrentRangeStart() + bar.getCurrentRangeSize() / 2.0) / bar.getMaximumRangeLimit());
        const auto thumb = rig.pointIn (bar, { thumbX, (float) bar.getHeight() / 2.0f });
        rig.mouseDown (thumb);
        for (int i = 1; i <= 6; ++i)
            rack.dragTo (thumb.translated ((float) bar.getWidth() * (float) i / 6.0f, 0.0f));
        EditorRig::settle();
        EXPECT_EQ (panel.viewport.getViewPositionX(), rack.row().getWidth() - panel.viewport.getMaximumVisibleWidth());
        {
            auto window = rig.screenshot ("rack-unfolded-right-" + percent + "-window");
            auto file = EditorRig::screenshotFolder().getChildFile ("rack-unfolded-right-" + percent + ".png");
            file.deleteFile();
            juce::FileOutputStream out (file);
            juce::PNGImageFormat png;
            EXPECT_TRUE (png.writeImageToStream (window.getClippedImage (rig.bounds (panel).expanded (4)), out));
        }
        rig.mouseUp (thumb.translated ((float) bar.getWidth(), 0.0f));
        EditorRig::settle();

        // Folded, the nine strips fit the view: no scroll bar, the row fills the view.
        rack.restore ("FX:11 21 31 41 51 61 71 81 91");
        EXPECT_EQ (rack.shown(), "FX:11 21 31 41 51 61 71 81 91");
        EXPECT_FALSE (rack.row().getWidth() > panel.viewport.getWidth());
        for (auto& unit : rack.row().units)
        {
            EXPECT_TRUE (EditorRig::showing (*unit)) << unit->title;
            EXPECT_TRUE (unit->getLocalBounds().contains (unit->powerButton.getBounds())) << unit->title;
            EXPECT_TRUE (unit->getLocalBounds().contains (unit->titleLabel.getBounds())) << unit->title;
        }
        shoot ("folded");

        // A mix, as a musician would keep it.
        rack.restore ("FX:11 50 21 61 90");
        shoot ("mixed");
    }
}

TEST (MidiFxRack, followsTheMainPanelsColourModeAndTransposeNoteRefreshes)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    Rack rack (rig);
    rack.restore ("FX:10 20 50");
    auto& processor = rack.processor();

    // The stored MIDI FX colour reaches every unit's Power toggle and the new units' too.
    const auto start = processor.getSettings().blockColours[8];
    for (auto& unit : rack.row().units)
        EXPECT_EQ (unit->powerButton.findColour (juce::TextButton::buttonOnColourId), start) << unit->title;

    const juce::Colour red (0xffd04040);
    processor.getSettings().blockColours[8] = red;
    rack.editor.refreshColours(); // what the colour editor calls after storing the colours
    for (auto& unit : rack.row().units)
    {
        EXPECT_EQ (unit->powerButton.findColour (juce::TextButton::buttonOnColourId), red) << unit->title;
        EXPECT_EQ (unit->powerButton.findColour (juce::TextButton::textColourOnId), red) << unit->title;
    }
    EXPECT_EQ (rack.unit (5).unitColour, red);
    rack.insertFromMenu (3, "CHANCE");
    EXPECT_EQ (rack.unit (6).powerButton.findColour (juce::TextButton::buttonOnColourId), red);

    // ARP hides the TRANSP unit's "Key" switch, SEQ shows it again.
    auto& transpose = dynamic_cast<FxTpPanel&> (rack.unit (2));
    EXPECT_TRUE (EditorRig::showing (transpose.keyButton));
    rig.automate ("Z_a", 1.0f);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return ! EditorRig::showing (transpose.keyButton); }));
    rig.automate ("Z_a", 0.0f);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return EditorRig::showing (transpose.keyButton); }));

    // A new transpose base note from the key map reaches the unit's range text.
    rig.clickOn (rack.editor.mainPanel->mapButton);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return rig.find<KvMidiMapPanel>() != nullptr; }));
    rig.find<KvMidiMapPanel>()->boxes[1].setSelectedId (49, juce::sendNotificationSync);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return processor.getSettings().midiTpNote == 48; }));
    const juce::SharedResourcePointer<SharedTable> table; // the processor's own: it is shared
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return transpose.rangeText.startsWith (table->getNoteName (48)); }));
    EXPECT_EQ (transpose.rangeText, table->getNoteName (48) + " ~ " + table->getNoteName (72));
}

TEST (MidiFxRack, frameGeometryFoldedUnfoldedAndWithANarrowSideStrip)
{
    ProcessorRig host;
    EditorContextFixture fixture (host.processor);

    struct Case
    {
        const char* what;
        int w, h;
        bool folded, sideStrip;
        juce::Rectangle<int> header, content, side, power, title;
    };

    // 200 x 170: fw 198, fh 168, ih 156, header int (168 * 0.18) = 30, Power (6, 7, 20, 20).
    const Case cases[] = {
        { "unfolded",
          200,
          170,
          false,
          false,
          { 1, 1, 30, 168 },
          { 31, 1, 168, 168 },
          {},
          { 6, 7, 20, 20 },
          { 6, 31, 20, 128 } },
        { "folded",
          30,
          170,
          true,
          false,
          { 1, 1, 28, 168 },
          { 1, 1, 28, 168 },
          {},
          { 6, 7, 18, 18 },
          { 6, 29, 18, 130 } },
        { "side strip",
          200,
          170,
          false,
          true,
          { 1, 1, 30, 168 },
          { 31, 1, 138, 168 },
          { 169, 1, 30, 168 },
          { 6, 7, 20, 20 },
          { 6, 31, 20, 128 } },
        { "side strip, narrower than 30",
          20,
          170,
          false,
          true,
          { 1, 1, 0, 168 },
          { 1, 1, 0, 168 },
          { 1, 1, 18, 168 },
          { 6, 7, 0, 0 },
          { 6, 11, 0, 148 } },
        { "tiny", 3, 5, false, false, { 1, 1, 0, 3 }, { 1, 1, 1, 3 }, {}, { 6, 7, 0, 0 }, { 6, 7, 0, 0 } },
    };

    for (const auto& c : cases)
    {
        MidiFxPanelBase frame (midiFxRange, "RANGE", fixture.context);
        frame.folded = c.folded;
        frame.hasSideStrip = c.sideStrip;
        frame.setSize (c.w, c.h);
        frame.layoutFrame();
        EXPECT_EQ (frame.headerBounds, c.header) << c.what;
        EXPECT_EQ (frame.contentBounds, c.content) << c.what;
        EXPECT_EQ (frame.sideStripBounds, c.side) << c.what;
        EXPECT_EQ (frame.powerButton.getBounds(), c.power) << c.what;
        EXPECT_EQ (frame.titleLabel.getBounds(), c.title) << c.what;
        EXPECT_EQ (frame.backgroundShape.getPath().isEmpty(), c.folded) << c.what;
    }
}

TEST (MidiFxRack, insertSlotShowsItsHoverAndAPlusThatKeepsItsProportions)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    Rack rack (rig);
    rack.restore ("FX:10");

    auto& slot = *rack.row().insertSlots.front();
    EXPECT_EQ (EditorRig::tooltip (slot), AddComp::tooltipText);
    EXPECT_EQ (slot.getHeight(), rack.unit (1).getHeight() - 2);
    EXPECT_EQ (slot.getY(), rack.unit (1).getY() + 1);

    // Far higher than wide: the plus is as wide as the slot, square, centred.
    const auto plus = slot.plusPath.getBounds();
    EXPECT_NEAR (plus.getWidth(), (float) slot.getWidth(), 0.01f);
    EXPECT_NEAR (plus.getHeight(), plus.getWidth(), 0.01f);
    EXPECT_NEAR (plus.getCentreY(), (float) slot.getHeight() / 2.0f, 0.01f);
    EXPECT_EQ (AddComp::makePlusSign().getBounds(), juce::Rectangle<float> (0.0f, 0.0f, 8.0f, 8.0f));

    rig.moveOnto (slot);
    EditorRig::settle();
    EXPECT_TRUE (slot.isHovered);
    const auto& tip = rack.editor.mainPanel->tooltipBar.tooltipText;
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return tip.getText() == AddComp::tooltipText; }, 3000)) << tip.getText();

    // The unit's header explains its menu in the bar too.
    rig.moveMouse (rack.headerOf (rack.unit (1)));
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return tip.getText() == MidiFxPanelBase::headerTooltip; }, 3000))
        << tip.getText();
    rig.moveOnto (slot);
    EditorRig::settle();
    rig.moveOutside();
    EditorRig::settle();
    EXPECT_FALSE (slot.isHovered);

    // With all nine units in, every entry of the menu is disabled; it opens and closes without effect.
    rack.restore ("FX:10 20 30 40 50 60 70 80 90");
    rig.clickOn (*rack.row().insertSlots.front());
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return rig.find<FxddMenuContent>() != nullptr; }, 3000));
    EditorRig::settle();
    for (auto& button : rig.find<FxddMenuContent>()->buttons)
        EXPECT_FALSE (button.isEnabled()) << button.getButtonText();
    rig.key (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (EditorRig::pumpUntil ([] { return ! EditorRig::modalShowing(); }, 3000));
    EXPECT_EQ (rack.stored(), "FX:10 20 30 40 50 60 70 80 90");
}

TEST (MidiFxRack, aHostRestoreRebuildsTheRackFromTheRestoredChain)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    Rack rack (rig);

    juce::MemoryBlock state;
    {
        OrvexoAudioProcessor other;
        {
            const StateLock::Scope lock (other.getStateLock());
            other.getMasterTree().setProperty (chainId, "FX:61 10 61", nullptr);
        }
        other.getStateInformation (state);
    }

    rack.processor().setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return rack.shown() == "FX:61 10"; })) << rack.shown();
    EXPECT_EQ (rack.stored(), "FX:61 10");
    EXPECT_TRUE (rack.modelOrderIs ({ 6, 1 }));
    EXPECT_EQ (rack.undoSteps(), 0);
    for (auto& unit : rack.row().units)
        EXPECT_TRUE (unit->isEnabled()) << unit->title;
}
