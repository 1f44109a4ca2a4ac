#pragma once

#include <atomic>

/** What the live engine and the clip render share: the prepared sample rate and block size, and the
    transport bookkeeping of start, stop, alignment and host loop.
*/
class KvMainEngBase
{
public:
    KvMainEngBase() = default;
    virtual ~KvMainEngBase();

    /** Back to the state of a fresh start; each engine says what that means for it. */
    virtual void reset() = 0;

    /** Start only on a beat (set by the processor for some hosts, before playback). */
    void setAlignStart (bool shouldAlign) noexcept { alignStart = shouldAlign; }
    bool getAlignStart() const noexcept { return alignStart; }

    double getSampleRate() const noexcept { return sampleRate; }
    int getBlockSize() const noexcept { return blockSize; }

protected:
    double sampleRate = 1000.0;
    int blockSize = 10;
    std::atomic<bool> alignStart { false };
    bool notesOn = false;
    bool firstBlock = true;
    bool aligned = false;
    bool loopArmed = false;
    bool restartPending = true;
    double lastPosition = -1.0;
};
