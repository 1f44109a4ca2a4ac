#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "lookandfeel/AniStepSlider.h"

/** One step of a value strip: a vertical bar slider that gets its mouse events from the strip. It is
    marked as pressed ("mousedown" 1) from its mouse-down to its mouse-up; after a value change it marks itself as being edited ("mousedown" 1) when the pointer rests on it
    ("mouseover" 1) and clears the mark otherwise, so its look shows the value text only while the user
    edits this step.

    The octave and arpeggiator-key lanes give a drag more room at the ends of their ranges: with the
    octave snap a value below 0.7 becomes 0 and one above 3.1 becomes 4; with the key snap below 0.7
    becomes 0, above 4.1 becomes 5 and above 3.1 becomes 4. Message thread. */
class MsliderSlider
    : public AniStepSlider
    , private juce::AsyncUpdater
{
public:
    MsliderSlider();
    ~MsliderSlider() override;

    void valueChanged() override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    double snapValue (double attemptedValue, juce::Slider::DragMode dragMode) override;

    void setOctaveSnap (bool shouldSnap) noexcept { octaveSnap = shouldSnap; }
    void setArpKeySnap (bool shouldSnap) noexcept { arpKeySnap = shouldSnap; }

    /** The end snaps on their own, for a value dragged to. */
    static double snapOctave (double value) noexcept;
    static double snapArpKey (double value) noexcept;

private:
    void handleAsyncUpdate() override;

    bool octaveSnap = false;
    bool arpKeySnap = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MsliderSlider)
};
