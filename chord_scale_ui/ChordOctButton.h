#pragma once

#include "ChordSelectorBase.h"

/** The chord pool's octave: one segmented row of eleven buttons bound to "Z_l", labelled in the host's
    own octave numbering. "Z_l" reaches 9, so the eleventh button selects octave 9. */
class ChordOctButton : public ChordSelectorBase
{
public:
    ChordOctButton();
    ~ChordOctButton() override;

    void resized() override;

    /** −2, −1 or 0: the number the button of note 0's octave shows. */
    const int octaveOffset;

    static constexpr int numButtons = 11;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChordOctButton)
};
