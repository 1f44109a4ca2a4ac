/*
 * Owns one unit of each type and runs them over an event list in the order published by the model.
 * A whole list can be processed directly, or a group at its end can be moved to a private list,
 * processed there and appended again. Both ways report whether the first note of a divided step
 * was dropped. Settings stay in the model, which the units read for themselves.
 */
#include "engine/MidiFxChain.h"

#include "engine/MasterData.h"
#include "engine/MfxEngChnc.h"
#include "engine/MfxEngComp.h"
#include "engine/MfxEngHarm.h"
#include "engine/MfxEngNtpd.h"
#include "engine/MfxEngOct.h"
#include "engine/MfxEngRng.h"
#include "engine/MfxEngScl.h"
#include "engine/MfxEngTp.h"
#include "engine/MfxEngVel.h"

// Slots are filled by type constant because the rack order stores these same indices; the loops
// below rely on no slot being empty.
MidiFxChain::MidiFxChain (MasterData* modelToUse) : model (modelToUse)
{
    units[MidiFxData::octaveUnit] = std::make_unique<MfxEngOct> (model);
    units[MidiFxData::transposeUnit] = std::make_unique<MfxEngTp> (model);
    units[MidiFxData::scaleUnit] = std::make_unique<MfxEngScl> (model);
    units[MidiFxData::harmonizerUnit] = std::make_unique<MfxEngHarm> (model);
    units[MidiFxData::velocityUnit] = std::make_unique<MfxEngVel> (model);
    units[MidiFxData::chanceUnit] = std::make_unique<MfxEngChnc> (model);
    units[MidiFxData::rangeUnit] = std::make_unique<MfxEngRng> (model);
    units[MidiFxData::notepadUnit] = std::make_unique<MfxEngNtpd> (model);
    units[MidiFxData::compressorUnit] = std::make_unique<MfxEngComp> (model);
}

MidiFxChain::~MidiFxChain() = default;

void MidiFxChain::prepare (double sampleRate, int blockSize)
{
    // This reserve limits how far a unit can grow a group, and a nonzero capacity is also how
    // processGroup knows that prepare has run.
    group.reserve (groupCapacity);
    for (auto& unit : units)
        unit->prepare (sampleRate, blockSize);
}

bool MidiFxChain::process (const juce::dsp::AudioBlock<float>& ramp,
                           std::vector<NoteEvent>& events,
                           const std::vector<HeldNote>& held,
                           int numSamples)
{
    if (model != nullptr)
    {
        // Copied once per block, so the loop below works on one order from start to end.
        model->midiFx.readUnitOrder (order);
        model->midiFx.orderChanged = 0;
    }

    // A unit listed twice runs twice, an unlisted one not at all. The clamps keep count and index
    // inside their arrays.
    for (int i = 0; i < juce::jlimit (0, MfxUnitOrder::capacity, order.count); ++i)
        units[static_cast<size_t> (juce::jlimit (0, 8, order.units[i]))]->process (ramp, events, held, numSamples);

    // Both are asked every time, so neither keeps a stale flag.
    const auto chanceDropped = units[MidiFxData::chanceUnit]->takeDroppedRepeatFlag();
    const auto rangeDropped = units[MidiFxData::rangeUnit]->takeDroppedRepeatFlag();
    return chanceDropped || rangeDropped;
}

bool MidiFxChain::processGroup (const juce::dsp::AudioBlock<float>& ramp,
                                std::vector<NoteEvent>& events,
                                size_t firstIndex,
                                const std::vector<HeldNote>& held,
                                int numSamples)
{
    // Unprepared there is no room for the group: it is not played (as an unprepared output plays
    // nothing).
    if (group.capacity() == 0)
    {
        events.resize (juce::jmin (firstIndex, events.size()));
        return false;
    }

    group.clear();
    // Events beyond the group's capacity are left out, as growing the list here would allocate.
    for (auto i = firstIndex; i < events.size() && group.size() < group.capacity(); ++i)
        group.push_back (events[i]);
    // Cuts the group off the main list but keeps its capacity; the minimum stops a firstIndex past
    // the end from growing the list.
    events.resize (juce::jmin (firstIndex, events.size()));

    const auto dropped = process (ramp, group, held, numSamples);

    // The group may come back longer or shorter than it went in; what doesn't fit the main list's
    // capacity is lost.
    for (const auto& e : group)
        if (events.size() < events.capacity())
            events.push_back (e);

    return dropped;
}

void MidiFxChain::setRandomSeed (juce::int64 seed)
{
    // A seed of its own for each slot keeps the units' random sequences apart.
    for (size_t i = 0; i < units.size(); ++i)
        units[i]->setRandomSeed (seed + static_cast<juce::int64> (i));
}
