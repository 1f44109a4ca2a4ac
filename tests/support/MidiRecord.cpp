/*
 * Checks recorded MIDI by replaying it in order against the set of notes now sounding, and prints
 * messages for the failure texts. Note-ons add to the set and note-offs remove from it, while the
 * burst after a stop empties it. The first misplaced note ends the check.
 */
#include "support/MidiRecord.h"

#include <gtest/gtest.h>

#include <set>

std::ostream& operator<< (std::ostream& os, const RigMessage& m)
{
    return os << "{@" << m.at << " " << std::hex << m.status << std::dec << " " << m.data1 << " " << m.data2 << "}";
}

void expectNoStuckNotes (const std::vector<RigMessage>& messages, bool allEnded)
{
    std::set<std::pair<int, int>> sounding;
    for (size_t i = 0; i < messages.size(); ++i)
    {
        const auto& m = messages[i];

        // The burst after a stop: note-offs of notes 0 to 127 at one sample.
        if (m.isNoteOff() && m.data1 == 0 && i + 127 < messages.size() && messages[i + 127].at == m.at
            && messages[i + 127].isNoteOff() && messages[i + 127].data1 == 127)
        {
            sounding.clear();
            // A burst from index 10 ends at 137; the loop's own increment then moves on to 138.
            i += 127;
            continue;
        }

        // Status 0x93 with note 60 gives the key (3, 60).
        const auto key = std::make_pair (m.status & 0x0F, m.data1);
        if (m.isNoteOn())
        {
            ASSERT_EQ (sounding.count (key), 0u) << "note started twice " << m << " (message " << i << ")";
            sounding.insert (key);
        }
        else if (m.isNoteOff())
        {
            ASSERT_EQ (sounding.count (key), 1u) << "note-off for a silent note " << m << " (message " << i << ")";
            sounding.erase (key);
        }
    }

    if (allEnded)
    {
        EXPECT_TRUE (sounding.empty()) << sounding.size() << " notes left sounding";
    }
}
