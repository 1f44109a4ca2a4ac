/*
 * Draws through KvCLAF_FlatButton::drawFlat with both variant switches on, passing itself as the
 * style that renders the text; the text pass stays empty because the background pass has already
 * drawn everything.
 */
#include "KvCLAF_FlatButton2.h"

#include "KvCLAF_FlatButton.h"

KvCLAF_FlatButton2::KvCLAF_FlatButton2() = default;

KvCLAF_FlatButton2::~KvCLAF_FlatButton2() = default;

void KvCLAF_FlatButton2::drawButtonBackground (juce::Graphics& g,
                                               juce::Button& button,
                                               const juce::Colour&,
                                               bool shouldDrawButtonAsHighlighted,
                                               bool)
{
    KvCLAF_FlatButton::drawFlat (*this, g, button, shouldDrawButtonAsHighlighted, { true, true });
}

void KvCLAF_FlatButton2::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
