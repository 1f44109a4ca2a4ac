#include <gtest/gtest.h>

#include "editor/KvMidiMapPanel.h"
#include "support/EditorContextFixture.h"
#include "support/EditorRig.h"

namespace
{
/** Opens the editor, waits for its start-up timers and opens the key map with MAP, as a user does. */
KvMidiMapPanel* openKeyMap (EditorRig& rig)
{
    auto& editor = rig.open();
    EXPECT_TRUE (rig.pumpUntil ([&] { return editor.colourRefreshes >= 1; }));
    rig.clickOn (editor.mainPanel->mapButton);
    if (! rig.pumpUntil ([&] { return rig.find<KvMidiMapPanel>() != nullptr; }))
        return nullptr;
    auto* keyMap = rig.find<KvMidiMapPanel>();
    EXPECT_TRUE (rig.pumpUntil ([&] { return rig.showing (*keyMap); }));
    return keyMap;
}

} // namespace

TEST (MidiKeyMap, mapOpensTheThreeLabelledBoxesWithTheStoredNotes)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto* keyMap = openKeyMap (rig);
    ASSERT_NE (keyMap, nullptr);
    auto& editor = rig.editor();

    auto* box = rig.find<juce::CallOutBox>();
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getParentComponent(), &editor);
    EXPECT_EQ (keyMap->getWidth(), (int) (editor.getHeight() * 1.1));
    EXPECT_EQ (keyMap->getHeight(), (int) (editor.getHeight() * 0.4));

    struct Case
    {
        const char* label;
        const char* note;
        int items;
    };

    // 48, 60 and 36 with the octave numbering of a host that counts middle C as C3.
    const Case cases[] = {
        { "Midi Trig ( Uses 1 key )", "C2", 128 },
        { "Midi Transpose ( Uses 25 keys )", "C3", 105 },
        { "Midi Repeat ( Uses 1 key )", "C1", 105 },
    };

    for (size_t i = 0; i < 3; ++i)
    {
        const auto& c = cases[i];
        auto& label = keyMap->labels[i];
        auto& combo = keyMap->boxes[i];
        SCOPED_TRACE (c.label);
        EXPECT_TRUE (rig.showing (label));
        EXPECT_TRUE (rig.showing (combo));
        EXPECT_EQ (rig.text (label), c.label);
        EXPECT_EQ (rig.text (combo), c.note);
        EXPECT_EQ (combo.getNumItems(), c.items);
        EXPECT_EQ (combo.getItemText (0), "-C2");
        EXPECT_EQ (combo.getItemText (c.items - 1), c.items == 128 ? "G8" : "G#6");
        // Each box sits under its label, inside the panel, and columns run left to right.
        EXPECT_TRUE (keyMap->getLocalBounds().contains (combo.getBounds()));
        EXPECT_GT (combo.getY(), label.getBottom() - 1);
        EXPECT_NEAR (combo.getBounds().getCentreX(), label.getBounds().getCentreX(), 1);
        EXPECT_EQ (label.getProperties()["bgcolor"].toString(), "ff1a1b27");
    }
    EXPECT_LT (keyMap->labels[0].getRight(), keyMap->labels[1].getX());
    EXPECT_LT (keyMap->labels[1].getRight(), keyMap->labels[2].getX());

    // The keyboard is for display: 75 white keys centred, and a click on it reaches no key.
    auto& keyboard = keyMap->keyboard;
    EXPECT_NEAR (keyboard.getBounds().getCentreX(), keyMap->getWidth() / 2, 1);
    EXPECT_NE (rig.componentAt (rig.centreOf (keyboard)), &keyboard);

    // One octave per popup column: a column ends after every B but the last note.
    int breaks = 0;
    for (juce::PopupMenu::MenuItemIterator it (*keyMap->boxes[0].getRootMenu()); it.next();)
        if (it.getItem().shouldBreakAfter)
        {
            ++breaks;
            EXPECT_EQ (it.getItem().itemID % 12, 0) << it.getItem().text;
        }
    EXPECT_EQ (breaks, 10);

    rig.screenshot ("midi-key-map");
}

