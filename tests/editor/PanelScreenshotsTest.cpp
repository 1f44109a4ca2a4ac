#include <gtest/gtest.h>

#include "sequencer_ui/CcCtrlPanel.h"
#include "editor/MainModeButton.h"
#include "editor/Orvexo_TooltipPanel.h"
#include "editor/RndMenuPosButton.h"
#include "support/EditorRig.h"

namespace
{
void writeCrop (const juce::Image& window, juce::Rectangle<int> area, const juce::String& name)
{
    auto file = EditorRig::screenshotFolder().getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    EXPECT_TRUE (out.openedOk() && png.writeImageToStream (window.getClippedImage (area), out));
}

/** The window pixel at a point given as fractions of a component's size. */
juce::Colour pixelIn (EditorRig& rig, const juce::Image& window, const juce::Component& c, float fx, float fy)
{
    const auto area = rig.boundsF (c);
    return window.getPixelAt (juce::roundToInt (area.getX() + fx * area.getWidth()),
                              juce::roundToInt (area.getY() + fy * area.getHeight()));
}

bool restsWithoutHover (std::initializer_list<AniButton*> buttons)
{
    for (auto* b : buttons)
        if (b->isTimerRunning())
            return false;
    return true;
}
} // namespace

TEST (PanelScreenshots, sidePanelCcPanelAndTooltipBarAtTwiceTheSize)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    juce::StringPairArray values;
    values.set ("window_scalefactor", "1.4");
    rig.writeSettings (values);
    auto& editor = rig.open();
    auto& side = *editor.sidePanel;
    auto& trig = side.getTrigPanel();
    auto& repeat = side.getRepeatPanel();
    auto* cc = rig.find<CcCtrlPanel>();
    auto* mode = rig.find<MainModeButton>();
    auto* position = rig.find<RndMenuPosButton>();
    ASSERT_NE (cc, nullptr);
    ASSERT_NE (mode, nullptr);
    ASSERT_NE (position, nullptr);
    ASSERT_EQ (editor.getWidth(), 2242);

    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return trig.noteText != "-" && editor.playModeRefreshes >= 1; }, 3000));
    rig.clickOn (trig.modeSwitch.getButton (1));
    rig.clickOn (repeat.powerButton);
    rig.clickOn (cc->laneSelector.getButton (1));
    rig.moveOutside();
    ASSERT_TRUE (EditorRig::pumpUntil (
        [&]
        {
            return restsWithoutHover (
                       { &trig.modeSwitch.getButton (1), &repeat.powerButton, &cc->laneSelector.getButton (1) })
                   && cc->ccNumberBoxes[1].isVisible();
        },
        3000));

    auto window = rig.screenshot ("panels-200-seq");
    const auto sideArea = rig.bounds (side);
    writeCrop (window, sideArea.withTop (rig.bounds (trig).getY() - 20), "panels-200-side-seq");
    writeCrop (window, rig.bounds (*cc).expanded (10), "panels-200-cc");
    writeCrop (window, rig.bounds (*position).expanded (10), "panels-200-rnd-position");

    // Fills as the looks draw them, away from the texts and icons.
    EXPECT_EQ (pixelIn (rig, window, trig.modeSwitch.getButton (0), 0.15f, 0.3f), juce::Colour (0xff363636));
    EXPECT_EQ (pixelIn (rig, window, trig.modeSwitch.getButton (1), 0.15f, 0.3f), juce::Colour (0xffc5c5c5));
    EXPECT_EQ (pixelIn (rig, window, repeat.powerButton, 0.1f, 0.3f), juce::Colour (0xffc5c5c5));
    EXPECT_EQ (pixelIn (rig, window, cc->laneSelector.getButton (1), 0.2f, 0.2f), juce::Colour (0xffc0c0c0));
    EXPECT_EQ (pixelIn (rig, window, cc->laneSelector.getButton (0), 0.2f, 0.2f), juce::Colour (0xff0c0c0c));

    // The tooltip bar with a hovered control's tooltip.
    auto* bar = rig.find<Orvexo_TooltipPanel>();
    ASSERT_NE (bar, nullptr);
    rig.moveOnto (trig.modeSwitch.getButton (2));
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return bar->tooltipText.getText().startsWith ("Mode2"); }, 3000));
    window = rig.screenshot ("panels-200-tooltip");
    writeCrop (window, rig.bounds (*bar), "panels-200-tooltip-bar");

    // The CC number menu with its first sub-menu open: each menu is a window of its own.
    auto& box = cc->ccNumberBoxes[1];
    rig.clickOn (box);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return box.isPopupActive(); }, 3000));
    for (auto key : { juce::KeyPress::downKey, juce::KeyPress::downKey, juce::KeyPress::rightKey })
    {
        EditorRig::settle();
        rig.key (juce::KeyPress (key));
    }
    auto& desktop = juce::Desktop::getInstance();
    const auto openMenus = [&]
    {
        std::vector<juce::Component*> menus;
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* c = desktop.getComponent (i); c != rig.editor().getTopLevelComponent() && c->isShowing())
                menus.push_back (c);
        return menus;
    };
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return openMenus().size() == 2; }, 3000));
    int menus = 0;
    for (auto* menu : openMenus())
        writeCrop (menu->createComponentSnapshot (menu->getLocalBounds()),
                   menu->getLocalBounds(),
                   "panels-200-cc-menu-" + juce::String (menus++));
    EXPECT_EQ (menus, 2);
    rig.key (juce::KeyPress (juce::KeyPress::escapeKey));
    rig.key (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return ! box.isPopupActive(); }, 3000));

    rig.clickOn (mode->getButton (1));
    rig.moveOutside();
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return EditorRig::showing (side.getLatchPanel()); }, 3000));
    window = rig.screenshot ("panels-200-arp");
    writeCrop (window, sideArea.withTop (rig.bounds (trig).getY() - 20), "panels-200-side-arp");
    EXPECT_EQ (pixelIn (rig, window, side.getLatchPanel().powerButton, 0.1f, 0.3f), juce::Colour (0xff363636));
}
