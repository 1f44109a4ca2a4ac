#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The blurred picture of the editor that lies over the panels, under an open message window. It takes
    the clicks that would reach the panels, so they cannot be used while it shows. */
class BlurComp : public juce::Component
{
public:
    BlurComp();
    ~BlurComp() override;

    /** Opaque black, then the picture stretched over the whole component when there is one. */
    void paint (juce::Graphics& g) override;

    /** The picture and the window scale it was taken at (kept, not used for painting). */
    juce::ScaledImage blurImage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BlurComp)
};
