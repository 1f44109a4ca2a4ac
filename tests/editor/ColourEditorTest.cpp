#include <gtest/gtest.h>

#include "support/EditorRig.h"

namespace
{
const juce::uint32 defaultColours[9] = { 0xff74bece, 0xff1d79bf, 0xff009944, 0xff88c03d, 0xffeccf3c,
                                         0xffe98830, 0xffe0659c, 0xffea4a4e, 0xfffac559 };

juce::String key (int i) { return "blkcol" + juce::String (i + 1); }

juce::uint32 storedColour (EditorRig& rig, int i) { return (juce::uint32) rig.readSetting (key (i)).getHexValue32(); }

/** Starts with nine colours of its own in the settings and opens the colour window with the button. */
ColorEditPanel& openColourEditor (EditorRig& rig)
{
    juce::StringPairArray values;
    for (int i = 0; i < 9; ++i)
        values.set (key (i), juce::String::toHexString ((int) (0xff101010u + 0x101010u * (juce::uint32) i)));
    rig.writeSettings (values);

    auto& editor = rig.open();
    EXPECT_TRUE (rig.pumpUntil ([&] { return editor.colourRefreshes >= 1; }));
    rig.clickOn (editor.mainPanel->colourButton);
    return editor.mainPanel->colourEditor;
}

/** Writes a desktop window of its own (a call-out without a parent) next to the editor screenshots. */
void writeWindowShot (juce::Component& window, const juce::String& name)
{
    EXPECT_TRUE (EditorRig::waitUntilStill()) << name;
    const auto image = window.createComponentSnapshot (window.getLocalBounds());
    auto file = EditorRig::screenshotFolder().getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    EXPECT_TRUE (out.openedOk() && png.writeImageToStream (image, out));
}

/** Whether the area holds pixels of the caption colour (the glyphs are drawn there). */
bool hasCaptionPixels (const juce::Image& image, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getBrightness() > 0.75f)
                return true;
    return false;
}
} // namespace

TEST (ColourEditor, opensAtItsPlaceWithTitleResetAndNineCaptionedColours)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& panel = openColourEditor (rig);
    auto& editor = rig.editor();
    auto& window = editor.mainPanel->colourWindow;

    ASSERT_EQ (window.getParentComponent(), &editor);
    EXPECT_EQ (window.getComponentID(), "colwndw");
    EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (1121 - 369, 34, 345, 124));
    EXPECT_EQ (window.getBackgroundColour(), juce::Colour (0xff28293c));
    EXPECT_EQ (window.getContentComponent(), &panel);
    EXPECT_TRUE (rig.showing (panel));

    // The buttons show the stored colours, their on colours darkened.
    for (int i = 0; i < 9; ++i)
    {
        const juce::Colour c (0xff101010u + 0x101010u * (juce::uint32) i);
        EXPECT_EQ (panel.colourButtons[(size_t) i].findColour (juce::TextButton::buttonColourId), c) << i;
        EXPECT_TRUE (rig.showing (panel.colourButtons[(size_t) i])) << i;
    }
    EXPECT_EQ (ColourChangeButton::darkened (juce::Colour (0xff808080)), juce::Colour (0xff434343));
    EXPECT_EQ (ColourChangeButton::darkened (juce::Colour (0x40ff0010)), juce::Colour (0x40860008));

    EXPECT_TRUE (rig.showing (panel.resetButton));
    EXPECT_EQ (rig.text (panel.resetButton), "Reset");

    // Title and labels, each drawn in its box, left of the next.
    const char* texts[] = { "Color Editor", "Block1", "Block2", "Block3", "Block4",
                            "Block5",       "Block6", "Block7", "Block8", "Midi FX" };
    const auto shot = rig.screenshot ("colour-editor");
    for (size_t i = 0; i < panel.captionBoxes.size(); ++i)
    {
        const auto& caption = panel.captionBoxes[i];
        EXPECT_EQ (caption.text, texts[i]);
        const auto area = rig.editor().getLocalArea (&panel, caption.box).toNearestInt();
        EXPECT_TRUE (hasCaptionPixels (shot, area)) << texts[i] << " " << area.toString();
        if (i > 1)
        {
            EXPECT_GT (caption.box.getX(), panel.captionBoxes[i - 1].box.getRight() - 1.0f) << texts[i];
        }
    }
    EXPECT_TRUE (panel.captions.getDrawableBounds().getWidth() > 0.0f);
}

