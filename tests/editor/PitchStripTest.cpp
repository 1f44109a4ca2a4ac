#include <gtest/gtest.h>

#include "editor/MainModeButton.h"
#include "editor/MenuPanel.h"
#include "lookandfeel/KvCLAF_MSliderArp.h"
#include "lookandfeel/KvStyleTools.h"
#include "processor/OrvexoAudioProcessor.h"
#include "sequencer_ui/Mslider.h"
#include "sequencer_ui/OrvexoSeqUnitPanel.h"
#include "sequencer_ui/PtchMslider.h"
#include "support/EditorRig.h"
#include "support/WidgetScreenshot.h"

namespace
{
/** A pitch strip of block A inside the open editor, bound to the processor's parameters, eight steps
    260 × 96 px (a column's pitch lane); events reach it through the window. */
struct PitchStripRig
{
    PitchStripRig()
    {
        auto& editor = rig.open();
        strip = std::make_unique<PtchMslider> (0, rig.processor().getModel());
        strip->setAttachment (rig.processor().getParameterState(), "A_d");
        strip->setPitchFlag();
        strip->setTooltip ("Adjusts the pitch value. Double click to reset the value.");
        strip->setLastStep (7);
        editor.addAndMakeVisible (*strip);
        strip->setBounds (200, 200, 260, 96);
        EditorRig::settle();
    }

    /** A window point on step s at the height where the strip reads pitch value v. */
    juce::Point<float> at (int s, float v) const
    {
        const auto& slider = strip->sliders[(size_t) s];
        const auto local = juce::Point<float> ((float) slider.getBounds().getCentreX(),
                                               (float) strip->getHeight() * (1.0f - v / 12.0f));
        return rig.pointIn (*strip, local);
    }

    std::vector<float> pitches()
    {
        std::vector<float> out;
        for (int s = 0; s < 8; ++s)
            out.push_back (rig.parameter ("A_d" + juce::String (s)));
        return out;
    }

    EditorRig rig;
    std::unique_ptr<PtchMslider> strip;
};

std::vector<float> values (std::initializer_list<float> v) { return v; }
} // namespace

TEST (PitchStripDrop, chordDescriptionsGiveTheirNoteNumbers)
{
    struct Case
    {
        const char* description;
        std::vector<int> notes;
    };

    const Case cases[] = {
        { "chord60 64 67 -1 -1", { 60, 64, 67, -1, -1 } },
        { "chord60 64", { 60, 64 } },
        { "chord1 2 3 4 5 6 7", { 1, 2, 3, 4, 5, 6, 7 } },
        { "chord60\t64\n67\r72", { 60, 64, 67, 72 } },
        { "chord60  64", { 60, 0, 64 } }, // adjacent separators give an empty token, read as 0
        { "chordx 5", { 0, 5 } },
        { "chord", {} },
        { "", {} },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PtchMslider::chordDropNotes (c.description), c.notes) << c.description;
}

TEST (PitchStrip, aPressSetsTheStepAndADragPaintsEveryStepOnTheWayInOneUndoStep)
{
    EDITOR_RIG_SCREEN (1600, 1000);
    PitchStripRig r;
    auto& rig = r.rig;
    ASSERT_EQ (r.pitches(), std::vector<float> (8, 0.0f));

    rig.click (r.at (4, 7.0f));
    EXPECT_EQ (rig.parameter ("A_d4"), 7.0f);

    // From step 1 to step 6 high up: every step crossed gets the pointer's height. The pointer leaves
    // the strip above it half way, which still sets the step under its x (to the top value).
    rig.mouseDown (r.at (1, 9.0f));
    for (int s = 2; s <= 6; ++s)
        rig.mouseDrag (r.at (s, s == 4 ? 14.0f : 9.0f));
    rig.mouseUp (r.at (6, 9.0f));
    EditorRig::settle();

    EXPECT_EQ (r.pitches(), values ({ 0, 9, 9, 9, 12, 9, 9, 0 }));
    r.strip->setLastStep (7);
    widgetScreenshot (*r.strip, "pitch-strip-painted");

    // The drag was one undo step: Undo in the top bar gives back the click's state, Redo the drag's.
    auto* topBar = rig.find<MenuPanel>();
    ASSERT_NE (topBar, nullptr);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return topBar->undoButton.isEnabled(); }, 3000));
    rig.clickOn (topBar->undoButton);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return r.pitches() == values ({ 0, 0, 0, 0, 7, 0, 0, 0 }); }, 3000));
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return topBar->redoButton.isEnabled(); }, 3000));
    rig.clickOn (topBar->redoButton);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return r.pitches() == values ({ 0, 9, 9, 9, 12, 9, 9, 0 }); }, 3000));
}

