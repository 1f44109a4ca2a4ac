#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The value range of every parameter by id, built once from the parameter catalogue's id and range
    tables, so the pattern model can bound values from a document without knowing the catalogue.
    Lookups neither allocate nor lock; build it before anything else reads it.
*/
class ParamRangeTable
{
public:
    ParamRangeTable() = default;

    /** Takes the parallel id and range tables; entries beyond the shorter of the two are ignored. */
    void build (const juce::StringArray& ids, const juce::Array<juce::NormalisableRange<float>>& ranges);

    bool isEmpty() const noexcept { return entries.empty(); }

    /** The range of the entry with this id; false when there is none. */
    bool find (const juce::String& id, juce::Range<float>& range) const noexcept;

    /** Limits value to the range of the entry with this id; values of unknown ids stay as they are. */
    float clamp (const juce::String& id, float value) const noexcept;
    double clamp (const juce::String& id, double value) const noexcept;

private:
    struct Entry
    {
        std::size_t hash;
        juce::String id;
        juce::Range<float> range;
    };

    std::vector<Entry> entries; // sorted by hash

    JUCE_DECLARE_NON_COPYABLE (ParamRangeTable)
};
