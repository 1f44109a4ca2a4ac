#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "AniStepFade.h"
#include "KeptLabelComboBox.h"

/** A step combo box of the sequencer lanes, with the hover fade and playhead light of AniStepButton,
    published as "fade" and "bgc". */
class AniStpCombo : public AniStepFade<KeptLabelComboBox>
{
public:
    AniStpCombo();
    ~AniStpCombo() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AniStpCombo)
};
