/*
 * Shows one harmonizer voice as a transpose knob with a velocity box beneath it. The voice number
 * given at construction chooses the caption and the two parameter ids. The controls do nothing to
 * the parameters until setAttachment binds them, and resetToDefaults relies on that binding too.
 */
#include "HarmKnobPanel.h"

#include "midifx_ui/MidiFxPanelBase.h"

namespace
{
// The first six letters belong to the transpose parameters of voices 0 to 5, the last six to their
// velocities.
const char* const letters[] = { "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m" };

std::unique_ptr<juce::SliderParameterAttachment>
    bind (juce::AudioProcessorValueTreeState& state, const juce::String& id, juce::Slider& slider)
{
    if (auto* parameter = state.getParameter (id))
        return std::make_unique<juce::SliderParameterAttachment> (*parameter, slider, state.undoManager);

    // An unknown id stops a debug build; otherwise the slider simply stays unbound.
    jassertfalse;
    return {};
}
} // namespace

// Voice 0 gives "J_D_b" here and "J_D_h" for the velocity, voice 5 gives "J_D_g" and "J_D_m". The
// limit keeps the index inside the table, also with the offset of 6.
juce::String HarmKnobPanel::transposeId (int v) { return juce::String ("J_D_") + letters[juce::jlimit (0, 5, v)]; }

juce::String HarmKnobPanel::velocityId (int v) { return juce::String ("J_D_") + letters[juce::jlimit (0, 5, v) + 6]; }

HarmKnobPanel::HarmKnobPanel (int voiceIndex) : voice (voiceIndex)
{
    const auto c = theme->baseColours[10];
    const auto name = juce::String (voice + 1);

    setupFxKnob (transposeKnob, name, c, juce::Colour (0xff505050), juce::Colour (0xff404040), 0.85, *this);
    transposeKnob.setColour (juce::Slider::trackColourId, c);
    transposeKnob.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff505050));
    transposeKnob.setTextBoxStyle (juce::Slider::NoTextBox, true, 40, 24);
    transposeKnob.setLookAndFeel (knobStyle);
    transposeKnob.getProperties().set ("iscent", 1.0);
    transposeKnob.getProperties().set ("fnth", 16.0);
    transposeKnob.setTooltip ("When this value is non zero, transposed note will be added to the incoming note. "
                              "It has no effect on chord note input.");

    setupKnob (velocityKnob, name, juce::Colour (0xffd0d0d0), juce::Colour (0xff737373), 0.99, *this);
    velocityKnob.setLookAndFeel (boxStyle);
    velocityKnob.getProperties().set ("fnth", 12.0);
    velocityKnob.setTooltip ("Sets the velocity");
}

HarmKnobPanel::~HarmKnobPanel()
{
    // The attachments end before the knobs do. The look and feels are declared after the knobs and
    // released before them, so the knobs must drop them here.
    transposeAttachment.reset();
    velocityAttachment.reset();
    transposeKnob.setLookAndFeel (nullptr);
    velocityKnob.setLookAndFeel (nullptr);
}

void HarmKnobPanel::setAttachment (juce::AudioProcessorValueTreeState& state)
{
    // The old attachments stop listening before the new ones set the sliders, so a rebind cannot
    // write into the former parameters.
    transposeAttachment.reset();
    velocityAttachment.reset();
    transposeAttachment = bind (state, transposeId (voice), transposeKnob);
    velocityAttachment = bind (state, velocityId (voice), velocityKnob);
}

void HarmKnobPanel::resetToDefaults()
{
    // The double-click values come from the attachments, which set them to the parameter defaults.
    for (auto* knob : { &transposeKnob, &velocityKnob })
        knob->setValue (knob->getDoubleClickReturnValue(), juce::sendNotificationSync);
}

void HarmKnobPanel::setKnobColour (juce::Colour colour)
{
    transposeKnob.setColour (juce::Slider::trackColourId, colour);
    transposeKnob.setColour (juce::Slider::textBoxTextColourId, colour);
}

void HarmKnobPanel::resized()
{
    // Example: 68 x 108 leaves 60 x 100 inside the margins. The knob takes 60 x 75 at (4, 4), and
    // the box, inset by 6 on both sides, takes 48 x 24 at (10, 80).
    const auto iw = getWidth() - 8, ih = getHeight() - 8;
    const auto knobHeight = juce::jmin (ih, (int) ((float) ih * 0.75f));
    transposeKnob.setBounds (4, 4, juce::jmax (iw, 0), juce::jmax (knobHeight, 0));

    const auto inset = (int) ((float) iw * 0.1f);
    velocityKnob.setBounds (4 + inset,
                            4 + knobHeight + 1,
                            juce::jmax (iw - 2 * inset, 0),
                            juce::jmax (ih - knobHeight - 1, 0));
}
