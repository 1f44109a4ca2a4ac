/*
 * Tests the icon outlines that OrvexoIcons hands out, and the shapes and positions that three
 * styles hold as members. Most checks are geometric: they ask a path whether it contains chosen
 * points, which tests holes, turns and mirroring without comparing coordinates one by one. The
 * helpers list the icon ids, find the tip of a shape and spread sample points over it. The last
 * test draws the icons, the derived shapes and the fonts into one PNG and fails for an icon that
 * leaves too little ink.
 */
#include "lookandfeel/KvCLAF_ArpTypButton.h"
#include "lookandfeel/KvCLAF_BlkMenu2.h"
#include "lookandfeel/KvCLAF_MSliderPch.h"
#include "lookandfeel/OrvexoIcons.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
juce::Array<OrvexoIcons::Id> allIcons()
{
    juce::Array<OrvexoIcons::Id> ids;
    // Relies on the ids running without gaps from 0 to numIcons - 1.
    for (int i = 0; i < OrvexoIcons::numIcons; ++i)
        ids.add ((OrvexoIcons::Id) i);
    return ids;
}

// The point of a path that lies furthest left (sign -1) or right (sign +1).
juce::Point<float> extremePoint (const juce::Path& path, float sign)
{
    // The iterator breaks curves into short straight lines, so a bulge counts too, not just the
    // stored points. Multiplying by the sign lets one comparison serve both directions: with sign
    // -1, x = -3 beats x = 2 because 3 > -2. On a tie the first point found is kept.
    juce::PathFlatteningIterator it (path);
    juce::Point<float> best;
    bool first = true;

    while (it.next())
        for (auto p : { juce::Point<float> (it.x1, it.y1), juce::Point<float> (it.x2, it.y2) })
            if (first || sign * p.x > sign * best.x)
            {
                best = p;
                first = false;
            }

    return best;
}

// Sample points spread over a rectangle, for comparing two shapes by what they cover.
juce::Array<juce::Point<float>> grid (juce::Rectangle<float> area, int steps)
{
    // Each sample is the centre of one of steps * steps equal tiles, so none lies on the border of
    // the area. Over a width of 48 with 24 steps, x runs 1, 3, 5 up to 47.
    juce::Array<juce::Point<float>> points;
    for (int i = 0; i < steps; ++i)
        for (int j = 0; j < steps; ++j)
            points.add ({ area.getX() + area.getWidth() * ((float) i + 0.5f) / (float) steps,
                          area.getY() + area.getHeight() * ((float) j + 0.5f) / (float) steps });
    return points;
}
// Whether a sample point is clearly inside or outside a shape, not on an edge where rounding decides.
bool awayFromEdges (const juce::Path& path, juce::Point<float> p)
{
    // The point counts only if its four neighbours, 0.2 path units away, give the same answer as
    // the point itself.
    const auto inside = path.contains (p);
    for (auto d : { juce::Point<float> (0.2f, 0.0f), { -0.2f, 0.0f }, { 0.0f, 0.2f }, { 0.0f, -0.2f } })
        if (path.contains (p + d) != inside)
            return false;
    return true;
}
} // namespace

TEST (IconPaths, EveryIconLoadsAsAClosedOutlineInTheStreamFormat)
{
    std::set<std::string> names;

    for (auto id : allIcons())
    {
        const std::string name = OrvexoIcons::getName (id);
        EXPECT_FALSE (name.empty());
        // The set refuses a name it already holds, and second is then false.
        EXPECT_TRUE (names.insert (name).second) << name << " twice";

        int size = 0;
        const auto* data = OrvexoIcons::getData (id, size);
        ASSERT_NE (data, nullptr) << name;
        // Fatal, because the first and last bytes are read next, and something has to lie between
        // these two markers.
        ASSERT_GT (size, 2) << name;
        EXPECT_EQ (data[0], 'n') << name; // non-zero winding
        EXPECT_EQ (data[size - 1], 'e') << name;

        const auto path = OrvexoIcons::load (id);
        ASSERT_FALSE (path.isEmpty()) << name;
        const auto bounds = path.getBounds();
        EXPECT_GT (bounds.getWidth(), 0.0f) << name;
        EXPECT_GT (bounds.getHeight(), 0.0f) << name;
        EXPECT_TRUE (bounds.isFinite()) << name;

        // JUCE writes the loaded path back byte for byte: the data is exactly its stream format.
        juce::MemoryOutputStream rewritten;
        path.writePathToStream (rewritten);
        EXPECT_EQ (rewritten.getMemoryBlock(), juce::MemoryBlock (data, (size_t) size)) << name;

        // Every outline is closed so that it fills; only the sub-menu chevron is a line to stroke.
        int subPaths = 0, closed = 0;
        // Each sub-path start should be matched by one close, so equal totals show that no outline
        // was left open.
        for (juce::Path::Iterator it (path); it.next();)
        {
            subPaths += it.elementType == juce::Path::Iterator::startNewSubPath ? 1 : 0;
            closed += it.elementType == juce::Path::Iterator::closePath ? 1 : 0;
        }
        if (id == OrvexoIcons::subMenuArrow)
            EXPECT_EQ (closed, 0);
        else
            EXPECT_EQ (closed, subPaths) << name;
    }

    EXPECT_EQ ((int) names.size(), OrvexoIcons::numIcons);
    EXPECT_TRUE (OrvexoIcons::load ((OrvexoIcons::Id) OrvexoIcons::numIcons).isEmpty());
    // Starts at 1 so that the 0 expected below proves the call wrote it, even though the id was
    // out of range.
    int size = 1;
    EXPECT_EQ (OrvexoIcons::getData ((OrvexoIcons::Id) -1, size), nullptr);
    EXPECT_EQ (size, 0);
}

