/*
 * Tests the CC panel from the bare widgets up to the running editor. The early tests build a panel
 * or a lane selector directly and read item lists, bounds and toggle states, with a small
 * processor supplying a lane value that can leave 0..3. The later ones open the whole editor
 * through EditorRig, drive it by clicks, menu keys or host automation, and compare parameter,
 * widget and visibility. Parameter changes may reach the widgets through the message loop, so
 * those tests pump it before they look at what is shown.
 */
#include <gtest/gtest.h>

#include "sequencer_ui/CcCtrlPanel.h"
#include "support/EditorRig.h"

namespace
{
using Rect = juce::Rectangle<int>;

/** A processor with nothing but a "Z_c" of a wider range than the lanes, to bind a lane selector to
    values outside 0..3. */
struct WideLaneProcessor : juce::AudioProcessor
{
    // The range runs from -2 to 6 in whole steps, so both ends lie outside the lanes.
    // convertTo0to1 maps 2 to (2 + 2) / 8 = 0.5 and 1 to 0.375.
    WideLaneProcessor()
        : parameters (*this,
                      nullptr,
                      "state",
                      { std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "Z_c", 1 },
                                                                     "CC Panel",
                                                                     juce::NormalisableRange<float> (-2.0f, 6.0f, 1.0f),
                                                                     0.0f) })
    {
    }

    const juce::String getName() const override { return "lanes"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    juce::AudioProcessorValueTreeState parameters;
};

// Toggle state of each button in order. Comparing the result with lanes() also checks that there
// are four buttons, because vectors of different length are unequal.
std::vector<bool> litLanes (CcButton& selector)
{
    std::vector<bool> out;
    for (int i = 0; i < selector.getNumButtons(); ++i)
        out.push_back (selector.getButton (i).getToggleState());
    return out;
}

// The expected picture with one lane lit: lanes (2) is { false, false, true, false }. The index is
// not checked, so lit must be 0..3.
std::vector<bool> lanes (int lit)
{
    std::vector<bool> out (4, false);
    out[(size_t) lit] = true;
    return out;
}
} // namespace

TEST (CcNumberBox, holdsNoneAndTheControllersInSixteens)
{
    CcCtrlPanel panel;

    for (auto& box : panel.ccNumberBoxes)
    {
        // "--" plus 128 controllers. ComboBox counts through sub-menus and skips entries with id
        // 0, so the sub-menu headings do not add to the 129. Asserted because the positions read
        // below depend on it.
        ASSERT_EQ (box.getNumItems(), 129);
        EXPECT_EQ (box.getItemText (0), "--");
        EXPECT_EQ (box.getItemId (0), 1);

        // Controller k: text "k", id k + 2, position k + 1.
        for (int k : { 0, 15, 16, 63, 112, 127 })
        {
            EXPECT_EQ (box.getItemText (k + 1), juce::String (k));
            EXPECT_EQ (box.getItemId (k + 1), k + 2);
        }

        juce::StringArray titles;
        juce::StringArray firstItems;
        // This iterator does not descend by itself, so the outer walk meets just the root entries
        // and a second iterator counts each sub-menu. The titles count from one while the
        // controllers count from zero: "1-16" holds 0 to 15, and 128 / 16 gives eight titles.
        for (juce::PopupMenu::MenuItemIterator it (*box.getRootMenu()); it.next();)
        {
            const auto& item = it.getItem();
            if (item.subMenu != nullptr)
            {
                titles.add (item.text);
                juce::PopupMenu::MenuItemIterator inner (*item.subMenu);
                int count = 0;
                while (inner.next())
                    ++count;
                EXPECT_EQ (count, 16) << item.text;
            }
            else
            {
                firstItems.add (item.text);
            }
        }

        EXPECT_EQ (firstItems, juce::StringArray ("--"));
        EXPECT_EQ (titles,
                   juce::StringArray ("1-16", "17-32", "33-48", "49-64", "65-80", "81-96", "97-112", "113-128"));
        EXPECT_EQ (box.getTooltip(), "Selects the CC number.");
    }
}

