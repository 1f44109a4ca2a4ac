#include "processor/MidiFxUnitReset.h"

#include "processor/OperationHost.h"
#include "processor/UndoStep.h"

namespace
{
struct ParamReset
{
    int unit;
    const char* id;
    float value;
};

// In the order they are written; every value is the catalogue default, the power switches on.
const ParamReset paramResets[] = {
    { 0, "J_A_a", 1 },   { 0, "J_A_b", 2 },   { 1, "J_B_a", 1 },   { 1, "J_B_b", 12 },  { 2, "J_C_a", 1 },
    { 2, "J_C_b", 0 },   { 2, "J_C_c", 0 },   { 3, "J_D_a", 1 },   { 3, "J_D_b", 36 },  { 3, "J_D_h", 1 },
    { 3, "J_D_c", 36 },  { 3, "J_D_i", 1 },   { 3, "J_D_d", 36 },  { 3, "J_D_j", 1 },   { 3, "J_D_e", 36 },
    { 3, "J_D_k", 1 },   { 3, "J_D_f", 36 },  { 3, "J_D_l", 1 },   { 3, "J_D_g", 36 },  { 3, "J_D_m", 1 },
    { 4, "J_E_a", 1 },   { 4, "J_E_b", 0 },   { 5, "J_F_a", 1 },   { 5, "J_F_b", 1 },   { 5, "J_F_c", 0 },
    { 5, "J_F_e", 0 },   { 5, "J_F_d", 127 }, { 5, "J_F_f", 127 }, { 5, "J_F_g0", 1 },  { 5, "J_F_g1", 1 },
    { 5, "J_F_g2", 1 },  { 5, "J_F_g3", 1 },  { 5, "J_F_g4", 1 },  { 5, "J_F_g5", 1 },  { 5, "J_F_g6", 1 },
    { 5, "J_F_g7", 1 },  { 5, "J_F_g8", 1 },  { 5, "J_F_g9", 1 },  { 5, "J_F_g10", 1 }, { 5, "J_F_g11", 1 },
    { 6, "J_I_a", 1 },   { 6, "J_I_b", 0 },   { 6, "J_I_c", 0 },   { 6, "J_I_e", 0 },   { 6, "J_I_d", 127 },
    { 6, "J_I_f", 127 }, { 7, "J_G_a", 1 },   { 8, "J_H_a", 1 },   { 8, "J_H_b", 1 },   { 8, "J_H_c", 0.23f },
    { 8, "J_H_d", 0 },
};

struct TreeReset
{
    int unit;
    const char* name;
    float value;
};

// Scale keys on "mastertree" itself: no reader takes them, their change makes the model reload the
// current scale snapshot. The velocity curve is the straight line through (0, 0), (0.5, 0.5), (1, 1).
const TreeReset treeResets[] = {
    { 2, "J_C_d1", 1 },    { 2, "J_C_d2", 1 }, { 2, "J_C_d3", 1 }, { 2, "J_C_d4", 1 }, { 2, "J_C_d5", 1 },
    { 2, "J_C_d6", 1 },    { 2, "J_C_d7", 1 }, { 2, "J_C_e1", 1 }, { 2, "J_C_e2", 1 }, { 2, "J_C_e3", 1 },
    { 2, "J_C_e4", 1 },    { 2, "J_C_e5", 1 }, { 4, "J_E_c1", 0 }, { 4, "J_E_c2", 0 }, { 4, "J_E_d1", 0.5f },
    { 4, "J_E_d2", 0.5f }, { 4, "J_E_e1", 1 }, { 4, "J_E_e2", 1 },
};

constexpr int scaleUnit = 2;
constexpr int notepadUnit = 7;
} // namespace

MidiFxUnitReset::MidiFxUnitReset (OperationHost& processorToUse) : processor (processorToUse) {}

void MidiFxUnitReset::resetMidiFxUnit (int unit)
{
    const UndoStep step (processor, UndoStep::Kind::joinCurrent);

    for (const auto& reset : paramResets)
        if (reset.unit == unit)
            processor.setParameterValue (processor.paramIds.indexOf (reset.id), reset.value);

    for (const auto& reset : treeResets)
    {
        if (reset.unit != unit)
            continue;

        if (unit == scaleUnit)
            processor.setTreeProperty (processor.masterTree, juce::String (reset.name), (int) reset.value);
        else
            processor.setTreeProperty (processor.masterTree, juce::String (reset.name), reset.value);

        // A property that already held the value notifies nobody, and the reload must still happen.
        processor.model.parameterChanged (reset.name, reset.value);
    }

    if (unit == notepadUnit)
        processor.setTreeProperty (processor.masterTree, juce::String ("J_G_b"), juce::String());
}