TEST (IconPaths, CutOutsAreHoles)
{
    // Holes are wound against their solid, so the non-zero fill leaves them open.
    const auto disc = OrvexoIcons::load (OrvexoIcons::closeDisc);
    const auto c = disc.getBounds().getCentre();
    const auto r = disc.getBounds().getWidth() / 2.0f;
    EXPECT_FALSE (disc.contains (c)); // the cross at the centre is cut out
    // Y grows downwards, so the negative offset goes up, to 80% of the radius.
    EXPECT_TRUE (disc.contains (c.translated (0, -0.8f * r))); // between the cross's arms

    // The same check off centre: a point 10% of the height below the middle must be open, and one
    // 30% of the width to the right must be solid.
    const auto info = OrvexoIcons::load (OrvexoIcons::info);
    const auto ic = info.getBounds().getCentre();
    EXPECT_FALSE (info.contains (ic.translated (0, 0.1f * info.getBounds().getHeight())));
    EXPECT_TRUE (info.contains (ic.translated (0.3f * info.getBounds().getWidth(), 0)));
}

TEST (IconPaths, RandomizerPositionBarSitsOnTheLeft)
{
    // "left" is drawn as stored, "top" as the same outline turned a quarter: (x, y) -> (-y, x).
    const auto left = OrvexoIcons::load (OrvexoIcons::dottedFrameBar);
    const auto b = left.getBounds();
    EXPECT_TRUE (left.contains (b.getX() + 0.2f * b.getWidth(), b.getCentreY()));
    EXPECT_FALSE (left.contains (b.getCentreX(), b.getY() + 0.2f * b.getHeight()));

    auto top = left;
    // The point at 20% of the width and half the height, tested above, lands at half the width and
    // 20% of the height. The bar on the left thus becomes a bar at the top, which the last check
    // looks for.
    top.applyTransform ({ 0.0f, -1.0f, 0.0f, 1.0f, 0.0f, 0.0f });
    const auto t = top.getBounds();
    EXPECT_TRUE (top.contains (t.getCentreX(), t.getY() + 0.2f * t.getHeight()));
}

