/*
 * Checks the lookup data that SharedTable, Scurve and CurveRandomSource hand out: chord names and
 * intervals, note names, and curves read through interpolated tables. Note names depend on a
 * process-wide octave offset source, so the tests that check them install one through a scope
 * guard before they build a table. Tests that don't depend on the offset take the shared instance
 * instead. Curve tests compare table reads with values of the underlying formulas, with wider
 * tolerances where a read falls between table points.
 */
#include "engine/SharedTable.h"
#include "engine/CurveRandomSource.h"
#include "engine/Scurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace
{
// Installs an octave offset (or none) and puts the previous source back however a test ends.
struct ScopedOctaveOffset
{
    explicit ScopedOctaveOffset (std::optional<int> offset)
    {
        // Set before the source is installed, so a call can't see the value of an earlier guard.
        // Without an offset no source is installed and this value isn't read.
        chosen = offset.value_or (2);
        SharedTable::OctaveOffsetSource source = nullptr;
        // The lambda captures nothing and reads the static member, so the offset outlives this
        // constructor call.
        if (offset.has_value())
            source = [] { return chosen; };
        SharedTable::setOctaveOffsetSource (source);
    }
    // Leaves no source installed, whatever was there before. Guards therefore have to follow one
    // another, not nest: an inner one would take the source away from the outer.
    ~ScopedOctaveOffset() { SharedTable::setOctaveOffsetSource (nullptr); }

    static inline int chosen = 2;
};
} // namespace

TEST (SharedTable, ChordTypesHaveTheirNamesAndIntervals)
{
    struct Case
    {
        int type;
        const char* name;
        std::vector<int> intervals;
    };
    const Case cases[] = {
        { 0, "Maj", { 0, 4, 7 } },          { 2, "Maj7", { 0, 4, 7, 11 } },   { 3, "Maj9", { 0, 4, 7, 11, 14 } },
        { 7, "min9", { 0, 3, 7, 10, 14 } }, { 8, "7", { 0, 4, 7, 10 } },      { 11, "madd9", { 0, 3, 7, 14 } },
        { 12, "7-5", { 0, 4, 6, 10 } },     { 16, "7sus2", { 0, 2, 7, 10 } }, { 18, "dim7", { 0, 3, 6, 9 } },
        { 19, "aug", { 0, 4, 8 } },
    };

    const juce::SharedResourcePointer<SharedTable> table;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        EXPECT_EQ (table->getChordName (c.type), c.name);
        EXPECT_EQ (table->getChordIntervals (c.type), c.intervals);
    }

    // Every list starts on the root, rises strictly and has three to five tones.
    for (int type = 0; type < SharedTable::numChordTypes; ++type)
    {
        const auto intervals = table->getChordIntervals (type);
        // An assertion that ends the test, because front() below must not be called on an empty
        // list.
        ASSERT_GE (intervals.size(), 3u) << type;
        ASSERT_LE (intervals.size(), 5u) << type;
        EXPECT_EQ (intervals.front(), 0) << type;
        // With less_equal, two equal neighbours count as out of order, so 0, 4, 4 fails where
        // plain is_sorted would pass it.
        EXPECT_TRUE (std::is_sorted (intervals.begin(), intervals.end(), std::less_equal<int>())) << type;
        EXPECT_TRUE (table->getChordName (type).isNotEmpty()) << type;
    }
}

TEST (SharedTable, BadChordTypeGivesEmptyResults)
{
    const juce::SharedResourcePointer<SharedTable> table;
    // -1 and 20 lie right beside the valid types, 19 being the last; the smallest int has no
    // positive counterpart, so a check that negates it would overflow.
    for (const int type : { -1, 20, 1000, std::numeric_limits<int>::min() })
    {
        EXPECT_TRUE (table->getChordName (type).isEmpty()) << type;
        EXPECT_TRUE (table->getChordIntervals (type).empty()) << type;
    }
}

