#include "ClipFileWriter.h"

#if ! JUCE_WINDOWS
    #include <cerrno>
    #include <sys/stat.h>
    #include <unistd.h>
#endif

juce::File ClipFileWriter::clipFolder()
{
    const auto temp = juce::File::getSpecialLocation (juce::File::tempDirectory);

#if JUCE_WINDOWS
    // The temporary folder is the user's own here.
    const auto folder = temp.getChildFile ("Orvexo");
    return folder.createDirectory().wasOk() && folder.isDirectory() ? folder : juce::File();
#else
    // A shared temporary folder: the clip goes into a folder only this user can read, and a folder or
    // link that someone else put there under that name is not used.
    const auto folder = temp.getChildFile ("Orvexo-" + juce::String ((juce::int64) geteuid()));
    const auto path = folder.getFullPathName();

    if (mkdir (path.toRawUTF8(), 0700) != 0 && errno != EEXIST)
        return {};

    struct stat info
    {
    };
    if (lstat (path.toRawUTF8(), &info) != 0 || ! S_ISDIR (info.st_mode) || info.st_uid != geteuid())
        return {};

    if ((info.st_mode & 07777) != 0700 && chmod (path.toRawUTF8(), 0700) != 0)
        return {};

    return folder;
#endif
}

juce::File ClipFileWriter::clipFile()
{
    const auto folder = clipFolder();
    return folder == juce::File() ? juce::File() : folder.getChildFile (fileName);
}

juce::File ClipFileWriter::write (const ClipSequence& clip)
{
    const auto target = clipFile();
    if (target == juce::File() || target.isDirectory())
        return {};

    // Removed again when it does not take the target's place.
    const juce::TemporaryFile fresh (target);
    juce::int64 size = 0;
    {
        juce::FileOutputStream out (fresh.getFile(), 32768);
        if (! out.openedOk())
            return {};

        const auto written = clip.writeMidiFile (out, trackName);
        out.flush();
        if (! written || ! out.getStatus().wasOk())
            return {};

        size = out.getPosition();
    }

    // A short write (a full disk, a file size limit) is no error to the stream: the file on disk must
    // hold every byte.
    if (fresh.getFile().getSize() != size)
        return {};

    return fresh.overwriteTargetFileWithTemporary() ? target : juce::File();
}
