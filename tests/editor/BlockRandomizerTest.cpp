#include <gtest/gtest.h>

#include "editor/MenuPanel.h"
#include "processor/OrvexoProcessorTestSeam.h"
#include "sequencer_ui/BlkUnitRndPnl.h"
#include "sequencer_ui/OrvexoSeqUnitCtrlPanel.h"
#include "support/EditorContextFixture.h"
#include "support/EditorRig.h"
#include "support/WidgetScreenshot.h"

namespace
{
using Rect = juce::Rectangle<int>;

/** Every button and knob of the popup: inside it and clear of each other. */
void expectControlsApart (BlkUnitRndPnl& popup)
{
    std::vector<juce::Component*> controls;
    for (auto* child : popup.getChildren())
        if (child != &popup.captions)
            controls.push_back (child);

    ASSERT_EQ (controls.size(), (size_t) (11 + 11 + 10 + 10 + 1));

    for (size_t i = 0; i < controls.size(); ++i)
    {
        const auto a = controls[i]->getBounds();
        EXPECT_FALSE (a.isEmpty()) << i;
        EXPECT_TRUE (popup.getLocalBounds().contains (a)) << i << " " << a.toString();

        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE (a.intersects (controls[j]->getBounds())) << i << " and " << j;
    }
}

/** Block C's randomizer, opened as the user does: the main mode and the randomizer placement chosen
    with their switches, then a click on the randomizer button of column C's header. */
struct RandomizerRig
{
    BlkUnitRndPnl& open (int mode, int placement = 0, int block = 2)
    {
        auto& editor = rig.isOpen() ? rig.editor() : rig.open();
        auto& main = *editor.mainPanel;

        if (main.modeSwitch.selectedIndex != mode)
            rig.clickOn (main.modeSwitch.getButton (mode));
        if (main.randomizerPositionSwitch.selectedIndex != placement)
            rig.clickOn (main.randomizerPositionSwitch.getButton (placement));
        EXPECT_EQ (main.modeSwitch.selectedIndex, mode);
        EXPECT_EQ (main.randomizerPositionSwitch.selectedIndex, placement);

        // The header takes its block colour, which the popup is drawn in, shortly after the editor opens.
        auto* header = headerOf (block);
        EXPECT_NE (header, nullptr);
        EXPECT_TRUE (EditorRig::pumpUntil ([&] { return header->colour.isOpaque(); }, 3000));
        rig.clickOn (header->randomizerButton);

        BlkUnitRndPnl* shown = nullptr;
        EXPECT_TRUE (EditorRig::pumpUntil (
            [&]
            {
                shown = rig.find<BlkUnitRndPnl>();
                return shown != nullptr && EditorRig::showing (*shown);
            },
            3000));
        box = shown->findParentComponentOfClass<juce::CallOutBox>();
        EXPECT_NE (box, nullptr);
        EXPECT_FALSE (header->randomizerButton.getToggleState()); // the button never stays lit
        return *shown;
    }

    OrvexoSeqUnitCtrlPanel* headerOf (int block)
    {
        for (auto* header : rig.findAllOf<OrvexoSeqUnitCtrlPanel>())
            if (header->block == block)
                return header;
        return nullptr;
    }

    /** Parameter values of block C's lane letter, steps 0..7. */
    std::vector<float> lane (const char* letter)
    {
        std::vector<float> out;
        for (int s = 0; s < 8; ++s)
            out.push_back (rig.parameter ("C_" + juce::String (letter) + juce::String (s)));
        return out;
    }

    void setLane (const char* letter, float value)
    {
        for (int s = 0; s < 8; ++s)
            rig.automate ("C_" + juce::String (letter) + juce::String (s), value);
    }

    /** Waits until the editor has finished opening (its switches write their parameters once, and the
        columns take their colours 200 ms in), writes what the parameter state still holds into its tree,
        then forgets every undo step. */
    void clearHistory()
    {
        auto* header = headerOf (2);
        ASSERT_NE (header, nullptr);
        ASSERT_TRUE (EditorRig::pumpUntil ([&] { return header->colour.isOpaque(); }, 3000));

        auto& p = rig.processor();
        const StateLock::Scope scope (p.getStateLock());
        juce::ignoreUnused (p.getParameterState().copyState());
        p.getUndoManager().clearUndoHistory();
    }

    EditorRig rig;
    juce::CallOutBox* box = nullptr;
};
} // namespace

