#include "KvComponentProps.h"

namespace
{
juce::String readText (const juce::Component& component, const juce::Identifier& name, const juce::var& defaultValue)
{
    if (auto* value = component.getProperties().getVarPointer (name))
        return value->toString();

    return defaultValue.toString();
}
} // namespace

double KvComponentProps::getNumber (const juce::Component& component, const juce::Identifier& name, double defaultValue)
{
    return readText (component, name, defaultValue).getDoubleValue();
}

int KvComponentProps::getFlag (const juce::Component& component, const juce::Identifier& name, int defaultValue)
{
    return readText (component, name, defaultValue).getIntValue();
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
