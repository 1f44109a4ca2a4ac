#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Writes value trees straight to XML text, as ValueTree::createXml followed by XmlElement::writeTo
    would, but in time proportional to the number of properties: a large "mastertree" node carries over
    a thousand properties, and building an XmlElement adds each attribute by walking all the others.
*/
class StateXmlWriter
{
public:
    explicit StateXmlWriter (juce::OutputStream& destination) : out (destination) {}

    void openElement (const juce::String& tag);
    void attribute (const juce::Identifier& name, const juce::var& value);
    void closeOpening (bool hasChildren);
    void closeElement (const juce::String& tag);

    /** The tree as one element, tagged with its own type or with tagOverride when that is not empty. */
    void writeTree (const juce::ValueTree& tree, const juce::String& tagOverride = {});

private:
    void escaped (const juce::String& text);

    juce::OutputStream& out;
};
