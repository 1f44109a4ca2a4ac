#pragma once

#include "ChordSelectorBase.h"

/** The chord pool's inversion: four stacked buttons "OFF", "1", "2", "3" bound to "Z_m". */
class InvButton : public ChordSelectorBase
{
public:
    InvButton();
    ~InvButton() override;

    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InvButton)
};
