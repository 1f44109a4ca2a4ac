#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

/** The one way in for XML that a user or a host hands us: state blobs, preset, scale, chord and settings
    files. JUCE's parser recurses once per element level, so a document nested some thousands deep runs it
    off the stack; the text is checked in one pass before the parser sees it. Files are read only when they
    are regular files (a link to one is followed) of bounded size, and never by a call that can block on a
    pipe or read a device without end.
*/
class UntrustedXml
{
public:
    /** Far deeper than any of our formats goes (bench/StateBench prints the state document's depth). */
    static constexpr int maxDepth = 64;

    /** Bounds of the files we read: a state document is a few hundred kilobytes at most. */
    static constexpr juce::int64 maxPresetBytes = 16 * 1024 * 1024;
    static constexpr juce::int64 maxSmallFileBytes = 64 * 1024;
    static constexpr juce::int64 maxSettingsBytes = 1024 * 1024;

    /** True when JUCE's parser may be given the text: no element would sit more than maxDepthToAllow
        levels deep. It follows the parser through comments, processing instructions, CDATA sections,
        quoted attribute values (which may hold '<' and '>'), entities and self-closing tags; what it cannot
        follow the parser through is refused too: a DOCTYPE (its entities expand into markup), an entity
        other than the five named ones and numeric ones, a tag it cannot read. JUCE rejects all of those
        documents anyway. Stops at the first zero byte, as the parser does. Constant memory. */
    static bool isSafeToParse (const char* utf8, size_t numBytes, int maxDepthToAllow = maxDepth) noexcept;
    static bool isSafeToParse (const juce::String& text, int maxDepthToAllow = maxDepth) noexcept;

    /** The document, or null when the text is refused or does not parse. */
    static std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

    /** The file's document, or null when it is refused (see readText) or does not parse. */
    static std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file, juce::int64 maxBytes);

    /** What juce::AudioProcessor::getXmlFromBinary gives, with the wrapped text checked first. */
    static std::unique_ptr<juce::XmlElement> fromBinary (const void* data, int sizeInBytes);

    /** Reads a regular file of at most maxBytes as JUCE reads text (byte order marks honoured); false for
        anything else: missing, a folder, a pipe, a device, too large, unreadable. Never blocks on a pipe. */
    static bool readText (const juce::File& file, juce::int64 maxBytes, juce::String& text);

    /** True for a regular file, or a link to one; what a folder scan may list as a file. */
    static bool isRegularFile (const juce::File& file);
};
