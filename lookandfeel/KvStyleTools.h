#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** Drawing helpers of the slider, box, menu and button styles beyond those of KvStylePaint: channel
    scaling, text as a reusable path, bold weight fonts in points, mirrored icons and the turn arrows.
    Stateless but for the text paths that textPath keeps. */
class KvStyleTools
{
public:
    /** Red, green and blue multiplied by factor and truncated; alpha kept. */
    static juce::Colour scaled (juce::Colour colour, float factor) noexcept;

    /** The glyph outlines of one fitted line of text, in the embedded face of the weight word, at
        pointSize points; empty for empty text. For text that is filled more than once.

        The latest few paths are kept by their arguments: the styles fill the same captions at every
        repaint, and laying out and outlining glyphs costs more than filling them. A kept path is the
        path that buildTextPath makes, so it fills the same pixels. */
    static juce::Path textPath (const juce::String& text,
                                const juce::String& fontName,
                                juce::Rectangle<float> area,
                                float pointSize,
                                juce::Justification justification,
                                float minimumHorizontalScale);

    /** What textPath gives, made afresh. */
    static juce::Path buildTextPath (const juce::String& text,
                                     const juce::String& fontName,
                                     juce::Rectangle<float> area,
                                     float pointSize,
                                     juce::Justification justification,
                                     float minimumHorizontalScale);

    /** A font named by a weight word in bold style at the given point height (JUCE keeps it at 0.1 or
        more). */
    static juce::Font boldWeightFont (const juce::String& fontName, float pointHeight);

    /** Flips a path top to bottom, or left to right, about the origin. */
    static juce::Path mirroredVertically (juce::Path path);
    static juce::Path mirroredHorizontally (juce::Path path);

    /** The turn arrows made from the hook arrow icon: [1] the icon turned a quarter turn clockwise
        ("<<"), [0] that turned path mirrored left to right and moved right by its width (">>"). */
    static std::array<juce::Path, 2> hookArrowPair();
};
