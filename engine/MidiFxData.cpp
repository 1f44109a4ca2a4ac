/*
 * Stores the MIDI FX settings and turns parameter ids and the rack's text into what the engine
 * reads. A change is parsed, routed by its unit and setting letters and stored at once, while
 * values derived from several settings, such as the curve lines, follow after a short timer. The
 * rack text is parsed into a unit order, which is published together with a bit mask of the units
 * it holds. Lines and orders are built completely before they are published.
 */
#include "engine/MidiFxData.h"

#include <cmath>

bool MfxUnitOrder::contains (int unit) const noexcept
{
    // The cap keeps a count larger than the array from reading past its end.
    for (int i = 0; i < juce::jmin (count, capacity); ++i)
        if (units[i] == unit)
            return true;

    return false;
}

MidiFxData::MidiFxData()
{
    // Until the rack writes its text, play what the rack would show for a missing one.
    publishOrder (parseChainText ({}));
    // Gives the velocity unit lines to read before any curve point has changed.
    updateCurveLines();
}

MidiFxData::~MidiFxData()
{
    // Both stop while the members still exist, because timerCallback uses them.
    stopTimer (curveTimer);
    stopTimer (chainTimer);
}

void MidiFxData::parameterChanged (const juce::String& id, float value)
{
    ModelId parsed;

    // NaN and infinity are dropped here, before the integer conversions and clamps that can't
    // handle them.
    if (std::isfinite (value) && parsed.parse (id))
        apply (parsed, value);
}

void MidiFxData::apply (const ModelId& id, double value)
{
    // "J_" + unit letter + "_" + setting letter, and for a few settings a number after it.
    if (id.length < 5 || id.at (0) != 'J' || id.at (1) != '_' || id.at (3) != '_')
        return;

    // "J_D_c" gives unit 'D' and setting 'c', the shift of voice 1.
    const char unit = id.at (2);
    const char setting = id.at (4);

    if (unit == 'C')
    {
        // Scale ids may carry a key number, so they branch off before the test that admits only
        // five characters.
        applyScale (setting, id, value);
        return;
    }

    if (unit == 'E' && setting >= 'c' && setting <= 'e')
    {
        // Curve points: "J_E_c1" is the x of point 0, "J_E_c2" its y.
        const char coordinate = id.at (5);

        if (id.length != 6 || (coordinate != '1' && coordinate != '2'))
            return;

        // The letters 'c', 'd' and 'e' select points 0, 1 and 2.
        auto& point = curvePoints[setting - 'c'];
        const auto v = static_cast<float> (juce::jlimit (0.0, 1.0, value));
        (coordinate == '1' ? point.x : point.y) = v;
        // Starting a running timer begins its wait anew. Since x and y arrive as separate changes,
        // moving a point leads to one recalculation about 100 ms after the last of them.
        startTimer (curveTimer, 100);
        return;
    }

    if (unit == 'F' && setting == 'g')
    {
        int key = 0;

        // Keys count from 0, so "J_F_g11" is the last one and "J_F_g12" is ignored.
        if (id.readNumber (5, id.length, key) && id.length <= 7 && key < 12)
            chanceKeys[key] = toFlag (value);

        return;
    }

    // The numbered settings are dealt with by now, so a longer id is unknown.
    if (id.length != 5)
        return;

    switch (unit)
    {
        case 'A':
            if (setting == 'a')
                octPower = toFlag (value);
            else if (setting == 'b')
                octShift = toInt (value);
            break;

        case 'B':
            if (setting == 'a')
                tpPower = toFlag (value);
            else if (setting == 'b')
                tpAmount = toInt (value);
            else if (setting == 'c')
                tpMidiTrig = toFlag (value);
            break;

        case 'D':
            // The shift and velocity letters run in parallel over six voices: 'd' and 'j' both
            // belong to voice 2.
            if (setting == 'a')
                harmPower = toFlag (value);
            else if (setting >= 'b' && setting <= 'g')
                harmVoices[setting - 'b'].shift = toInt (value);
            else if (setting >= 'h' && setting <= 'm')
                harmVoices[setting - 'h'].velocity = static_cast<float> (value);
            break;

        case 'E':
            // The curve points 'c' to 'e' were stored above and don't get here.
            if (setting == 'a')
                veloPower = toFlag (value);
            else if (setting == 'b')
                veloRandom = static_cast<float> (value);
            break;

        case 'F':
            switch (setting)
            {
                case 'a':
                    chancePower = toFlag (value);
                    break;
                case 'b':
                    chanceKeep = static_cast<float> (value);
                    break;
                case 'c':
                    chanceNoteLow = toInt (value);
                    break;
                case 'd':
                    chanceNoteHigh = toInt (value);
                    break;
                case 'e':
                    chanceVelLow = toInt (value);
                    break;
                case 'f':
                    chanceVelHigh = toInt (value);
                    break;
                default:
                    break;
            }
            break;

        // The notepad has only its switch here, as its text doesn't affect the events.
        case 'G':
            if (setting == 'a')
                notepadPower = toFlag (value);
            break;

        case 'H':
            switch (setting)
            {
                case 'a':
                    compPower = toFlag (value);
                    break;
                case 'b':
                    compThreshold = static_cast<float> (value);
                    break;
                case 'c':
                    compRatio = static_cast<float> (value);
                    break;
                case 'd':
                    compGain = static_cast<float> (value);
                    break;
                default:
                    break;
            }
            break;

        case 'I':
            switch (setting)
            {
                case 'a':
                    rangePower = toFlag (value);
                    break;
                case 'b':
                    rangeOutMode = toInt (value);
                    break;
                case 'c':
                    // Low and high are stored independently. With low above high, the RANGE unit
                    // finds every note outside and drops them all.
                    rangeNoteLow = toInt (value);
                    break;
                case 'd':
                    rangeNoteHigh = toInt (value);
                    break;
                case 'e':
                    rangeVelLow = toInt (value);
                    break;
                case 'f':
                    rangeVelHigh = toInt (value);
                    break;
                default:
                    break;
            }
            break;

        default:
            break;
    }
}

