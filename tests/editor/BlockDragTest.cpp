#include <gtest/gtest.h>

#include "sequencer_ui/DdItem.h"
#include "sequencer_ui/KvConfirmWndw2.h"
#include "sequencer_ui/OrvexoSeqMasterPanel.h"
#include "support/EditorRig.h"
#include "support/ProcessorProbe.h"

namespace
{
/** The area scrolled so that blocks 3 to 6 show. */
OrvexoSeqMasterPanel& openBlocksThreeToSix (EditorRig& rig)
{
    rig.open();
    auto& area = rig.editor().mainPanel->sequencerArea;
    EXPECT_TRUE (rig.pumpUntil ([&] { return area.column (7).mainMode == 0; }));
    pumpPastTimersDueWithin (350);
    area.viewport.setViewPosition (area.column (2).getX(), 0);
    EditorRig::settle();
    EXPECT_TRUE (EditorRig::showing (area.column (2).header.dragHandle));
    EXPECT_TRUE (EditorRig::showing (area.column (5).header.dragHandle));
    return area;
}

/** The rig's drag with the left button kept down at every step: the drag image's window makes JUCE ask
    the X server for the buttons, where no real one is held. */
void dragHandleOnto (EditorRig& rig, juce::Point<float> from, juce::Point<float> to)
{
    rig.mouseDown (from);
    constexpr int steps = 12;
    for (int i = 1; i <= steps; ++i)
    {
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys::leftButtonModifier;
        rig.mouseDrag (from + (to - from) * ((float) i / (float) steps) + juce::Point<float> ((float) (i % 2), 0.0f));
    }
    rig.mouseUp (to);
}

KvConfirmWndw2* openedQuestion (EditorRig& rig, int waitMs)
{
    EditorRig::pumpUntil ([&] { return rig.find<KvConfirmWndw2>() != nullptr; }, waitMs);
    return rig.find<KvConfirmWndw2>();
}

void waitForTheDragToEnd (EditorRig& rig)
{
    EXPECT_TRUE (rig.pumpUntil ([&] { return ! rig.editor().isDragAndDropActive(); }));
    EXPECT_TRUE (rig.pumpUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); }));
}

/** The question once a drop that should open none is through: the drag has ended, and every message and
    timer it left behind has run. */
KvConfirmWndw2* questionAfterTheDrop (EditorRig& rig)
{
    waitForTheDragToEnd (rig);
    pumpPastTimersDueWithin (300);
    return rig.find<KvConfirmWndw2>();
}
} // namespace

TEST (BlockDrag, handleThreeOntoSixOffersSwapCopyAndCancel)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& area = openBlocksThreeToSix (rig);
    auto& p = rig.processor();
    auto& three = area.column (2).header.dragHandle;
    auto& six = area.column (5).header.dragHandle;
    EXPECT_EQ (three.description, "blkall2");

    struct Case
    {
        const char* choice;
        float pitchOfThree, pitchOfSix, storedOfSix;
    };
    // Block 3 plays pitch 5 and keeps 8 in its snapshot B; block 6 plays 9.
    const Case cases[] = {
        { "Swap Block3 and Block6", 9, 5, 8 },
        { "Copy from Block3 into Block6", 5, 5, 8 },
        { "Cancel", 5, 9, -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.choice);
        rig.automate ("C_c", 1.0f);
        rig.automate ("C_d0", 8.0f);
        rig.automate ("C_c", 0.0f);
        rig.automate ("C_d0", 5.0f);
        rig.automate ("F_c", 0.0f);
        rig.automate ("F_d0", 9.0f);
        if (auto blk5 = probe::node (p, "snaptree/blk5"); blk5.isValid())
            blk5.getParent().removeChild (blk5, nullptr);
        p.processPendingSnapshotSwitches();
        EditorRig::settle();

        dragHandleOnto (rig, rig.centreOf (three), rig.centreOf (six));
        auto* window = openedQuestion (rig, 3000);
        ASSERT_NE (window, nullptr);
        waitForTheDragToEnd (rig);

        // Three stacked buttons, the confirming ones named after the blocks.
        const auto H = rig.editor().getHeight();
        EXPECT_EQ (window->getWidth(), (int) (0.28 * H));
        EXPECT_EQ (window->getHeight(), (int) (0.15 * H));
        EXPECT_EQ (EditorRig::text (window->swapButton), "Swap Block3 and Block6");
        EXPECT_EQ (EditorRig::text (window->copyButton), "Copy from Block3 into Block6");
        EXPECT_EQ (EditorRig::text (window->cancelButton), "Cancel");
        EXPECT_LT (window->swapButton.getBottom(), window->copyButton.getY());
        EXPECT_LT (window->copyButton.getBottom(), window->cancelButton.getY());
        // The last row takes what is left: as tall as the others or a pixel or two taller.
        EXPECT_EQ (window->swapButton.getHeight(), window->copyButton.getHeight());
        EXPECT_GE (window->cancelButton.getHeight(), window->copyButton.getHeight());
        EXPECT_LE (window->cancelButton.getHeight(), window->copyButton.getHeight() + 2);

        if (juce::String (c.choice) == "Cancel")
        {
            rig.screenshot ("BlockDragConfirmWindow");

            // These buttons keep their colours under the mouse.
            const auto swapColour = window->swapButton.findColour (juce::TextButton::buttonColourId);
            rig.moveOnto (window->swapButton);
            EXPECT_TRUE (rig.pumpUntil ([&] { return rig.fadesAtRest(); })); // the hover fade has run
            EXPECT_EQ (window->swapButton.findColour (juce::TextButton::buttonColourId), swapColour);
        }

        AniButton* chosen = nullptr;
        for (auto* b : { &window->swapButton, &window->copyButton, &window->cancelButton })
            if (EditorRig::text (*b) == c.choice)
                chosen = b;
        ASSERT_NE (chosen, nullptr);
        rig.clickOn (*chosen);
        EXPECT_TRUE (rig.pumpUntil ([&] { return rig.find<KvConfirmWndw2>() == nullptr; }));

        // The drop applies its values a little later.
        EXPECT_TRUE (rig.pumpUntil ([&] { return rig.parameter ("F_d0") == c.pitchOfSix; }));
        pumpPastTimersDueWithin (150);
        EXPECT_EQ (rig.parameter ("C_d0"), c.pitchOfThree);
        EXPECT_EQ (rig.parameter ("F_d0"), c.pitchOfSix);
        const auto stored = probe::node (p, "snaptree/blk5/snp1");
        EXPECT_EQ (stored.isValid() ? (float) stored["F_d0"] : -1.0f, c.storedOfSix);
        EXPECT_TRUE (probe::modelFollowsBlockParameters (p, 2));
        EXPECT_TRUE (probe::modelFollowsBlockParameters (p, 5));
    }
}

