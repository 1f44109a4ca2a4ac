#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Reading and writing the drawing options that travel from widgets to their styles as component
    properties.

    Every reader gives what parsing the stored value's text would give, so a number stored as text, an
    int stored where a double is expected and the like all read the same; numbers stored as numbers are
    not turned into text at every paint (see the .cpp). A missing property gives the
    reader's default. Colours are hexadecimal ARGB text, with or without "0x"; every non-hex character
    is skipped and an empty text reads as transparent black.
*/
/** A JUCE colour id with the property name under which a component keeps that colour, made once:
    juce::Component::findColour makes the name from the id, through JUCE's shared string pool, at every
    call, and the step styles ask for their colours at every playhead and hover frame. */
struct KvColourId
{
    explicit KvColourId (int colourId);

    int id;
    juce::Identifier property;
};

class KvComponentProps
{
public:
    /** What component.findColour (colour.id) gives (the component's own colour, else its
        look-and-feel's), without making the property name. */
    static juce::Colour findColour (const juce::Component& component, const KvColourId& colour);

    static double getNumber (const juce::Component& component, const juce::Identifier& name, double defaultValue);
    static int getFlag (const juce::Component& component, const juce::Identifier& name, int defaultValue);
    static juce::String
        getWord (const juce::Component& component, const juce::Identifier& name, const juce::String& defaultValue);
    static juce::Colour
        getColour (const juce::Component& component, const juce::Identifier& name, const juce::String& defaultText);
    static juce::Colour
        getColour (const juce::Component& component, const juce::Identifier& name, juce::Colour defaultColour);

    static void setNumber (juce::Component& component, const juce::Identifier& name, double value);
    static void setFlag (juce::Component& component, const juce::Identifier& name, int value);
    static void setWord (juce::Component& component, const juce::Identifier& name, const juce::String& value);
    static void setColour (juce::Component& component, const juce::Identifier& name, juce::Colour colour);

    /** A colour as property text: lower-case hex digits of its ARGB value, no prefix, no leading zeros. */
    static juce::String colourToText (juce::Colour colour);

    /** Property text back to a colour, by the colour-reading rule above. */
    static juce::Colour textToColour (const juce::String& text) noexcept;
};

/** The names that the step widgets and their styles exchange at every animation tick and paint, made
    once: an Identifier built from text looks the text up in JUCE's shared string pool each time. */
namespace KvPropIds
{
inline const juce::Identifier fade { "fade" };
inline const juce::Identifier bgc { "bgc" };
inline const juce::Identifier mouseover { "mouseover" };
inline const juce::Identifier mousedown { "mousedown" };
inline const juce::Identifier biflag { "biflag" };
inline const juce::Identifier svgname { "svgname" };

inline const KvColourId thumbColour { juce::Slider::thumbColourId };
inline const KvColourId sliderBackgroundColour { juce::Slider::backgroundColourId };
inline const KvColourId textBoxOutlineColour { juce::Slider::textBoxOutlineColourId };
inline const KvColourId buttonColour { juce::TextButton::buttonColourId };
inline const KvColourId buttonOnColour { juce::TextButton::buttonOnColourId };
inline const KvColourId textColourOff { juce::TextButton::textColourOffId };
inline const KvColourId textColourOn { juce::TextButton::textColourOnId };
inline const KvColourId labelText { juce::Label::textColourId };
inline const KvColourId sliderTextBoxText { juce::Slider::textBoxTextColourId };

/** "col0" to "col7": the block colours that the block menus and drag blocks paint. */
inline const juce::Identifier blockColours[] { "col0", "col1", "col2", "col3", "col4", "col5", "col6", "col7" };

/** The name of block colour i, made only for an index outside 0..7. */
inline juce::Identifier blockColour (int i)
{
    return i >= 0 && i < 8 ? blockColours[i] : juce::Identifier ("col" + juce::String (i));
}
} // namespace KvPropIds