void MidiFxData::applyScale (char setting, const ModelId& id, double value)
{
    // While updates are held, scale settings are dropped and not queued, the power switch
    // included.
    if (scaleUpdatesHeld != 0 || setting > 'f')
        return;

    if (setting == 'd' || setting == 'e')
    {
        // Key properties "J_C_d1".."J_C_d7" (white keys) and "J_C_e1".."J_C_e5" (black keys).
        int key = 0;

        // The value of a key isn't stored here: a valid id just starts the reload timer, and
        // during a scale switch not even that.
        if (id.length == 6 && id.readNumber (5, 6, key) && key >= 1 && key <= (setting == 'd' ? 7 : 5)
            && scale.scaleSwitching == 0)
            scale.startTimer (ScaleData::reloadTimer, 30);

        return;
    }

    if (id.length != 5)
        return;

    // Read once, so the range checks and the indexing below use the same row.
    const int row = scale.currentRow;

    switch (setting)
    {
        case 'a':
            scale.power = toFlag (value);
            break;
        case 'b':
            // Root and root shift belong to the row selected at this moment; the other rows keep
            // theirs.
            if (row >= 0 && row < ScaleData::numRows)
                scale.roots[row].root = juce::jlimit (0, 11, toInt (value));
            break;
        case 'c':
            if (row >= 0 && row < ScaleData::numRows)
                scale.roots[row].rootShift = toFlag (value);
            break;
        case 'f':
        {
            const int newRow = toInt (value);

            // An invalid row is ignored instead of clamped, so the current selection stays.
            if (newRow < 0 || newRow >= ScaleData::numRows)
                break;

            scale.currentRow = newRow;

            // The row has already changed at this point; only the reload depends on
            // scaleSwitching.
            if (scale.scaleSwitching == 0)
                scale.startTimer (ScaleData::reloadTimer, 30);

            break;
        }
        default:
            break;
    }
}

void MidiFxData::timerCallback (int timerId)
{
    if (timerId == curveTimer)
    {
        // JUCE timers repeat until stopped, so each is stopped first to act once per start.
        stopTimer (curveTimer);
        updateCurveLines();
    }
    else if (timerId == chainTimer)
    {
        stopTimer (chainTimer);
        publishOrder (parseChainText (getChainText()));
    }
}

// Stores the text at once but publishes the order either now or after delayMs.
void MidiFxData::setChainText (const juce::String& text, int delayMs)
{
    {
        // The lock covers only the assignment and is released before the text is parsed.
        const juce::SpinLock::ScopedLockType sl (chainTextLock);
        chainText = text;
    }

    if (delayMs > 0)
    {
        // The callback reads the text stored by then, so several calls within the delay publish
        // just the last one.
        startTimer (chainTimer, delayMs);
    }
    else
    {
        // A publish still pending from an earlier call would only repeat this one.
        stopTimer (chainTimer);
        publishOrder (parseChainText (text));
    }
}

juce::String MidiFxData::getChainText() const
{
    // The caller gets its own String, so it can parse without holding the lock.
    const juce::SpinLock::ScopedLockType sl (chainTextLock);
    return chainText;
}

// Reads numbers separated by white space, where n / 10 - 1 is the unit and the last digit has no
// effect: "FX:10 31" gives units 0 and 2. Tokens beyond the capacity are ignored.
MfxUnitOrder MidiFxData::parseChainText (const juce::String& text)
{
    const auto source = text.isEmpty() ? juce::String (defaultChainText) : text;
    auto p = source.getCharPointer();

    // The first three characters are the "FX:" tag, whatever they hold.
    for (int i = 0; i < 3 && ! p.isEmpty(); ++i)
        ++p;

    MfxUnitOrder order;

    while (! p.isEmpty() && order.count < MfxUnitOrder::capacity)
    {
        const auto c = *p;

        if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
        {
            ++p;
            continue;
        }

        // A token: its leading digits make the number (none gives 0), the rest is skipped.
        int n = 0;

        // Ending at 1000 keeps a long run of digits from overflowing: "12345" stops at 1234, and
        // the loop below skips the 5.
        for (; p.isDigit() && n < 1000; ++p)
            n = n * 10 + static_cast<int> (*p - '0');

        while (! p.isEmpty() && *p != ' ' && *p != '\n' && *p != '\r' && *p != '\t')
            ++p;

        // The clamp makes every token a valid unit: 0 gives -1 and becomes 0, 250 gives 24 and
        // becomes the last type.
        order.units[order.count++] = juce::jlimit (0, numUnitTypes - 1, n / 10 - 1);
    }

    return order;
}

