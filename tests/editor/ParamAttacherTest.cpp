#include <gtest/gtest.h>

#include "support/EditorRig.h"
#include "ui_common/KvParamAttacher.h"

#include <atomic>
#include <thread>

namespace
{
/** Notes whether the processor's lock was held by the writing thread at each change of the tree. */
struct LockWitness : juce::ValueTree::Listener
{
    explicit LockWitness (OrvexoAudioProcessor& p) : processor (p), tree (p.getMasterTree())
    {
        tree.addListener (this);
    }
    ~LockWitness() override { tree.removeListener (this); }

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override
    {
        ++changes;
        if (processor.getStateLock().isHeldByCurrentThread())
            ++underLock;
    }

    OrvexoAudioProcessor& processor;
    juce::ValueTree tree; // a listener stays on the handle it was added to
    int changes = 0, underLock = 0;
};
} // namespace

TEST (ParamAttacherInstances, eachTreeEditsThroughItsOwnProcessorsUndoAndLock)
{
    EditorRig rig;
    auto& first = rig.processor();
    auto second = std::make_unique<OrvexoAudioProcessor>();
    juce::SharedResourcePointer<KvParamAttacher> attacher;

    juce::Slider firstSlider, secondSlider;
    attacher->attachSlider (first.getMasterTree(), "Z_h", 0.0f, { 0.0, 7.0, 1.0 }, firstSlider);
    attacher->attachSlider (second->getMasterTree(), "Z_h", 0.0f, { 0.0, 7.0, 1.0 }, secondSlider);
    EXPECT_FALSE (first.getUndoManager().canUndo());
    EXPECT_FALSE (second->getUndoManager().canUndo());

    {
        LockWitness witnessFirst (first), witnessSecond (*second);
        firstSlider.setValue (3.0);
        secondSlider.setValue (5.0);
        EXPECT_EQ (witnessFirst.changes, 1);
        EXPECT_EQ (witnessFirst.underLock, 1);
        EXPECT_EQ (witnessSecond.changes, 1);
        EXPECT_EQ (witnessSecond.underLock, 1);
    }

    // Each change is in its own instance's history only.
    EXPECT_EQ ((int) first.getMasterTree()["Z_h"], 3);
    EXPECT_EQ ((int) second->getMasterTree()["Z_h"], 5);
    first.undo();
    EXPECT_EQ ((int) first.getMasterTree()["Z_h"], 0);
    EXPECT_EQ ((int) second->getMasterTree()["Z_h"], 5);
    EXPECT_FALSE (first.getUndoManager().canUndo());
    EXPECT_TRUE (second->getUndoManager().canUndo());

    // The last instance built goes first (as a host closing a second plug-in does): the first one's
    // controls still edit through its own history, and a control left on the gone one's tree edits it
    // without undo instead of reaching freed memory.
    auto orphanTree = second->getMasterTree();
    second.reset();
    firstSlider.setValue (6.0);
    EXPECT_EQ ((int) first.getMasterTree()["Z_h"], 6);
    EXPECT_TRUE (first.getUndoManager().canUndo());
    secondSlider.setValue (2.0);
    EXPECT_EQ ((int) orphanTree["Z_h"], 2);
}

TEST (ParamAttacherInstances, theMainPanelsLockButtonEditsItsOwnInstanceWhileAnotherIsLoaded)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& first = rig.processor();
    auto second = std::make_unique<OrvexoAudioProcessor>();
    auto& panel = *rig.open().mainPanel;

    rig.clickOn (panel.lockButton);
    EXPECT_TRUE ((bool) first.getMasterTree()["Z_s"]);
    EXPECT_FALSE (second->getMasterTree().hasProperty ("Z_s") && (bool) second->getMasterTree()["Z_s"]);
    EXPECT_TRUE (first.getUndoManager().canUndo());
    EXPECT_FALSE (second->getUndoManager().canUndo());

    second.reset();
    rig.clickOn (panel.lockButton);
    EXPECT_FALSE ((bool) first.getMasterTree()["Z_s"]);

    // Nothing began a transaction in between, so one undo takes back both clicks.
    first.undo();
    EXPECT_EQ (first.getMasterTree()["Z_s"], juce::var (0));
    EXPECT_FALSE (first.getUndoManager().canUndo());
}

TEST (ParamAttacherBinding, editsJoinTheCurrentTransactionAndMergeIntoOneActionPerProperty)
{
    EditorRig rig;
    auto& processor = rig.processor();
    juce::SharedResourcePointer<KvParamAttacher> attacher;
    auto& undo = processor.getUndoManager();

    juce::Slider slider;
    juce::ComboBox box;
    for (int id = 1; id <= 8; ++id)
        box.addItem (juce::String (id), id);
    attacher->attachSlider (processor.getMasterTree(), "K_A_a0", 1.0f, { 0.0, 1.0 }, slider);
    attacher->attachComboBox (processor.getMasterTree(), "I_f5", 2, box);

    // A drag is many writes of one property: one action, in the transaction already open.
    undo.beginNewTransaction ("before");
    processor.getMasterTree().setProperty ("I_g3", 4, &undo);
    for (double v : { 0.9, 0.7, 0.4, 0.2 })
        slider.setValue (v);
    box.setSelectedId (6);
    EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 3);
    EXPECT_EQ (undo.getCurrentTransactionName(), "before");

    undo.undo();
    EXPECT_EQ ((double) processor.getMasterTree()["K_A_a0"], 1.0);
    EXPECT_EQ ((int) processor.getMasterTree()["I_f5"], 2);
    EXPECT_FALSE (processor.getMasterTree().hasProperty ("I_g3"));

    // Double click and Alt-click go back to the binding's default, as an undoable edit.
    slider.setValue (0.3);
    undo.beginNewTransaction();
    slider.setValue (slider.getDoubleClickReturnValue());
    EXPECT_EQ ((double) processor.getMasterTree()["K_A_a0"], 1.0);
    EXPECT_EQ (slider.getDoubleClickReturnValue(), 1.0);
    undo.undo();
    EXPECT_DOUBLE_EQ ((double) processor.getMasterTree()["K_A_a0"], 0.3);
}

