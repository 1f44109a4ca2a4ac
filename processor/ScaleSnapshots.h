#pragma once

#include <juce_data_structures/juce_data_structures.h>

class OperationHost;

/** The scale snapshot switch of the processor: moves root and root shift between the parameters and
    the snapshot nodes "snp0".."snp3" of "mastertree", and records the keys of the snapshot it leaves
    as the scale model holds them. The keys of the new snapshot are read by the scale model itself.
*/
class ScaleSnapshots
{
public:
    explicit ScaleSnapshots (OperationHost& processorToUse);

    /** An empty name keeps the name of the snapshot that is left. */
    void switchScaleSnapshot (int oldSnapshot, int newSnapshot, const juce::String& name);

private:
    OperationHost& processor;

    JUCE_DECLARE_NON_COPYABLE (ScaleSnapshots)
};