TEST (MidiKeyMap, choosingANoteStoresItInTheSettingsAndTheModelATenthOfASecondLater)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto* keyMap = openKeyMap (rig);
    ASSERT_NE (keyMap, nullptr);
    auto& processor = rig.processor();
    auto& trigPanel = rig.editor().sidePanel->getTrigPanel();
    ASSERT_TRUE (rig.pumpUntil ([&] { return trigPanel.noteText == "C2"; }));

    // From C2 down twice to D2, then Return.
    const auto down = juce::KeyPress::downKey;
    auto& trigBox = keyMap->boxes[0];
    rig.clickOn (trigBox);
    ASSERT_TRUE (rig.pumpUntil ([&] { return trigBox.isPopupActive(); }));
    EditorRig::settle();
    for (auto key : { down, down })
    {
        rig.key (juce::KeyPress (key));
        EditorRig::settle();
    }
    {
        // The popup, one octave per column, as the topmost desktop window.
        auto& desktop = juce::Desktop::getInstance();
        auto* popup = desktop.getComponent (desktop.getNumComponents() - 1);
        ASSERT_NE (popup, nullptr);
        EXPECT_TRUE (EditorRig::waitUntilStill());
        const auto image = popup->createComponentSnapshot (popup->getLocalBounds());
        auto file = EditorRig::screenshotFolder().getChildFile ("midi-key-map-popup.png");
        juce::FileOutputStream out (file);
        out.setPosition (0);
        out.truncate();
        juce::PNGImageFormat png;
        EXPECT_TRUE (out.openedOk() && png.writeImageToStream (image, out));
        EXPECT_GT (popup->getWidth(), popup->getHeight()); // columns side by side, not one long list
    }
    // The choice starts the delay and stores nothing yet: looked at as it arrives, since JUCE's timer
    // thread can run a new timer early by the time since its own last wake-up, which a loaded machine
    // stretches.
    bool storedAtOnce = true;
    int delayStarted = 0;
    trigBox.onChange = [&, apply = trigBox.onChange]
    {
        apply();
        storedAtOnce = processor.getModel().trigNote.get() == 50;
        delayStarted = keyMap->getTimerInterval (KvMidiMapPanel::applyTimer);
    };
    const auto chosenAt = juce::Time::getMillisecondCounterHiRes();
    rig.key (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (rig.pumpUntil ([&] { return ! trigBox.isPopupActive(); }));
    EXPECT_EQ (rig.text (keyMap->boxes[0]), "D2");

    ASSERT_TRUE (rig.pumpUntil ([&] { return processor.getModel().trigNote.get() == 50; }));
    std::cout << "key note stored after " << juce::Time::getMillisecondCounterHiRes() - chosenAt << " ms" << std::endl;
    EXPECT_FALSE (storedAtOnce);
    EXPECT_EQ (delayStarted, 100);

    EXPECT_EQ (processor.getSettings().midiTrigNote, 50);
    EXPECT_EQ (rig.readSetting ("miditrignote"), "50");
    EXPECT_EQ (rig.readSetting ("miditpnote"), "60");
    EXPECT_EQ (rig.readSetting ("midirptnote"), "36");
    EXPECT_EQ (processor.getModel().transposeBaseNote.get(), 60);
    EXPECT_EQ (processor.getModel().repeatNote.get(), 36);
    EXPECT_EQ (trigPanel.noteText, "D2");
}

