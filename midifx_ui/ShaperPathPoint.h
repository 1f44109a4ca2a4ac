#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "lookandfeel/Orvexo_ColorTheme.h"
#include "midifx_ui/MyConstrainer.h"

class ShapeEditPanel;

/** One draggable point of the velocity curve: a 16 x 16 dot whose centre stands on its value. Presses
    and drags go to the editor, which moves the point and keeps the value. */
class ShaperPathPoint : public juce::Component
{
public:
    ShaperPathPoint (ShapeEditPanel& editor, int index, juce::Point<float> value);
    ~ShaperPathPoint() override;

    void setValue (juce::Point<float> newValue) { value = newValue; }
    void setPointColour (juce::uint32 argb);

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    static constexpr int size = 16;

    ShapeEditPanel& editor;
    const int index;
    juce::Point<float> value; // x input, y output velocity, 0..1
    juce::uint32 pointColour;
    juce::Rectangle<float> dotArea;
    MyConstrainer constrainer;
    juce::SharedResourcePointer<Orvexo_ColorTheme> theme;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShaperPathPoint)
};
