#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>

/** Base of every part of the pattern model: a value-tree listener that does nothing by itself, plus the
    parameter-change entry point that the model's parts override.

    Also holds the conversions every part shares, so that ids and values from a host or a document are
    read the same way everywhere: integers truncate toward zero (saturating, never undefined), on/off
    fields are on above 0.5, and ids are parsed from a plain character copy without allocating.
*/
class KvDataModelBase : public juce::ValueTree::Listener
{
public:
    KvDataModelBase() = default;
    ~KvDataModelBase() override = default;

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override {}
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override {}
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override {}
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override {}
    void valueTreeParentChanged (juce::ValueTree&) override {}
    void valueTreeRedirected (juce::ValueTree&) override {}

    /** A parameter id or tree property name with its value in range units. Does nothing here. */
    virtual void parameterChanged (const juce::String& id, float value);

    //==============================================================================
    /** An id copied into ASCII characters. Parsing fails for ids longer than any the model knows and for
        non-ASCII text, so such ids are ignored without further checks. */
    struct ModelId
    {
        static constexpr int maxLength = 15;

        char text[maxLength + 1] {};
        int length = 0;

        bool parse (const juce::String& id) noexcept;

        char at (int index) const noexcept { return index >= 0 && index < length ? text[index] : 0; }

        /** Reads the characters [start, end) as a decimal number of 1 to 4 digits without leading zeros
            (as ids write them); false for anything else. */
        bool readNumber (int start, int end, int& result) const noexcept;
    };

    /** Truncation toward zero, saturating at the int range; non-finite values give 0. */
    static int toInt (double value) noexcept;

    static std::uint8_t toFlag (double value) noexcept { return value > 0.5 ? 1 : 0; }

    /** A property value as a number: text is parsed (non-numeric text gives 0), booleans give 0 or 1.
        Returns false for a void value or a number that is not finite. */
    static bool tryReadNumber (const juce::var& value, double& result);

    /** A tree property as a number: text is parsed (non-numeric text gives 0), booleans give 0 or 1.
        Returns false when the property is missing or its number is not finite. */
    static bool tryReadTreeNumber (const juce::ValueTree& node, const juce::Identifier& name, double& result);

    /** As above, with defaultValue for a missing or non-finite property. */
    static double readTreeNumber (const juce::ValueTree& node, const juce::Identifier& name, double defaultValue);

private:
    JUCE_DECLARE_NON_COPYABLE (KvDataModelBase)
};