TEST (IconPaths, PlayOrderCellsSitOnTheirRows)
{
    // Rows (0 = bottom) of columns 0 to 7 for each play order.
    const int rows[8][8] = {
        { 0, 1, 2, 3, 0, 1, 2, 3 }, { 3, 2, 1, 0, 3, 2, 1, 0 }, { 0, 1, 2, 3, 2, 1, 0, 1 }, { 0, 1, 2, 3, 3, 2, 1, 0 },
        { 3, 2, 1, 0, 1, 2, 3, 2 }, { 3, 2, 1, 0, 0, 1, 2, 3 }, { 0, 3, 1, 2, 0, 3, 1, 2 }, { 2, 1, 3, 0, 2, 1, 3, 0 },
    };

    const KvCLAF_ArpTypButton style;
    // In the same order as the table above, since one index picks the row pattern, the icon and
    // the name.
    const char* names[] = { "up", "down", "updown1", "updown2", "downup1", "downup2", "converge", "diverge" };

    for (int order = 0; order < 8; ++order)
    {
        const auto& icon = style.playOrderIcons[(size_t) order];
        EXPECT_STREQ (KvCLAF_ArpTypButton::playOrderNames[(size_t) order], names[order]);
        // The far edges follow from the cell sizes: 7 * 7.25 + 6.25 = 57 wide and 3 * 5.25 + 4.25
        // = 20 high, shifted by 0.5 both ways. Bounds like these also need a cell in the top row
        // and one in the bottom row.
        EXPECT_EQ (icon.getBounds(), juce::Rectangle<float> (0.5f, 0.5f, 57.0f, 20.0f)) << names[order];

        for (int column = 0; column < 8; ++column)
            for (int row = 0; row < 4; ++row)
            {
                // Cell (c, r) is (7.25c + 0.5, 15.75 - 5.25r + 0.5, 6.25, 4.25).
                const juce::Rectangle<float> cell (7.25f * (float) column + 0.5f,
                                                   15.75f - 5.25f * (float) row + 0.5f,
                                                   6.25f,
                                                   4.25f);
                // All 32 places are tested, so an extra cell fails as well as a missing one. For
                // "updown1", column 4 belongs on row 2: the point (32.625, 7.875) must be filled
                // and the other three in that column empty.
                EXPECT_EQ (icon.contains (cell.getCentre()), row == rows[order][column])
                    << names[order] << " column " << column << " row " << row;
                // Exact comparison works because these numbers are all multiples of 0.25, which a
                // float holds without rounding.
                EXPECT_EQ (KvCLAF_ArpTypButton::cellBounds (column, row), cell);
            }
    }
}

TEST (IconPaths, HookArrowTurnsAndMirrorsIntoTheTwoDirectionArrows)
{
    const KvCLAF_BlkMenu2 style;
    EXPECT_EQ (style.directionTexts, juce::StringArray ({ "-", ">", "<", ">>", "<<", "?", "??" }));

    const auto hook = OrvexoIcons::load (OrvexoIcons::hookArrow);
    const auto& backward = style.arrowPaths[1]; // "<<": turned a quarter turn clockwise
    const auto& forward = style.arrowPaths[0]; // ">>": that, mirrored

    // Turns about the origin with no shift afterwards, so the sample comparison below also fixes
    // where the stored arrow lies, not just its shape.
    const auto turn = juce::AffineTransform::rotation (juce::MathConstants<float>::halfPi);
    const auto turnedBounds = backward.getBounds();
    // A quarter turn swaps width and height. The small tolerance covers rounding in the rotation.
    EXPECT_NEAR (turnedBounds.getWidth(), hook.getBounds().getHeight(), 0.01f);
    EXPECT_NEAR (turnedBounds.getHeight(), hook.getBounds().getWidth(), 0.01f);

    for (auto p : grid (hook.getBounds(), 24))
    {
        // Rounding in the turn could move a sample across an edge, so doubtful points are left
        // out.
        if (awayFromEdges (hook, p))
        {
            EXPECT_EQ (hook.contains (p), backward.contains (p.transformedBy (turn)));
        }
    }

    // Mirroring maps x to w - x: with a width of 10, a point at 2 is looked up at 8. Y stays as it
    // is.
    const auto w = turnedBounds.getWidth();
    for (auto p : grid (turnedBounds, 24))
    {
        if (awayFromEdges (backward, p))
        {
            EXPECT_EQ (backward.contains (p), forward.contains ({ w - p.x, p.y }));
        }
    }

    // They read as directions: steps on top, and below them the arrow's tip at the far left of "<<"
    // and at the far right of ">>".
    const auto backwardTip = extremePoint (backward, -1.0f);
    const auto forwardTip = extremePoint (forward, 1.0f);
    // Y grows downwards, so a larger y than the centre's means the lower half.
    EXPECT_GT (backwardTip.y, backward.getBounds().getCentreY());
    EXPECT_GT (forwardTip.y, forward.getBounds().getCentreY());
}

TEST (IconPaths, PitchSliderRowPositions)
{
    const KvCLAF_MSliderPch style;
    // Fatal on a wrong size, since the loop and the last check index up to 12.
    ASSERT_EQ (style.rowPositions.size(), 13u);
    for (size_t i = 0; i < 13; ++i)
        EXPECT_FLOAT_EQ (style.rowPositions[i], 7.07664f * (float) i);
    EXPECT_FLOAT_EQ (style.rowPositions[12], 84.91968f);
}

