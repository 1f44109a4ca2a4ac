#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "midifx_ui/MidiFxId.h"
#include "midifx_ui/MidiFxPanelBase.h"
#include "ui_common/EditorContext.h"

#include <memory>

/** One row of the unit table: the unit id, its panel class, whether it keeps state in "mastertree"
    (loadState), and how to make it (null while the unit has no panel). */
struct MidiFxUnitEntry
{
    MidiFxId id;
    const char* panelClass;
    bool keepsTreeState;
    std::unique_ptr<MidiFxPanelBase> (*make) (EditorContext&);
};

/** The table row of a unit id, or null for an id outside 1..9. */
const MidiFxUnitEntry* findMidiFxUnitEntry (int id);

/** A new panel for the unit id; null for an unknown id or a unit without a panel. */
std::unique_ptr<MidiFxPanelBase> createMidiFxUnit (int id, EditorContext& context);
