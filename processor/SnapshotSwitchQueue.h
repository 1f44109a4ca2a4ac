#pragma once

#include <array>
#include <atomic>
#include <cstddef>

/** A bounded first-in first-out queue of snapshot parameter changes: any number of threads push, one
    thread (the message thread) pops. Pushing never locks, waits or allocates, so the audio thread may
    push; a full queue refuses the entry.
*/
class SnapshotSwitchQueue
{
public:
    struct Entry
    {
        int watchedIndex = 0;
        float value = 0.0f;
    };

    static constexpr size_t capacity = 1024;

    SnapshotSwitchQueue() noexcept;

    bool push (const Entry& entry) noexcept;
    bool pop (Entry& entry) noexcept;

    /** How many entries were ever claimed for pushing; taken by the popper to bound a drain. */
    size_t pushCount() const noexcept { return pushPosition.load (std::memory_order_acquire); }

    /** Pops only entries pushed before pushCount() said limit. */
    bool popBefore (size_t limit, Entry& entry) noexcept;

private:
    static_assert ((capacity & (capacity - 1)) == 0, "the capacity is a power of two");
    static constexpr size_t mask = capacity - 1;

    // Each cell's sequence number says whose turn it is: a pusher's when it equals the push position,
    // the popper's when it is one more.
    struct Cell
    {
        std::atomic<size_t> sequence { 0 };
        Entry entry;
    };

    std::array<Cell, capacity> cells;
    alignas (64) std::atomic<size_t> pushPosition { 0 };
    alignas (64) std::atomic<size_t> popPosition { 0 };
};
