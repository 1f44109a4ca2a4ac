#pragma once

// Puts one MIDI FX unit panel in front of the user, alone in the rack as the chain text says; and what
// the unit tests share.
#include <gtest/gtest.h>

#include "midifx_ui/MidiFxPanelBase.h"
#include "support/EditorRig.h"

#include <stdexcept>
#include <string>

template <typename Panel>
class MfxUnitHost
{
public:
    /** Opens the editor with only this unit in the chain text and finds the unit's panel in the rack. */
    Panel& open (int unitId)
    {
        if (windowScale > 0.0f)
        {
            juce::StringPairArray values;
            values.set ("window_scalefactor", juce::String (windowScale));
            rig.writeSettings (values);
        }

        auto& editor = rig.open();
        auto& p = rig.processor();
        p.setTreeProperty (p.masterTree, juce::String ("H_Z_a"), "FX:" + juce::String (unitId * 10));
        editor.postCommandMessage (1002);

        // The rack rebuilds itself once more 300 ms after it is made: take the unit after that.
        const auto settled = juce::Time::getMillisecondCounter() + 600;
        EditorRig::pumpUntil ([settled] { return juce::Time::getMillisecondCounter() >= settled; }, 1000);

        if (! EditorRig::pumpUntil ([this] { return findShowing() != nullptr; }, 1000))
            throw std::runtime_error ("the rack shows no unit " + std::to_string (unitId));

        unit = findShowing();
        EditorRig::settle();
        return *unit;
    }

    Panel* findShowing() const
    {
        for (auto* panel : rig.findAllOf<Panel>())
            if (EditorRig::showing (*panel) && panel->getWidth() > 0)
                return panel;
        return nullptr;
    }

    /** Right-clicks the header and picks "Initialize" (the menu's second item) with the keys. */
    void initializeFromMenu()
    {
        rig.mouseDown (rig.centreOf (unit->powerButton).translated (0.0f, (float) unit->powerButton.getHeight()),
                       juce::ModifierKeys::rightButtonModifier);
        rig.mouseUp (rig.centreOf (unit->powerButton).translated (0.0f, (float) unit->powerButton.getHeight()));
        ASSERT_TRUE (EditorRig::pumpUntil ([] { return EditorRig::modalShowing(); }, 2000)) << "no unit menu";
        rig.key (juce::KeyPress (juce::KeyPress::downKey));
        rig.key (juce::KeyPress (juce::KeyPress::downKey));
        rig.key (juce::KeyPress (juce::KeyPress::returnKey));
        ASSERT_TRUE (EditorRig::pumpUntil ([] { return ! EditorRig::modalShowing(); }, 2000));
        EditorRig::settle();
    }

    /** The unit's pixels in the window, written as name.png to the screenshot folder. */
    void screenshot (const juce::String& name) { screenshotOf (*unit, name, 1); }

    /** A component's pixels in the window, enlarged zoom times without smoothing. */
    void screenshotOf (const juce::Component& c, const juce::String& name, int zoom)
    {
        auto window = rig.screenshot (name + "-window");
        auto image = window.getClippedImage (rig.bounds (c));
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
    }

    /** Drags from the centre of a component by (dx, dy) window pixels. */
    void dragBy (const juce::Component& c, float dx, float dy, int steps = 8)
    {
        const auto from = rig.centreOf (c);
        rig.drag (from, from.translated (dx, dy), steps);
        EditorRig::settle();
    }

    EditorRig rig;
    float windowScale = 0.0f; // set before open(): the window's scale in the user's settings
    Panel* unit = nullptr;
};
