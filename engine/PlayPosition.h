#pragma once

#include <atomic>
#include <cstdint>

/** Which block and step the engine plays, as the editor's playhead shows it: one 64-bit word, block in
    the low half and step in the high half, so a reader never pairs the block of one update with the
    step of another. The audio thread publishes it; the editor reads it. Never waits or allocates.
*/
class PlayPosition
{
public:
    struct Value
    {
        int block = -1;
        int step = -1; // -1: no step of the block's current snapshot plays
    };

    /** The changed flag that goes with it is published after the position, so a reader that sees the
        flag also sees this position (or a later one). */
    void publish (int block, int step) noexcept { packed.store (pack (block, step), std::memory_order_release); }

    Value read() const noexcept { return unpack (packed.load (std::memory_order_acquire)); }
    int block() const noexcept { return read().block; }
    int step() const noexcept { return read().step; }

    static constexpr std::uint64_t pack (int block, int step) noexcept
    {
        return (std::uint64_t) (std::uint32_t) block | ((std::uint64_t) (std::uint32_t) step << 32);
    }

    static constexpr Value unpack (std::uint64_t word) noexcept
    {
        return { (int) (std::uint32_t) (word & 0xffffffffu), (int) (std::uint32_t) (word >> 32) };
    }

private:
    static_assert (std::atomic<std::uint64_t>::is_always_lock_free, "the audio thread must never wait on it");
    std::atomic<std::uint64_t> packed { pack (-1, -1) };
};
