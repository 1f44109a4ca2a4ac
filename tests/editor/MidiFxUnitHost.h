#pragma once

#include "midifx_ui/FxddMenuContent.h"
#include "midifx_ui/MidiFX_MainPanel.h"
#include "midifx_ui/MidiFxPanelBase.h"
#include "support/EditorRig.h"
#include "support/ProcessorRig.h"

#include <optional>
#include <vector>

/** One MIDI FX unit alone in the rack of the real editor, inserted as a user does: the rack is emptied,
    then the unit is chosen in the menu of its insert slot. Every event the rig sends reaches it through
    the window. */
template <typename Panel>
struct HostedUnit
{
    /** Opens the editor (unless it is open) at windowScale, or without one at the scale the user's
        settings give, and inserts the unit. */
    HostedUnit (EditorRig& rigToUse, MidiFxId id, std::optional<float> windowScale = 1.0f) : rig (rigToUse)
    {
        openEditor (rig, windowScale);

        auto& editor = rig.editor();
        auto& processor = rig.processor();
        auto& content = rack().content;

        // The rack rebuilds once more 300 ms after it is made; empty it after that.
        EditorRig::pumpUntil ([&] { return content.rebuilds > 1; });
        processor.setTreeProperty (processor.getMasterTree(), juce::String ("H_Z_a"), juce::String ("FX:"));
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

    /** Opens the editor, unless it is open, at windowScale (by default the design size). */
    static OrvexoAudioProcessorEditor& openEditor (EditorRig& r, std::optional<float> windowScale = 1.0f)
    {
        if (! r.isOpen())
        {
            if (windowScale.has_value())
            {
                juce::StringPairArray settings;
                settings.set ("window_scalefactor", juce::String (*windowScale));
                r.writeSettings (settings);
            }
            r.open();
        }
        return r.editor();
    }

    /** Takes the rack's unit again after a rebuild made it anew (a restore does). */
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
        return rig.chooseWithKeys (downs);
    }

    /** Double-clicks the header, which folds or unfolds the unit. */
    void toggleFold()
    {
        rig.doubleClick (rig.pointIn (*panel, panel->headerBounds.getCentre().toFloat()));
        EditorRig::settle();
    }

    /** Clicks the unit's Power toggle. */
    void clickPower() { rig.clickOn (panel->powerButton); }

    /** Drags from the centre of a component by (dx, dy) window pixels. */
    void dragBy (const juce::Component& c, float dx, float dy, int steps = 8)
    {
        const auto from = rig.centreOf (c);
        rig.drag (from, from.translated (dx, dy), steps);
        EditorRig::settle();
    }

    /** Drags a knob up from its centre, as turning it up. */
    void turnUp (juce::Component& knob, float pixels = 60.0f) { dragBy (knob, 0.0f, -pixels); }

    /** The note numbers of the note-ons in two seconds of the pattern at 120 bpm, played once the
        model has taken the last edits (it reads the chain text 100 ms after a change). */
    std::vector<int> playedNotes()
    {
        pumpPastTimersDueWithin (250);
        return noteNumbers (playNoteOns (rig.processor(), 188 * 512));
    }

    /** Writes the window and, as name.png, the unit with a margin, into the rig's screenshot folder, with
        no hover and no focused text box (its caret blinks on a timer of its own). */
    juce::Image shoot (const juce::String& name)
    {
        juce::Component::unfocusAllComponents();
        rig.moveOutside();
        EXPECT_TRUE (rig.pumpUntil ([this] { return rig.fadesAtRest(); })); // hover fades run out
        return writeShot (name, rig.bounds (*panel).expanded (8), 1);
    }

    /** A component's pixels in the window, enlarged zoom times without smoothing, as name.png. */
    juce::Image screenshotOf (const juce::Component& c, const juce::String& name, int zoom)
    {
        return writeShot (name, rig.bounds (c), zoom);
    }

    EditorRig& rig;
    Panel* panel = nullptr;

private:
    juce::Image writeShot (const juce::String& name, juce::Rectangle<int> area, int zoom)
    {
        auto image = rig.screenshot (name + "-window").getClippedImage (area);
        if (zoom > 1)
        {
            juce::Image large (juce::Image::ARGB, image.getWidth() * zoom, image.getHeight() * zoom, true);
            juce::Graphics g (large);
            g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
            g.drawImageTransformed (image, juce::AffineTransform::scale ((float) zoom));
            image = large;
        }

        auto file = EditorRig::screenshotFolder().getChildFile (name + ".png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;
        EXPECT_TRUE (out.openedOk() && png.writeImageToStream (image, out));
        return image;
    }
};
