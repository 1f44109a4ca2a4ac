#include "KvColourIds.h"

#include <mutex>
#include <unordered_map>

const juce::Identifier& KvColourIds::propertyOf (int colourId)
{
    // Styles ask for names while painting, which may happen off the message thread too. A name once
    // made stays where it is, so the reference outlives the lock.
    static std::mutex lock;
    static std::unordered_map<int, juce::Identifier> names;
    const std::scoped_lock held (lock);

    if (auto found = names.find (colourId); found != names.end())
        return found->second;

    // The name juce::Component gives the property: its prefix and the id in lower-case hex digits.
    return names.emplace (colourId, "jcclr_" + juce::String::toHexString ((juce::uint32) colourId)).first->second;
}

namespace
{
bool store (juce::Component& component, int colourId, juce::Colour colour)
{
    return component.getProperties().set (KvColourIds::propertyOf (colourId), (int) colour.getARGB());
}
} // namespace

void KvColourIds::set (juce::Component& component, int colourId, juce::Colour colour)
{
    if (store (component, colourId, colour))
        component.colourChanged();
}

void KvColourIds::setAll (juce::Component& component, std::initializer_list<std::pair<int, juce::Colour>> colours)
{
    auto changed = false;

    for (const auto& [colourId, colour] : colours)
        changed = store (component, colourId, colour) || changed;

    if (changed)
        component.colourChanged();
}

juce::Colour KvColourIds::find (const juce::Component& component, int colourId)
{
    return find (component, propertyOf (colourId), colourId);
}

juce::Colour KvColourIds::find (const juce::Component& component, const juce::Identifier& property, int colourId)
{
    if (auto* value = component.getProperties().getVarPointer (property))
        return juce::Colour ((juce::uint32) static_cast<int> (*value));

    return component.getLookAndFeel().findColour (colourId);
}