TEST (CcCtrlPanelLayout, boxesBelowTheSelectorAndNothingNegativeWhenNarrow)
{
    CcCtrlPanel panel;

    // The main panel's place for it.
    panel.setSize (76, 64);
    // The boxes share one place, so visibility alone decides which lane's box the user sees and
    // clicks.
    for (auto& box : panel.ccNumberBoxes)
        EXPECT_EQ (box.getBounds(), Rect (6, 36, 63, 18));
    EXPECT_EQ (panel.laneSelector.getBounds(), Rect (21, 9, 52, 18));
    // Relative to the selector: 52 / 4 = 13 pixels per button, so the fourth starts at 3 x 13 =
    // 39.
    EXPECT_EQ (panel.laneSelector.getButton (3).getBounds(), Rect (39, 0, 13, 18));

    const auto caption = panel.captionPath.getPath().getBounds();
    EXPECT_FALSE (caption.isEmpty());
    EXPECT_GE (caption.getX(), 0.0f);
    EXPECT_LE (caption.getRight(), 21.0f);
    EXPECT_GE (caption.getY(), 12.0f);
    EXPECT_LE (caption.getBottom(), 24.0f);

    // The frame runs half a pixel outside the selector, from 21 - 0.5 to 73 + 0.5.
    const auto frame = panel.framePath.getPath().getBounds();
    EXPECT_NEAR (frame.getX(), 20.5f, 0.01f);
    EXPECT_NEAR (frame.getRight(), 73.5f, 0.01f);

    // Two pixels are less than the side margins, so the widths must stop at 0 instead of turning
    // negative.
    panel.setSize (2, 64);
    for (auto& box : panel.ccNumberBoxes)
        EXPECT_EQ (box.getWidth(), 0);
    EXPECT_EQ (panel.laneSelector.getWidth(), 0);
    EXPECT_TRUE (panel.captionPath.getPath().isEmpty());
}

TEST (CcButton, bindingClampsTheLaneAndWorksOutsideAPanel)
{
    struct Case
    {
        float value;
        int lane;
    };

    // Below, inside and above the lanes. The value is set before the selector is bound and no
    // message loop runs, so binding alone must produce the clamped lane: -2 gives 0 and 6 gives 3.
    for (const auto& c : { Case { -2.0f, 0 }, Case { 2.0f, 2 }, Case { 6.0f, 3 } })
    {
        WideLaneProcessor processor;
        processor.parameters.getParameter ("Z_c")->setValueNotifyingHost (
            processor.parameters.getParameter ("Z_c")->convertTo0to1 (c.value));

        // Declared after the processor and so destroyed before it, while the parameters it is
        // attached to still exist.
        CcButton selector;
        selector.setAttachment (processor.parameters, "Z_c");
        SCOPED_TRACE (c.value);
        EXPECT_EQ (selector.currentLane, c.lane);
        EXPECT_EQ (litLanes (selector), lanes (c.lane));
    }

    // Not inside a CC panel: it still follows the value.
    WideLaneProcessor processor;
    CcButton selector;
    selector.setAttachment (processor.parameters, "Z_c");
    auto* parameter = processor.parameters.getParameter ("Z_c");
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (1.0f));
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return selector.getButton (1).getToggleState(); }, 3000));
    EXPECT_EQ (selector.currentLane, 1);
}

