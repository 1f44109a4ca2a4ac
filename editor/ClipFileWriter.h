#pragma once

#include <juce_core/juce_core.h>

#include "engine/ClipSequence.h"

/** Writes the exported clip as "file.mid" for the clip drag.

    The file lives in a folder of the user's own under the temporary folder (on Linux and macOS
    "Orvexo-<uid>", mode 0700, refused when it is not a real folder of this user). Each write goes to a
    fresh file beside the target that then replaces it, so an old "file.mid" is never appended to and
    a failed write leaves the old file as it was. Message thread only. */
class ClipFileWriter
{
public:
    static constexpr const char* fileName = "file.mid";
    static constexpr const char* trackName = "Pattern Data";

    /** The user's clip folder, created if needed; an empty File when it cannot be had safely. */
    static juce::File clipFolder();

    /** Where the clip goes: "file.mid" in the clip folder (empty File without one). Creates nothing but
        the folder. */
    static juce::File clipFile();

    /** Writes the clip's published events with the track name "Pattern Data" and puts the file in
        place. Returns the file only when the stream opened, the whole clip was written, the flush left
        the stream without error, the file on disk holds every byte and it replaced the old one;
        otherwise an empty File. */
    static juce::File write (const ClipSequence& clip);
};