TEST (PitchStrip, aDragPastTheLastVisibleStepKeepsSettingItAndHiddenStepsAreNeverFound)
{
    EDITOR_RIG_SCREEN (1600, 1000);
    PitchStripRig r;
    auto& rig = r.rig;
    rig.automate ("A_d5", 4.0f);

    r.strip->setLastStep (3);
    ASSERT_FALSE (r.strip->sliders[4].isVisible());

    // Four steps over the full width; the pointer ends well right of the strip.
    const auto right = rig.pointIn (*r.strip, { 400.0f, 96.0f * (1.0f - 5.0f / 12.0f) });
    rig.drag (r.at (2, 5.0f), right, 6);
    EditorRig::settle();

    EXPECT_EQ (r.pitches(), values ({ 0, 0, 5, 5, 0, 4, 0, 0 }));

    // A press where a hidden step still has its old bounds reaches the visible step there or nothing.
    rig.click (rig.pointIn (*r.strip, { 250.0f, 20.0f }));
    EXPECT_EQ (rig.parameter ("A_d5"), 4.0f);
    EXPECT_EQ (rig.parameter ("A_d7"), 0.0f);
}

TEST (PitchStrip, aStepInChordModeShowsItsChordPanelInPlaceOfItsSlider)
{
    EDITOR_RIG_SCREEN (1600, 1000);
    PitchStripRig r;
    auto& rig = r.rig;
    // A panel is built when its step first needs it, with what the step already shows.
    EXPECT_EQ (r.strip->findChordPanel (2), nullptr);
    r.strip->setPlayingStep (2);
    rig.automate ("A_s2", 65.0f);
    r.strip->setStepChordMode (2, true);
    r.strip->setStepChordMode (9, true); // no such step
    r.strip->setStepChordMode (-1, false);
    ASSERT_NE (r.strip->findChordPanel (2), nullptr);
    auto& panel = *r.strip->findChordPanel (2);
    EXPECT_EQ (rig.text (panel.noteMenus[1]), "E3");
    EXPECT_TRUE (panel.noteMenus[0].playing);
    EXPECT_EQ (panel.noteMenus[0].popupColour, r.strip->stepColour);
    r.strip->setPlayingStep (-1);
    EXPECT_FALSE (panel.noteMenus[0].playing);
    EXPECT_FALSE (r.strip->sliders[2].isVisible());
    EXPECT_TRUE (EditorRig::showing (panel));
    EXPECT_TRUE (panel.isEnabled());
    EXPECT_EQ (panel.getBounds(), r.strip->sliders[2].getBounds());
    EXPECT_EQ (rig.componentAt (rig.centreOf (panel.editButton)), &panel.editButton);

    // A drag across the lane passes over the chord step without setting its pitch.
    rig.drag (r.at (1, 6.0f), r.at (3, 6.0f));
    EXPECT_EQ (rig.parameter ("A_d1"), 6.0f);
    EXPECT_EQ (rig.parameter ("A_d2"), 0.0f);
    EXPECT_EQ (rig.parameter ("A_d3"), 6.0f);

    // A step beyond the block's size shows neither, whatever its switch.
    r.strip->setLastStep (1);
    EXPECT_FALSE (panel.isVisible());
    r.strip->setStepChordMode (2, false);
    EXPECT_FALSE (r.strip->sliders[2].isVisible());
    EXPECT_FALSE (panel.isVisible());
    r.strip->setLastStep (7);
    EXPECT_TRUE (EditorRig::showing (r.strip->sliders[2]));
}

TEST (PitchStrip, modifierPressesStillPaintFromThePointerAndAltAloneResets)
{
    EDITOR_RIG_SCREEN (1600, 1000);
    PitchStripRig r;
    auto& rig = r.rig;

    // Ctrl (or Ctrl with Alt) would swap to relative dragging, but a pixel of this strip is worth less
    // than one of its 13 values, so the slider keeps setting the value under the pointer.
    const auto left = juce::ModifierKeys::leftButtonModifier;
    const auto ctrl = juce::ModifierKeys (left | juce::ModifierKeys::ctrlModifier);
    const auto ctrlAlt = juce::ModifierKeys (left | juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier);

    for (auto mods : { ctrl, ctrlAlt })
    {
        rig.mouseDown (r.at (1, 9.0f), mods);
        rig.mouseDrag (r.at (2, 6.0f));
        rig.mouseUp (r.at (2, 6.0f));
        EXPECT_EQ (rig.parameter ("A_d1"), 9.0f);
        EXPECT_EQ (rig.parameter ("A_d2"), 6.0f);
        rig.automate ("A_d1", 0.0f);
        rig.automate ("A_d2", 0.0f);
    }

    // Alt alone is the slider's reset click: the step goes back to its default, not to the pointer.
    rig.automate ("A_d4", 5.0f);
    rig.click (r.at (4, 10.0f), juce::ModifierKeys (left | juce::ModifierKeys::altModifier));
    EXPECT_EQ (rig.parameter ("A_d4"), 0.0f);
}

