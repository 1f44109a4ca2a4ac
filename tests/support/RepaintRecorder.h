#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** Installed as a component's cached image, it keeps every area the component asks to repaint, in the
    component's own pixels; the component still paints as before. The component owns it once installed
    (setCachedComponentImage). Message thread. */
class RepaintRecorder : public juce::CachedComponentImage
{
public:
    explicit RepaintRecorder (juce::Component& c) : owner (c) {}

    void paint (juce::Graphics& g) override { owner.paintEntireComponent (g, false); }
    bool invalidateAll() override
    {
        areas.push_back (owner.getLocalBounds());
        return true;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.push_back (area);
        return true;
    }
    void releaseResources() override {}

    juce::Component& owner;
    std::vector<juce::Rectangle<int>> areas;
};
