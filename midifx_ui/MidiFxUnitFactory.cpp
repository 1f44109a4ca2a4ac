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
std::unique_ptr<MidiFxPanelBase> makeWithState (const MidiFxUnitContext& c)
{
    return std::make_unique<Panel> (c.state, c.model);
}

template <typename Panel>
std::unique_ptr<MidiFxPanelBase> makeWithUndo (const MidiFxUnitContext& c)
{
    return std::make_unique<Panel> (c.state, c.model, c.undoManager);
}

template <typename Panel>
std::unique_ptr<MidiFxPanelBase> makeWithContext (const MidiFxUnitContext& c)
{
    return std::make_unique<Panel> (c.context);
}

// One row per unit id: the one place that maps an id to its panel.
const MidiFxUnitEntry unitTable[numMidiFxUnits] = {
    { midiFxOctave, "FxOctPanel", false, makeWithState<FxOctPanel> },
    { midiFxTranspose, "FxTpPanel", false, makeWithState<FxTpPanel> },
    { midiFxScale, "FxSclPanel", true, makeWithContext<FxSclPanel> },
    { midiFxHarmonizer, "FxHarmPanel", false, makeWithState<FxHarmPanel> },
    { midiFxVelocity, "FxVeloPanel", true, makeWithUndo<FxVeloPanel> },
    { midiFxChance, "FxChncPanel", false, makeWithState<FxChncPanel> },
    { midiFxRange, "FxRangePanel", false, makeWithState<FxRangePanel> },
    { midiFxNotepad, "FxNotePadPanel", true, makeWithUndo<FxNotePadPanel> },
    { midiFxCompressor, "FxCompPanel", false, makeWithState<FxCompPanel> },
};
} // namespace

const MidiFxUnitEntry* findMidiFxUnitEntry (int id) { return isValidMidiFxId (id) ? &unitTable[id - 1] : nullptr; }

std::unique_ptr<MidiFxPanelBase> createMidiFxUnit (int id, const MidiFxUnitContext& context)
{
    const auto* entry = findMidiFxUnitEntry (id);
    if (entry == nullptr || entry->make == nullptr)
        return nullptr;
    return entry->make (context);
}
