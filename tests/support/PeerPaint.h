#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** Paints a component as its window's peer does: the image cleared where it is dirty, then the component
    painted through a Renderer (made as JUCE's software renderer is, on the image, with no offset and
    clipped to the dirty region). Returns the renderer, for what it counted. */
template <typename Renderer>
std::unique_ptr<Renderer>
    paintAsThePeer (juce::Component& component, juce::Image& image, const juce::RectangleList<int>& dirty)
{
    for (const auto& r : dirty)
        image.clear (r);

    auto renderer = std::make_unique<Renderer> (image, juce::Point<int>(), dirty);
    {
        juce::Graphics g (*renderer);
        component.paintEntireComponent (g, true);
    }
    return renderer;
}
