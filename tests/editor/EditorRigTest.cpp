/*
 * Checks the test rig itself: its input must arrive the way a user's would, and its home folder
 * and environment change must not outlast it. Probe records the events that reach it, so points
 * sent in window coordinates can be compared with what arrives in the probe's own. The steps of
 * the first test build on one another, so the cover comes off and the probe is shown again before
 * the last hit test. The other tests follow the settings file and a screenshot to disk.
 */
#include <gtest/gtest.h>

#include "support/EditorRig.h"

namespace
{
/** Records what reaches it through JUCE's mouse and key dispatch. */
struct Probe : juce::Component
{
    // Without this the probe would not take the focus from grabKeyboardFocus, and the key test
    // would have no receiver.
    Probe() { setWantsKeyboardFocus (true); }

    void mouseDown (const juce::MouseEvent& e) override
    {
        ++downs;
        lastClicks = e.getNumberOfClicks();
        lastDown = e.position;
    }
    void mouseDrag (const juce::MouseEvent& e) override { lastDrag = e.position; }
    void mouseUp (const juce::MouseEvent&) override { ++ups; }
    void mouseDoubleClick (const juce::MouseEvent&) override { ++doubleClicks; }
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& w) override { wheelY += w.deltaY; }
    bool keyPressed (const juce::KeyPress& key) override
    {
        lastKey = key;
        // Marks the key as used, so JUCE does not pass it on to the parents.
        return true;
    }

    int downs = 0, ups = 0, doubleClicks = 0, lastClicks = 0;
    float wheelY = 0.0f;
    juce::Point<float> lastDown, lastDrag;
    juce::KeyPress lastKey;
};
} // namespace

TEST (EditorRig, deliversMouseAndKeysThroughTheWindowWithRealHitTesting)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& editor = rig.open();

    // A probe inside the scaled main panel, so the rig's window points go through its transform.
    Probe probe, cover;
    probe.setBounds (600, 300, 100, 80);
    editor.mainPanel->addAndMakeVisible (probe);
    const auto scale = (float) editor.getWidth() / 1602.0f;
    // At a window width of 1121 the scale is about 0.6997, so the probe's left edge lies near 733
    // and its width near 70 window pixels.
    EXPECT_NEAR (rig.boundsF (probe).getX(), (448.0f + 600.0f) * scale, 0.01f);
    EXPECT_NEAR (rig.boundsF (probe).getWidth(), 100.0f * scale, 0.01f);

    rig.clickOn (probe);
    EXPECT_EQ (probe.downs, 1);
    EXPECT_EQ (probe.ups, 1);
    EXPECT_EQ (probe.lastClicks, 1);
    EXPECT_NEAR (probe.lastDown.x, 50.0f, 1.0f);

    rig.doubleClick (rig.centreOf (probe));
    EXPECT_EQ (probe.doubleClicks, 1);
    // The second press of the pair reports 2; a 3 would mean that the single click before had been
    // counted into the same run.
    EXPECT_EQ (probe.lastClicks, 2);

    rig.drag (rig.pointIn (probe, { 10.0f, 10.0f }), rig.pointIn (probe, { 60.0f, 30.0f }));
    EXPECT_NEAR (probe.lastDrag.x, 60.0f, 1.0f);
    EXPECT_NEAR (probe.lastDrag.y, 30.0f, 1.0f);

    rig.wheel (rig.centreOf (probe), 0.0f, 0.25f);
    EXPECT_FLOAT_EQ (probe.wheelY, 0.25f);

    probe.grabKeyboardFocus();
    rig.key (juce::KeyPress ('a', juce::ModifierKeys::ctrlModifier, 'a'));
    EXPECT_EQ (probe.lastKey, juce::KeyPress ('a', juce::ModifierKeys::ctrlModifier, 'a'));

    // What the user cannot reach does not get the click: covered, hidden, disabled.
    const auto downs = probe.downs;
    // Added after the probe with the same bounds, the cover lies on top and takes the hit at the
    // probe's centre.
    cover.setBounds (probe.getBounds());
    editor.mainPanel->addAndMakeVisible (cover);
    rig.clickOn (probe);
    EXPECT_EQ (probe.downs, downs);
    EXPECT_EQ (cover.downs, 1);
    editor.mainPanel->removeChildComponent (&cover);

    probe.setVisible (false);
    // A hidden component keeps its bounds, so the centre still names the spot to click.
    rig.click (rig.centreOf (probe));
    EXPECT_FALSE (rig.showing (probe));
    probe.setVisible (true);
    EXPECT_EQ (probe.downs, downs);

    // A disabled button ignores the click (JUCE leaves enablement to the widget).
    juce::TextButton button ("b");
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    button.setBounds (800, 300, 60, 30);
    editor.mainPanel->addAndMakeVisible (button);
    rig.clickOn (button);
    button.setEnabled (false);
    rig.clickOn (button);
    // The click made while the button was enabled proves that it can be reached, so a count still
    // at 1 is due to the disabling.
    EXPECT_EQ (clicks, 1);
    editor.mainPanel->removeChildComponent (&button);

    EXPECT_EQ (rig.componentAt (rig.centreOf (probe)), &probe);
    editor.mainPanel->removeChildComponent (&probe);
}

TEST (EditorRig, eachRigHasItsOwnHomeAndPutsTheEnvironmentBack)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    const juce::String homeBefore = std::getenv ("HOME") != nullptr ? std::getenv ("HOME") : "";
    // Lives outside the block, so the folder can still be checked once the rig is destroyed.
    juce::File firstHome;
    {
        EditorRig rig;
        firstHome = rig.homeFolder();
        EXPECT_EQ (juce::File::getSpecialLocation (juce::File::userHomeDirectory), rig.homeFolder());
        EXPECT_EQ (juce::File::getSpecialLocation (juce::File::tempDirectory), rig.tempFolder());
        EXPECT_FALSE (rig.settingsFile().exists());

        rig.open();
        rig.close();
        EXPECT_TRUE (rig.settingsFile().existsAsFile()); // closing stores the size
        EXPECT_EQ (rig.readSetting ("window_width"), "1121");
        EXPECT_TRUE (rig.hasSetting ("widemode"));
    }
    EXPECT_FALSE (firstHome.exists());
    // Both reads replace an unset HOME in the same way, so the comparison also works where the
    // variable does not exist.
    EXPECT_EQ (juce::String (std::getenv ("HOME") != nullptr ? std::getenv ("HOME") : ""), homeBefore);
}

TEST (EditorRig, screenshotsLandInTheBuildFolder)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    rig.open();
    const auto image = rig.screenshot ("rig-check");
    const auto file = EditorRig::screenshotFolder().getChildFile ("rig-check.png");
    ASSERT_TRUE (file.existsAsFile());
    const auto read = juce::ImageFileFormat::loadFrom (file);
    EXPECT_EQ (read.getWidth(), 1121);
    EXPECT_EQ (read.getHeight(), 690);
    // PNG keeps pixels without loss, so the colour read back must match exactly.
    EXPECT_EQ (read.getPixelAt (700, 300), image.getPixelAt (700, 300));
}
