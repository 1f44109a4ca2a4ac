#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Small drawing helpers that the slider, box, menu and button styles share.

    Everything here is stateless: colour arithmetic on whole channels, icon fitting, text turned into a
    path, and the button-state questions that several button styles ask in the same way.
*/
class KvStyleTools
{
public:
    /** Red, green and blue multiplied by factor and truncated; alpha kept. */
    static juce::Colour scaled (juce::Colour colour, float factor) noexcept;

    /** The colour with its alpha replaced by level × 255 rounded, the level limited to 0..1 first. */
    static juce::Colour withLevelAlpha (juce::Colour colour, double level) noexcept;

    /** The icon fitted into the box (proportions kept, centred); false and untouched for an empty icon or
        a box without width or height. */
    static bool fitInto (juce::Path& icon, juce::Rectangle<float> box);

    /** Fits the icon into the box and fills it in the current colour; nothing for an empty box. */
    static void fillIcon (juce::Graphics& g, juce::Path icon, juce::Rectangle<float> box);

    /** The glyph outlines of one fitted line of text, in the embedded face of the weight word, at
        pointSize points; empty for empty text. */
    static juce::Path textPath (const juce::String& text,
                                const juce::String& fontName,
                                juce::Rectangle<float> area,
                                float pointSize,
                                juce::Justification justification,
                                float minimumHorizontalScale);

    /** A font named by a weight word in bold style at the given point height. */
    static juce::Font boldWeightFont (const juce::String& fontName, float pointHeight);

    /** Toggled on, or held down at this moment. */
    static bool isOn (const juce::Button& button) noexcept;

    /** A rounded rectangle whose corners are square where the button is connected to a neighbour. */
    static juce::Path connectedFrame (const juce::Button& button, juce::Rectangle<float> area, float cornerSize);

    /** Flips a path top to bottom or left to right about the origin. */
    static juce::Path mirroredVertically (juce::Path path);
    static juce::Path mirroredHorizontally (juce::Path path);
};
