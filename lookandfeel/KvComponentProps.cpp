#include "KvComponentProps.h"

#include "KvColourIds.h"

#include <array>
#include <cstring>

namespace
{
juce::String readText (const juce::Component& component, const juce::Identifier& name, const juce::var& defaultValue)
{
    if (auto* value = component.getProperties().getVarPointer (name))
        return value->toString();

    return defaultValue.toString();
}

/** A double property as the readers see it: its text parsed back, as a number and as a whole number.
    Formatting a double as text is the dearest part of a style's paint, and the step widgets' fade
    levels take only a few dozen values, so each value's reading is kept, by its exact bits. */
struct DoubleReading
{
    double number;
    int flag;
};

DoubleReading readDouble (double value)
{
    struct Entry
    {
        juce::uint64 bits = 0;
        bool used = false;
        DoubleReading reading {};
    };

    thread_local std::array<Entry, 128> kept;

    juce::uint64 bits;
    std::memcpy (&bits, &value, sizeof (bits));
    auto& entry = kept[(size_t) ((bits ^ (bits >> 29) ^ (bits >> 47)) % kept.size())];

    if (! entry.used || entry.bits != bits)
    {
        const auto text = juce::var (value).toString();
        entry = { bits, true, { text.getDoubleValue(), text.getIntValue() } };
    }

    return entry.reading;
}

/** The stored value, or the default when there is none. */
const juce::var& valueOr (const juce::Component& component, const juce::Identifier& name, const juce::var& defaultValue)
{
    if (auto* value = component.getProperties().getVarPointer (name))
        return *value;

    return defaultValue;
}
} // namespace

// Whole numbers and flags read as their text would without making it; doubles through the kept
// readings; anything else (text above all) is parsed as it comes.
double KvComponentProps::getNumber (const juce::Component& component, const juce::Identifier& name, double defaultValue)
{
    const juce::var fallback (defaultValue);
    const auto& value = valueOr (component, name, fallback);

    if (value.isInt() || value.isBool())
        return (double) (int) value;

    if (value.isDouble())
        return readDouble ((double) value).number;

    return value.toString().getDoubleValue();
}

int KvComponentProps::getFlag (const juce::Component& component, const juce::Identifier& name, int defaultValue)
{
    const juce::var fallback (defaultValue);
    const auto& value = valueOr (component, name, fallback);

    if (value.isInt() || value.isBool())
        return (int) value;

    if (value.isDouble())
        return readDouble ((double) value).flag;

    return value.toString().getIntValue();
}

juce::String KvComponentProps::getWord (const juce::Component& component,
                                        const juce::Identifier& name,
                                        const juce::String& defaultValue)
{
    return readText (component, name, defaultValue);
}

juce::Colour KvComponentProps::getColour (const juce::Component& component,
                                          const juce::Identifier& name,
                                          const juce::String& defaultText)
{
    return textToColour (readText (component, name, defaultText));
}

juce::Colour KvComponentProps::getColour (const juce::Component& component,
                                          const juce::Identifier& name,
                                          juce::Colour defaultColour)
{
    return getColour (component, name, colourToText (defaultColour));
}

void KvComponentProps::setNumber (juce::Component& component, const juce::Identifier& name, double value)
{
    component.getProperties().set (name, value);
}

void KvComponentProps::setFlag (juce::Component& component, const juce::Identifier& name, int value)
{
    component.getProperties().set (name, value);
}

void KvComponentProps::setWord (juce::Component& component, const juce::Identifier& name, const juce::String& value)
{
    component.getProperties().set (name, value);
}

void KvComponentProps::setColour (juce::Component& component, const juce::Identifier& name, juce::Colour colour)
{
    component.getProperties().set (name, colourToText (colour));
}

juce::String KvComponentProps::colourToText (juce::Colour colour)
{
    return juce::String::toHexString ((int) colour.getARGB());
}

juce::Colour KvComponentProps::textToColour (const juce::String& text) noexcept
{
    return juce::Colour ((juce::uint32) text.getHexValue32());
}

KvColourId::KvColourId (int colourId) : id (colourId), property (KvColourIds::propertyOf (colourId)) {}

juce::Colour KvComponentProps::findColour (const juce::Component& component, const KvColourId& colour)
{
    return KvColourIds::find (component, colour.property, colour.id);
}
