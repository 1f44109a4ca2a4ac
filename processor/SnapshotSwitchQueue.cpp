#include "processor/SnapshotSwitchQueue.h"

SnapshotSwitchQueue::SnapshotSwitchQueue() noexcept
{
    for (size_t i = 0; i < capacity; ++i)
        cells[i].sequence.store (i, std::memory_order_relaxed);
}

bool SnapshotSwitchQueue::push (const Entry& entry) noexcept
{
    auto position = pushPosition.load (std::memory_order_relaxed);

    for (;;)
    {
        auto& cell = cells[position & mask];
        const auto sequence = cell.sequence.load (std::memory_order_acquire);
        const auto difference = (std::ptrdiff_t) sequence - (std::ptrdiff_t) position;

        if (difference == 0)
        {
            // Claim the cell; another pusher that got there first makes us look again.
            if (pushPosition.compare_exchange_weak (position, position + 1, std::memory_order_relaxed))
            {
                cell.entry = entry;
                cell.sequence.store (position + 1, std::memory_order_release);
                return true;
            }
        }
        else if (difference < 0)
        {
            return false; // full
        }
        else
        {
            position = pushPosition.load (std::memory_order_relaxed);
        }
    }
}

bool SnapshotSwitchQueue::pop (Entry& entry) noexcept
{
    const auto position = popPosition.load (std::memory_order_relaxed);
    auto& cell = cells[position & mask];

    if (cell.sequence.load (std::memory_order_acquire) != position + 1)
        return false; // empty, or the pusher of this cell has not finished yet

    entry = cell.entry;
    cell.sequence.store (position + capacity, std::memory_order_release);
    popPosition.store (position + 1, std::memory_order_relaxed);
    return true;
}

bool SnapshotSwitchQueue::popBefore (size_t limit, Entry& entry) noexcept
{
    // Positions only grow; the difference stays right when they wrap.
    if ((std::ptrdiff_t) (limit - popPosition.load (std::memory_order_relaxed)) <= 0)
        return false;

    return pop (entry);
}
