#pragma once

#include "midifx_ui/FxddMenuContent.h"
#include "midifx_ui/MidiFX_MainPanel.h"
#include "midifx_ui/MidiFxPanelBase.h"
#include "support/EditorRig.h"
#include "support/ProcessorRig.h"

#include <vector>

/** One MIDI FX unit alone in the rack of the real editor, inserted as a user does: the rack is emptied,
    then the unit is chosen in the menu of its insert slot. Every event the rig sends reaches it through
    the window. */
template <typename Panel>
struct HostedUnit
{
    HostedUnit (EditorRig& rigToUse, MidiFxId id) : rig (rigToUse)
    {
        openEditor (rig);

        auto& editor = rig.editor();
        auto& processor = rig.processor();
        auto& content = rack().content;

        // The rack rebuilds once more 300 ms after it is made; empty it after that.
        EditorRig::pumpUntil ([&] { return content.rebuilds > 1; }, 1500);
        processor.setTreeProperty (processor.masterTree, juce::String ("H_Z_a"), juce::String ("FX:"));
        editor.postCommandMessage (1002);
        EXPECT_TRUE (EditorRig::pumpUntil ([&] { return content.units.empty(); }));

        rig.clickOn (*content.insertSlots.back());
        EXPECT_TRUE (EditorRig::pumpUntil ([&] { return rig.find<FxddMenuContent>() != nullptr; }, 3000));

        if (auto* menu = rig.find<FxddMenuContent>())
            rig.clickOn (menu->buttons[(size_t) (id - 1)]);

        EXPECT_TRUE (EditorRig::pumpUntil (
            [&]
            { return content.units.size() == 1 && dynamic_cast<Panel*> (content.units.front().get()) != nullptr; }));
        EXPECT_TRUE (EditorRig::pumpUntil ([] { return ! EditorRig::modalShowing(); }));

        panel = content.units.empty() ? nullptr : dynamic_cast<Panel*> (content.units.front().get());
        EXPECT_TRUE (panel != nullptr && EditorRig::showing (*panel));
        EditorRig::settle();
    }

    /** Opens the editor at the design size (scale 1), unless it is open. */
    static OrvexoAudioProcessorEditor& openEditor (EditorRig& r)
    {
        if (! r.isOpen())
        {
            juce::StringPairArray settings;
            settings.set ("window_scalefactor", "1.0");
            r.writeSettings (settings);
            r.open();
        }
        return r.editor();
    }

    /** Takes the rack's unit again after a rebuild made it anew (the top bar's Undo and Redo do). */
    bool refind()
    {
        auto& content = rack().content;
        panel = content.units.empty() ? nullptr : dynamic_cast<Panel*> (content.units.front().get());
        return panel != nullptr;
    }

    MidiFX_MainPanel& rack() { return rig.editor().mainPanel->midiFxRack; }

    juce::String chainText() { return rig.treeProperty ("H_Z_a").toString(); }

    Panel& operator*() { return *panel; }
    Panel* operator->() { return panel; }

    /** Chooses an item of the unit's right-click menu with the keys: 1 "Delete", 2 "Initialize". */
    bool chooseMenuItem (int downs)
    {
        rig.click (rig.pointIn (*panel, panel->headerBounds.getCentre().toFloat()),
                   juce::ModifierKeys::rightButtonModifier);
        if (! EditorRig::pumpUntil (EditorRig::modalShowing, 3000))
            return false;
        EditorRig::settle();

        for (int i = 0; i < downs; ++i)
        {
            rig.key (juce::KeyPress (juce::KeyPress::downKey));
            EditorRig::settle();
        }

        rig.key (juce::KeyPress (juce::KeyPress::returnKey));
        const auto closed = EditorRig::pumpUntil ([] { return ! EditorRig::modalShowing(); }, 3000);
        EditorRig::settle();
        return closed;
    }

    /** Double-clicks the header, which folds or unfolds the unit. */
    void toggleFold()
    {
        rig.doubleClick (rig.pointIn (*panel, panel->headerBounds.getCentre().toFloat()));
        EditorRig::settle();
    }

    /** Clicks the unit's Power toggle. */
    void clickPower() { rig.clickOn (panel->powerButton); }

    /** Drags a knob up from its centre, as turning it up. */
    void turnUp (juce::Component& knob, float pixels = 60.0f)
    {
        const auto centre = rig.centreOf (knob);
        rig.drag (centre, centre.translated (0.0f, -pixels));
        EditorRig::settle();
    }

    /** The note numbers of the note-ons in two seconds of the pattern at 120 bpm, played once the
        model has taken the last edits (it reads the chain text 100 ms after a change). */
    std::vector<int> playedNotes()
    {
        EditorRig::pumpUntil ([] { return false; }, 250);

        auto& processor = rig.processor();
        DrivenPlayHead head;
        processor.setPlayHead (&head);
        processor.prepareToPlay (48000.0, 512);

        std::vector<int> notes;
        juce::AudioBuffer<float> audio (2, 512);
        juce::MidiBuffer midi;
        for (int block = 0; block < 188; ++block)
        {
            midi.clear();
            processor.processBlock (audio, midi);
            for (const auto meta : midi)
                if (meta.getMessage().isNoteOn())
                    notes.push_back (meta.getMessage().getNoteNumber());
            head.ppq += 512 * head.bpm / (60.0 * 48000.0);
        }

        head.playing = false;
        midi.clear();
        processor.processBlock (audio, midi);
        processor.setPlayHead (nullptr);
        return notes;
    }

    /** Writes the window and, as name.png, the unit with a margin, into the rig's screenshot folder. */
    juce::Image shoot (const juce::String& name)
    {
        rig.moveOutside();
        EditorRig::pumpUntil ([] { return false; }, 400); // hover fades run out
        auto window = rig.screenshot (name + "-window");
        auto file = EditorRig::screenshotFolder().getChildFile (name + ".png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        const auto crop = window.getClippedImage (rig.bounds (*panel).expanded (8));
        EXPECT_TRUE (out.openedOk() && png.writeImageToStream (crop, out));
        return crop;
    }

    EditorRig& rig;
    Panel* panel = nullptr;
};
