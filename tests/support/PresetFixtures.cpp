/*
 * Gives tests preset files to load and stands in for the program's file dialogs and for xdg-open.
 * A preset starts as the processor's own state XML, gets one value changed, and is read back by
 * the same walk through the children of "mainparams". The two recorders act by scope: the
 * constructor puts the replacement in place and the destructor takes it out, so a recorder has to
 * live for as long as the code it watches runs.
 */
#include "support/PresetFixtures.h"

#include <cmath>
#include <cstdlib>
#include <thread>
#include <unistd.h>

juce::XmlElement presetDocument (OrvexoAudioProcessor& processor, const juce::String& parameterId, float value)
{
    auto document = processor.createStateXml ({});

    // Without a stored name a loaded preset is named after its file.
    document.removeAttribute ("pname");

    // An id that matches no child leaves the document as the processor wrote it, with no error.
    if (auto* params = document.getChildByName ("mainparams"))
        for (auto* param : params->getChildIterator())
            if (param->getStringAttribute ("id") == parameterId)
                param->setAttribute ("value", value);

    return document;
}

void writePresetFile (const juce::File& file, const juce::XmlElement& document)
{
    file.getParentDirectory().createDirectory();
    document.writeTo (file);
}

float presetParameter (const juce::File& file, const juce::String& parameterId)
{
    // A missing or malformed file parses to null and so ends at the NaN, as an unknown id does.
    // NaN equals nothing, not even itself, so test it with isnan.
    if (auto document = juce::XmlDocument::parse (file))
        if (auto* params = document->getChildByName ("mainparams"))
            for (auto* param : params->getChildIterator())
                if (param->getStringAttribute ("id") == parameterId)
                    return (float) param->getDoubleAttribute ("value");

    return std::nanf ("");
}

juce::File readOnlyFolder (const juce::File& parent)
{
    auto folder = parent.getChildFile ("read-only");
    folder.createDirectory();
    folder.setReadOnly (true);

    // The permission bits don't bind root, so only an attempt to create a file shows whether the
    // folder refuses it.
    const auto probe = folder.getChildFile ("probe");
    if (! probe.create().wasOk())
        return folder;

    // Root writes anywhere on an ordinary file system; nobody creates files in /proc.
    probe.deleteFile();
    return juce::File ("/proc");
}

//==============================================================================
ChooserRecorder::ChooserRecorder()
{
    FileChooserSeam::setLauncher (
        [this] (const FileChooserSeam::Request& request, FileChooserSeam::Completion completion)
        {
            requests.push_back (request);
            // A second request before an answer replaces the first one's completion, which is then
            // never called, while both requests stay recorded.
            pending = std::move (completion);
        });
}

ChooserRecorder::~ChooserRecorder() { FileChooserSeam::setLauncher ({}); }

bool ChooserRecorder::answer (const juce::File& result)
{
    if (! pending)
        return false;

    // Emptied before the call, because the completion may open another dialog, whose new pending
    // must not be wiped afterwards.
    auto done = std::move (pending);
    pending = {};
    done (result);
    return true;
}

//==============================================================================
OpenRecorder::OpenRecorder (const juce::File& scratch)
    : bin (scratch.getChildFile ("open-recorder")), log (scratch.getChildFile ("open-recorder.log"))
{
    bin.createDirectory();
    const auto script = bin.getChildFile ("xdg-open");
    script.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + log.getFullPathName() + "'\n",
                            false,
                            false,
                            "\n"); // "\r\n" would leave "/bin/sh\r" as the interpreter
    script.setExecutePermission (true);

    savedPath = std::getenv ("PATH");
    setenv ("PATH", (bin.getFullPathName() + ":" + savedPath).toRawUTF8(), 1);
}

OpenRecorder::~OpenRecorder() { setenv ("PATH", savedPath.toRawUTF8(), 1); }

juce::StringArray OpenRecorder::calls (int count, int timeoutMs) const
{
    juce::StringArray lines;
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    for (;;)
    {
        // Read afresh on each pass, since another process appends to the log. After a timeout the
        // result may hold fewer than count lines.
        lines.clear();
        lines.addLines (log.loadFileAsString());
        lines.removeEmptyStrings();

        if (lines.size() >= count || juce::Time::getMillisecondCounter() > end)
            return lines;

        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
}
