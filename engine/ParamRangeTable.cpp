/*
 * Finds parameter ranges by id hash: build fills a vector sorted by hash, find searches it by
 * halves and settles hash collisions by comparing the ids, and both clamp overloads go through
 * find. On an empty table find returns false and clamp hands the value back.
 */
#include "engine/ParamRangeTable.h"

#include <algorithm>

void ParamRangeTable::build (const juce::StringArray& ids, const juce::Array<juce::NormalisableRange<float>>& ranges)
{
    entries.clear();
    const auto count = juce::jmin (ids.size(), ranges.size());
    entries.reserve (static_cast<std::size_t> (count));

    for (int i = 0; i < count; ++i)
    {
        const auto& r = ranges.getReference (i);
        // A range may come with its start above its end; ordering the two gives jlimit the lower
        // bound first, so 1..0 is stored as 0..1.
        entries.push_back ({ ids[i].hash(), ids[i], { juce::jmin (r.start, r.end), juce::jmax (r.start, r.end) } });
    }

    // Stable, so of two entries with the same id the one earlier in the tables stays first, and
    // find returns it.
    std::stable_sort (entries.begin(), entries.end(), [] (const Entry& a, const Entry& b) { return a.hash < b.hash; });
}

bool ParamRangeTable::find (const juce::String& id, juce::Range<float>& range) const noexcept
{
    const auto h = id.hash();
    auto it = std::lower_bound (entries.begin(),
                                entries.end(),
                                h,
                                [] (const Entry& e, std::size_t value) { return e.hash < value; });

    for (; it != entries.end() && it->hash == h; ++it)
    {
        if (it->id == id)
        {
            range = it->range;
            return true;
        }
    }

    return false;
}

float ParamRangeTable::clamp (const juce::String& id, float value) const noexcept
{
    juce::Range<float> range;
    return find (id, range) ? juce::jlimit (range.getStart(), range.getEnd(), value) : value;
}

double ParamRangeTable::clamp (const juce::String& id, double value) const noexcept
{
    juce::Range<float> range;
    return find (id, range) ? juce::jlimit ((double) range.getStart(), (double) range.getEnd(), value) : value;
}
