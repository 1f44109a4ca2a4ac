#pragma once

#include "engine/MidiFxBase.h"

/** NOTEPAD: carries text in the editor only; leaves the events alone. */
class MfxEngNtpd : public MidiFxBase
{
public:
    explicit MfxEngNtpd (MasterData* model);

    void process (const juce::dsp::AudioBlock<float>& ramp,
                  std::vector<NoteEvent>& events,
                  const std::vector<HeldNote>& held,
                  int numSamples) override;

    JUCE_DECLARE_NON_COPYABLE (MfxEngNtpd)
};
