#pragma once

#include "support/EditorRig.h"

/** Writes one widget, as the window shows it, enlarged, as name.png next to the rig's screenshots, once
    the desktop is still (EditorRig::waitUntilStill). */
inline void widgetScreenshot (const juce::Component& widget, const juce::String& name, float scale = 3.0f)
{
    EXPECT_TRUE (EditorRig::waitUntilStill()) << name << ": the window kept changing";
    auto image = const_cast<juce::Component&> (widget).createComponentSnapshot (widget.getLocalBounds(), true, scale);
    auto folder = EditorRig::screenshotFolder();
    folder.createDirectory();
    auto file = folder.getChildFile (name + ".png");
    file.deleteFile();

    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    EXPECT_TRUE (out.openedOk() && png.writeImageToStream (image, out)) << file.getFullPathName();
}
