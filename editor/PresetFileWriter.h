#pragma once

#include <juce_core/juce_core.h>

/** Writes a preset document so that the file on disk is always either the old one or the complete new
    one: the text goes to a hidden file next to the target first and only a complete, flushed write
    replaces the target, in one rename. */
class PresetFileWriter
{
public:
    /** True when the target now holds the document (default text format: header, 60-column lines,
        "\r\n" line ends). On failure the target is left as it was. */
    static bool write (const juce::XmlElement& document, const juce::File& target);

private:
    static bool replace (const juce::File& source, const juce::File& target);
};
