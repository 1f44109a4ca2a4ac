#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>
#include <type_traits>

/** A small plain value that one thread at a time publishes and any number of threads read, without a
    lock, an allocation or a data race.

    The value is kept as atomic words guarded by a sequence number (odd while a write is in progress).
    A reader copies the words and keeps the copy only when the sequence number was even and unchanged
    around it, so it never sees a half-written value. Writers must be serialised by their owner.
*/
template <typename ValueType>
class SeqLockValue
{
    static_assert (std::is_trivially_copyable_v<ValueType>, "the value is copied word by word");

public:
    SeqLockValue() { publish (ValueType {}); }
    explicit SeqLockValue (const ValueType& initial) { publish (initial); }

    /** Replaces the value. Callers serialise their writes; a reader is never blocked by one. */
    void publish (const ValueType& value) noexcept
    {
        std::uint32_t buffer[numWords] {};
        std::memcpy (buffer, &value, sizeof (ValueType));

        // Release stores keep the odd sequence number ahead of every new word, so a reader that sees
        // a new word also sees the write in progress when it checks the number again.
        const auto seq = sequence.load (std::memory_order_relaxed);
        sequence.store (seq + 1, std::memory_order_relaxed);

        for (int i = 0; i < numWords; ++i)
            words[i].store (buffer[i], std::memory_order_release);

        sequence.store (seq + 2, std::memory_order_release);
    }

    /** Copies the latest complete value into result. Wait-free: when a write keeps overlapping the read
        (its writer was suspended mid-way) it gives up, returns false and leaves result as it was, so an
        audio-thread reader simply keeps its previous copy for one more block. */
    bool tryRead (ValueType& result) const noexcept
    {
        for (int attempt = 0; attempt < maxAttempts; ++attempt)
            if (readOnce (result))
                return true;

        return false;
    }

    /** Copies the latest complete value, retrying until it succeeds. Not for the audio thread: it can
        spin for as long as a writer is suspended in the middle of a write. */
    ValueType read() const noexcept
    {
        ValueType result {};

        while (! tryRead (result))
            std::this_thread::yield();

        return result;
    }

private:
    static constexpr int numWords =
        static_cast<int> ((sizeof (ValueType) + sizeof (std::uint32_t) - 1) / sizeof (std::uint32_t));
    static constexpr int maxAttempts = 32;

    bool readOnce (ValueType& result) const noexcept
    {
        const auto before = sequence.load (std::memory_order_acquire);

        if ((before & 1u) != 0)
            return false;

        std::uint32_t buffer[numWords];

        // Acquire loads keep the second look at the sequence number behind every word.
        for (int i = 0; i < numWords; ++i)
            buffer[i] = words[i].load (std::memory_order_acquire);

        if (sequence.load (std::memory_order_relaxed) != before)
            return false;

        std::memcpy (&result, buffer, sizeof (ValueType));
        return true;
    }

    std::atomic<std::uint32_t> sequence { 0 };
    std::atomic<std::uint32_t> words[numWords] {};
};