TEST (PitchStrip, doubleClickResetsWheelStepsAndTheHostShowsOnTheNextTurn)
{
    EDITOR_RIG_SCREEN (1600, 1000);
    PitchStripRig r;
    auto& rig = r.rig;

    rig.automate ("A_d3", 8.0f, true);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return r.strip->sliders[3].getValue() == 8.0; }, 3000));

    // A double click returns the step to the parameter's default (0), wherever the pointer is.
    rig.doubleClick (r.at (3, 6.0f));
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return rig.parameter ("A_d3") == 0.0f; }, 3000)) << rig.parameter ("A_d3");

    // One notch of the wheel is one semitone either way; the ends hold.
    struct Turn
    {
        float delta, expected;
    };

    for (auto turn :
         { Turn { 0.1f, 1.0f }, Turn { 0.1f, 2.0f }, Turn { -0.1f, 1.0f }, Turn { -0.1f, 0.0f }, Turn { -0.1f, 0.0f } })
    {
        rig.wheel (r.at (3, 6.0f), 0.0f, turn.delta);
        EXPECT_EQ (rig.parameter ("A_d3"), turn.expected);
    }

    rig.automate ("A_d6", 12.0f);
    rig.wheel (r.at (6, 6.0f), 0.0f, 0.1f);
    EXPECT_EQ (rig.parameter ("A_d6"), 12.0f);

    // Each turn is one undo step.
    rig.wheel (r.at (2, 6.0f), 0.0f, 0.1f);
    rig.wheel (r.at (2, 6.0f), 0.0f, 0.1f);
    ASSERT_EQ (rig.parameter ("A_d2"), 2.0f);
    rig.processor().undo();
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return rig.parameter ("A_d2") == 1.0f; }, 3000));
}

TEST (PitchStrip, aRightButtonChangesNothingAndTheTooltipShowsOnlyOverAStep)
{
    EDITOR_RIG_SCREEN (1600, 1000);
    PitchStripRig r;
    auto& rig = r.rig;

    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    rig.mouseDown (r.at (2, 10.0f), right);
    rig.mouseDrag (r.at (5, 10.0f));
    rig.mouseUp (r.at (5, 10.0f));
    EXPECT_EQ (r.pitches(), std::vector<float> (8, 0.0f));

    rig.moveOutside();
    EditorRig::settle();
    EXPECT_EQ (EditorRig::tooltip (*r.strip), "");

    rig.moveMouse (r.at (5, 4.0f));
    EXPECT_EQ (EditorRig::tooltip (*r.strip), "Adjusts the pitch value. Double click to reset the value.");
    EXPECT_EQ (r.strip->getCurrentSlider(), &r.strip->sliders[5]);
    EXPECT_EQ (r.strip->sliders[5].getProperties()["mouseover"].toString(), "1");

    rig.moveOutside();
    EXPECT_EQ (EditorRig::tooltip (*r.strip), "");
    for (auto& slider : r.strip->sliders)
        EXPECT_EQ (slider.getProperties()["mouseover"].toString(), "0");
}