void MidiFxData::publishOrder (const MfxUnitOrder& order)
{
    std::uint32_t mask = 0;

    // A unit listed twice sets the same bit, so the mask tells presence and not number. The shift
    // relies on the parser's clamped unit numbers.
    for (int i = 0; i < order.count; ++i)
        mask |= 1u << order.units[i];

    unitOrder.publish (order);
    // Stored after the order and with release, to pair with the acquire load in hasUnit: a thread
    // that sees the new mask also sees what was written before it.
    unitMask.store (mask, std::memory_order_release);
    orderChanged = 1;
}

bool MidiFxData::hasUnit (int unit) const noexcept
{
    // The range test must come first, because shifting by a negative or too large amount is
    // undefined.
    return unit >= 0 && unit < numUnitTypes && ((unitMask.load (std::memory_order_acquire) >> unit) & 1u) != 0;
}

void MidiFxData::updateCurveLines()
{
    // The points are read once, so both segments are built on the same middle point.
    const float x[3] = { curvePoints[0].x, curvePoints[1].x, curvePoints[2].x };
    const float y[3] = { curvePoints[0].y, curvePoints[1].y, curvePoints[2].y };
    curveLines.publish (computeCurveLines (x, y));
    curveLinesReady = 1;
}

CurveLines MidiFxData::computeCurveLines (const float x[3], const float y[3]) noexcept
{
    // The curve editor keeps the points in increasing x; two points on one x would make a vertical
    // segment, which is drawn flat instead.
    const auto segment = [] (float xa, float ya, float xb, float yb, float& slope, float& offset)
    {
        if (std::abs (xa - xb) < 1.0e-6f)
        {
            slope = 0.0f;
            offset = yb;
        }
        else
        {
            // From (0, 0) to (0.5, 0.75) this gives slope 1.5 and offset 0; from (0.5, 0.75) to
            // (1, 1) slope 0.5 and offset 0.5. Both yield 0.75 at x = 0.5, so the lines join
            // there.
            slope = (ya - yb) / (xa - xb);
            offset = ya - xa * slope;
        }
    };

    CurveLines lines;
    segment (x[0], y[0], x[1], y[1], lines.slope1, lines.offset1);
    segment (x[1], y[1], x[2], y[2], lines.slope2, lines.offset2);
    return lines;
}

// Copies setting by setting into another instance. The rack text and unit order are not part of
// it, so the target keeps its own rack.
void MidiFxData::copyTo (MidiFxData& other) const
{
    other.octPower = octPower;
    other.octShift = octShift;
    other.tpPower = tpPower;
    other.tpAmount = tpAmount;
    other.tpMidiTrig = tpMidiTrig;

    other.scale.power = scale.power;
    other.scale.currentRow = scale.currentRow;

    // Rows go through getRow and setRow as whole units instead of field by field.
    for (int r = 0; r < ScaleData::numRows; ++r)
        other.scale.setRow (r, scale.getRow (r));

    other.harmPower = harmPower;
    std::copy (std::begin (harmVoices), std::end (harmVoices), std::begin (other.harmVoices));

    other.veloPower = veloPower;
    other.veloRandom = veloRandom;
    std::copy (std::begin (curvePoints), std::end (curvePoints), std::begin (other.curvePoints));
    // The finished lines are passed on, so the target's velocity unit needn't wait for a curve
    // timer of its own.
    other.curveLines.publish (curveLines.read());

    other.chancePower = chancePower;
    other.chanceKeep = chanceKeep;
    other.chanceNoteLow = chanceNoteLow;
    other.chanceNoteHigh = chanceNoteHigh;
    other.chanceVelLow = chanceVelLow;
    other.chanceVelHigh = chanceVelHigh;
    std::copy (std::begin (chanceKeys), std::end (chanceKeys), std::begin (other.chanceKeys));

    other.compPower = compPower;
    other.compThreshold = compThreshold;
    other.compRatio = compRatio;
    other.compGain = compGain;

    other.rangePower = rangePower;
    other.rangeOutMode = rangeOutMode;
    other.rangeNoteLow = rangeNoteLow;
    other.rangeNoteHigh = rangeNoteHigh;
    other.rangeVelLow = rangeVelLow;
    other.rangeVelHigh = rangeVelHigh;
}
