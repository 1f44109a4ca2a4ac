#include "KvCLAF_ArpTypButton.h"

namespace
{
// The row of each column, per play order (row 0 is the bottom one).
constexpr int playOrderRows[KvCLAF_ArpTypButton::numPlayOrders][8] = {
    { 0, 1, 2, 3, 0, 1, 2, 3 }, // up
    { 3, 2, 1, 0, 3, 2, 1, 0 }, // down
    { 0, 1, 2, 3, 2, 1, 0, 1 }, // updown1
    { 0, 1, 2, 3, 3, 2, 1, 0 }, // updown2
    { 3, 2, 1, 0, 1, 2, 3, 2 }, // downup1
    { 3, 2, 1, 0, 0, 1, 2, 3 }, // downup2
    { 0, 3, 1, 2, 0, 3, 1, 2 }, // converge
    { 2, 1, 3, 0, 2, 1, 3, 0 }, // diverge
};
} // namespace

const std::array<const char*, KvCLAF_ArpTypButton::numPlayOrders> KvCLAF_ArpTypButton::playOrderNames = {
    "up", "down", "updown1", "updown2", "downup1", "downup2", "converge", "diverge"
};

juce::Rectangle<float> KvCLAF_ArpTypButton::cellBounds (int column, int row) noexcept
{
    return { 7.25f * (float) column + 0.5f, 15.75f - 5.25f * (float) row + 0.5f, 6.25f, 4.25f };
}

KvCLAF_ArpTypButton::KvCLAF_ArpTypButton()
{
    for (int order = 0; order < numPlayOrders; ++order)
        for (int column = 0; column < 8; ++column)
            playOrderIcons[(size_t) order].addRectangle (cellBounds (column, playOrderRows[order][column]));
}

KvCLAF_ArpTypButton::~KvCLAF_ArpTypButton() = default;
