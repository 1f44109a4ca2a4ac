#pragma once

#include <atomic>

/** A single value that one thread writes while another reads it, where each value stands on its own: a
    read sees a whole old or a whole new value, and no read or write orders anything around it. It
    assigns and converts like the plain value, so the model's readers and writers use it as one.

    For the pattern model's fields, which the message thread writes while the audio thread reads them,
    and for the transport and play-position fields that go the other way. Anything that must arrive
    together goes through a SeqLockValue instead. Where a template deduces the type (std::max,
    jlimit) or a conditional mixes it with a plain value, read it with get().
*/
template <typename ValueType>
class RelaxedAtomic
{
    static_assert (std::atomic<ValueType>::is_always_lock_free, "the audio thread must never wait on it");

public:
    constexpr RelaxedAtomic (ValueType initial = ValueType()) noexcept : value (initial) {}

    RelaxedAtomic& operator= (ValueType newValue) noexcept
    {
        value.store (newValue, std::memory_order_relaxed);
        return *this;
    }

    operator ValueType() const noexcept { return value.load (std::memory_order_relaxed); }
    ValueType get() const noexcept { return value.load (std::memory_order_relaxed); }

    RelaxedAtomic (const RelaxedAtomic& other) noexcept : value (other.get()) {}
    RelaxedAtomic& operator= (const RelaxedAtomic& other) noexcept { return *this = other.get(); }

private:
    std::atomic<ValueType> value;
};