TEST (CcCtrlPanel, choosingANumberSetsItsLanesChoice)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    rig.open();
    auto* panel = rig.find<CcCtrlPanel>();
    ASSERT_NE (panel, nullptr);
    auto& box = panel->ccNumberBoxes[0];

    // The boxes lie on top of each other, so a click before the first lane's box is the visible
    // one could miss it.
    ASSERT_TRUE (EditorRig::pumpUntil (
        [&] { return EditorRig::showing (box) && ! EditorRig::showing (panel->ccNumberBoxes[1]); },
        3000));

    // The user's path: a click opens the menu with the current root item ("--") highlighted; Down to
    // "1-16", Right into it, Return on its first item "0".
    const auto choose = [&] (std::initializer_list<int> keys)
    {
        rig.clickOn (box);
        if (! EditorRig::pumpUntil ([&] { return box.isPopupActive(); }, 3000))
            return false;
        EditorRig::settle();
        // Settling after each key lets the menu act on it before the next one arrives.
        for (auto key : keys)
        {
            rig.key (juce::KeyPress (key));
            EditorRig::settle();
        }
        return EditorRig::pumpUntil ([&] { return ! box.isPopupActive(); }, 3000);
    };

    const auto down = juce::KeyPress::downKey, right = juce::KeyPress::rightKey, enter = juce::KeyPress::returnKey;
    ASSERT_TRUE (choose ({ down, right, enter }));
    // The parameter counts "--" as 0, so controller k is choice k + 1 and an item's id is its
    // choice plus one. Controller "0" therefore gives 1, id 129 gives 128, and the host's 5 shows
    // as "4".
    EXPECT_EQ (rig.parameter ("Z_d"), 1.0f);
    EXPECT_EQ (box.getText(), "0");

    // The current item now sits in a sub-menu, so nothing is highlighted: Down reaches "--".
    ASSERT_TRUE (choose ({ down, enter }));
    EXPECT_EQ (box.getSelectedItemIndex(), 0);
    EXPECT_EQ (rig.parameter ("Z_d"), 0.0f);

    // Further items by their ids, as the menu hands them to the box.
    struct Case
    {
        int itemId;
        float choice;
    };

    for (const auto& c : { Case { 129, 128.0f }, Case { 18, 17.0f } })
    {
        // The synchronous notification runs the box's listeners inside this call, so the parameter
        // can be read on the next line without pumping.
        box.setSelectedId (c.itemId, juce::sendNotificationSync);
        EXPECT_EQ (rig.parameter ("Z_d"), c.choice) << c.itemId;
    }

    // The host's value shows as the box's text.
    rig.automate ("Z_d", 5.0f);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return box.getText() == "4"; }, 3000)) << box.getText();
    EXPECT_EQ (rig.parameter ("Z_e"), 0.0f);
}

TEST (CcCtrlPanel, laneButtonsFollowTheLaneParameter)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    rig.open();
    auto* panel = rig.find<CcCtrlPanel>();
    ASSERT_NE (panel, nullptr);
    auto& selector = panel->laneSelector;

    // True when the given lane's box shows and no other does; a state with two boxes or none
    // fails.
    const auto onlyBoxShowing = [&] (int lane)
    {
        for (int i = 0; i < CcCtrlPanel::numLanes; ++i)
            if (EditorRig::showing (panel->ccNumberBoxes[(size_t) i]) != (i == lane))
                return false;
        return true;
    };

    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return onlyBoxShowing (0); }, 3000));
    EXPECT_EQ (litLanes (selector), lanes (0));
    EXPECT_EQ (rig.tooltip (selector.getButton (2)), "Selects the CC lane to edit.");

    // The parameter and currentLane are read straight after the click, whereas the swap of the
    // boxes is given time.
    rig.clickOn (selector.getButton (2));
    EXPECT_EQ (rig.parameter ("Z_c"), 2.0f);
    EXPECT_EQ (selector.currentLane, 2);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return onlyBoxShowing (2); }, 3000));

    // The host, within the range and past its end (the parameter keeps it to 3).
    rig.automate ("Z_c", 1.0f, true);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return onlyBoxShowing (1); }, 3000));
    EXPECT_EQ (litLanes (selector), lanes (1));

    rig.automate ("Z_c", 9.0f);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return onlyBoxShowing (3); }, 3000));
    EXPECT_EQ (litLanes (selector), lanes (3));
    EXPECT_EQ (selector.currentLane, 3);
}
