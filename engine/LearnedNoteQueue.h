#pragma once

#include <array>
#include <atomic>
#include <cstdint>

/** Keys captured by the chord-note key learn: the audio thread pushes, the message thread pops.
    Fixed capacity, single producer and single consumer, no lock and no allocation; a key that finds the
    queue full is dropped.
*/
class LearnedNoteQueue
{
public:
    static constexpr int capacity = 128;

    /** Producer side (the MIDI scan). False when the queue is full and the note was dropped. */
    bool push (int note) noexcept;

    /** Consumer side (the chord-note edit window). False when the queue is empty. */
    bool pop (int& note) noexcept;

    /** Consumer side: drops every queued note. */
    void clear() noexcept;

    int getNumReady() const noexcept;

private:
    std::array<int, capacity> notes {};
    std::atomic<std::uint32_t> readPos { 0 }, writePos { 0 };
};
