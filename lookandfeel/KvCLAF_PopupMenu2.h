#pragma once

#include "KvCLAF_Base.h"

/** The popup-menu style of the MIDI FX insert slot: a dark background with a thin grey frame; the items
    are the base's. Held by value by the slot rather than shared. */
class KvCLAF_PopupMenu2 : public KvCLAF_Base
{
public:
    KvCLAF_PopupMenu2();
    ~KvCLAF_PopupMenu2() override;

    void drawPopupMenuBackgroundWithOptions (juce::Graphics& g,
                                             int width,
                                             int height,
                                             const juce::PopupMenu::Options& options) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_PopupMenu2)
};