TEST (MidiKeyMap, notesOutsideABoxAreClampedAndAnEmptyBoxIsSkippedSoNothingStoresMinusOne)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    juce::StringPairArray values;
    values.set ("miditrignote", "200");
    values.set ("miditpnote", "120");
    values.set ("midirptnote", "-4");
    rig.writeSettings (values);
    auto* keyMap = openKeyMap (rig);
    ASSERT_NE (keyMap, nullptr);
    auto& processor = rig.processor();

    EXPECT_EQ (keyMap->boxes[0].getSelectedId(), 128);
    EXPECT_EQ (keyMap->boxes[1].getSelectedId(), 105);
    EXPECT_EQ (keyMap->boxes[2].getSelectedId(), 1);

    // Changing one box writes the shown notes of all three.
    keyMap->boxes[2].setSelectedId (37, juce::sendNotificationSync);
    ASSERT_TRUE (rig.pumpUntil ([&] { return processor.getModel().repeatNote.get() == 36; }));
    EXPECT_EQ (rig.readSetting ("miditrignote"), "127");
    EXPECT_EQ (rig.readSetting ("miditpnote"), "104");
    EXPECT_EQ (rig.readSetting ("midirptnote"), "36");
    EXPECT_EQ (processor.getModel().trigNote.get(), 127);

    // A box without a selection keeps its note when another box changes.
    keyMap->boxes[0].setSelectedId (0, juce::dontSendNotification);
    keyMap->boxes[1].setSelectedId (61, juce::sendNotificationSync);
    ASSERT_TRUE (rig.pumpUntil ([&] { return processor.getModel().transposeBaseNote.get() == 60; }));
    EXPECT_EQ (rig.readSetting ("miditrignote"), "127");
    EXPECT_EQ (processor.getSettings().midiTrigNote, 127);
    EXPECT_EQ (processor.getModel().trigNote.get(), 127);
}

TEST (MidiKeyMap, storedChangeSwitchesMapOffAndGoesOnlyToTheContextItWasHanded)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    rig.open();
    auto& processor = rig.processor();
    auto& mainPanel = *rig.editor().mainPanel;

    OrvexoAudioProcessor other;
    EditorContextFixture fixture (other);
    KvMidiMapPanel loose (fixture.context, mainPanel);
    loose.setSize (700, 250);
    mainPanel.mapButton.setToggleState (true, juce::dontSendNotification);
    loose.boxes[0].setSelectedId (70, juce::sendNotificationSync);

    // The owner still hears of it and switches MAP off; the note reached the other context's settings
    // and model, whose window was asked to refresh, and not the editor's.
    ASSERT_TRUE (rig.pumpUntil ([&] { return ! mainPanel.mapButton.getToggleState(); }));
    EXPECT_EQ (other.getSettings().midiTrigNote, 69);
    EXPECT_EQ (other.getModel().trigNote.get(), 69);
    EXPECT_EQ (fixture.services.asked["refreshKeyNotes"], 3);
    EXPECT_EQ (processor.getSettings().midiTrigNote, 48);
    EXPECT_EQ (processor.getModel().trigNote.get(), 48);
}

TEST (MidiKeyMap, theTriggerMarkerRunsTowardsTheMiddleOfTheKeyboard)
{
    struct Case
    {
        int trigNote;
        bool toTheRight;
    };

    OrvexoAudioProcessor processor;
    EditorContextFixture fixture (processor);
    processor.getSettings().midiTpNote = 60;
    processor.getSettings().midiRptNote = 10;

    for (const auto& c : { Case { 40, true }, Case { 63, true }, Case { 64, false }, Case { 100, false } })
    {
        SCOPED_TRACE (c.trigNote);
        juce::Component owner;
        processor.getSettings().midiTrigNote = c.trigNote;
        KvMidiMapPanel panel (fixture.context, owner);
        panel.setSize (759, 276);
        const auto image = panel.createComponentSnapshot (panel.getLocalBounds());

        auto& keyboard = panel.keyboard;
        const auto cx = (float) keyboard.getX() + keyboard.getRectangleForKey (c.trigNote).getCentreX();
        const auto run = keyboard.getKeyStartPosition (18);
        const auto y =
            juce::roundToInt ((float) keyboard.getBottom() + 3.0f + 0.95f * (float) keyboard.getHeight() - 4.0f);

        const auto lineAt = [&] (float x)
        {
            for (int dy = -1; dy <= 1; ++dy)
                if (image.getPixelAt (juce::roundToInt (x), y + dy).getBrightness() > 0.4f)
                    return true;
            return false;
        };

        EXPECT_EQ (lineAt (cx + run * 0.5f), c.toTheRight);
        EXPECT_EQ (lineAt (cx - run * 0.5f), ! c.toTheRight);
    }
}
