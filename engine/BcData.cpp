/*
 * Turns ids and values into writes on the current row. parameterChanged parses the id and hands it
 * to apply, which stores the three-character header ids itself and passes longer ones to
 * applyToCell. That stores weights and flags directly and leaves the other cell fields to
 * writeCellField. The selector "I_e" changes currentRow, so the order of calls decides which row a
 * value lands in.
 */
#include "engine/BcData.h"

#include <cmath>

BcRow BcRow::makeDefault() noexcept
{
    BcRow row;

    for (int c = 0; c < numCells; ++c)
        row.cells[c].block = c % 4 + 1;

    return row;
}

BcData::BcData()
{
    for (auto& row : rows)
        row = BcRow::makeDefault();
}

void BcData::parameterChanged (const juce::String& id, float value)
{
    ModelId parsed;

    // NaN and infinity stop here, before any conversion to int.
    if (std::isfinite (value) && parsed.parse (id))
        apply (parsed, value);
}

void BcData::apply (const ModelId& id, double value) noexcept
{
    if (id.length < 3 || id.at (0) != 'I' || id.at (1) != '_')
        return;

    // Read once, so that the range check and the index below use the same value.
    const int rowIndex = currentRow;

    if (rowIndex < 0 || rowIndex >= numRows)
        return;

    auto& row = rows[rowIndex];
    const char letter = id.at (2);

    if (id.length == 3)
    {
        // Header numbers are stored without limits, unlike cell fields: a size of 100 stays 100
        // until a reader bounds it.
        switch (letter)
        {
            case 'a':
                row.power = toFlag (value);
                break;
            case 'b':
                row.direction = toInt (value);
                break;
            case 'c':
                row.speed = toInt (value);
                break;
            case 'd':
                row.size = toInt (value);
                break;
            case 'n':
                row.shuffle = static_cast<float> (value);
                break;
            case 'q':
                row.loopOn = toFlag (value);
                break;
            case 'r':
                row.loopStart = toInt (value);
                break;
            case 's':
                row.loopLength = toInt (value);
                break;
            case 'e':
            {
                const int newRow = toInt (value);

                // A selector outside 0..7 leaves the current row as it was.
                if (newRow >= 0 && newRow < numRows)
                    currentRow = newRow;

                break;
            }
            default:
                break;
        }

        return;
    }

    applyToCell (row, id, value);
}

bool BcData::applyToCell (BcRow& row, const ModelId& id, double value) noexcept
{
    const char letter = id.at (2);
    int cell = 0;

    if (id.length < 4 || id.at (0) != 'I' || id.at (1) != '_')
        return false;

    if (letter == 'o')
    {
        // "I_o" + cell + "_" + weight index
        int k = 0;

        // For "I_o12_3" the cell comes from characters 3 and 4 and the weight from the last one:
        // blockWeights[3] of cell 12.
        if (id.at (id.length - 2) == '_' && id.readNumber (3, id.length - 2, cell)
            && id.readNumber (id.length - 1, id.length, k) && cell < BcRow::numCells && k < BcCell::numBlockWeights)
        {
            row.cells[cell].blockWeights[k] = static_cast<float> (juce::jlimit (0.0, 1.0, value));
            return true;
        }

        return false;
    }

    if (letter == 'l')
    {
        // "I_l" + cell + flag number 10..24
        int flag = 0;

        // The last two characters are the flag and whatever precedes them is the cell: "I_l513" is
        // cell 5, flag 13, so randomize[3]. The split relies on flags having two digits.
        if (id.length >= 6 && id.readNumber (3, id.length - 2, cell) && id.readNumber (id.length - 2, id.length, flag)
            && cell < BcRow::numCells && flag >= 10 && flag < 10 + BcCell::numRandomize)
        {
            row.cells[cell].randomize[flag - 10] = toFlag (value);
            return true;
        }

        return false;
    }

    return id.length <= 5 && id.readNumber (3, id.length, cell) && cell < BcRow::numCells
           && writeCellField (row.cells[cell], letter, value);
}

bool BcData::writeCellField (BcCell& cell, char letter, double value) noexcept
{
    // Values out of range move to the nearest limit instead of being dropped: 12 for 'f' becomes
    // 10.
    const auto limited = [value] (int low, int high) { return juce::jlimit (low, high, toInt (value)); };

    switch (letter)
    {
        case 'f':
            cell.block = limited (1, 10);
            break;
        case 'g':
            cell.repeats = limited (0, 7);
            break;
        case 'h':
            cell.blockSnapshot = limited (0, 8);
            break;
        case 'i':
            cell.transpose = limited (0, 24);
            break;
        case 'k':
            cell.directionOverride = limited (0, 6);
            break;
        case 'p':
            cell.scaleRow = limited (0, 4);
            break;
        default:
            return false;
    }

    return true;
}

// Must agree with the initial values in BcCell and with BcRow::makeDefault: for 'f', cell 5 gives
// 5 % 4 + 1 = 2.
double BcData::cellFieldDefault (char letter, int cell) noexcept
{
    switch (letter)
    {
        case 'f':
            return cell % 4 + 1;
        case 'i':
            return 12.0;
        default:
            return 0.0;
    }
}
