#pragma once

#include "lookandfeel/KvGuiBase.h"

/** The owner of a chord-note edit window: a step's chord panel. */
class ChordModePanelBase : public KvGuiBase
{
public:
    ChordModePanelBase();
    ~ChordModePanelBase() override;

    /** Stops listening for MIDI keys; nothing here. */
    virtual void endKeyLearn();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChordModePanelBase)
};
