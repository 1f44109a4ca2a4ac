/*
 * Gathers what the deliverable tests share: lookups in the environment, shortening of UTF-8 text
 * at character boundaries, and a check of recorded MIDI against the default pattern. Both
 * shortening functions find the boundaries by recognising continuation bytes, one limiting bytes
 * and the other characters. The pattern check first compares the note-ons in order with a
 * generated list, then walks the messages again to pair note-ons with note-offs. It reports
 * through non-fatal gtest checks, so its caller goes on after a failure.
 */
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>

std::string settingOrDefault (const char* variable, const char* fallback)
{
    // A variable set to an empty string counts as unset and gives the fallback.
    const char* value = std::getenv (variable);
    return value != nullptr && *value != 0 ? std::string (value) : std::string (fallback);
}

bool hasDisplay()
{
    const char* display = std::getenv ("DISPLAY");
    return display != nullptr && *display != 0;
}

namespace
{
// Bytes after the first of a UTF-8 character have the form 10xxxxxx: of 0xc3 0xa9 only the second
// matches.
bool isContinuationByte (char c) { return ((unsigned char) c & 0xc0) == 0x80; }
} // namespace

std::string truncateUtf8 (const std::string& text, size_t bufferSize)
{
    if (bufferSize == 0)
        return {};

    if (text.size() < bufferSize)
        return text;

    // One byte is kept for the terminator, and text[cut] is the first byte dropped. If that is a
    // continuation byte, the cut would split a character, so it moves back to the character's
    // first byte. With bytes 61 c3 a9 and a buffer of 3, cut goes from 2 to 1 and only 61 stays.
    auto cut = bufferSize - 1;
    while (cut > 0 && isContinuationByte (text[cut]))
        --cut;

    return text.substr (0, cut);
}

std::string firstCharacters (const std::string& text, size_t maxCharacters)
{
    size_t characters = 0;

    for (size_t i = 0; i < text.size(); ++i)
    {
        // Thanks to the short circuit only first bytes are counted. The cut falls where character
        // maxCharacters + 1 begins, so the last one kept has its continuation bytes.
        if (! isContinuationByte (text[i]) && characters++ == maxCharacters)
            return text.substr (0, i);
    }

    return text;
}

namespace
{
std::string describe (const TimedMidi& m)
{
    std::ostringstream text;
    // Without the casts to int the stream would print the 8-bit fields as characters. These texts
    // are also what the pattern check compares, so a field left out here would go unchecked.
    text << "at " << m.at << ": " << std::hex << (int) m.status << " " << std::dec << (int) m.data1 << " "
         << (int) m.data2;
    return text.str();
}
} // namespace

void expectDefaultPatternNotes (const std::vector<TimedMidi>& messages, long playedSamples)
{
    // At 120 BPM a sixteenth lasts an eighth of a second, 6000 of 48000 samples.
    constexpr long step = 6000, gate = 2999;

    std::vector<std::string> expected, played;
    for (long at = 0; at < playedSamples; at += step)
        expected.push_back (describe ({ at, 0x90, 48, 100 }));
    for (const auto& m : messages)
        if (m.isNoteOn())
            played.push_back (describe (m));

    EXPECT_EQ (played.size(), expected.size());
    int mismatches = 0;
    // A difference in length is already reported above, so only the common part is compared, and
    // at most five differences are printed.
    for (size_t i = 0; i < std::min (played.size(), expected.size()); ++i)
        if (played[i] != expected[i] && ++mismatches <= 5)
            ADD_FAILURE() << "note-on " << i << ": " << played[i] << ", expected " << expected[i];

    // Every note-on is matched by a note-off of its channel and note: after the gate while the transport
    // plays, at or after the stop for the note sounding then. Only the stop may end notes that are not
    // sounding (hosts get a note-off for every note then).
    std::map<std::pair<int, int>, long> sounding;
    for (const auto& m : messages)
    {
        // The key is the zero-based channel and the note; the value stored under it is the sample
        // at which the note started.
        const auto key = std::make_pair (m.status & 0x0f, (int) m.data1);
        const auto found = sounding.find (key);

        if (m.isNoteOn())
        {
            EXPECT_LT (m.at, playedSamples) << "a note started after the stop, " << describe (m);
            EXPECT_TRUE (found == sounding.end()) << "a note started again while it sounds, " << describe (m);
            sounding[key] = m.at;
        }
        else if (m.isNoteOff())
        {
            if (found == sounding.end())
            {
                EXPECT_GE (m.at, playedSamples) << "a note-off for a note that does not sound, " << describe (m);
                continue;
            }

            // With playedSamples 385024, a note from 378000 would end at 380999, before the stop,
            // and must last exactly the gate. One from 384000 would end at 386999, so it has to be
            // ended at the stop or later.
            if (found->second + gate < playedSamples)
            {
                EXPECT_EQ (m.at - found->second, gate) << "the note-off of the note started at " << found->second;
            }
            else
            {
                EXPECT_GE (m.at, playedSamples) << "the note sounding at the stop ended early, " << describe (m);
            }

            // Erasing the ended note lets it start again and leaves only notes without an end for
            // the last loop.
            sounding.erase (found);
        }
    }

    for (const auto& [key, at] : sounding)
        ADD_FAILURE() << "note " << key.second << " on channel " << key.first + 1 << ", started at " << at
                      << ", never ends";
}
