#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <utility>

/** Setting and reading a component's own colours without building the colour's property name each time.

    juce::Component keeps each colour it was given as a property named after the colour id, and makes
    that name (an Identifier, looked up in JUCE's shared string pool) at every setColour() and
    findColour() call; the editor's panels make tens of thousands of those calls while it opens. Here
    each id's name is made once and kept. The results are those of the component's own calls. Setting is
    for the message thread; reading works on any thread that paints. */
class KvColourIds
{
public:
    /** The name of the property under which a component keeps the colour id. */
    static const juce::Identifier& propertyOf (int colourId);

    /** As component.setColour (colourId, colour). */
    static void set (juce::Component& component, int colourId, juce::Colour colour);

    /** Sets every colour and then tells the component once, when any of them changed (its setColour()
        tells it at each): for widgets that rebuild or lay themselves out again at every change. */
    static void setAll (juce::Component& component, std::initializer_list<std::pair<int, juce::Colour>> colours);

    /** As component.findColour (colourId) (not inheriting from the parents). */
    static juce::Colour find (const juce::Component& component, int colourId);

    /** The same with the property's name already at hand (propertyOf (colourId)), for paint paths. */
    static juce::Colour find (const juce::Component& component, const juce::Identifier& property, int colourId);
};
