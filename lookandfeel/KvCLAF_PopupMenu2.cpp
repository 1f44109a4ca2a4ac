/*
 * Paints a popup menu's backdrop: an opaque fill, then a frame over it.
 */
#include "KvCLAF_PopupMenu2.h"

KvCLAF_PopupMenu2::KvCLAF_PopupMenu2() = default;

KvCLAF_PopupMenu2::~KvCLAF_PopupMenu2() = default;

void KvCLAF_PopupMenu2::drawPopupMenuBackgroundWithOptions (juce::Graphics& g,
                                                            int width,
                                                            int height,
                                                            const juce::PopupMenu::Options&)
{
    g.fillAll (juce::Colour (0xff202020));
    g.setColour (juce::Colour (0xff909090));
    // Stops half a pixel short at the right and bottom: a 100 by 60 menu gets a 99.5 by 59.5
    // frame.
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) width - 0.5f, (float) height - 0.5f), 0.8f);
}
