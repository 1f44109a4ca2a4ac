/*
 * Checks two replacements for JUCE calls against the JUCE originals: the KvColourIds functions,
 * which store and look up component colours, and KeptLabelComboBox, a combo box that keeps its
 * label where nothing the label shows has changed. The colour tests run the same call through both
 * routes, then compare property names, the colours found and the number of change notices. The
 * combo box test takes a plain box and a kept-label box through one shared list of steps,
 * comparing their labels after each. The last test asks for property names from several threads
 * that start together.
 */
#include "lookandfeel/KeptLabelComboBox.h"
#include "lookandfeel/KvColourIds.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace
{
// Stands in for a widget that repaints on a colour change, so the number of notices can be
// asserted.
struct CountingComponent : juce::Component
{
    void colourChanged() override { ++changes; }
    int changes = 0;
};

// The property name holds the id as hex digits, so the last two entries try a one-digit id and the
// largest positive int beside ordinary widget ids.
const int colourIds[] = { juce::Slider::thumbColourId,
                          juce::ComboBox::textColourId,
                          juce::TextButton::buttonOnColourId,
                          juce::TextEditor::highlightColourId,
                          0x1,
                          0x7fffffff };
} // namespace

TEST (ColourIds, StoreAndReadAsTheComponentDoes)
{
    juce::LookAndFeel_V4 look;
    const auto colour = juce::Colour (0x80123456);

    for (const auto id : colourIds)
    {
        // The same property as the component's own call writes, read back by it.
        juce::Component ours, theirs;
        KvColourIds::set (ours, id, colour);
        theirs.setColour (id, colour);
        // An assertion that stops the test, because the next line reads the property at index 0
        // and needs it to exist.
        ASSERT_EQ (theirs.getProperties().size(), 1);
        EXPECT_EQ (KvColourIds::propertyOf (id), theirs.getProperties().getName (0)) << id;
        EXPECT_EQ (ours.findColour (id), colour) << id;
        EXPECT_TRUE (ours.isColourSpecified (id)) << id;

        // Reading: the own colour, else the look's (never the parent's), as findColour gives them.
        juce::Component parent, child;
        parent.addChildComponent (child);
        // The parent holds a different colour under the same id, so a lookup that climbed to it
        // would return 0x80123456 instead of the look's green.
        parent.setColour (id, colour);
        look.setColour (id, juce::Colour (0xff00ff00));
        child.setLookAndFeel (&look);
        EXPECT_EQ (KvColourIds::find (child, id), child.findColour (id)) << id;
        EXPECT_EQ (KvColourIds::find (child, id), juce::Colour (0xff00ff00)) << id;
        child.setColour (id, juce::Colour (0x01020304));
        EXPECT_EQ (KvColourIds::find (child, id), juce::Colour (0x01020304)) << id;
        child.setLookAndFeel (nullptr);
    }
}

TEST (ColourIds, TellTheComponentOnlyOfChanges)
{
    CountingComponent c;
    KvColourIds::set (c, juce::Slider::thumbColourId, juce::Colours::red);
    // Setting red over red changes no property, so the count stays at 1.
    KvColourIds::set (c, juce::Slider::thumbColourId, juce::Colours::red);
    EXPECT_EQ (c.changes, 1);

    // Red is already there, while blue and green are new: two colours change but only one notice
    // is sent, taking the count from 1 to 2. When nothing in the list differs, as in the next
    // call, none is sent.
    KvColourIds::setAll (c,
                         { { juce::Slider::thumbColourId, juce::Colours::red },
                           { juce::Slider::trackColourId, juce::Colours::blue },
                           { juce::Slider::backgroundColourId, juce::Colours::green } });
    EXPECT_EQ (c.changes, 2);
    EXPECT_EQ (c.findColour (juce::Slider::trackColourId), juce::Colours::blue);
    EXPECT_EQ (c.findColour (juce::Slider::backgroundColourId), juce::Colours::green);

    KvColourIds::setAll (c,
                         { { juce::Slider::trackColourId, juce::Colours::blue },
                           { juce::Slider::backgroundColourId, juce::Colours::green } });
    EXPECT_EQ (c.changes, 2);
}

namespace
{
// Relies on the label being the box's first child. Fetch it again after each step, since the box
// may have replaced it.
juce::Label& labelOf (juce::ComboBox& combo)
{
    auto* label = dynamic_cast<juce::Label*> (combo.getChildComponent (0));
    EXPECT_NE (label, nullptr);
    return *label;
}

/** What a box's label shows, as far as the box sets it up. */
void expectSameLabel (juce::ComboBox& ours, juce::ComboBox& theirs, const char* step)
{
    auto& a = labelOf (ours);
    auto& b = labelOf (theirs);
    const int labelColourIds[] = { juce::Label::textColourId,
                                   juce::Label::backgroundColourId,
                                   juce::TextEditor::textColourId,
                                   juce::TextEditor::highlightColourId };
    for (const auto id : labelColourIds)
        EXPECT_EQ (a.findColour (id), b.findColour (id)) << step << ", colour " << id;
    EXPECT_EQ (a.getText(), b.getText()) << step;
    EXPECT_EQ (a.getBounds(), b.getBounds()) << step;
    EXPECT_EQ (a.getFont(), b.getFont()) << step;
    EXPECT_EQ (a.isEditable(), b.isEditable()) << step;
    EXPECT_EQ (a.getTooltip(), b.getTooltip()) << step;
}
} // namespace