// Renders every icon (and the shapes the styles make from them, and the fonts) to a PNG in the test's
// working folder, for a person to look at; each icon must leave ink in its cell.
TEST (IconPaths, ContactSheet)
{
    constexpr int cell = 84, columns = 10, iconSize = 56;
    const auto ids = allIcons();
    const KvCLAF_ArpTypButton arpStyle;
    const KvCLAF_BlkMenu2 blkStyle;

    // One picture on the sheet. stroke marks an open line, which has to be drawn with a pen
    // because it has no closed area to fill.
    struct Entry
    {
        juce::Path path;
        juce::String label;
        bool stroke;
    };

    juce::Array<Entry> entries;
    for (auto id : ids)
        entries.add ({ OrvexoIcons::load (id), OrvexoIcons::getName (id), id == OrvexoIcons::subMenuArrow });
    for (size_t i = 0; i < 8; ++i)
        entries.add ({ arpStyle.playOrderIcons[i], KvCLAF_ArpTypButton::playOrderNames[i], false });
    entries.add ({ blkStyle.arrowPaths[0], "arrowPaths[0] >>", false });
    entries.add ({ blkStyle.arrowPaths[1], "arrowPaths[1] <<", false });

    // Rounds up, so a part-filled last row still gets its space: 41 entries give (41 + 9) / 10 = 5
    // rows, while 40 give 4.
    const int rows = (entries.size() + columns - 1) / columns;
    // Must match the number of words in the specimen loop at the end, as the sheet's height is
    // worked out from it.
    const int fontRows = 6;
    juce::Image sheet (juce::Image::ARGB,
                       columns * cell,
                       rows * cell + fontRows * 34 + 10,
                       true,
                       juce::SoftwareImageType());
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff252525));

    KvCLAF_Base base;
    int blankCells = 0;

    for (int i = 0; i < entries.size(); ++i)
    {
        const auto& e = entries.getReference (i);
        auto area = juce::Rectangle<int> ((i % columns) * cell, (i / columns) * cell, cell, cell);
        // The box runs from 6 to 62 pixels below the cell's top, and the caption takes the last 20
        // of 84, from 64 on. The caption therefore stays out of the ink count.
        const auto box = area.withSizeKeepingCentre (iconSize, iconSize).withY (area.getY() + 6).toFloat();

        // Works on a copy, so scaling to the box leaves the entry as it was. The icon keeps its
        // proportions.
        auto path = e.path;
        path.applyTransform (path.getTransformToScaleToFit (box, true));
        g.setColour (juce::Colour (0xffd8d8d8));
        if (e.stroke)
            g.strokePath (path, juce::PathStrokeType (1.5f));
        else
            g.fillPath (path);

        base.drawTextAsPath (g,
                             e.label,
                             "Regular",
                             area.removeFromBottom (20).toFloat(),
                             9.0f,
                             juce::Colour (0xff9a9a9a),
                             juce::Justification::centred,
                             0.6f);

        // The background's red is 0x25 and the icon's is 0xd8, so a threshold of 0x80 separates
        // the two.
        int ink = 0;
        for (int y = (int) box.getY(); y < (int) box.getBottom(); ++y)
            for (int x = (int) box.getX(); x < (int) box.getRight(); ++x)
                ink += sheet.getPixelAt (x, y).getRed() > 0x80 ? 1 : 0;
        if (ink < 20)
        {
            // A blank icon is reported without stopping the test, so the sheet is still written
            // and can be looked at.
            ++blankCells;
            ADD_FAILURE() << e.label << " leaves no ink";
        }
    }

    const juce::String specimen = juce::String::fromUTF8 ("Orvexo 0123456789 Aa \xc5\x81\xc3\xb3"
                                                          "d\xc5\xba \xc4\x8c\xc4\x9b");
    int y = rows * cell + 6;
    for (const char* word : { "Light", "Regular", "Medium", "SemiBold", "Bold", "Numb" })
    {
        base.drawTextAsPath (g,
                             juce::String (word) + "  " + specimen,
                             word,
                             juce::Rectangle<float> (10.0f, (float) y, (float) (columns * cell - 20), 30.0f),
                             18.0f,
                             juce::Colours::white,
                             juce::Justification::centredLeft,
                             1.0f);
        y += 34;
    }

    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile ("icon_contact_sheet.png");
    // JUCE's file stream adds to the end of an existing file, so an older sheet has to go first.
    file.deleteFile();
    {
        // The braces close the stream, which writes out what it still buffers, before the file's
        // size is read.
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (sheet, out));
    }
    EXPECT_GT (file.getSize(), 1000);
    EXPECT_EQ (blankCells, 0);
    std::cout << "contact sheet: " << file.getFullPathName() << std::endl;
}
