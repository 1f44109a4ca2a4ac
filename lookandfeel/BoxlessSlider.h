#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A juce::Slider made without a text box. JUCE's default slider builds a text label (and sets its
    colours) in its constructor, which the panels that want none throw away at once; a number box of
    the chainer grid draws its own text. Otherwise a plain juce::Slider (horizontal, as its default). */
class BoxlessSlider : public juce::Slider
{
public:
    BoxlessSlider();
    ~BoxlessSlider() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BoxlessSlider)
};
