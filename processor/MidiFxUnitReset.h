#pragma once

class OperationHost;

/** Puts one MIDI FX unit back to its defaults when the rack removes it: its parameters, and for the
    scale, velocity and notepad units the "mastertree" properties they keep. No transaction of its own:
    the rack's removal is the undo step.
*/
class MidiFxUnitReset
{
public:
    explicit MidiFxUnitReset (OperationHost& processorToUse);

    /** unit = MidiFxId - 1 (0 octave .. 8 compressor); other numbers change nothing. */
    void resetMidiFxUnit (int unit);

private:
    OperationHost& processor;

    MidiFxUnitReset (const MidiFxUnitReset&) = delete;
    MidiFxUnitReset& operator= (const MidiFxUnitReset&) = delete;
};
