/*
 * Checks how settings travel through a component's named properties: a stored number, flag, word
 * or colour reads back as its text says, and the default counts only when the property is missing.
 * Fresh components keep one table case's property out of the next. The later tests cover the panel
 * base class: how menu ids become positions, what a callback does once its panel has gone, the
 * shared theme and the setup of a knob.
 */
#include "lookandfeel/KvComponentProps.h"
#include "lookandfeel/KvGuiBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace
{
// A value as a writer stores it, or none for a missing property.
using Stored = std::optional<juce::var>;

// Leaves the property unset for an empty optional instead of storing an empty var, because readers
// answer differently to a missing property and to an empty text.
void store (juce::Component& c, const Stored& value)
{
    if (value.has_value())
        c.getProperties().set ("probe", *value);
}
} // namespace

TEST (PropertyProtocol, NumbersReadFromTheirText)
{
    struct Case
    {
        Stored stored;
        double defaultValue, expected;
    };

    // A present value beats the default even when it is no number: "word" gives 0.0, not 0.3. True
    // reads as 1.0.
    const Case cases[] = {
        { juce::var (0.35), 0.0, 0.35 },    { juce::var (2), 0.0, 2.0 },      { juce::var ("0.5"), 0.0, 0.5 },
        { juce::var ("1.7e1"), 0.0, 17.0 }, { juce::var ("word"), 0.3, 0.0 }, { juce::var (1.25), 9.0, 1.25 },
        { juce::var (true), 0.0, 1.0 },     { std::nullopt, 0.58, 0.58 },     { std::nullopt, 0.0, 0.0 },
    };

    for (const auto& c : cases)
    {
        juce::Component component;
        store (component, c.stored);
        EXPECT_DOUBLE_EQ (KvComponentProps::getNumber (component, "probe", c.defaultValue), c.expected)
            << (c.stored ? c.stored->toString() : juce::String ("(missing)"));
    }
}

TEST (PropertyProtocol, StoredDoublesReadExactlyAsTheirTextEvenWhenReadAgain)
{
    // The text of a double is rounded: 0.1 + 0.2 reads as 0.3, 1e20 as a flag reads 1. Reading the same
    // values twice, and many values in a row, must keep giving what their text gives.
    juce::Array<double> values { 0.1 + 0.2, 1.0e20, -2.5e-7, 0.9, 1.0 - 0.9999999, 7.999999999999999 };
    // Clamped from the tenth step on. Taking the largest clamped value from 1.0f leaves about
    // 1.2e-7, so the list also holds numbers whose text needs an exponent.
    float progress = 0.0f;
    for (int i = 0; i < 300; ++i)
    {
        progress += 0.1f;
        values.add ((double) juce::jlimit (0.0f, 0.9999999f, progress));
        values.add ((double) (1.0f - juce::jlimit (0.0f, 0.9999999f, progress)));
        values.add (i * 0.37 - 40.0);
    }

    juce::Component component;
    // All 906 values, six fixed and 300 times three computed, overwrite one property in turn, so a
    // result kept from an earlier value would show.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (auto v : values)
        {
            component.getProperties().set ("probe", v);
            // The expected results come from the text juce::var makes, not from the double, and
            // they are compared exactly.
            const auto text = juce::var (v).toString();
            ASSERT_EQ (KvComponentProps::getNumber (component, "probe", 0.0), text.getDoubleValue()) << text;
            ASSERT_EQ (KvComponentProps::getFlag (component, "probe", 0), text.getIntValue()) << text;
        }
    }
}

TEST (PropertyProtocol, FlagsReadAsWholeNumbers)
{
    struct Case
    {
        Stored stored;
        int defaultValue, expected;
    };

    // Fractions are cut off, not rounded, so 1.7 reads as 1. Nothing is reduced to 0 or 1: 2 and
    // -1 come through. Text without digits gives 0 although the default is 1.
    const Case cases[] = {
        { juce::var (1), 0, 1 }, { juce::var ("1"), 0, 1 },  { juce::var (1.0), 0, 1 }, { juce::var (1.7), 0, 1 },
        { juce::var (2), 0, 2 }, { juce::var ("on"), 1, 0 }, { juce::var (-1), 0, -1 }, { juce::var (""), 1, 0 },
        { std::nullopt, 0, 0 },  { std::nullopt, 1, 1 },
    };

    for (const auto& c : cases)
    {
        juce::Component component;
        store (component, c.stored);
        EXPECT_EQ (KvComponentProps::getFlag (component, "probe", c.defaultValue), c.expected)
            << (c.stored ? c.stored->toString() : juce::String ("(missing)"));
    }
}

