#pragma once

#include "KvCLAF_Base.h"

/** The scroll bar style of the sequencer and MIDI FX areas: a thin dark track through the middle and a
    rounded thumb with a grip of two dots and three bars, brightened while the mouse is on it. */
class KvCLAF_Scrollbar : public KvCLAF_Base
{
public:
    KvCLAF_Scrollbar();
    ~KvCLAF_Scrollbar() override;

    void drawScrollbar (juce::Graphics& g,
                        juce::ScrollBar& scrollbar,
                        int x,
                        int y,
                        int width,
                        int height,
                        bool isScrollbarVertical,
                        int thumbStartPosition,
                        int thumbSize,
                        bool isMouseOver,
                        bool isMouseDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_Scrollbar)
};
