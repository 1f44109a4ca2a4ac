/*
 * Turns a unit id into a new panel through a fixed table whose rows pair each id with a maker
 * function for its panel class. Creation goes through the same lookup as other callers, so an id
 * that fails the validity check gives null before the table is read.
 */
#include "MidiFxUnitFactory.h"

#include "midifx_ui/FxChncPanel.h"
#include "midifx_ui/FxCompPanel.h"
#include "midifx_ui/FxHarmPanel.h"
#include "midifx_ui/FxNotePadPanel.h"
#include "midifx_ui/FxOctPanel.h"
#include "midifx_ui/FxRangePanel.h"
#include "midifx_ui/FxSclPanel.h"
#include "midifx_ui/FxTpPanel.h"
#include "midifx_ui/FxVeloPanel.h"

namespace
{
template <typename Panel>
std::unique_ptr<MidiFxPanelBase> makePanel (EditorContext& context)
{
    return std::make_unique<Panel> (context);
}

// One row per unit id: the one place that maps an id to its panel.
const MidiFxUnitEntry unitTable[numMidiFxUnits] = {
    { midiFxOctave, "FxOctPanel", false, makePanel<FxOctPanel> },
    { midiFxTranspose, "FxTpPanel", false, makePanel<FxTpPanel> },
    { midiFxScale, "FxSclPanel", true, makePanel<FxSclPanel> },
    { midiFxHarmonizer, "FxHarmPanel", false, makePanel<FxHarmPanel> },
    { midiFxVelocity, "FxVeloPanel", true, makePanel<FxVeloPanel> },
    { midiFxChance, "FxChncPanel", false, makePanel<FxChncPanel> },
    { midiFxRange, "FxRangePanel", false, makePanel<FxRangePanel> },
    { midiFxNotepad, "FxNotePadPanel", true, makePanel<FxNotePadPanel> },
    { midiFxCompressor, "FxCompPanel", false, makePanel<FxCompPanel> },
};
} // namespace

// Rows are found by position, not by comparing ids: id 3 reads unitTable[2], so the rows must stay
// in id order without gaps.
const MidiFxUnitEntry* findMidiFxUnitEntry (int id) { return isValidMidiFxId (id) ? &unitTable[id - 1] : nullptr; }

std::unique_ptr<MidiFxPanelBase> createMidiFxUnit (int id, EditorContext& context)
{
    const auto* entry = findMidiFxUnitEntry (id);
    if (entry == nullptr || entry->make == nullptr)
        return nullptr;
    return entry->make (context);
}