TEST (PropertyProtocol, WordsAreExactText)
{
    struct Case
    {
        Stored stored;
        const char* defaultValue;
        const char* expected;
    };

    // Case stays as stored, a number comes back as its digits, and an empty text that is present
    // beats the default.
    const Case cases[] = {
        { juce::var ("SemiBold"), "Medium", "SemiBold" },
        { juce::var ("semibold"), "Medium", "semibold" },
        { juce::var (""), "Medium", "" },
        { juce::var (3), "Medium", "3" },
        { std::nullopt, "Medium", "Medium" },
        { std::nullopt, "", "" },
    };

    for (const auto& c : cases)
    {
        juce::Component component;
        store (component, c.stored);
        EXPECT_EQ (KvComponentProps::getWord (component, "probe", c.defaultValue), c.expected);
    }
}

TEST (PropertyProtocol, ColoursReadFromHexText)
{
    struct Case
    {
        Stored stored;
        const char* defaultText;
        juce::uint32 expected;
    };

    // A prefix of 0x or # and the case of the digits make no difference, and dropped leading zeros
    // are implied: a0b0c0d reads as 0x0a0b0c0d. An empty text is still a present value and gives
    // 0, not the opaque white default. Default texts follow the same rules.
    const Case cases[] = {
        { juce::var ("0x00202020"), "0", 0x00202020 },
        { juce::var ("00202020"), "0", 0x00202020 },
        { juce::var ("ff28292a"), "0", 0xff28292a },
        { juce::var ("0xFF28292A"), "0", 0xff28292a },
        { juce::var ("#ff102030"), "0", 0xff102030 },
        { juce::var (""), "0xffffffff", 0x00000000 },
        { juce::var ("0"), "0xffffffff", 0x00000000 },
        { juce::var ("a0b0c0d"), "0", 0x0a0b0c0d },
        { std::nullopt, "0xff616263", 0xff616263 },
        { std::nullopt, "ff505050", 0xff505050 },
        { std::nullopt, "0", 0x00000000 },
    };

    for (const auto& c : cases)
    {
        juce::Component component;
        store (component, c.stored);
        EXPECT_EQ (KvComponentProps::getColour (component, "probe", c.defaultText).getARGB(), c.expected)
            << (c.stored ? c.stored->toString() : juce::String ("(missing)"));
    }

    // A default given as a colour comes back unchanged, its alpha of 0x80 included.
    juce::Component missing;
    EXPECT_EQ (KvComponentProps::getColour (missing, "probe", juce::Colour (0x80102030)).getARGB(), 0x80102030u);
}

// The styles read the step widgets' JUCE colours without findColour's name building; every case must
// give what findColour gives: the component's own colour, else its look-and-feel's, else the default
// look-and-feel's.
TEST (PropertyProtocol, ColourIdsReadWhatFindColourReads)
{
    const KvColourId* const ids[] = { &KvPropIds::thumbColour,          &KvPropIds::sliderBackgroundColour,
                                      &KvPropIds::textBoxOutlineColour, &KvPropIds::buttonColour,
                                      &KvPropIds::buttonOnColour,       &KvPropIds::textColourOff,
                                      &KvPropIds::textColourOn };
    juce::LookAndFeel_V4 style;
    style.setColour (juce::Slider::thumbColourId, juce::Colour (0xff102030));
    style.setColour (juce::TextButton::textColourOnId, juce::Colour (0x80405060));

    for (const auto* id : ids)
    {
        // One component for each stage of the lookup: plain has neither a colour nor a look of its
        // own, styled has only the look, and own has both.
        juce::Component plain, styled, own;
        styled.setLookAndFeel (&style);
        own.setLookAndFeel (&style);
        // Adding the id gives each round a different colour, so one left over from the previous id
        // cannot pass.
        own.setColour (id->id, juce::Colour (0x11223344u + (juce::uint32) id->id));

        for (auto* c : { &plain, &styled, &own })
            EXPECT_EQ (KvComponentProps::findColour (*c, *id), c->findColour (id->id))
                << juce::String::toHexString (id->id);

        // Checked against the known colour too, since the comparison above would also hold if both
        // lookups missed it.
        EXPECT_EQ (KvComponentProps::findColour (own, *id), juce::Colour (0x11223344u + (juce::uint32) id->id));
        styled.setLookAndFeel (nullptr);
        own.setLookAndFeel (nullptr);
    }
}