TEST (BlockDrag, selfDropsRightDragsGoneSourcesAndOutsideClicksChangeNothing)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& area = openBlocksThreeToSix (rig);
    auto& p = rig.processor();
    auto& three = area.column (2).header.dragHandle;
    auto& six = area.column (5).header.dragHandle;
    rig.automate ("C_d0", 5.0f);
    rig.automate ("F_d0", 9.0f);
    ASSERT_TRUE (rig.waitUntilStateIsQuiet());
    const auto before = probe::image (p);

    // Onto itself: no question.
    dragHandleOnto (rig, rig.centreOf (three), rig.centreOf (three));
    EXPECT_EQ (questionAfterTheDrop (rig), nullptr);
    waitForTheDragToEnd (rig);

    // The right button drags nothing.
    rig.mouseDown (rig.centreOf (three), juce::ModifierKeys::rightButtonModifier);
    for (int i = 1; i <= 6; ++i)
    {
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys::rightButtonModifier;
        rig.mouseDrag (rig.centreOf (three) + (rig.centreOf (six) - rig.centreOf (three)) * ((float) i / 6.0f));
        EXPECT_FALSE (rig.editor().isDragAndDropActive());
    }
    rig.mouseUp (rig.centreOf (six));
    EXPECT_EQ (questionAfterTheDrop (rig), nullptr);

    // A source that is gone, or a description naming no block, is ignored.
    six.itemDropped ({ "blkall2", nullptr, {} });
    six.itemDropped ({ "blkall9", &three, {} });
    six.itemDropped ({ "blkallx", &three, {} });
    EXPECT_EQ (questionAfterTheDrop (rig), nullptr);

    // Only block handles are taken.
    struct Offer
    {
        const char* description;
        bool taken;
    };
    for (const auto& o : { Offer { "blkall2", true },
                           Offer { "blkall7", true },
                           Offer { "blksnap", false },
                           Offer { "bcsnap", false },
                           Offer { "blk3", false },
                           Offer { "chord60 64 67 -1 -1", false },
                           Offer { "b", false } })
        EXPECT_EQ (six.isInterestedInDragSource ({ o.description, &three, {} }), o.taken) << o.description;

    // A command whose source is missing or outside the blocks does nothing.
    for (const auto& source : { juce::var(), juce::var (-1), juce::var (8), juce::var (5) })
    {
        six.getProperties().remove ("srctrk");
        if (! source.isVoid())
            six.getProperties().set ("srctrk", source);
        six.handleCommandMessage (DdItem::copyCommand);
        six.handleCommandMessage (DdItem::swapCommand);
    }
    pumpPastTimersDueWithin (150);

    // A click outside the open question closes it without a command.
    dragHandleOnto (rig, rig.centreOf (three), rig.centreOf (six));
    ASSERT_NE (openedQuestion (rig, 3000), nullptr);
    waitForTheDragToEnd (rig);
    // (On block 4's handle, which a click leaves alone.)
    rig.clickOn (area.column (3).header.dragHandle);
    EXPECT_TRUE (rig.pumpUntil ([&] { return rig.find<KvConfirmWndw2>() == nullptr; }));
    pumpPastTimersDueWithin (150);

    EXPECT_TRUE (probe::image (p) == before) << probe::firstDifference (probe::image (p), before);
}
