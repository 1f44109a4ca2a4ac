#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include "chord_scale_ui/UserScaleList.h"

#include <memory>
#include <vector>

/** The user's scale files: one empty element "Preset" with the scale name ("J_C_z"), "root",
    "rootshift" and the twelve interval flags, in a "*.mfxscl" file of the scale folder or one of its
    sub-folders. Only the flags are read back; the name is the file's own. Message thread only.
*/
class ScalePresetFile
{
public:
    static constexpr const char* extension = ".mfxscl";
    static constexpr const char* elementName = "Preset";

    /** The scale name of a file: its name without folder and extension. */
    static juce::String scaleNameOf (const juce::File& file) { return file.getFileNameWithoutExtension(); }

    /** The file itself when its extension is ".mfxscl" in any case, else the path with ".mfxscl" added. */
    static juce::File withPresetExtension (const juce::File& file);

    /** The document of a scale: name, root, root shift and the snapshot node's flags (missing reads 0). */
    static std::unique_ptr<juce::XmlElement>
        createXml (const juce::ValueTree& snapshot, const juce::String& name, int root, bool rootShift);

    /** Writes the document so the target is always either the old file or the complete new one. A
        target that is not writable (the file, or the folder it would go in) is left alone: false. */
    static bool write (const juce::XmlElement& document, const juce::File& target);

    /** True when the file may be replaced: its folder takes new files and an existing file is not
        read-only. */
    static bool isWritable (const juce::File& target);

    /** The ascending intervals of a scale file; false (result untouched) when the file does not exist,
        is no regular file of at most 64 KB, or does not parse. */
    static bool readIntervals (const juce::File& file, std::vector<int>& result);

    /** The scale files under folder: each sub-folder (sorted by path, hidden ones and links left out) depth first,
        then the folder's own files, sorted by path. A file that is missing or does not parse is left out
        of all three lists. */
    static UserScaleList scan (const juce::File& folder);

private:
    static void scanFolder (const juce::File& folder, UserScaleList& list, int depth);
    static void addFilesOfFolder (const juce::File& folder, UserScaleList& list);
};
