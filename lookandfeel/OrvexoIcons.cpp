/*
 * Maps icon ids to embedded path data through one table indexed by the id. The lookups go through
 * findEntry, which turns an out-of-range id into null, and each public method turns that null into
 * its own empty result. load adds a cache per thread on top, so it takes no lock.
 */
#include "OrvexoIcons.h"

#include "OrvexoBinaryData.h"

#include <unordered_map>

namespace
{
struct IconEntry
{
    // Repeats the row's own position, only so that findEntry can check the order of the table.
    OrvexoIcons::Id id;
    const char* name;
    const char* data;
    int size;
};

// Builds a row from one file name: sub_menu_arrow gives the name "sub_menu_arrow" and the symbols
// sub_menu_arrow_path and sub_menu_arrow_pathSize, so a misspelt file name fails to compile.
#define ORVEXO_ICON(id, file)                                                                    \
    {                                                                                            \
        OrvexoIcons::id, #file, OrvexoBinaryData::file##_path, OrvexoBinaryData::file##_pathSize \
    }

// In the order of OrvexoIcons::Id; the file names are those that resources/tools/make_icons.py writes.
const IconEntry iconTable[] = {
    ORVEXO_ICON (tick, tick),
    ORVEXO_ICON (subMenuArrow, sub_menu_arrow),
    ORVEXO_ICON (closeDisc, close_disc),
    ORVEXO_ICON (plus, plus),
    ORVEXO_ICON (musicFile, music_file),
    ORVEXO_ICON (backgroundTexture, background_texture),
    ORVEXO_ICON (moveArrowsLarge, move_arrows_large),
    ORVEXO_ICON (cornerGrip, corner_grip),
    ORVEXO_ICON (info, info),
    ORVEXO_ICON (pianoFramed, piano_framed),
    ORVEXO_ICON (pianoPlain, piano_plain),
    ORVEXO_ICON (powerA, power_a),
    ORVEXO_ICON (powerB, power_b),
    ORVEXO_ICON (upDownChevrons, up_down_chevrons),
    ORVEXO_ICON (chevronRight, chevron_right),
    ORVEXO_ICON (chevronLeft, chevron_left),
    ORVEXO_ICON (menuWide, menu_wide),
    ORVEXO_ICON (menuNarrow, menu_narrow),
    ORVEXO_ICON (pencil, pencil),
    ORVEXO_ICON (popOut, pop_out),
    ORVEXO_ICON (trash, trash),
    ORVEXO_ICON (opposedArrows, opposed_arrows),
    ORVEXO_ICON (questionMark, question_mark),
    ORVEXO_ICON (hookArrow, hook_arrow),
    ORVEXO_ICON (turnArrow, turn_arrow),
    ORVEXO_ICON (balanceScale, balance_scale),
    ORVEXO_ICON (padlockClosedOutline, padlock_closed_outline),
    ORVEXO_ICON (padlockOpenOutline, padlock_open_outline),
    ORVEXO_ICON (padlockClosedFilled, padlock_closed_filled),
    ORVEXO_ICON (musicNote, music_note),
    ORVEXO_ICON (moveArrows, move_arrows),
    ORVEXO_ICON (dottedFrameBar, dotted_frame_bar),
    ORVEXO_ICON (loopArrow, loop_arrow),
    ORVEXO_ICON (undoArrow, undo_arrow),
    ORVEXO_ICON (redoArrow, redo_arrow),
    ORVEXO_ICON (dice, dice),
    ORVEXO_ICON (eraseKey, erase_key),
    ORVEXO_ICON (threeCircles, three_circles),
    ORVEXO_ICON (cross, cross),
    ORVEXO_ICON (sortArrow, sort_arrow),
    ORVEXO_ICON (eraser, eraser),
    ORVEXO_ICON (arrowRight, arrow_right),
    ORVEXO_ICON (arrowUpRight, arrow_up_right),
    ORVEXO_ICON (arrowDownRight, arrow_down_right),
    ORVEXO_ICON (upTriangle, up_triangle),
};

#undef ORVEXO_ICON

// The table has no declared length, so its size is the number of rows and a forgotten one stops
// the build. Two swapped rows pass here and are caught by the assertion in findEntry, in debug
// builds.
static_assert (std::size (iconTable) == OrvexoIcons::numIcons, "every icon needs its data");

const IconEntry* findEntry (OrvexoIcons::Id id) noexcept
{
    // Id is a plain enum, so a cast can carry any number; numIcons itself is also rejected, being
    // the count and not an icon.
    if (id < 0 || id >= OrvexoIcons::numIcons)
        return nullptr;

    jassert (iconTable[id].id == id);
    return &iconTable[id];
}
} // namespace

const char* OrvexoIcons::getName (Id id) noexcept
{
    auto* entry = findEntry (id);
    // An unknown id gives an empty string and not null, so the result can be used as text without
    // a check.
    return entry != nullptr ? entry->name : "";
}

const char* OrvexoIcons::getData (Id id, int& size) noexcept
{
    auto* entry = findEntry (id);
    // Written for an unknown id too, so the caller's variable never keeps an old value.
    size = entry != nullptr ? entry->size : 0;
    return entry != nullptr ? entry->data : nullptr;
}

juce::Path OrvexoIcons::load (Id id)
{
    // Styles load their icons on every paint: each is read from its stream once per thread.
    thread_local std::unordered_map<int, juce::Path> loaded;

    // Returned by value: the caller may transform its path without changing the cached one.
    if (const auto found = loaded.find ((int) id); found != loaded.end())
        return found->second;

    juce::Path path;
    int size = 0;

    if (auto* data = getData (id, size))
    {
        // The false makes the stream read the embedded bytes in place instead of copying them.
        juce::MemoryInputStream stream (data, (size_t) size, false);
        path.loadPathFromStream (stream);
    }

    // An unknown id is stored as well, as an empty path, so later requests for it end at the
    // lookup above.
    loaded.emplace ((int) id, path);
    return path;
}