TEST (ColourEditor, resetStoresTheNineDefaultsAtOnceAndRefreshesThePanels)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& panel = openColourEditor (rig);
    auto& editor = rig.editor();
    const auto refreshes = editor.colourRefreshes;
    ASSERT_EQ (storedColour (rig, 0), 0xff101010u);

    rig.clickOn (panel.resetButton);

    // No message loop needed: the file holds the defaults when the click returns.
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ (storedColour (rig, i), defaultColours[i]) << key (i);
        EXPECT_EQ (rig.processor().getSettings().blockColours[(size_t) i], juce::Colour (defaultColours[i])) << i;
        EXPECT_EQ (panel.colourButtons[(size_t) i].findColour (juce::TextButton::buttonColourId),
                   juce::Colour (defaultColours[i]));
    }
    EXPECT_EQ (editor.colourRefreshes, refreshes + 1);

    // Outside an editor the panel stores nothing.
    ColorEditPanel loose;
    int colours[9] = {};
    loose.setColours (colours);
    loose.handleCommandMessage (1000);
    EXPECT_EQ (storedColour (rig, 0), defaultColours[0]);
    EXPECT_EQ (editor.colourRefreshes, refreshes + 1);
}

TEST (ColourEditor, aColourPickedInTheSelectorIsStoredOpaque)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& panel = openColourEditor (rig);
    auto& editor = rig.editor();
    auto& button = panel.colourButtons[2];
    const auto refreshes = editor.colourRefreshes;

    rig.clickOn (button);
    ASSERT_TRUE (rig.pumpUntil ([&] { return rig.find<juce::ColourSelector>() != nullptr; }));
    auto* selector = rig.find<juce::ColourSelector>();
    auto* box = rig.find<juce::CallOutBox>();
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getParentComponent(), nullptr);
    EXPECT_EQ (box->findColour (juce::BubbleComponent::backgroundColourId), juce::Colour (0xff1d1d1d));
    EXPECT_EQ (box->findColour (juce::BubbleComponent::outlineColourId), juce::Colour (0xffa0a0a0));
    EXPECT_EQ (selector->getName(), "background");
    EXPECT_EQ (selector->getCurrentColour(), juce::Colour (0xff303030));
    EXPECT_EQ (selector->getBounds().getWidth(), 300);

    // A click in the colour space picks a new colour; it reaches the file through the panel.
    rig.clickInItsWindow (*selector, { 90.0f, 190.0f });
    ASSERT_TRUE (rig.pumpUntil ([&] { return storedColour (rig, 2) != 0xff303030u; }));
    const auto picked = selector->getCurrentColour();
    EXPECT_NE (picked, juce::Colour (0xff303030));
    EXPECT_EQ (storedColour (rig, 2), picked.getARGB());
    EXPECT_EQ (button.findColour (juce::TextButton::buttonOnColourId), ColourChangeButton::darkened (picked));
    EXPECT_EQ (editor.colourRefreshes, refreshes + 1);

    // Whatever alpha the picker is handed, the stored colour is opaque.
    selector->setCurrentColour (juce::Colour (0x40123456));
    ASSERT_TRUE (rig.pumpUntil ([&] { return storedColour (rig, 2) == 0xff123456u; }));
    EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff123456));

    // The other eight stay as they were.
    EXPECT_EQ (storedColour (rig, 0), 0xff101010u);
    EXPECT_EQ (storedColour (rig, 8), 0xff909090u);
    writeWindowShot (*box, "colour-picker");
    box->dismiss();
}

TEST (ColourEditor, backspaceClosesTheWindowLikeItsCloseButton)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& panel = openColourEditor (rig);
    auto& editor = rig.editor();
    auto& window = editor.mainPanel->colourWindow;
    ASSERT_EQ (window.getParentComponent(), &editor);

    // A click on the window's body gives it the keys.
    rig.click (rig.pointIn (panel, { 2.0f, (float) panel.getHeight() - 2.0f }));
    EXPECT_TRUE (window.hasKeyboardFocus (true));
    rig.key (juce::KeyPress (juce::KeyPress::backspaceKey));
    EXPECT_EQ (window.getParentComponent(), nullptr);

    // The colour button opens it again; its close button closes it.
    rig.clickOn (editor.mainPanel->colourButton);
    ASSERT_EQ (window.getParentComponent(), &editor);
    auto* close = window.getCloseButton();
    ASSERT_NE (close, nullptr);
    EXPECT_TRUE (rig.showing (*close));
    rig.clickOn (*close);
    EXPECT_EQ (window.getParentComponent(), nullptr);

    // A floating window of another name stays on its close button and on Backspace.
    MyDocumentWindow other ("other", juce::Colours::black);
    other.setComponentID ("otherwndw");
    editor.addChildComponent (other);
    other.closeButtonPressed();
    EXPECT_EQ (other.getParentComponent(), &editor);
    editor.removeChildComponent (&other);
}
