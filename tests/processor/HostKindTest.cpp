/*
 * Checks the octave numbers in note names under each host kind. A HostKindScope sets the kind for
 * its block, and a SharedTable built in that block takes its plain names from it, so the scope has
 * to come before the table. The for-host lookup goes by the kind in force at the call instead.
 */
#include "engine/SharedTable.h"
#include "support/ProcessorRig.h"

#include <gtest/gtest.h>

// The note tables sit below this layer; these check the numbering this layer gives them.
TEST (HostKind, SharedNoteNamesFollowTheHostOctaveNumbering)
{
    struct Case
    {
        HostKind host;
        const char* note0;
        const char* note23;
        const char* note60;
        const char* note127;
    };
    // The groups differ by whole octaves: note 60 is C3, C4 or C5, and note 0, five octaves lower,
    // is -C2, -C1 or C0. A negative octave has its minus sign before the letter.
    const Case cases[] = {
        { HostKind::unrecognised, "-C2", "-B1", "C3", "G8" }, { HostKind::steinberg, "-C2", "-B1", "C3", "G8" },
        { HostKind::logic, "-C2", "-B1", "C3", "G8" },        { HostKind::otherKnown, "-C2", "-B1", "C3", "G8" },
        { HostKind::proTools, "-C1", "B0", "C4", "G9" },      { HostKind::sonar, "-C1", "B0", "C4", "G9" },
        { HostKind::reaper, "-C1", "B0", "C4", "G9" },        { HostKind::flStudio, "C0", "B1", "C5", "G10" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (static_cast<int> (c.host));
        const HostKindScope host (c.host);
        const SharedTable table;

        const std::pair<int, const char*> expected[] = { { 0, c.note0 },
                                                         { 23, c.note23 },
                                                         { 60, c.note60 },
                                                         { 127, c.note127 } };
        for (const auto& [note, name] : expected)
        {
            EXPECT_EQ (table.getNoteName (note), name) << note;
            EXPECT_EQ (table.getNoteNameForHost (note), name) << note;
        }
    }
}

TEST (HostKind, SharedNoteNamesAreFixedAtConstructionWhileForHostFollowsTheHost)
{
    // Held by pointer so that the table outlives the scope it was built in.
    std::unique_ptr<SharedTable> table;
    {
        const HostKindScope host (HostKind::flStudio);
        table = std::make_unique<SharedTable>();
    }
    const HostKindScope host (HostKind::reaper);
    EXPECT_EQ (table->getNoteName (61), "C#5");
    EXPECT_EQ (table->getNoteNameForHost (61), "C#4");
}
