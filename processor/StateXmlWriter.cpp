/*
 * Streams a value tree to the output in one depth-first pass: opening tag, properties as
 * attributes, then children. Code that calls the single pieces must keep that order: openElement,
 * attribute, closeOpening, and closeElement only when closeOpening was told of children.
 */
#include "StateXmlWriter.h"

void StateXmlWriter::openElement (const juce::String& tag) { out << '<' << tag; }

void StateXmlWriter::attribute (const juce::Identifier& name, const juce::var& value)
{
    out << ' ' << name.toString() << "=\"";
    // Only the value is escaped; names and tags go out unchanged, so they must already be valid
    // XML.
    escaped (value.toString());
    out << '"';
}

void StateXmlWriter::closeOpening (bool hasChildren) { out << (hasChildren ? ">" : "/>"); }

void StateXmlWriter::closeElement (const juce::String& tag) { out << "</" << tag << '>'; }

void StateXmlWriter::writeTree (const juce::ValueTree& tree, const juce::String& tagOverride)
{
    const auto tag = tagOverride.isNotEmpty() ? tagOverride : tree.getType().toString();

    openElement (tag);
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        attribute (name, tree[name]);
    }

    const bool hasChildren = tree.getNumChildren() > 0;
    // A childless node ends here with "/>", so it gets no closing tag below.
    closeOpening (hasChildren);

    if (hasChildren)
    {
        // Children get no override: tagOverride renames just the outermost element.
        for (const auto& child : tree)
            writeTree (child);
        closeElement (tag);
    }
}

void StateXmlWriter::escaped (const juce::String& text)
{
    for (auto t = text.getCharPointer(); ! t.isEmpty();)
    {
        // Reads whole code points, not UTF-8 bytes, so é becomes one reference, number 233.
        const auto c = (juce::uint32) t.getAndAdvance();

        switch (c)
        {
            case '&':
                out << "&amp;";
                break;
            case '"':
                out << "&quot;";
                break;
            case '<':
                out << "&lt;";
                break;
            case '>':
                out << "&gt;";
                break;
            default:
                // Printable ASCII as it is; everything else, line breaks included, as a character reference.
                if (c >= 0x20 && c < 0x7f)
                    out << (char) c;
                else
                    out << "&#" << (int) c << ';';
                break;
        }
    }
}
