#pragma once

#include "../host/CatalogueDump.h"

#include <cstdint>
#include <string>
#include <vector>

/** The environment variable when set, else the built-in value: lets the same test program check the
    copies in the deliverables folder. */
std::string settingOrDefault (const char* variable, const char* fallback);

/** A display to open windows on (Wine takes X's DISPLAY over into the Windows environment). */
bool hasDisplay();

/** What a UTF-8 string keeps when copied into a buffer of the given size with its terminator, cut at a
    character boundary, as JUCE's String::copyToUTF8 does. */
std::string truncateUtf8 (const std::string& text, size_t bufferSize);

/** The first maxCharacters characters of a UTF-8 string. */
std::string firstCharacters (const std::string& text, size_t maxCharacters);

/** A MIDI message the plug-in gave out, at its sample counted from the first block. */
struct TimedMidi
{
    long at;
    std::uint8_t status, data1, data2;

    bool isNoteOn() const { return (status & 0xf0) == 0x90 && data2 > 0; }
    bool isNoteOff() const { return (status & 0xf0) == 0x80 || ((status & 0xf0) == 0x90 && data2 == 0); }
};

/** What the default pattern plays from ppq 0 at 120 BPM and 48 kHz when the transport stops after
    playedSamples: note 48 at velocity 100 on channel 1 on every sixteenth (6000 samples), each ended 2999
    samples later, and the note sounding at the stop ended after it. Nothing starts after the stop. */
void expectDefaultPatternNotes (const std::vector<TimedMidi>& messages, long playedSamples);
