/*
 * Tests the tooltip bar, first its layout alone at three widths, then its text inside a running
 * editor. The editor tests move the pointer and poll the bar's label, because the text follows
 * with a delay. They cover controls with a tooltip, places without one, leaving the window and a
 * control blocked by a modal component.
 */
#include <gtest/gtest.h>

#include "editor/MainModeButton.h"
#include "editor/Orvexo_TooltipPanel.h"
#include "support/EditorRig.h"

TEST (TooltipBarLayout, infoTextAndCornerAlongTheBar)
{
    Orvexo_TooltipPanel bar;

    // The corner box starts 26 from the right edge: 1000 - 26 = 974 here and 1152 - 26 = 1126
    // below. The text grows more slowly than the bar, by 117 of the 152 added units.
    bar.setSize (1000, 26);
    EXPECT_EQ (bar.infoLabel.getBounds(), juce::Rectangle<int> (3, 3, 20, 20));
    EXPECT_EQ (bar.cornerLabel.getBounds(), juce::Rectangle<int> (974, 0, 24, 24));
    EXPECT_EQ (bar.tooltipText.getBounds(), juce::Rectangle<int> (28, 0, 709, 26));

    // The main panel's bar at 1602 design units.
    bar.setSize (1152, 26);
    EXPECT_EQ (bar.tooltipText.getBounds(), juce::Rectangle<int> (28, 0, 826, 26));
    EXPECT_EQ (bar.cornerLabel.getBounds(), juce::Rectangle<int> (1126, 0, 24, 24));

    // Here the corner's usual start, 10 - 26, would be negative; it collapses to zero width at the
    // right edge instead, and the info box shrinks to 4.
    bar.setSize (10, 26);
    EXPECT_EQ (bar.infoLabel.getBounds(), juce::Rectangle<int> (3, 3, 4, 20));
    EXPECT_EQ (bar.cornerLabel.getBounds(), juce::Rectangle<int> (10, 0, 0, 24));
    EXPECT_EQ (bar.tooltipText.getWidth(), 0);

    EXPECT_EQ (bar.tooltipText.getName(), "tooltip");
    EXPECT_TRUE (bar.tooltipText.getText().isEmpty());
}

TEST (TooltipBar, showsTheTooltipOfWhatThePointerRestsOn)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& editor = rig.open();
    auto* bar = rig.find<Orvexo_TooltipPanel>();
    auto* mode = rig.find<MainModeButton>();
    ASSERT_NE (bar, nullptr);
    ASSERT_NE (mode, nullptr);
    const auto& text = bar->tooltipText;

    rig.moveOnto (mode->getButton (0));
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return text.getText() == "Sequencer mode"; }, 3000)) << text.getText();
    rig.screenshot ("tooltip-bar-sequencer-mode");

    rig.moveOnto (mode->getButton (1));
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return text.getText() == "Arpeggiator mode"; }, 3000));

    // A panel is no tooltip client: over the block chainer's top edge, above its title, the bar empties.
    auto& chainer = editor.sidePanel->getBlockChainer();
    rig.moveMouse (rig.pointIn (chainer, { (float) chainer.getWidth() * 0.5f, 2.0f }));
    ASSERT_EQ (rig.componentAt (rig.pointIn (chainer, { (float) chainer.getWidth() * 0.5f, 2.0f })), &chainer);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return text.getText().isEmpty(); }, 3000)) << text.getText();

    // Leaving the window empties it as well.
    rig.moveOnto (mode->getButton (1));
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return text.getText() == "Arpeggiator mode"; }, 3000));
    rig.moveOutside();
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return text.getText().isEmpty(); }, 3000)) << text.getText();
}

TEST (TooltipBar, showsNothingForAControlBlockedByAModalComponent)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    rig.open();
    auto* bar = rig.find<Orvexo_TooltipPanel>();
    auto* mode = rig.find<MainModeButton>();
    ASSERT_NE (bar, nullptr);
    ASSERT_NE (mode, nullptr);
    const auto& text = bar->tooltipText;

    rig.moveOnto (mode->getButton (0));
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return text.getText() == "Sequencer mode"; }, 3000));

    // A modal window elsewhere on the screen blocks the whole editor.
    juce::Component modal;
    modal.setBounds (1800, 1200, 200, 100);
    modal.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    modal.setVisible (true);
    modal.enterModalState (false);

    rig.moveOnto (mode->getButton (1));
    // Waits for any change rather than for an empty text, so the blocked button's own tooltip
    // would end the wait and fail the next check.
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return text.getText() != "Sequencer mode"; }, 3000));
    EXPECT_TRUE (text.getText().isEmpty()) << text.getText();
    // Shows that the pointer did reach the button, so the empty text comes from the modal block
    // and not from a missed target.
    EXPECT_EQ (juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse(), &mode->getButton (1));

    modal.exitModalState (0);
    modal.removeFromDesktop();
    rig.moveOnto (mode->getButton (0));
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return text.getText() == "Sequencer mode"; }, 3000));
}
