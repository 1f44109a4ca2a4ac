/*
 * Checks the shared colour theme, the editor's window scale and the parameter attacher without the
 * editor rig. The first tests look at default colours, reference counts and scale around bare
 * settings or a bare processor. The AttacherTest cases bind JUCE controls to a ValueTree and
 * follow values between them, including what reaches the UndoManager. The fixture registers its
 * tree before a test and removes it afterwards.
 */
#include <gtest/gtest.h>

#include "editor/OrvexoAudioProcessorEditor.h"
#include "lookandfeel/WindowScaleSource.h"
#include "processor/OrvexoAudioProcessor.h"
#include "support/MessagePump.h"
#include "ui_common/KvParamAttacher.h"

TEST (EditorShell, settingsTakeTheirDefaultColoursFromTheTheme)
{
    const PluginSettingState settings;
    const juce::SharedResourcePointer<Orvexo_ColorTheme> theme;
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ (settings.blockColours[i], theme->blockColours[i]) << i;
    EXPECT_EQ (settings.blockColours[8], theme->baseColours[10]); // the MIDI FX accent, not the chainer grey
}

// The theme outlives each window while a processor is there, and the processor lets go of it.
TEST (EditorShell, processorsKeepTheThemeBetweenWindows)
{
    const juce::SharedResourcePointer<Orvexo_ColorTheme> probe;
    // The probe holds a reference itself, so the later counts are compared with this baseline and
    // not with zero.
    const auto alone = probe.getReferenceCount();

    auto processor = std::make_unique<OrvexoAudioProcessor>();
    ASSERT_TRUE (processor->hasEditor());
    EXPECT_EQ (probe.getReferenceCount(), alone + 1);

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
    ASSERT_NE (editor, nullptr);
    editor.reset();
    EXPECT_EQ (probe.getReferenceCount(), alone + 1) << "closing the window leaves the processor's hold";

    processor.reset();
    EXPECT_EQ (probe.getReferenceCount(), alone);
}

TEST (EditorShell, givesItsWidgetsTheSettingsWindowScale)
{
    OrvexoAudioProcessor processor;
    // Set before createEditor, so the editor is built with this scale.
    processor.getSettings().scaleFactor = 1.25f;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());

    juce::Component inner;
    editor->addAndMakeVisible (inner);
    // The search climbs from the child through its parents, so inner must already sit in the
    // editor.
    auto* source = inner.findParentComponentOfClass<WindowScaleSource>();
    ASSERT_NE (source, nullptr);
    EXPECT_FLOAT_EQ (source->getWindowScale(), 1.25f);

    editor->removeAllChildren();
}

namespace
{
struct AttacherTest : testing::Test
{
    void SetUp() override
    {
        tree = juce::ValueTree ("mastertree");
        attacher->addTreeOwner (tree, undo, lock);
    }

    // Runs before the members are destroyed, so the attacher lets go of the tree while the undo
    // manager and lock still exist.
    void TearDown() override { attacher->removeTreeOwner (tree); }

    static void pump() { pumpPastTimersDueWithin (50); }

    juce::SharedResourcePointer<KvParamAttacher> attacher;
    juce::UndoManager undo;
    StateLock lock;
    juce::ValueTree tree;
};
} // namespace

TEST_F (AttacherTest, missingPropertiesGetTheirDefaultWithoutAnUndoStep)
{
    juce::ToggleButton button;
    juce::ComboBox box;
    juce::Slider slider;
    // A combo box can select only ids it has items for, so the items come before the attaching.
    for (int id = 1; id <= 10; ++id)
        box.addItem (juce::String (id), id);

    attacher->attachButton (tree, "Z_s", button);
    attacher->attachComboBox (tree, "I_f5", 2, box);
    attacher->attachSlider (tree, "Z_h", 0.0f, { 0.0, 7.0, 1.0 }, slider);

    EXPECT_EQ ((int) tree["Z_s"], 0);
    EXPECT_EQ ((int) tree["I_f5"], 2);
    EXPECT_EQ ((double) tree["Z_h"], 0.0);
    EXPECT_EQ (box.getSelectedId(), 2);
    EXPECT_FALSE (undo.canUndo());
}

TEST_F (AttacherTest, existingValuesStayAndControlsFollowEachOther)
{
    // The stored 3.0 must win over the default 1 and select id 3, and attaching must not rewrite
    // it as an integer.
    tree.setProperty ("I_f5", 3.0, nullptr); // a double under a combo box
    juce::ComboBox first, second;
    for (auto* box : { &first, &second })
        for (int id = 1; id <= 10; ++id)
            box->addItem (juce::String (id), id);

    attacher->attachComboBox (tree, "I_f5", 1, first);
    attacher->attachComboBox (tree, "I_f5", 1, second);
    EXPECT_EQ (first.getSelectedId(), 3);
    EXPECT_TRUE (tree["I_f5"].isDouble());

    first.setSelectedId (7);
    EXPECT_EQ ((int) tree["I_f5"], 7);
    // The tree is checked before messages run, the second box after them, as it may follow later.
    pump();
    EXPECT_EQ (second.getSelectedId(), 7);
}

TEST_F (AttacherTest, edgesAreUndoableAndDragsMerge)
{
    juce::Slider slider;
    attacher->attachSlider (tree, "K_A_a0", 1.0f, { 0.0, 1.0 }, slider);

    undo.beginNewTransaction();
    for (double v : { 0.9, 0.7, 0.4 })
        slider.setValue (v);
    EXPECT_EQ ((double) tree["K_A_a0"], 0.4);

    // The three values share one transaction, so a single undo goes from 0.4 back to 1.0, not to
    // 0.7. Nothing is left to undo then, as the default written on attaching is not a step.
    undo.undo();
    EXPECT_EQ ((double) tree["K_A_a0"], 1.0);
    EXPECT_FALSE (undo.canUndo());
}

TEST_F (AttacherTest, anInvalidTreeStoresNothing)
{
    juce::ComboBox box;
    box.addItem ("one", 1);
    box.addItem ("four", 4);
    // With no tree to read, the box still shows the default 4; the later change to 1 must not end
    // up in the fixture's tree either.
    attacher->attachComboBox (juce::ValueTree(), "I_f5", 4, box);
    EXPECT_EQ (box.getSelectedId(), 4);
    box.setSelectedId (1);
    EXPECT_FALSE (tree.hasProperty ("I_f5"));
}
