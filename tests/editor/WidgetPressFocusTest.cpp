/*
 * Checks keyboard focus after mouse presses, taking JUCE's own behaviour as the reference instead
 * of hard-coded targets. Each round presses a component with JUCE's click-to-focus switched on,
 * notes where the focus lands, returns to the same starting focus and expects PressFocus, or a
 * step lane's own handling, to end at the same component. The focus is global to the process, so
 * every measurement is preceded by a known start.
 */
#include <gtest/gtest.h>

#include "sequencer_ui/Mbutton.h"
#include "sequencer_ui/Mslider.h"
#include "support/EditorRig.h"
#include "ui_common/PressFocus.h"

#include <functional>

namespace
{
// A null argument means that nothing should hold the focus, so the current holder, if there is
// one, gives it up.
void focusOn (juce::Component* c)
{
    if (c != nullptr)
        c->grabKeyboardFocus();
    else if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
        focused->giveAwayKeyboardFocus();
}

/** A panel of the editor's kind: a component without focus of its own, and widgets that take it. */
struct Panel : juce::Component
{
    Panel()
    {
        for (auto* c : std::initializer_list<juce::Component*> { &plain, &withFocus, &nested })
            addAndMakeVisible (c);
        plain.setBounds (0, 0, 40, 20);
        withFocus.setBounds (50, 0, 40, 20);
        nested.setBounds (0, 30, 90, 40);
        nested.addAndMakeVisible (inner);
        inner.setBounds (0, 0, 40, 20);
        text.setBounds (50, 0, 40, 20);
        // Added hidden, so it can't take the focus until a case makes it visible.
        nested.addChildComponent (text);
    }

    juce::Component plain, nested, inner;
    juce::TextButton withFocus;
    juce::TextEditor text;
};
} // namespace

// Where a press moves the focus, against JUCE's own move for the same press: the press is sent once to
// a component that lets JUCE move the focus, and the prediction is made from the same start.
TEST (PressFocus, FocusGoesWhereJuceWouldSendIt)
{
    EDITOR_RIG_SCREEN (1800, 1100);
    EditorRig rig;
    auto& editor = rig.open();

    Panel first, second;
    juce::Component bare; // nothing under it wants the focus
    juce::Component bareChild;
    // The three areas don't overlap, so none covers another's press: first ends at x 800 and
    // second starts at 820, while bare starts at y 400, below first's end at 380.
    first.setBounds (700, 300, 100, 80);
    second.setBounds (820, 300, 100, 80);
    bare.setBounds (700, 400, 100, 80);
    bareChild.setBounds (0, 0, 40, 40);
    bare.addAndMakeVisible (bareChild);
    for (auto* c : std::initializer_list<juce::Component*> { &first, &second, &bare })
        editor.mainPanel->addAndMakeVisible (c);

    struct Case
    {
        const char* name;
        // Its changes are not undone and carry over into later cases, so the order of the table
        // matters: text must still be hidden for the fourth case, and plain starts wanting the
        // focus only in the last.
        std::function<void()> setUp;
        juce::Component* startFocus;
        juce::Component* pressed;
    };

    const Case cases[] = {
        { "nothing focused", [] {}, nullptr, &first.plain },
        { "focus in another panel", [] {}, &second.withFocus, &first.plain },
        { "focus already in the panel", [] {}, &first.withFocus, &first.plain },
        { "deeper, the panel's widget next to it", [] {}, nullptr, &first.inner },
        { "a text box of the level below focused", [&] { first.text.setVisible (true); }, &first.text, &first.inner },
        { "no widget below, the focus elsewhere", [] {}, &second.withFocus, &bareChild },
        { "no widget below, nothing focused", [] {}, nullptr, &bareChild },
        { "the pressed one takes it itself",
          [&] { first.plain.setWantsKeyboardFocus (true); },
          &second.withFocus,
          &first.plain },
    };

    for (const auto& c : cases)
    {
        c.setUp();

        focusOn (c.startFocus);
        // Needed on every pass, because first.plain recurs in the table and the end of a pass
        // leaves this switched off.
        c.pressed->setMouseClickGrabsKeyboardFocus (true);
        rig.clickOn (*c.pressed);
        auto* juceFocus = juce::Component::getCurrentlyFocusedComponent();

        // The reference press may have moved the focus, and the prediction depends on where it is
        // now.
        focusOn (c.startFocus);
        auto* predicted = PressFocus::targetOfPressOn (*c.pressed);
        // A null prediction stands for a press that leaves the focus where it was.
        EXPECT_EQ (predicted != nullptr ? predicted : c.startFocus, juceFocus) << c.name;

        c.pressed->setMouseClickGrabsKeyboardFocus (false);
        rig.clickOn (*c.pressed);
        // With JUCE's move off the click changes nothing, so the explicit move below also begins
        // at startFocus.
        EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), c.startFocus) << c.name;
        PressFocus::moveAsAClickWould (*c.pressed);
        EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), juceFocus) << c.name;
    }

    for (auto* c : std::initializer_list<juce::Component*> { &first, &second, &bare })
        editor.mainPanel->removeChildComponent (c);
}

// The step lanes take no focus through JUCE and move it themselves, to where JUCE's press would.
TEST (PressFocus, StepLanesMoveTheFocusAsAPressOnThemWould)
{
    EDITOR_RIG_SCREEN (1800, 1100);
    EditorRig rig;
    rig.open();
    rig.waitUntilStateIsQuiet();

    std::vector<juce::Component*> lanes;
    for (auto* lane : rig.findAllOf<Mslider>())
        if (EditorRig::showing (*lane) && lanes.empty())
            lanes.push_back (lane);
    // One slider is already in the list, so the size check lets in just the first showing button.
    for (auto* lane : rig.findAllOf<Mbutton>())
        if (EditorRig::showing (*lane) && lanes.size() < 2)
            lanes.push_back (lane);
    ASSERT_EQ (lanes.size(), 2u);

    for (auto* lane : lanes)
    {
        EXPECT_FALSE (lane->getMouseClickGrabsKeyboardFocus());

        focusOn (nullptr);
        lane->setMouseClickGrabsKeyboardFocus (true);
        rig.clickOn (*lane);
        auto* juceFocus = juce::Component::getCurrentlyFocusedComponent();
        lane->setMouseClickGrabsKeyboardFocus (false);
        // Without this, the last comparison could pass with null on both sides and no focus moved
        // at all.
        EXPECT_NE (juceFocus, nullptr);

        focusOn (nullptr);
        rig.clickOn (*lane);
        EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), juceFocus);
    }
}
