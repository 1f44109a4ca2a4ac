/*
 * Opens the editor's panels the way a user would, saves pictures of them and compares a few pixels
 * with the expected fill colours. A table pairs each picture name with a function that brings its
 * panel up, and one loop runs the table at two window scales. A separate test walks through a
 * single editor by hand, for states the table does not reach, such as lit buttons, a tooltip and
 * open menus. Crops are cut from a picture of the whole window, so the interface has to come to
 * rest before each picture is taken.
 */
#include <gtest/gtest.h>

#include "chord_scale_ui/ChordModeEditPanel.h"
#include "editor/KvMidiMapPanel.h"
#include "editor/MainModeButton.h"
#include "editor/Orvexo_TooltipPanel.h"
#include "editor/RndMenuPosButton.h"
#include "sequencer_ui/CcCtrlPanel.h"
#include "sequencer_ui/OrvexoSeqUnitPanel.h"
#include "sequencer_ui/PtchMslider.h"
#include "support/EditorRig.h"

#include <functional>

namespace
{
void writeCrop (const juce::Image& window, juce::Rectangle<int> area, const juce::String& name)
{
    auto file = EditorRig::screenshotFolder().getChildFile (name + ".png");
    // A file output stream starts at the end of an existing file, so without the delete a second
    // run would append its picture to the old one.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    EXPECT_TRUE (out.openedOk() && png.writeImageToStream (window.getClippedImage (area), out));
}

/** The window pixel at a point given as fractions of a component's size. */
juce::Colour pixelIn (EditorRig& rig, const juce::Image& window, const juce::Component& c, float fx, float fy)
{
    // The bounds stay fractional until the offset is added, so rounding happens once. For a
    // control at x 20 that is 100 wide, fx 0.15 reads column 35.
    const auto area = rig.boundsF (c);
    return window.getPixelAt (juce::roundToInt (area.getX() + fx * area.getWidth()),
                              juce::roundToInt (area.getY() + fy * area.getHeight()));
}

/** Opens a panel as the user does and gives the component to crop; null when it did not open. */
using Opener = std::function<juce::Component*(EditorRig&)>;

// Clicks the button, then asks shown() again on each pass of the wait, for up to 5000 ms, because
// the component may not exist until the click has been handled. The assignment inside the
// condition keeps the latest answer for the return.
juce::Component* openedBy (EditorRig& rig, juce::Button& button, const std::function<juce::Component*()>& shown)
{
    rig.clickOn (button);
    juce::Component* c = nullptr;
    EditorRig::pumpUntil ([&] { return (c = shown()) != nullptr && EditorRig::showing (*c); }, 5000);
    return c;
}

// Switches to ARP with the button of that text and waits for the given panel to show; without such
// a button the result is null.
juce::Component* inArpMode (EditorRig& rig, juce::Component& panel)
{
    auto* arp = rig.findButton ("ARP");
    return arp == nullptr ? nullptr : openedBy (rig, *arp, [&] { return &panel; });
}

/** The chord-mode edit window of block A's first step, switched to a chord as a host's automation does. */
juce::Component* chordEditWindow (EditorRig& rig)
{
    rig.automate ("A_b", 7.0f);
    rig.automate ("A_l0", 1.0f);
    for (auto* column : rig.findAllOf<OrvexoSeqUnitPanel>())
        if (column->getBlock() == 0)
        {
            // The automated values reach the interface through the message loop, so the edit
            // button can be clicked only once the step's chord panel shows.
            auto& step = column->pitchStrip->chordPanel (0);
            if (! EditorRig::pumpUntil ([&] { return EditorRig::showing (step); }, 5000))
                return nullptr;
            return openedBy (rig,
                             step.editButton,
                             [&]() -> juce::Component*
                             {
                                 // The search runs inside the wait, since the edit panel appears
                                 // after the click. Its enclosing call-out box is returned so that
                                 // the crop includes the frame.
                                 auto* window = rig.find<ChordModeEditPanel>();
                                 return window != nullptr ? window->findParentComponentOfClass<juce::CallOutBox>()
                                                          : nullptr;
                             });
        }
    return nullptr;
}

struct PanelCase
{
    const char* name;
    Opener open;
};

// Entries that merely return a component rely on the start-up state of the window, while the
// others click or automate first. The two window entries return the editor itself, which makes the
// loop below keep the whole picture instead of a crop.
const PanelCase panelCases[] = {
    { "window-seq", [] (EditorRig& rig) -> juce::Component* { return &rig.editor(); } },
    { "top-bar", [] (EditorRig& rig) -> juce::Component* { return &rig.editor().mainPanel->topBar; } },
    { "sequencer-area", [] (EditorRig& rig) -> juce::Component* { return &rig.editor().mainPanel->sequencerArea; } },
    { "side-seq", [] (EditorRig& rig) -> juce::Component* { return rig.editor().sidePanel.get(); } },
    { "trig", [] (EditorRig& rig) -> juce::Component* { return &rig.editor().sidePanel->getTrigPanel(); } },
    { "repeat", [] (EditorRig& rig) -> juce::Component* { return &rig.editor().sidePanel->getRepeatPanel(); } },
    { "clip", [] (EditorRig& rig) -> juce::Component* { return &rig.editor().sidePanel->getClipPanel(); } },
    { "block-chainer", [] (EditorRig& rig) -> juce::Component* { return &rig.editor().sidePanel->getBlockChainer(); } },
    { "cc", [] (EditorRig& rig) -> juce::Component* { return rig.find<CcCtrlPanel>(); } },
    { "midi-fx-rack", [] (EditorRig& rig) -> juce::Component* { return &rig.editor().mainPanel->midiFxRack; } },
    { "latch", [] (EditorRig& rig) { return inArpMode (rig, rig.editor().sidePanel->getLatchPanel()); } },
    { "window-arp",
      [] (EditorRig& rig) -> juce::Component*
      { return inArpMode (rig, rig.editor().sidePanel->getLatchPanel()) != nullptr ? &rig.editor() : nullptr; } },
    { "chord-pool",
      [] (EditorRig& rig)
      {
          auto& main = *rig.editor().mainPanel;
          return openedBy (rig, main.chordPoolButton, [&] { return &main.chordWindow; });
      } },
    { "chord-edit", chordEditWindow },
    { "colour-editor",
      [] (EditorRig& rig)
      {
          auto& main = *rig.editor().mainPanel;
          return openedBy (rig, main.colourButton, [&] { return &main.colourWindow; });
      } },
    { "midi-key-map",
      [] (EditorRig& rig)
      {
          return openedBy (rig,
                           rig.editor().mainPanel->mapButton,
                           [&]() -> juce::Component*
                           {
                               auto* map = rig.find<KvMidiMapPanel>();
                               return map != nullptr ? map->findParentComponentOfClass<juce::CallOutBox>() : nullptr;
                           });
      } },
};

/** Each panel, opened in a window of its own at the given window scale, as panel-<name>-<percent>.png: cut
    out of the whole window (written beside it), so the picture is what the user sees there. */
void shootEveryPanel (const char* percent, const char* scaleFactor)
{
    for (const auto& c : panelCases)
    {
        SCOPED_TRACE (c.name);
        // A new rig for each case keeps an open window or the ARP mode of one panel out of the
        // next panel's picture. The scale has to be in the settings before the editor opens.
        EditorRig rig;
        juce::StringPairArray values;
        values.set ("window_scalefactor", scaleFactor);
        rig.writeSettings (values);
        auto& editor = rig.open();

        // The start-up captions ("Save As", the trigger's note) come from timers of their own.
        ASSERT_TRUE (EditorRig::pumpUntil (
            [&]
            {
                return editor.mainPanel->topBar.saveAsButton.getButtonText() == "Save As"
                       && editor.sidePanel->getTrigPanel().noteText != "-" && editor.playModeRefreshes >= 1;
            }));

        auto* panel = c.open (rig);
        // A failed ASSERT returns from this function, so the panels after the failing one are not
        // shot in that run; the trace names the case.
        ASSERT_NE (panel, nullptr) << "did not open";
        ASSERT_TRUE (rig.clearHover());
        const auto name = juce::String ("panel-") + c.name + "-" + percent;
        if (panel == &editor)
        {
            rig.screenshot (name);
            continue;
        }
        const auto window = rig.screenshot (name + "-window");
        // A call-out can reach past the window's edge, where the picture has no pixels, so the
        // area is limited to the editor's bounds.
        writeCrop (window, rig.bounds (*panel).getIntersection (editor.getLocalBounds()), name);
    }
}

// True once none of the buttons has its timer running. The pixel checks wait for this, so that
// they do not read a fill halfway through an animation.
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
    // Scale 1.4 is what the pictures call 200 percent, and 0.7 is 100. The width is checked first
    // because a window of another size would make the pictures misleading.
    ASSERT_EQ (editor.getWidth(), 2242);

    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return trig.noteText != "-" && editor.playModeRefreshes >= 1; }, 3000));
    rig.clickOn (trig.modeSwitch.getButton (1));
    rig.clickOn (repeat.powerButton);
    rig.clickOn (cc->laneSelector.getButton (1));
    // The last click leaves the pointer on a lane button, whose hover look would otherwise end up
    // in the picture and in the colours compared below.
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
    // Measured once and used again for the ARP picture, so both side panel crops share their left,
    // right and bottom edges. Their top lies 20 pixels above the trigger panel.
    const auto sideArea = rig.bounds (side);
    writeCrop (window, sideArea.withTop (rig.bounds (trig).getY() - 20), "panels-200-side-seq");
    writeCrop (window, rig.bounds (*cc).expanded (10), "panels-200-cc");
    writeCrop (window, rig.bounds (*position).expanded (10), "panels-200-rnd-position");

    // Fills as the looks draw them, away from the texts and icons.
    EXPECT_EQ (pixelIn (rig, window, trig.modeSwitch.getButton (0), 0.15f, 0.3f), juce::Colour (0xff363636));
    // Button 1 was clicked above and has the light fill, while its neighbour 0 keeps the dark one.
    // The lane selector shows the same contrast in colours of its own.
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
        // Each key waits until the one before it has been handled, as the right key acts on the
        // item the down keys have reached.
        EditorRig::settle();
        rig.key (juce::KeyPress (key));
    }
    auto& desktop = juce::Desktop::getInstance();
    // Menus are desktop windows and not children of the editor, so a picture of the editor would
    // miss them. They are found as the showing desktop components other than the editor's own
    // window.
    const auto openMenus = [&]
    {
        std::vector<juce::Component*> menus;
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* c = desktop.getComponent (i); c != rig.editor().getTopLevelComponent() && c->isShowing())
                menus.push_back (c);
        return menus;
    };
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return openMenus().size() == 2; }, 3000));
    EXPECT_TRUE (EditorRig::waitUntilStill());
    int menus = 0;
    for (auto* menu : openMenus())
        writeCrop (menu->createComponentSnapshot (menu->getLocalBounds()),
                   menu->getLocalBounds(),
                   "panels-200-cc-menu-" + juce::String (menus++));
    // The wait for two menus above does not stop the test when it fails, so the number of pictures
    // written is checked as well.
    EXPECT_EQ (menus, 2);
    rig.key (juce::KeyPress (juce::KeyPress::escapeKey));
    rig.key (juce::KeyPress (juce::KeyPress::escapeKey));
    // An open menu is modal and would take the next click for itself, so it must be gone before
    // the mode button is clicked.
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return ! box.isPopupActive(); }, 3000));

    rig.clickOn (mode->getButton (1));
    rig.moveOutside();
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return EditorRig::showing (side.getLatchPanel()); }, 3000));
    window = rig.screenshot ("panels-200-arp");
    writeCrop (window, sideArea.withTop (rig.bounds (trig).getY() - 20), "panels-200-side-arp");
    // The latch power button has not been clicked, so it shows the same dark fill as the unlit
    // mode button earlier.
    EXPECT_EQ (pixelIn (rig, window, side.getLatchPanel().powerButton, 0.1f, 0.3f), juce::Colour (0xff363636));
}

TEST (PanelScreenshots, everyPanelAtOneHundredPercent)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    shootEveryPanel ("100", "0.7");
}

TEST (PanelScreenshots, everyPanelAtTwoHundredPercent)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    shootEveryPanel ("200", "1.4");
}
