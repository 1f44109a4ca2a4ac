#pragma once

#include <juce_core/juce_core.h>

/** Writes a preset document so that the file on disk is always either the old one or the complete new
    one: the text goes to a hidden file next to the target first and only a complete, flushed write
    replaces the target, in one rename. */
class PresetFileWriter
{
public:
    /** True when the target now holds the document (default text format: header, 60-column lines,
        "\r\n" line ends). On failure, and for a read-only target, the target is left as it was. */
    static bool write (const juce::XmlElement& document, const juce::File& target);

    /** True for an existing file (or the file a link names) that must not be replaced: it has no write
        permission bit, or we may not write it. The rename that replaces a file needs only the folder's
        permission, and an administrator passes every access check, so the bits are read too. */
    static bool isReadOnly (const juce::File& target);

    /** What the message window says when a read-only preset file is left alone. */
    static constexpr const char* readOnlyText = "The file is read-only and was not replaced";

private:
    static bool replace (const juce::File& source, const juce::File& target);
};
