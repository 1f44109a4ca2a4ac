#pragma once

#include "processor/FileChooserSeam.h"
#include "processor/OrvexoAudioProcessor.h"

#include <vector>

/** The processor's state document with one parameter (range units) set to another value. */
juce::XmlElement presetDocument (OrvexoAudioProcessor& processor, const juce::String& parameterId, float value);

/** Writes a document as the editor writes presets, creating the folders on the way. */
void writePresetFile (const juce::File& file, const juce::XmlElement& document);

/** A parameter's value as a preset file holds it; NaN when the file or the parameter is missing. */
float presetParameter (const juce::File& file, const juce::String& parameterId);

/** A folder in which no file can be created, also for root (which ignores permission bits). */
juce::File readOnlyFolder (const juce::File& parent);

/** Takes over the program's file choosers while it lives: records every request and keeps its completion
    until the test answers. */
class ChooserRecorder
{
public:
    ChooserRecorder();
    ~ChooserRecorder();

    /** Hands the last dialog's completion a result (an empty file cancels). False with no dialog open. */
    bool answer (const juce::File& result);

    std::vector<FileChooserSeam::Request> requests;

private:
    FileChooserSeam::Completion pending;
};

/** Puts a recording xdg-open first in PATH while it lives, as the one program JUCE runs on Linux to open a
    folder or a web page; every call appends its arguments as one line to a log. */
class OpenRecorder
{
public:
    explicit OpenRecorder (const juce::File& scratch);
    ~OpenRecorder();

    /** The argument lines so far, waiting until there are at least count of them (or the timeout). */
    juce::StringArray calls (int count, int timeoutMs = 10000) const;

private:
    juce::File bin, log;
    juce::String savedPath;
};
