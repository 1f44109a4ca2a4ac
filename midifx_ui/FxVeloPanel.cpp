/*
 * Builds the velocity unit: a square-based curve editor at the left, and at the right a column
 * with the "Init" button above the random knob. The knob works on its parameter through an
 * attachment, while the curve lives in the value tree handed over by loadState. Power disables all
 * three controls together, and initialize resets both the knob and the curve.
 */
#include "midifx_ui/FxVeloPanel.h"

FxVeloPanel::FxVeloPanel (EditorContext& contextToUse)
    : MidiFxPanelBase (midiFxVelocity, "VELOCITY", contextToUse), shapeEditor (contextToUse, *this)
{
    widthFactor = unitWidthFactor;

    addAndMakeVisible (shapeEditor);

    setupFxKnob (randomKnob, "Rnd", unitColour, juce::Colour (0xff505050), juce::Colour (0xff404040), 0.8, *this);
    randomKnob.setColour (juce::Slider::trackColourId, unitColour);
    randomKnob.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff505050));
    randomKnob.setLookAndFeel (&knobStyle.get());
    randomKnob.getProperties().set ("fontsize", 0.82);
    randomKnob.setTextBoxStyle (juce::Slider::TextBoxBelow, true, 40, 18);
    randomKnob.setTooltip ("Adjusts the random amount. Modulates incoming note velocity alomg with this value.");

    initButton.setButtonText ("Init");
    initButton.setTooltip ("Initializes the velocity editor");
    addAndMakeVisible (initButton);
    initButton.setLookAndFeel (&buttonStyle.get());
    initButton.getProperties().set ("fontsize", 0.9);
    initButton.getProperties().set ("corner", 2.0);
    initButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffd0d0d0));
    initButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff505050));
    initButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffa0a0a0));
    initButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff303030));
    // Resets the curve only; the random amount stays as it is, unlike in initialize.
    initButton.onClick = [this] { shapeEditor.resetCurve(); };

    setAttachment (context.parameters);
}

FxVeloPanel::~FxVeloPanel()
{
    // The attachment goes first, while the knob it listens to is whole.
    randomAttachment.reset();
    randomKnob.setLookAndFeel (nullptr);
    initButton.setLookAndFeel (nullptr);
}

void FxVeloPanel::setAttachment (juce::AudioProcessorValueTreeState& parameters)
{
    attachPower (parameters, "J_E_a");
    if (parameters.getParameter ("J_E_b") != nullptr)
        randomAttachment =
            std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (parameters, "J_E_b", randomKnob);
    // Needed after the power binding, which may have changed the toggle state the controls follow.
    updatePowerState();
}

void FxVeloPanel::resized()
{
    layoutFrame();
    if (folded)
        return;

    // Example: a 300 x 210 area gives s = 210, so the editor is 202 x 202. The column starts at x
    // + 210 with cw = 90 - 11 = 79. With t = 79 and g = 2 the button is 71 x 43 at y + 18, and the
    // knob is 79 x 109 at y + 91. An area narrower than it is high leaves a column of width 0.
    const auto r = contentBounds;
    const auto s = std::min (r.getWidth(), r.getHeight());

    shapeEditor.setBounds (r.getX() + 4, r.getY() + 4, std::max (s - 8, 0), std::max (r.getHeight() - 8, 0));

    const auto cx = r.getX() + s;
    const auto cw = (r.getWidth() - s) - std::min (r.getWidth() - s, 11);
    const auto t = std::min (r.getHeight(), (int) (0.38f * (float) r.getHeight()));
    const auto g = std::min (r.getHeight() - t, 2);

    randomKnob.setBounds (cx, r.getY() + t + g + 10, std::max (cw, 0), std::max (r.getHeight() - t - g - 20, 0));
    initButton.setBounds (cx + 4, r.getY() + 18, std::max (cw - 8, 0), std::max (t - 36, 0));
}

void FxVeloPanel::loadState (juce::ValueTree tree) { shapeEditor.setValueTree (tree); }

void FxVeloPanel::initialize()
{
    // The double-click value is the parameter's default, set by the attachment, so this resets the
    // parameter as well as the knob.
    randomKnob.setValue (randomKnob.getDoubleClickReturnValue(), juce::sendNotificationSync);
    shapeEditor.resetCurve();
}

void FxVeloPanel::setUnitColour (juce::uint32 argb)
{
    unitColour = juce::Colour (argb);
    shapeEditor.setCurveColour (argb);
    randomKnob.setColour (juce::Slider::trackColourId, unitColour);
    randomKnob.setColour (juce::Slider::textBoxTextColourId, unitColour);
}

void FxVeloPanel::updatePowerState()
{
    const auto on = powerButton.getToggleState();
    randomKnob.setEnabled (on);
    shapeEditor.setEnabled (on);
    initButton.setEnabled (on);
}