TEST (ParamAttacherBinding, aChangeFromAnotherThreadReachesTheControlOnALaterLoopPass)
{
    EditorRig rig;
    auto& processor = rig.processor();
    juce::SharedResourcePointer<KvParamAttacher> attacher;

    juce::ToggleButton tick;
    int shown = 0;
    tick.onStateChange = [&] { ++shown; };
    attacher->attachButton (processor.getMasterTree(), "I_l310", tick);
    shown = 0;
    EXPECT_EQ (processor.getMasterTree()["I_l310"], juce::var (0));
    EXPECT_FALSE (tick.getToggleState());

    std::thread host (
        [&]
        {
            const StateLock::Scope scope (processor.getStateLock());
            processor.getMasterTree().setProperty ("I_l310", true, nullptr);
        });
    host.join();

    EXPECT_EQ (shown, 0) << "not before the message loop has run";
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return shown > 0; }, 2000));
    EXPECT_TRUE (tick.getToggleState());

    // The user's toggle stores a boolean.
    tick.setToggleState (false, juce::sendNotificationSync);
    EXPECT_TRUE (processor.getMasterTree()["I_l310"].isBool());
    EXPECT_FALSE ((bool) processor.getMasterTree()["I_l310"]);
}

// A restore on a host's thread holds the lock while it rewrites the tree: a control reading meanwhile
// keeps what it read last instead of reading the tree half-written, and shows the restored value after.
TEST (ParamAttacherBinding, aReadWhileAHostThreadHoldsTheLockKeepsTheLastValueUntilItIsReleased)
{
    EditorRig rig;
    auto& processor = rig.processor();
    juce::SharedResourcePointer<KvParamAttacher> attacher;

    juce::ToggleButton tick;
    int shown = 0;
    tick.onStateChange = [&] { ++shown; };
    attacher->attachButton (processor.getMasterTree(), "I_l310", tick);
    shown = 0;
    EXPECT_FALSE (tick.getToggleState());

    std::atomic<bool> written { false }, release { false };
    std::thread host (
        [&]
        {
            const StateLock::Scope scope (processor.getStateLock());
            processor.getMasterTree().setProperty ("I_l310", true, nullptr);
            written = true;
            while (! release)
                std::this_thread::yield();
        });

    while (! written)
        std::this_thread::yield();
    EXPECT_FALSE (tick.getToggleState()) << "read while the restore holds the tree";

    release = true;
    host.join();
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return shown > 0; }, 5000));
    EXPECT_TRUE (tick.getToggleState());
}

TEST (ParamAttacherBinding, aChangeReachesEveryBindingOfItsPropertyOnThatNodeAndNoOther)
{
    juce::SharedResourcePointer<KvParamAttacher> attacher;
    juce::ValueTree root ("mastertree");
    juce::ValueTree child ("snp0");
    root.appendChild (child, nullptr);

    // Two controls on one property of the root, one on another, one on the same name in a child.
    juce::Slider a, b, other, inChild;
    const juce::NormalisableRange<double> range (0.0, 10.0, 1.0);
    attacher->attachSlider (root, "I_g5", 0.0f, range, a);
    attacher->attachSlider (root, "I_g5", 0.0f, range, b);
    attacher->attachSlider (root, "I_g6", 0.0f, range, other);
    attacher->attachSlider (child, "I_g5", 0.0f, range, inChild);

    root.setProperty ("I_g5", 4, nullptr);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return a.getValue() == 4.0 && b.getValue() == 4.0; }, 2000));
    child.setProperty ("I_g5", 7, nullptr);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return inChild.getValue() == 7.0; }, 2000));
    EditorRig::settle();
    EXPECT_EQ (a.getValue(), 4.0) << "a child's property of the same name is not the root's";
    EXPECT_EQ (other.getValue(), 0.0);

    // A control that goes stops listening; the one left still follows.
    {
        juce::Slider gone;
        attacher->attachSlider (root, "I_g5", 0.0f, range, gone);
        EXPECT_EQ (gone.getValue(), 4.0);
    }
    root.setProperty ("I_g5", 2, nullptr);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return a.getValue() == 2.0 && b.getValue() == 2.0; }, 2000));

    // Editing through a control writes the tree and the other binding follows.
    a.setValue (9.0, juce::sendNotificationSync);
    EXPECT_EQ ((int) root["I_g5"], 9);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return b.getValue() == 9.0; }, 2000));
    EXPECT_EQ (inChild.getValue(), 7.0);
}
