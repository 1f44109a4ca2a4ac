/*
 * Turns ids and loosely typed property values into plain characters and numbers. An id is first
 * copied by parse, and readNumber then picks digits out of that copy. Tree reads go through
 * tryReadTreeNumber to tryReadNumber, and the caller's result is written only on success.
 */
#include "engine/KvDataModelBase.h"

#include <cmath>
#include <limits>

void KvDataModelBase::parameterChanged (const juce::String&, float) {}

bool KvDataModelBase::ModelId::parse (const juce::String& id) noexcept
{
    length = 0;
    auto p = id.getCharPointer();

    while (! p.isEmpty())
    {
        const auto c = p.getAndAdvance();

        // Checked before the write, so a 16th character fails and text[15] stays free for the
        // terminator.
        if (c >= 128 || length == maxLength)
        {
            length = 0;
            return false;
        }

        text[length++] = static_cast<char> (c);
    }

    text[length] = 0;
    return length > 0;
}

bool KvDataModelBase::ModelId::readNumber (int start, int end, int& result) const noexcept
{
    // A lone "0" passes but "07" fails; four digits at most keep n within 9999.
    if (start < 0 || end > length || end <= start || end - start > 4 || (end - start > 1 && text[start] == '0'))
        return false;

    int n = 0;

    for (int i = start; i < end; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return false;

        n = n * 10 + (text[i] - '0');
    }

    result = n;
    return true;
}

int KvDataModelBase::toInt (double value) noexcept
{
    // NaN has to go first, since clamping cannot bring it into range.
    if (! std::isfinite (value))
        return 0;

    constexpr auto low = static_cast<double> (std::numeric_limits<int>::min());
    constexpr auto high = static_cast<double> (std::numeric_limits<int>::max());
    return static_cast<int> (juce::jlimit (low, high, value));
}

bool KvDataModelBase::tryReadNumber (const juce::var& v, double& result)
{
    if (v.isVoid() || v.isUndefined())
        return false;

    double n = 0.0;

    // Arrays, objects and other types match neither branch and count as 0, with success.
    if (v.isInt() || v.isInt64() || v.isDouble() || v.isBool())
        n = static_cast<double> (v);
    else if (v.isString())
        n = v.toString().getDoubleValue();

    if (! std::isfinite (n))
        return false;

    result = n;
    return true;
}

bool KvDataModelBase::tryReadTreeNumber (const juce::ValueTree& node, const juce::Identifier& name, double& result)
{
    const auto* v = node.getPropertyPointer (name);
    return v != nullptr && tryReadNumber (*v, result);
}

double KvDataModelBase::readTreeNumber (const juce::ValueTree& node, const juce::Identifier& name, double defaultValue)
{
    double n = defaultValue;
    return tryReadTreeNumber (node, name, n) ? n : defaultValue;
}
