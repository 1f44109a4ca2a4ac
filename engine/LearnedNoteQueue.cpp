/*
 * Runs a ring on two counters that are never reduced; their unsigned difference is the fill level,
 * and slots stay in sequence past overflow because 128 divides 2^32.
 */
#include "engine/LearnedNoteQueue.h"

bool LearnedNoteQueue::push (int note) noexcept
{
    const auto w = writePos.load (std::memory_order_relaxed);

    if (w - readPos.load (std::memory_order_acquire) >= static_cast<std::uint32_t> (capacity))
        return false;

    notes[w % capacity] = note;
    // Stored after the note, so pop finds the slot filled once it sees the new count.
    writePos.store (w + 1, std::memory_order_release);
    return true;
}

bool LearnedNoteQueue::pop (int& note) noexcept
{
    const auto r = readPos.load (std::memory_order_relaxed);

    if (r == writePos.load (std::memory_order_acquire))
        return false;

    note = notes[r % capacity];
    // Only from here may push reuse the slot.
    readPos.store (r + 1, std::memory_order_release);
    return true;
}

void LearnedNoteQueue::clear() noexcept
{
    readPos.store (writePos.load (std::memory_order_acquire), std::memory_order_release);
}

int LearnedNoteQueue::getNumReady() const noexcept
{
    return static_cast<int> (writePos.load (std::memory_order_acquire) - readPos.load (std::memory_order_acquire));
}
