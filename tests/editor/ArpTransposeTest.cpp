#include <gtest/gtest.h>

#include "sequencer_ui/ArpTpPanel.h"
#include "sequencer_ui/DivVelPanel.h"
#include "support/EditorRig.h"
#include "support/WidgetScreenshot.h"

namespace
{
/** Block B's arpeggio transpose knobs and divide-velocity menus inside the open editor, bound to the
    processor's parameters, in the block's colour; events reach them through the window. */
struct StepLanesRig
{
    StepLanesRig()
    {
        auto& editor = rig.open();
        const auto colour = juce::Colour (0xff4fc3f7);
        knobs.setAttachment (rig.processor().getParameterState(), "B_y");
        knobs.setColour (colour);
        menus.setAttachment (rig.processor().getParameterState(), "B_w");
        menus.setColour (colour);
        editor.addAndMakeVisible (knobs);
        editor.addAndMakeVisible (menus);
        knobs.setBounds (200, 200, 260, 22);
        menus.setBounds (200, 240, 260, 20);
        EditorRig::settle();
    }

    static std::vector<bool> shown (const juce::Component& lane)
    {
        std::vector<bool> out;
        for (auto* child : lane.getChildren())
            out.push_back (child->isVisible() && child->isEnabled());
        return out;
    }

    EditorRig rig;
    ArpTpPanel knobs { 1 };
    DivVelPanel menus { 1 };
};

const std::vector<bool> firstFour { true, true, true, true, false, false, false, false };
} // namespace

TEST (ArpTransposeKnobs, startAtNoTranspositionAndWriteTheStepsTransposition)
{
    EDITOR_RIG_SCREEN (1600, 1000);
    StepLanesRig r;
    auto& rig = r.rig;

    // Until the block size is applied a lane shows steps 0..3, each in its step cell.
    EXPECT_EQ (StepLanesRig::shown (r.knobs), firstFour);
    EXPECT_EQ (r.knobs.knobs[1].getBounds(), juce::Rectangle<int> (66, 0, 64, 22));

    auto& knob = r.knobs.knobs[2];
    EXPECT_EQ (knob.getValue(), 12.0);
    EXPECT_EQ (knob.getTextFromValue (knob.getValue()), "0");
    EXPECT_EQ (knob.getTextFromValue (17.0), "+5");
    EXPECT_EQ (knob.getTextFromValue (3.0), "-9");
    EXPECT_EQ (EditorRig::tooltip (knob), "Sets the transpose value of this step");

    // Dragging up raises the step, dragging down lowers it; each knob writes only its own parameter.
    const auto centre = rig.centreOf (knob);
    rig.drag (centre, centre + juce::Point<float> (0.0f, -60.0f));
    const auto raised = rig.parameter ("B_y2");
    EXPECT_GT (raised, 12.0f);
    rig.drag (centre, centre + juce::Point<float> (0.0f, 120.0f));
    EXPECT_LT (rig.parameter ("B_y2"), raised);
    for (int s : { 0, 1, 3, 4 })
        EXPECT_EQ (rig.parameter ("B_y" + juce::String (s)), 12.0f) << s;

    // The host's value shows in the knob on a later turn of the message loop.
    rig.automate ("B_y3", 20.0f, true);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return r.knobs.knobs[3].getValue() == 20.0; }, 3000));

    r.knobs.setLastStep (7);
    EXPECT_EQ (StepLanesRig::shown (r.knobs), std::vector<bool> (8, true));
    EXPECT_EQ (r.knobs.knobs[7].getBounds(), juce::Rectangle<int> (227, 0, 31, 22));

    r.knobs.setPlayingStep (3);
    EXPECT_TRUE (r.knobs.knobs[3].playing);
    r.knobs.setPlayingStep (9); // no such step: nothing lit
    EXPECT_FALSE (r.knobs.knobs[3].playing);
    EXPECT_EQ (r.knobs.playingStep, -1);

    widgetScreenshot (r.knobs, "arp-transpose-knobs");
}

TEST (DivideVelocityMenus, chooseTheSlopeOfEachStepAndFollowTheHost)
{
    EDITOR_RIG_SCREEN (1600, 1000);
    StepLanesRig r;
    auto& rig = r.rig;

    EXPECT_EQ (StepLanesRig::shown (r.menus), firstFour);

    auto& menu = r.menus.menus[2];
    EXPECT_EQ (menu.getText(), "Flat");
    ASSERT_EQ (menu.getNumItems(), 3);
    EXPECT_EQ (menu.getItemText (1), "Up");
    EXPECT_EQ (menu.getItemId (2), 3);

    // The user's path: open the menu, Down twice from "Flat" to "Down", Return.
    rig.clickOn (menu);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return menu.isPopupActive(); }, 3000));
    EditorRig::settle();
    for (auto key : { juce::KeyPress::downKey, juce::KeyPress::downKey, juce::KeyPress::returnKey })
    {
        rig.key (juce::KeyPress (key));
        EditorRig::settle();
    }
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return ! menu.isPopupActive(); }, 3000));

    EXPECT_EQ (rig.parameter ("B_w2"), 2.0f);
    EXPECT_EQ (menu.getText(), "Down");
    for (int s : { 0, 1, 3 })
        EXPECT_EQ (rig.parameter ("B_w" + juce::String (s)), 0.0f) << s;

    rig.automate ("B_w2", 1.0f, true);
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return menu.getText() == "Up"; }, 3000)) << menu.getText();

    r.menus.setLastStep (0);
    EXPECT_EQ (StepLanesRig::shown (r.menus),
               (std::vector<bool> { true, false, false, false, false, false, false, false }));
    EXPECT_EQ (r.menus.menus[0].getBounds(), juce::Rectangle<int> (1, 0, 258, 20));
    r.menus.setLastStep (7);
    widgetScreenshot (r.menus, "divide-velocity-menus");
}