TEST (PropertyProtocol, WritersStoreTheDocumentedKinds)
{
    juce::Component c;
    KvComponentProps::setNumber (c, "fade", 0.35);
    KvComponentProps::setFlag (c, "svgflag", 1);
    KvComponentProps::setWord (c, "fontface", "SemiBold");
    KvComponentProps::setColour (c, "bgc", juce::Colour (0xff28292a));
    KvComponentProps::setColour (c, "col0", juce::Colour (0x0a0b0c0d));
    KvComponentProps::setColour (c, "col1", juce::Colour (0x00000000));

    const auto& props = c.getProperties();
    // The types are checked here because a number stored as text would read back the same and hide
    // the wrong kind.
    EXPECT_TRUE (props["fade"].isDouble());
    EXPECT_TRUE (props["svgflag"].isInt());
    EXPECT_TRUE (props["fontface"].isString());
    EXPECT_EQ (props["bgc"].toString(), "ff28292a");
    EXPECT_EQ (props["col0"].toString(), "a0b0c0d"); // no leading zeros
    EXPECT_EQ (props["col1"].toString(), "0");

    // Each writer's text reads back as what was written.
    EXPECT_EQ (KvComponentProps::getColour (c, "col0", "ffffffff").getARGB(), 0x0a0b0c0du);
    // The defaults differ from the stored values, so a property that was never written would fail
    // here.
    EXPECT_DOUBLE_EQ (KvComponentProps::getNumber (c, "fade", 0.0), 0.35);
    EXPECT_EQ (KvComponentProps::getFlag (c, "svgflag", 0), 1);
}

//==============================================================================
namespace
{
class RecordingPanel : public KvGuiBase
{
public:
    void handleMenuResult (int index) override { results.add (index); }

    juce::Array<int> results;
};
} // namespace

TEST (PanelBase, MenuChoicesReachHandleMenuResultAsPositions)
{
    RecordingPanel panel;
    auto callback = panel.menuResultCallback();

    // The position is the id minus 1000, so 1005 gives 5. Lower ids are dropped, among them 0,
    // which JUCE's menus report when dismissed without a choice, and 999, which would otherwise
    // become -1.
    for (int id : { 1000, 1001, 1005, 0, 999, -3 })
        callback (id);

    EXPECT_EQ (panel.results, juce::Array<int> ({ 0, 1, 5 }));

    // A panel without its own handler ignores every choice.
    KvGuiBase plain;
    // No expectation follows: returning from these calls without a crash is the check.
    plain.menuResultCallback() (1000);
    plain.handleSpareAction();
}

TEST (PanelBase, MenuCallbackOutlivingItsPanelCallsNothing)
{
    // The count lives outside the panel, so a call into a deleted panel would still show up here.
    struct CountingPanel : public KvGuiBase
    {
        explicit CountingPanel (int& c) : count (c) {}
        void handleMenuResult (int) override { ++count; }
        int& count;
    };

    int count = 0;
    auto panel = std::make_unique<CountingPanel> (count);
    auto callback = panel->menuResultCallback();
    callback (1002);
    // Proves that the callback works while the panel lives; otherwise one that did nothing at all
    // would pass the check after the deletion.
    ASSERT_EQ (count, 1);

    panel.reset(); // as when the editor closes while the menu is open
    callback (1000);
    EXPECT_EQ (count, 1);
}

TEST (PanelBase, PanelsShareOneTheme)
{
    KvGuiBase a, b;
    // Compares addresses, not contents: two equal themes, one in each panel, would fail.
    EXPECT_EQ (&a.theme.get(), &b.theme.get());
    EXPECT_FLOAT_EQ (a.theme->frameRate, 40.0f);
}

TEST (PanelBase, SetupKnobMakesAVisibleRotaryKnobWithoutTextBox)
{
    juce::Component parent;
    juce::Label earlierChild;
    // With another child already there, being on top means index 1 of two, not merely being the
    // only child.
    parent.addAndMakeVisible (earlierChild);

    juce::Slider knob;
    // Starts as a linear slider, so the rotary style below can only come from setupKnob.
    knob.setSliderStyle (juce::Slider::LinearHorizontal);
    setupKnob (knob, "Amount", juce::Colour (0xffc5c5c5), juce::Colour (0x006d6d6d), 1.1, parent);

    EXPECT_EQ (knob.getParentComponent(), &parent);
    EXPECT_EQ (parent.getIndexOfChildComponent (&knob), parent.getNumChildComponents() - 1); // on top
    EXPECT_TRUE (knob.isVisible());
    EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_FALSE (knob.isTextBoxEditable());
    EXPECT_EQ (knob.findColour (juce::Slider::thumbColourId).getARGB(), 0xffc5c5c5u);
    EXPECT_EQ (knob.findColour (juce::Slider::textBoxOutlineColourId).getARGB(), 0x006d6d6du);
    EXPECT_EQ (knob.getProperties()["fontface"].toString(), "Medium");
    EXPECT_DOUBLE_EQ (KvComponentProps::getNumber (knob, "fontsize", 0.0), 1.1);
    // "Amount" was passed in, but it must not become the component's name.
    EXPECT_TRUE (knob.getName().isEmpty());
    EXPECT_TRUE (knob.getMouseCursor() == juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor));
}