TEST (BlockRandomizerLayout, barAndStripPlaceEveryRowWithALLFirst)
{
    OrvexoAudioProcessor processor;
    EditorContextFixture fixture (processor);
    juce::Component opener;
    juce::ValueTree tree ("mastertree");
    BlkUnitRndPnl popup (fixture.context, 2, 0, tree, juce::Colours::orange, opener);

    // Horizontal bar at 100 % (main panel 986 high): ALL, then PITCH with its lock at the caption's end.
    popup.setSize (739, 69);
    EXPECT_EQ (popup.diceButtons[10].getBounds(), Rect (6, 25, 27, 17));
    EXPECT_EQ (popup.resetButtons[10].getBounds(), Rect (35, 25, 27, 17));
    EXPECT_EQ (popup.lockButtons[0].getBounds(), Rect (104, 4, 18, 18));
    EXPECT_EQ (popup.diceButtons[0].getBounds(), Rect (66, 25, 27, 17));
    EXPECT_EQ (popup.amountKnobs[0].getBounds(), Rect (68, 45, 52, 20));
    EXPECT_EQ (popup.opacityKnob.getBounds(), Rect (679, 28, 52, 34));
    ASSERT_EQ (popup.captionRects.size(), (size_t) 11);
    EXPECT_EQ (popup.captionRects[0], Rect (13, 4, 42, 18).toFloat());
    EXPECT_FALSE (popup.captions.getPath().isEmpty());
    expectControlsApart (popup);

    // Vertical strip: ALL on top, the PITCH row moves up into the room ALL leaves.
    popup.orientation = 1;
    popup.setSize (59, 739);
    EXPECT_EQ (popup.diceButtons[10].getBounds(), Rect (6, 25, 22, 16));
    EXPECT_EQ (popup.lockButtons[0].getBounds(), Rect (37, 48, 17, 17));
    EXPECT_EQ (popup.amountKnobs[0].getBounds(), Rect (8, 87, 43, 19));
    expectControlsApart (popup);

    // Neither layout: nothing moves.
    popup.orientation = 2;
    const auto before = popup.amountKnobs[4].getBounds();
    popup.setSize (500, 500);
    EXPECT_EQ (popup.amountKnobs[4].getBounds(), before);
}

TEST (BlockRandomizer, openingCreatesTheMissingPropertiesWithTheirDefaultsAndNoUndoStep)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    RandomizerRig r;
    auto& rig = r.rig;
    rig.open();

    auto tree = rig.processor().getMasterTree();
    ASSERT_FALSE (tree.hasProperty ("K_C_a0"));
    ASSERT_FALSE (tree.hasProperty ("K_Z_a"));
    rig.processor().setTreeProperty (tree, juce::String ("K_C_a3"), 0.25f);
    r.clearHistory();

    auto& popup = r.open (0);

    // The bar of the top placement: 0.75 × 0.07 of the main panel's height, in the top area.
    auto& main = *rig.editor().mainPanel;
    const auto H = main.getHeight();
    EXPECT_EQ (popup.orientation, 0);
    EXPECT_EQ (popup.getBounds().getWidth(), (int) (H * 0.75));
    EXPECT_EQ (popup.getBounds().getHeight(), (int) (H * 0.07));
    EXPECT_EQ (r.box->getParentComponent(), &main.topRandomizerArea);

    for (int k = 0; k < 10; ++k)
    {
        const auto amount = "K_C_a" + juce::String (k), lock = "K_C_b" + juce::String (k);
        EXPECT_EQ ((double) tree[juce::Identifier (amount)], k == 3 ? 0.25 : 1.0) << amount;
        EXPECT_TRUE (tree.hasProperty (lock)) << lock;
        EXPECT_EQ ((int) tree[juce::Identifier (lock)], 0) << lock;
    }
    EXPECT_EQ ((double) tree["K_Z_a"], 1.0);
    EXPECT_FALSE (tree.hasProperty ("K_B_a0")); // only this block's
    EXPECT_FALSE (rig.processor().getUndoManager().canUndo());

    EXPECT_EQ (popup.amountKnobs[3].getTextFromValue (popup.amountKnobs[3].getValue()), "25%");
    EXPECT_EQ (popup.amountKnobs[0].getTextFromValue (popup.amountKnobs[0].getValue()), "100%");
    EXPECT_EQ (popup.amountKnobs[0].getTextFromValue (0.0), "0%");
    EXPECT_EQ (EditorRig::tooltip (popup.diceButtons[4]), "Randomizee");
    EXPECT_EQ (EditorRig::tooltip (popup.resetButtons[10]), "Reset");
    EXPECT_EQ (EditorRig::tooltip (popup.lockButtons[9]), "Lock");
    EXPECT_EQ (EditorRig::tooltip (popup.amountKnobs[9]), "Sets the randomize amount");
    EXPECT_EQ (EditorRig::tooltip (popup.opacityKnob), "Sets the randomize amount");

    rig.screenshot ("block-randomizer-bar");
    widgetScreenshot (popup, "block-randomizer-bar-alone", 2.0f);
}

