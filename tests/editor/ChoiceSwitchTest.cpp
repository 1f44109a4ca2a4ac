#include <gtest/gtest.h>

#include "editor/MainModeButton.h"
#include "editor/RndMenuPosButton.h"
#include "editor/TrigModeButton.h"
#include "support/EditorRig.h"

namespace
{
std::vector<juce::Rectangle<int>> buttonBounds (ChoiceSwitch& choice)
{
    std::vector<juce::Rectangle<int>> out;
    for (int i = 0; i < choice.getNumButtons(); ++i)
        out.push_back (choice.getButton (i).getBounds());
    return out;
}

std::vector<bool> litButtons (ChoiceSwitch& choice)
{
    std::vector<bool> out;
    for (int i = 0; i < choice.getNumButtons(); ++i)
        out.push_back (choice.getButton (i).getToggleState());
    return out;
}

/** Counts what a host would receive from one parameter. */
struct HostSide : juce::AudioProcessorParameter::Listener
{
    explicit HostSide (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~HostSide() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float) override { ++changes; }
    void parameterGestureChanged (int, bool) override { ++gestures; }

    juce::AudioProcessorParameter& parameter;
    int changes = 0, gestures = 0;
};
} // namespace

TEST (ChoiceSwitchLayout, buttonsShareTheWidthWithoutGaps)
{
    TrigModeButton three;
    RndMenuPosButton two;
    MainModeButton mode;

    // Three buttons take 0.3333 of the width each, not a third: 99 of 300.
    three.setSize (302, 20);
    EXPECT_EQ (buttonBounds (three),
               (std::vector<juce::Rectangle<int>> { { 2, 0, 99, 20 }, { 101, 0, 99, 20 }, { 200, 0, 99, 20 } }));

    two.setSize (301, 28);
    EXPECT_EQ (buttonBounds (two), (std::vector<juce::Rectangle<int>> { { 1, 0, 149, 28 }, { 150, 0, 149, 28 } }));

    // The main panel's mode switch at its design size, and a switch with no room.
    mode.setSize (94, 20);
    EXPECT_EQ (buttonBounds (mode), (std::vector<juce::Rectangle<int>> { { 1, 0, 46, 20 }, { 47, 0, 46, 20 } }));
    mode.setSize (1, 20);
    EXPECT_EQ (buttonBounds (mode), (std::vector<juce::Rectangle<int>> { { 1, 0, 0, 20 }, { 1, 0, 0, 20 } }));
}

TEST (ChoiceSwitch, clickingAButtonSetsItsParameter)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& editor = rig.open();

    // Until the first play-mode refresh the latch panel still covers the trig panel.
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return editor.playModeRefreshes >= 1; }, 3000));

    auto* position = rig.find<RndMenuPosButton>();
    auto* trig = rig.find<TrigModeButton>();
    ASSERT_NE (position, nullptr);
    ASSERT_NE (trig, nullptr);

    // "Z_q" starts at 1: "left".
    EXPECT_EQ (litButtons (*position), (std::vector<bool> { false, true }));
    EXPECT_EQ (position->selectedIndex, 1);

    rig.clickOn (position->getButton (0));
    EXPECT_EQ (rig.parameter ("Z_q"), 0.0f);
    EXPECT_EQ (position->selectedIndex, 0);
    EXPECT_EQ (litButtons (*position), (std::vector<bool> { true, false }));

    // The lit button stays lit and nothing reaches the host.
    {
        HostSide host (*rig.processor().getParameterState().getParameter ("Z_q"));
        rig.clickOn (position->getButton (0));
        EditorRig::settle();
        EXPECT_EQ (rig.parameter ("Z_q"), 0.0f);
        EXPECT_EQ (litButtons (*position), (std::vector<bool> { true, false }));
        EXPECT_EQ (host.changes, 0);
        EXPECT_EQ (host.gestures, 0);
    }

    HostSide host (*rig.processor().getParameterState().getParameter ("Z_i"));
    rig.clickOn (trig->getButton (2));
    EXPECT_EQ (rig.parameter ("Z_i"), 2.0f);
    EXPECT_EQ (host.gestures, 2); // one complete gesture
    rig.clickOn (trig->getButton (1));
    EXPECT_EQ (rig.parameter ("Z_i"), 1.0f);
    EXPECT_EQ (litButtons (*trig), (std::vector<bool> { false, true, false }));
}

TEST (ChoiceSwitch, hostAutomationRelightsOnTheNextLoopTurn)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    rig.open();

    auto* position = rig.find<RndMenuPosButton>();
    auto* trig = rig.find<TrigModeButton>();
    ASSERT_NE (position, nullptr);
    ASSERT_NE (trig, nullptr);

    // Never synchronously: the lit button follows once the loop turns.
    rig.automate ("Z_q", 0.0f);
    EXPECT_EQ (litButtons (*position), (std::vector<bool> { false, true }));
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return position->getButton (0).getToggleState(); }, 3000));
    EXPECT_EQ (litButtons (*position), (std::vector<bool> { true, false }));
    EXPECT_EQ (position->selectedIndex, 0);

    // From a host thread.
    rig.automate ("Z_i", 2.0f, true);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return trig->getButton (2).getToggleState(); }, 3000));
    EXPECT_EQ (litButtons (*trig), (std::vector<bool> { false, false, true }));
    EXPECT_EQ (trig->selectedIndex, 2);
}

TEST (ChoiceSwitch, aBurstOfModeChangesRefreshesThePlayModeOnce)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& editor = rig.open();

    auto* mode = rig.find<MainModeButton>();
    ASSERT_NE (mode, nullptr);

    // The editor's own refresh when it opens, then the one 300 ms after the switch was attached (on a
    // busy machine that one can come late, in the middle of the burst below).
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return editor.playModeRefreshes >= 2; }, 3000));
    EditorRig::settle();
    const auto before = editor.playModeRefreshes;

    for (auto value : { 1.0f, 0.0f, 1.0f, 0.0f, 1.0f })
        rig.automate ("Z_a", value);

    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return mode->getButton (1).getToggleState(); }, 3000));
    for (int turn = 0; turn < 5; ++turn)
        EditorRig::settle();

    EXPECT_EQ (editor.playModeRefreshes, before + 1);
    EXPECT_EQ (litButtons (*mode), (std::vector<bool> { false, true }));
    EXPECT_EQ (mode->selectedIndex, 1);
}