TEST (KeptLabelComboBox, LabelAsJuceBuildsItAndKeptWhenNothingItIsMadeFromChanged)
{
    // The two looks give different text colours, so the label's colour shows which look the box
    // resolved. They are declared before the trees and boxes and therefore outlive them.
    juce::LookAndFeel_V4 panelLook, boxLook;
    panelLook.setColour (juce::ComboBox::textColourId, juce::Colour (0xff112233));
    boxLook.setColour (juce::ComboBox::textColourId, juce::Colour (0xff445566));

    // The same steps for a plain box and for ours, each in a tree of its own three levels deep.
    struct Tree
    {
        juce::Component top, middle, bottom;
    };
    Tree oursTree, theirsTree;
    KeptLabelComboBox ours;
    juce::ComboBox theirs;

    struct Step
    {
        const char* name;
        std::function<void (Tree&, juce::ComboBox&)> apply;
        // True demands the very same label object after the step. False demands nothing about
        // identity; the label must still match the plain box's.
        bool labelKept; // for ours
    };

    // The steps build on each other, each starting from the state the one before left, so their
    // order matters. The text colour, for example, goes from yellow to the look's own, then to
    // 0xff112233 once panelLook sits above the box, and to 0xff445566 when the box gets boxLook.
    const Step steps[] = {
        { "items and size",
          [] (Tree&, juce::ComboBox& combo)
          {
              combo.addItem ("One", 1);
              combo.addItem ("Two", 2);
              combo.setSelectedId (2, juce::dontSendNotification);
              combo.setTooltip ("tip");
              combo.setBounds (0, 0, 80, 20);
          },
          true },
        { "into its parent", [] (Tree& t, juce::ComboBox& combo) { t.bottom.addAndMakeVisible (combo); }, true },
        { "parent into the tree",
          [] (Tree& t, juce::ComboBox&)
          {
              // The box already sits in bottom, so its ancestors change twice here without a
              // change of look. JUCE's box rebuilds its label on such a notice; the kept one must
              // not.
              t.middle.addAndMakeVisible (t.bottom);
              t.top.addAndMakeVisible (t.middle);
          },
          true },
        { "a colour the label does not show",
          [] (Tree&, juce::ComboBox& combo)
          { combo.setColour (juce::ComboBox::backgroundColourId, juce::Colours::red); },
          true },
        { "the text colour",
          [] (Tree&, juce::ComboBox& combo) { combo.setColour (juce::ComboBox::textColourId, juce::Colours::yellow); },
          false },
        { "the text colour removed",
          [] (Tree&, juce::ComboBox& combo) { combo.removeColour (juce::ComboBox::textColourId); },
          false },
        { "a look above it", [&] (Tree& t, juce::ComboBox&) { t.middle.setLookAndFeel (&panelLook); }, false },
        { "moved under a parent of another look",
          [] (Tree& t, juce::ComboBox& combo) { t.top.addAndMakeVisible (combo); },
          false },
        { "moved back under that look",
          [] (Tree& t, juce::ComboBox& combo) { t.bottom.addAndMakeVisible (combo); },
          false },
        { "a look of its own", [&] (Tree&, juce::ComboBox& combo) { combo.setLookAndFeel (&boxLook); }, false },
        { "its parents' look gone, its own kept",
          [] (Tree& t, juce::ComboBox&) { t.middle.setLookAndFeel (nullptr); },
          false },
        { "the tree taken apart",
          [] (Tree& t, juce::ComboBox&)
          {
              // The box stays in bottom and still has boxLook, so losing the upper levels changes
              // nothing the label is made from.
              t.top.removeChildComponent (&t.middle);
              t.middle.removeChildComponent (&t.bottom);
          },
          true },
    };

    for (const auto& step : steps)
    {
        // Only this address is used after the step, because the label itself may be gone by then.
        const auto* labelBefore = &labelOf (ours);
        step.apply (oursTree, ours);
        step.apply (theirsTree, theirs);
        expectSameLabel (ours, theirs, step.name);
        if (step.labelKept)
        {
            EXPECT_EQ (&labelOf (ours), labelBefore) << step.name;
        }
    }

    ours.setLookAndFeel (nullptr);
    theirs.setLookAndFeel (nullptr);
}

// Pictures may be painted on several threads at once, each asking for names not made yet.
TEST (ColourIds, NamesAreMadeSafelyOnSeveralThreadsAtOnce)
{
    // No id used in the tests above falls in this range, so the threads meet names those tests
    // have not asked for.
    constexpr int threads = 4, idsEach = 20000, firstId = 0x5a000000;
    std::vector<std::thread> askers;
    std::atomic<int> wrong { 0 }, ready { 0 };

    for (int t = 0; t < threads; ++t)
        askers.emplace_back (
            [t, &wrong, &ready]
            {
                // A starting gate: each thread reports itself, then yields until all four have, so
                // that none finishes before the others begin.
                for (++ready; ready.load() < threads;)
                    std::this_thread::yield();

                // Each thread walks the same ids from another starting point, so they meet.
                for (int i = 0; i < idsEach; ++i)
                {
                    // With 20000 ids and 4 threads the starts are 5000 apart. Thread 1 begins at
                    // offset 5000 and wraps to 0 at i = 15000, so every thread still covers every
                    // id.
                    const auto id = firstId + (i + t * idsEach / threads) % idsEach;
                    if (KvColourIds::propertyOf (id).toString()
                        != "jcclr_" + juce::String::toHexString ((juce::uint32) id))
                        ++wrong;
                }
            });

    // Joining comes before the count is read, and before the atomics the threads hold by reference
    // go out of scope.
    for (auto& a : askers)
        a.join();

    EXPECT_EQ (wrong.load(), 0);

    juce::Component theirs;
    theirs.setColour (firstId + 17, juce::Colours::red);
    // Ties the spelling expected in the threads to JUCE's own: both sides must be the same
    // Identifier for id 0x5a000011.
    EXPECT_EQ (KvColourIds::propertyOf (firstId + 17), theirs.getProperties().getName (0));
}
