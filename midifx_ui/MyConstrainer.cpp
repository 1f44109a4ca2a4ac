/*
 * Clamps a dragged component so that its centre stays within limits, except that a locked end
 * point gets its previous x back.
 */
#include "midifx_ui/MyConstrainer.h"

void MyConstrainer::checkBounds (juce::Rectangle<int>& bounds,
                                 const juce::Rectangle<int>& previousBounds,
                                 const juce::Rectangle<int>&,
                                 bool,
                                 bool,
                                 bool,
                                 bool)
{
    if (bounds.getWidth() <= 0 || bounds.getHeight() <= 0)
        return;

    // The limits hold the centre: the top-left corner may go half a point outside them.
    const auto half = (int) ((float) bounds.getHeight() * 0.5f);

    if (lockFirstX || lockLastX)
    {
        bounds.setX (previousBounds.getX());
    }
    else
    {
        // With limits from x = 10, 100 wide, and a height of 8, the left edge is held to 6..106;
        // half comes from the height, so this assumes a square component.
        const auto lo = limits.getX() - half;
        bounds.setX (bounds.getX() < lo ? lo : std::min (lo + limits.getWidth(), bounds.getX()));
    }

    const auto lo = limits.getY() - half;
    bounds.setY (bounds.getY() < lo ? lo : std::min (lo + limits.getHeight(), bounds.getY()));
}