TEST (SharedTable, NoteNamesTakeTheOctaveOffsetOfTheInstalledSource)
{
    struct Case
    {
        // The octave is note / 12 minus this offset: note 60 with offset 2 gives 5 - 2 = 3, "C3".
        // A negative octave puts its minus sign before the letter, so note 23 gives 1 - 2 = -1,
        // "-B1".
        int offset;
        const char* note0;
        const char* note23;
        const char* note60;
        const char* note127;
    };
    const Case cases[] = {
        { 2, "-C2", "-B1", "C3", "G8" },
        { 1, "-C1", "B0", "C4", "G9" },
        { 0, "C0", "B1", "C5", "G10" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.offset);
        // Has to come before the table, whose constructor fixes the names from the current offset.
        // A shared instance might already exist with names from another offset.
        const ScopedOctaveOffset offset (c.offset);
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

TEST (SharedTable, NoteNamesAreFixedAtConstructionWhileForHostFollowsTheSource)
{
    std::unique_ptr<SharedTable> table;
    {
        const ScopedOctaveOffset offset (0);
        table = std::make_unique<SharedTable>();
    }
    const ScopedOctaveOffset offset (1);
    // Note 61 is C# in 61 / 12 = 5: the stored name keeps offset 0 from construction, while the
    // host name subtracts the present offset of 1.
    EXPECT_EQ (table->getNoteName (61), "C#5");
    EXPECT_EQ (table->getNoteNameForHost (61), "C#4");
}

TEST (SharedTable, WithoutASourceTheOffsetIsThatOfAnUnrecognisedHost)
{
    const ScopedOctaveOffset none (std::nullopt);
    EXPECT_EQ (SharedTable::currentOctaveOffset(), 2);
    EXPECT_EQ (SharedTable().getNoteName (60), "C3");
}

TEST (SharedTable, NoteNumbersOutsideTheMidiRangeAreClamped)
{
    const ScopedOctaveOffset offset (2);
    const SharedTable table;
    // -5 is read as note 0 and 200 as note 127, so both get the names of the range's ends.
    EXPECT_EQ (table.getNoteName (-5), "-C2");
    EXPECT_EQ (table.getNoteName (200), "G8");
    EXPECT_EQ (table.getNoteNameForHost (-5), "-C2");
    EXPECT_EQ (table.getNoteNameForHost (200), "G8");
    EXPECT_EQ (table.getNoteName (std::numeric_limits<int>::min()), "-C2");
}

TEST (SharedTable, SCurveAndShuffleCurve)
{
    // The expected values follow |2x - 1| to the power 1.5 with the sign of 2x - 1: 0.75 gives
    // 0.5^1.5 = 0.35355339, and 1.5 gives 2^1.5 = 2.8284271.
    const std::pair<float, float> direct[] = {
        { 0.5f, 0.0f },          { 0.0f, -1.0f },      { 1.0f, 1.0f }, { 0.75f, 0.35355339f },
        { 0.25f, -0.35355339f }, { 1.5f, 2.8284271f }, // computed directly, so not limited to 0..1
    };
    for (const auto& [x, y] : direct)
        EXPECT_NEAR (SharedTable::getSCurve (x), y, 1e-6f) << x;

    const juce::SharedResourcePointer<SharedTable> table;
    const auto& s = table->shuffleCurve;
    EXPECT_NEAR (s (0.5f), 0.0f, 1e-6f);
    EXPECT_NEAR (s (0.0f), -1.0f, 1e-6f);
    EXPECT_NEAR (s (1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR (s (-3.0f), -1.0f, 1e-6f); // clamped input
    EXPECT_NEAR (s (7.0f), 1.0f, 1e-6f);
    // 0.75 * 127 = 95.25 falls between two points, where a straight line only approximates the
    // curve, hence the wider tolerance.
    EXPECT_NEAR (s (0.75f), 0.35355339f, 1e-3f);

    // Between table points the value is the straight line between the neighbours.
    const auto x0 = 90.0f / 127.0f, x1 = 91.0f / 127.0f;
    // The input sits at table position 90.75, so the upper neighbour weighs three quarters.
    EXPECT_NEAR (s (0.25f * x0 + 0.75f * x1),
                 0.25f * SharedTable::getSCurve (x0) + 0.75f * SharedTable::getSCurve (x1),
                 1e-6f);

    // Points i and 127 - i mirror each other around 0.5, so the symmetry holds for interpolated
    // values too, at the tight tolerance.
    for (const float x : { 0.01f, 0.1f, 0.3f, 0.4321f, 0.49f })
        EXPECT_NEAR (s (1.0f - x), -s (x), 1e-6f) << x;
}

TEST (Scurve, TablesMatchTheirFunctions)
{
    const juce::SharedResourcePointer<Scurve> curves;
    struct Case
    {
        const juce::dsp::LookupTableTransform<float>& table;
        const char* name;
        float at05; // f(0.5)
        float at02; // f(0.2)
    };
    // Expected values worked out from the curve formulas; 0.5 and 0.2 fall between table points.
    const Case cases[] = {
        { curves->smooth23, "smooth23", 0.406126f, 0.064172f }, { curves->cube, "cube", 0.125f, 0.008f },
        { curves->quartic, "quartic", 0.0625f, 0.0016f },       { curves->smooth16, "smooth16", 0.610702f, 0.186414f },
        { curves->smooth32, "smooth32", 0.254663f, 0.016512f }, { curves->exp256, "exp256", 0.058824f, 0.007966f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_NEAR (c.table (0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR (c.table (1.0f), 1.0f, 1e-5f);
        EXPECT_NEAR (c.table (0.5f), c.at05, 2e-4f);
        EXPECT_NEAR (c.table (0.2f), c.at02, 2e-4f);
        // Inputs outside 0..1 give the value at the nearer end.
        EXPECT_NEAR (c.table (-1.0f), 0.0f, 1e-6f);
        EXPECT_NEAR (c.table (2.0f), 1.0f, 1e-5f);
    }

    EXPECT_NEAR (curves->smooth23Double (0.5), 0.406126, 2e-4);
    EXPECT_NEAR (curves->smooth23Double (1.0), 1.0, 1e-12);
}

TEST (CurveRandomSource, SharesTheCurvesAndOwnsItsGenerator)
{
    CurveRandomSource a (1234), b (1234), c (99);
    // Equal addresses show that one set of curves serves sources with equal and with different
    // seeds.
    EXPECT_EQ (&a.curves.get(), &b.curves.get());
    EXPECT_EQ (&a.curves.get(), &c.curves.get());

    std::vector<int> drawsA, drawsB, drawsC;
    for (int i = 0; i < 16; ++i)
    {
        // Draws are interleaved on purpose: if a and b shared a generator, they would take
        // alternate numbers from it and their lists would differ.
        drawsA.push_back (a.random.nextInt (1000));
        drawsB.push_back (b.random.nextInt (1000));
        drawsC.push_back (c.random.nextInt (1000));
    }
    EXPECT_EQ (drawsA, drawsB);
    EXPECT_NE (drawsA, drawsC);

    // Unseeded sources start from seeds of their own.
    CurveRandomSource d, e;
    std::vector<int> drawsD, drawsE;
    for (int i = 0; i < 16; ++i)
    {
        drawsD.push_back (d.random.nextInt (1000));
        drawsE.push_back (e.random.nextInt (1000));
    }
    // Sixteen draws out of 1000 values make an accidental match practically impossible.
    EXPECT_NE (drawsD, drawsE);
}