namespace
{
/** The note-name captions a column draws above its pitch strip for these keys, one per step cell. */
juce::Path expectedCaptions (const OrvexoSeqUnitPanel& column, const std::vector<int>& keys)
{
    static const char* const names[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B", "C" };
    const auto area = column.captionArea;
    const auto cellWidth = (int) ((double) area.getWidth() / (double) keys.size());
    juce::Path path;

    for (size_t i = 0; i < keys.size(); ++i)
    {
        const juce::Rectangle<float> cell ((float) (area.getX() + (int) i * cellWidth),
                                           (float) area.getY(),
                                           (float) cellWidth,
                                           (float) area.getHeight());
        path.addPath (KvStyleTools::textPath (names[keys[i]],
                                              "Medium",
                                              cell,
                                              14.0f * column.theme->uiScale,
                                              juce::Justification::centred,
                                              0.7f));
    }

    return path;
}

OrvexoSeqUnitPanel* columnOf (EditorRig& rig, int block)
{
    for (auto* column : rig.findAllOf<OrvexoSeqUnitPanel>())
        if (column->getBlock() == block)
            return column;
    return nullptr;
}
} // namespace

TEST (PitchStripInColumn, anEditedStepsCaptionFollowsItsPitchThroughTheScale)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    rig.open();
    auto* column = columnOf (rig, 0);
    ASSERT_NE (column, nullptr);
    auto& strip = *column->pitchStrip;
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return EditorRig::showing (strip.sliders[3]); }, 3000));

    const auto valueAt = [&] (int s, float v)
    {
        const auto& slider = strip.sliders[(size_t) s];
        return rig.pointIn (
            strip,
            { (float) slider.getBounds().getCentreX(), (float) strip.getHeight() * (1.0f - v / 12.0f) });
    };

    rig.click (valueAt (1, 4.0f));
    ASSERT_EQ (rig.parameter ("A_d1"), 4.0f);
    EXPECT_TRUE (EditorRig::pumpUntil (
        [&] {
            return column->enabledCaptions.getPath() == expectedCaptions (*column, { 0, 4, 0, 0 });
        },
        3000));

    // Take C# out of the active scale: the SCALE unit (in the rack and on by default) now plays a step
    // of pitch 1 as another key, and its caption names that key.
    auto& scale = rig.processor().getModel().midiFx.scale;
    {
        const StateLock::Scope scope (rig.processor().getStateLock());
        rig.processor().getMasterTree().getChildWithName ("snp0").setProperty ("J_C_e1", 0, nullptr);
    }
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return scale.mapNoteThroughScale (1) != 1; }, 3000));
    const auto key = scale.mapNoteThroughScale (1) % 12;

    rig.click (valueAt (2, 1.0f));
    ASSERT_EQ (rig.parameter ("A_d2"), 1.0f);
    EXPECT_TRUE (EditorRig::pumpUntil (
        [&] {
            return column->enabledCaptions.getPath() == expectedCaptions (*column, { 0, 4, key, 0 });
        },
        3000));

    widgetScreenshot (*column, "pitch-strip-column-captions", 2.0f);
}

TEST (ArpKeyStrip, showsTheKeysOneToFourRandomAndAllAndWritesTheStepsKey)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    rig.open();
    auto* column = columnOf (rig, 1);
    auto* mode = rig.find<MainModeButton>();
    ASSERT_NE (column, nullptr);
    ASSERT_NE (mode, nullptr);

    rig.clickOn (mode->getButton (1));
    ASSERT_EQ (rig.parameter ("Z_a"), 1.0f);
    auto& keys = *column->arpKeyStrip;
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return EditorRig::showing (keys.steps[0]); }, 3000));
    EXPECT_FALSE (EditorRig::showing (*column->pitchStrip));

    // Every step is drawn as six labelled cells, "1" at the bottom to "All" at the top.
    for (auto& step : keys.steps)
    {
        auto* look = dynamic_cast<KvCLAF_MSliderArp*> (&step.getLookAndFeel());
        EXPECT_NE (look, nullptr) << "step " << step.getName() << " is not drawn with the labelled key cells";
        if (look != nullptr)
        {
            EXPECT_EQ (juce::StringArray (look->labelTexts.data(), (int) look->labelTexts.size()),
                       juce::StringArray ({ "1", "2", "3", "4", "?", "All" }));
        }
    }

    // The default keys run 1, 2, 3, 4; a click on a cell writes that key.
    EXPECT_EQ (rig.parameter ("B_x2"), 2.0f);
    const auto& step = keys.steps[2];
    const auto cell = [&] (int k)
    {
        return rig.pointIn (
            keys,
            { (float) step.getBounds().getCentreX(), (float) keys.getHeight() * (5.5f - (float) k) / 6.0f });
    };

    rig.click (cell (5));
    EXPECT_EQ (rig.parameter ("B_x2"), 5.0f);
    rig.click (cell (4));
    EXPECT_EQ (rig.parameter ("B_x2"), 4.0f);
    rig.click (cell (0));
    EXPECT_EQ (rig.parameter ("B_x2"), 0.0f);
    EXPECT_EQ (rig.parameter ("B_x1"), 1.0f);

    rig.automate ("B_x3", 5.0f, true);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return keys.steps[3].getValue() == 5.0; }, 3000));
    widgetScreenshot (*column, "arp-key-strip-column", 2.0f);
}
