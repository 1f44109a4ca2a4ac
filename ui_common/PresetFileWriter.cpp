#include "PresetFileWriter.h"

#include <filesystem>

#if JUCE_WINDOWS
    #include <windows.h>
#else
    #include <cstdio>
#endif

bool PresetFileWriter::write (const juce::XmlElement& document, const juce::File& requested)
{
    // A linked preset is saved into the file it links to; the rename must not replace the link itself.
    const auto target = requested.isSymbolicLink() ? requested.getLinkedTarget() : requested;

    if (isReadOnly (target))
        return false;

    // Hidden, so a file left behind by a crash never shows in the preset menu.
    // A name nothing holds yet, so the stream never appends to an old file.
    const auto temp = target.getSiblingFile ("." + target.getFileName() + ".tmp").getNonexistentSibling (false);
    bool written = false;

    {
        juce::FileOutputStream out (temp);

        if (out.openedOk())
        {
            document.writeTo (out, juce::XmlElement::TextFormat());
            out.flush();
            written = out.getStatus().wasOk();
        }
    }

    if (written && replace (temp, target))
        return true;

    temp.deleteFile();
    return false;
}

bool PresetFileWriter::isReadOnly (const juce::File& target)
{
    // Each of these follows links to the file itself.
    const auto& file = target;

    if (! file.existsAsFile())
        return false;

    if (! file.hasWriteAccess())
        return true;

    std::error_code error;
#if JUCE_WINDOWS
    const std::filesystem::path path (file.getFullPathName().toWideCharPointer());
#else
    const std::filesystem::path path (file.getFullPathName().toStdString());
#endif
    const auto perms = std::filesystem::status (path, error).permissions();

    if (error)
        return true;

    using P = std::filesystem::perms;
    return (perms & (P::owner_write | P::group_write | P::others_write)) == P::none;
}

bool PresetFileWriter::replace (const juce::File& source, const juce::File& target)
{
#if JUCE_WINDOWS
    return MoveFileExW (source.getFullPathName().toWideCharPointer(),
                        target.getFullPathName().toWideCharPointer(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
           != 0;
#else
    // rename() replaces an existing target in one step.
    return std::rename (source.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
#endif
}