TEST (BlockRandomizer, aDiceClickRerollsThatLaneThroughTheProcessorInOneUndoStepAndResetRestores)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    RandomizerRig r;
    auto& rig = r.rig;
    rig.open();
    r.setLane ("i", 64.0f); // velocity
    r.setLane ("j", 30.0f); // gate
    auto& popup = r.open (0);
    r.clearHistory();

    // Block C plays steps 0..3 (size 3): only those re-roll, only in the velocity lane.
    rig.clickOn (popup.diceButtons[5]);
    const auto rolled = r.lane ("i");
    EXPECT_NE (std::vector<float> (rolled.begin(), rolled.begin() + 4), std::vector<float> (4, 64.0f));
    EXPECT_EQ (std::vector<float> (rolled.begin() + 4, rolled.end()), std::vector<float> (4, 64.0f));
    EXPECT_EQ (r.lane ("j"), std::vector<float> (8, 30.0f));

    // One undo step, Undo in the top bar, gives back the whole lane, and there is nothing before it.
    auto* topBar = rig.find<MenuPanel>();
    ASSERT_NE (topBar, nullptr);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return topBar->undoButton.isEnabled(); }, 3000));

    // The popup is modal: the first click outside it closes it.
    rig.click (rig.centreOf (*rig.editor().sidePanel));
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return rig.find<BlkUnitRndPnl>() == nullptr; }, 3000));
    EXPECT_EQ (r.lane ("i"), rolled);

    rig.clickOn (topBar->undoButton);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return r.lane ("i") == std::vector<float> (8, 64.0f); }, 3000));
    EXPECT_FALSE (rig.processor().getUndoManager().canUndo());

    auto& again = r.open (0);
    rig.clickOn (again.resetButtons[5]);
    const auto reset = r.lane ("i");
    EXPECT_EQ (std::vector<float> (reset.begin(), reset.begin() + 4), std::vector<float> (4, 100.0f));
}

TEST (BlockRandomizer, aLockedLaneStaysOutOfALLAndTheOpacityKnobFadesTheBox)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    RandomizerRig r;
    auto& rig = r.rig;
    rig.open();
    r.setLane ("i", 64.0f);
    r.setLane ("j", 30.0f);
    auto& popup = r.open (0);
    auto tree = rig.processor().getMasterTree();

    rig.clickOn (popup.lockButtons[5]);
    EXPECT_TRUE (popup.lockButtons[5].getToggleState());
    EXPECT_TRUE ((bool) tree["K_C_b5"]);

    rig.clickOn (popup.diceButtons[BlkUnitRndPnl::allRow]);
    EXPECT_EQ (r.lane ("i"), std::vector<float> (8, 64.0f));
    const auto gate = r.lane ("j");
    EXPECT_NE (std::vector<float> (gate.begin(), gate.begin() + 4), std::vector<float> (4, 30.0f));

    // Dragging the opacity knob all the way down: 40 %, never less, for the box and the shared property.
    const auto centre = rig.centreOf (popup.opacityKnob);
    rig.drag (centre, centre + juce::Point<float> (0.0f, 400.0f));
    EXPECT_EQ ((double) tree["K_Z_a"], 0.4);
    EXPECT_FLOAT_EQ (r.box->getAlpha(), 0.4f);

    // Every block's popup shares the opacity: block D's box takes it shortly after it opens.
    rig.click (rig.centreOf (*rig.editor().sidePanel));
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return rig.find<BlkUnitRndPnl>() == nullptr; }, 3000));
    auto& other = r.open (0, 0, 3);
    EXPECT_EQ (other.block, 3);
    EXPECT_EQ (other.opacityKnob.getValue(), 0.4);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return std::abs (r.box->getAlpha() - 0.4f) < 1.0e-4f; }, 3000));
}

TEST (BlockRandomizer, inTheArpeggiatorModeTheFirstRowsAreArpKeyAndTranspose)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    RandomizerRig r;
    auto& rig = r.rig;
    rig.open();
    r.setLane ("y", 12.0f);

    auto& popup = r.open (1, 1);

    // The strip of the left placement, in the side area that ends 16 px into column C.
    auto& main = *rig.editor().mainPanel;
    const auto H = main.getHeight();
    EXPECT_EQ (popup.orientation, 1);
    EXPECT_EQ (popup.getBounds().getWidth(), (int) (H * 0.06));
    EXPECT_EQ (popup.getBounds().getHeight(), (int) (H * 0.75));
    EXPECT_EQ (r.box->getParentComponent(), &main.sideRandomizerArea);
    const auto* header = r.headerOf (2);
    EXPECT_EQ (main.sideRandomizerArea.getRight(), main.getLocalPoint (header, juce::Point<int>()).x + 16);
    EXPECT_EQ (BlkUnitRndPnl::rowCaption (0, 1), "ARP KEY");
    EXPECT_EQ (BlkUnitRndPnl::rowCaption (1, 1), "TP");
    EXPECT_EQ (BlkUnitRndPnl::rowCaption (1, 0), "CHORD");
    EXPECT_EQ (BlkUnitRndPnl::rowCaption (10, 1), "ALL");

    // The TP row's dice re-rolls the arpeggio transposition and leaves the chord switches alone; seeded,
    // so that the screenshot shows the same roll every run.
    OrvexoProcessorTestSeam::random (rig.processor()).setSeed (7);
    rig.clickOn (popup.diceButtons[1]);
    const auto tp = r.lane ("y");
    EXPECT_NE (std::vector<float> (tp.begin(), tp.begin() + 4), std::vector<float> (4, 12.0f));
    EXPECT_EQ (r.lane ("l"), std::vector<float> (8, 0.0f));

    rig.screenshot ("block-randomizer-strip-arp");
    widgetScreenshot (popup, "block-randomizer-strip-arp-alone", 2.0f);
}
