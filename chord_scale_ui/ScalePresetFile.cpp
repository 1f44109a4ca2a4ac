/*
 * Turns a scale snapshot into a small XML document and back into a sorted list of semitones, and
 * collects the scale files of a folder tree. Saving builds the document first, then checks the
 * target before handing it to the shared preset writer. Scanning walks the folders recursively and
 * passes each matching file through the same reader that decodes the twelve key flags. No state is
 * kept between calls; the results travel in the caller's list or vector.
 */
#include "chord_scale_ui/ScalePresetFile.h"

#include "chord_scale_ui/ScaleModel.h"
#include "processor/UntrustedXml.h"
#include "ui_common/PresetFileWriter.h"

#include <algorithm>

namespace
{
// Nothing sensible lies this deep.
constexpr int maxFolderDepth = 64;

/** The folder's sub-folders that are no links (a link may point back up the tree), or its regular files
    (links to them included; a pipe or a device is no scale), sorted by path. */
juce::Array<juce::File> sortedChildren (const juce::File& folder, int types)
{
    auto children = folder.findChildFiles (types | juce::File::ignoreHiddenFiles, false, "*");
    children.removeIf (
        [types] (const juce::File& child)
        {
            // The predicate names what to drop: links in a folder search, non-regular files in a
            // file search.
            return (types & juce::File::findDirectories) != 0 ? child.isSymbolicLink()
                                                              : ! UntrustedXml::isRegularFile (child);
        });
    std::sort (children.begin(), children.end());
    return children;
}
} // namespace

juce::File ScalePresetFile::withPresetExtension (const juce::File& file)
{
    if (file.getFileExtension().equalsIgnoreCase (extension))
        return file;

    // Appended, not substituted, so "Blues.v2" keeps its ".v2" in front of the extension.
    return juce::File (file.getFullPathName() + extension);
}

std::unique_ptr<juce::XmlElement>
    ScalePresetFile::createXml (const juce::ValueTree& snapshot, const juce::String& name, int root, bool rootShift)
{
    auto xml = std::make_unique<juce::XmlElement> (elementName);
    xml->setAttribute (ScaleModel::nameId, name);
    xml->setAttribute ("root", root);
    xml->setAttribute ("rootshift", rootShift ? 1 : 0);

    for (int i = 0; i < 12; ++i)
    {
        const auto& id = ScaleModel::flagId (i);
        // Going through text gives the same 0 or 1 whether the tree holds a number or a string; a
        // missing flag becomes 0.
        xml->setAttribute (id, snapshot.getProperty (id).toString().getIntValue());
    }

    return xml;
}

bool ScalePresetFile::isWritable (const juce::File& target)
{
    if (! target.getParentDirectory().hasWriteAccess())
        return false;

    if (! target.exists())
        return true;

    return ! target.isDirectory() && ! PresetFileWriter::isReadOnly (target);
}

bool ScalePresetFile::write (const juce::XmlElement& document, const juce::File& target)
{
    if (! isWritable (target))
        return false;

    if (! target.getParentDirectory().createDirectory())
        return false;

    return PresetFileWriter::write (document, target);
}

bool ScalePresetFile::readIntervals (const juce::File& file, std::vector<int>& result)
{
    const auto xml = UntrustedXml::parseFile (file, UntrustedXml::maxSmallFileBytes);

    if (xml == nullptr)
        return false;

    const auto tree = juce::ValueTree::fromXml (*xml);
    // Cleared only after a successful parse, so a failed read leaves the caller's vector
    // untouched.
    result.clear();

    for (int i = 0; i < 12; ++i)
        if (ScaleModel::flagIsOne (tree.getProperty (ScaleModel::flagId (i))))
            result.push_back (ScaleModel::keySemitones[(size_t) i]);

    // Ascending whatever the key order: set keys of semitones 7, 0 and 4 give 0, 4, 7.
    std::sort (result.begin(), result.end());
    return true;
}

UserScaleList ScalePresetFile::scan (const juce::File& folder)
{
    UserScaleList list;

    if (folder.isDirectory())
        scanFolder (folder, list, 0);

    return list;
}

void ScalePresetFile::scanFolder (const juce::File& folder, UserScaleList& list, int depth)
{
    // Folders at depth 64 still contribute their files but are not descended into. Sub-folders
    // come before the folder's own files, which fixes the list's order.
    if (depth < maxFolderDepth)
        for (const auto& sub : sortedChildren (folder, juce::File::findDirectories))
            scanFolder (sub, list, depth + 1);

    addFilesOfFolder (folder, list);
}

void ScalePresetFile::addFilesOfFolder (const juce::File& folder, UserScaleList& list)
{
    // The extension in any case: "My.MFXSCL" is a scale file too.
    for (const auto& file : sortedChildren (folder, juce::File::findFiles))
    {
        if (! file.getFileExtension().equalsIgnoreCase (extension))
            continue;

        std::vector<int> intervals;

        if (readIntervals (file, intervals))
            list.add (scaleNameOf (file), file.getFullPathName(), std::move (intervals));
    }
}
