/*
 * Chooses style and text box in the base constructor call.
 */
#include "BoxlessSlider.h"

BoxlessSlider::BoxlessSlider() : juce::Slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox) {}

BoxlessSlider::~BoxlessSlider() = default;
