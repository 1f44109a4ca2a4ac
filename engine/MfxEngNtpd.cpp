/*
 * Passes the events through unchanged, so the unit can hold a rack place without affecting notes.
 */
#include "engine/MfxEngNtpd.h"

MfxEngNtpd::MfxEngNtpd (MasterData* modelToUse) : MidiFxBase (modelToUse) {}

void MfxEngNtpd::process (const juce::dsp::AudioBlock<float>&,
                          std::vector<NoteEvent>&,
                          const std::vector<HeldNote>&,
                          int)
{
}
