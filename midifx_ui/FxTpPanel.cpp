/*
 * Builds the transpose unit: one knob, the "Key" switch and a text drawn as a path that names the
 * keys the switch listens to. The parameters drive the knob and the switch through attachments,
 * while the base note and the main mode are read from the settings and the state when the update
 * methods are called. Folding and the mode act on visibility, whereas the range text is also
 * turned on and off by its fill colour. The text is turned into a path only in resized, so a new
 * text needs a new layout.
 */
#include "FxTpPanel.h"

#include "lookandfeel/KvStyleTools.h"
#include "processor/PluginSettingState.h"
#include "ui_common/PanelHelpers.h"

FxTpPanel::FxTpPanel (EditorContext& contextToUse) : MidiFxPanelBase (midiFxTranspose, "TRANSP", contextToUse)
{
    widthFactor = 0.7f;

    setupFxKnob (transposeKnob, "TP", unitColour, juce::Colour (0xff505050), juce::Colour (0xff404040), 0.7, *this);
    transposeKnob.setColour (juce::Slider::trackColourId, unitColour);
    transposeKnob.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff505050));
    transposeKnob.setTextBoxStyle (juce::Slider::TextBoxBelow, true, 40, 24);
    transposeKnob.setLookAndFeel (knobStyle);
    transposeKnob.getProperties().set ("iscent", 1.0);
    transposeKnob.getProperties().set ("fontsize", 0.82);
    transposeKnob.setTooltip ("Adjusts the note transpose value.");

    const juce::Colour grey (0xff606060);
    setUpTextButton (keyButton,
                     "Key",
                     true,
                     0.7f,
                     4.0f,
                     juce::Colour (0xffeeeeee),
                     grey,
                     juce::Colour (0xffc0c0c0),
                     grey,
                     *this);
    keyButton.baseOnColour = grey;
    keyButton.baseOffColour = grey;
    keyButton.onBrighten = 0.2f;
    keyButton.offBrighten = 0.09f;
    keyButton.getProperties().set ("svgname", "Key");
    keyButton.getProperties().set ("scale", 0.99);
    keyButton.setLookAndFeel (keyStyle);
    keyButton.setTooltip ("Activates the Midi transpose. When enabled you can control it via Midi notes.");

    // The text is decoration, so mouse clicks pass through it.
    rangeDrawable.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (rangeDrawable);

    // Binding comes first: the two calls below read the toggle states that the attachments take
    // from the parameters.
    setAttachment (context.parameters);
    showRange (keyButton.getToggleState());
    updatePowerState();

    // Shown the moment the switch goes on, whatever the power state. The host can switch it while it
    // is hidden (arpeggiator mode), where the range stays hidden with it.
    keyButton.onClick = [this] { showRange (keyButton.getToggleState() && keyModeShown); };

    // The base note and the mode are read half a second later, and until then the text stays
    // "----". The rack may delete this panel in the meantime, for example in a rebuild, so the
    // callback holds a safe pointer and does nothing once the panel is gone.
    juce::Component::SafePointer<FxTpPanel> safe (this);
    juce::Timer::callAfterDelay (500,
                                 [safe]
                                 {
                                     if (safe != nullptr)
                                     {
                                         safe->updateMidiTransposeNote();
                                         safe->updateMainMode();
                                     }
                                 });
}

FxTpPanel::~FxTpPanel()
{
    // The attachments listen to the knob and the button, so they go while both still exist.
    knobAttachment.reset();
    keyAttachment.reset();
    // The looks are declared before the knob and the button and outlive them.
}

void FxTpPanel::setAttachment (juce::AudioProcessorValueTreeState& state)
{
    attachPower (state, "J_B_a");

    // A parameter missing from the state leaves its control unbound and working on its own.
    if (auto* transpose = state.getParameter ("J_B_b"))
        knobAttachment =
            std::make_unique<juce::SliderParameterAttachment> (*transpose, transposeKnob, state.undoManager);

    if (auto* key = state.getParameter ("J_B_c"))
        keyAttachment = std::make_unique<juce::ButtonParameterAttachment> (*key, keyButton, state.undoManager);
}

// Hides the text by a fully transparent fill and leaves the component's visibility alone, since
// that follows folding.
void FxTpPanel::showRange (bool shown) { rangeDrawable.setFill (juce::Colour (shown ? rangeShown : 0x00000000)); }

void FxTpPanel::resized()
{
    layoutFrame();
    // The old path is dropped before the folded check, so a folded unit keeps no outdated text.
    rangeDrawable.setPath ({});

    transposeKnob.setVisible (! folded);
    keyButton.setVisible (! folded && keyModeShown);
    rangeDrawable.setVisible (! folded);

    if (folded)
        return;

    // Example: a content area of 150 x 212 gives h = 210, a bottom band of 31 and s = 31. The
    // switch is then 27 x 27 at x + 7, y + 181, the text starts at x + 38 and is 105 wide, and the
    // knob above them is 126 x 155. The jmax calls keep tiny areas from giving negative sizes.
    const auto x = contentBounds.getX(), y = contentBounds.getY();
    const auto w = contentBounds.getWidth();
    const auto h = contentBounds.getHeight() - juce::jmin (contentBounds.getHeight(), 2);
    const auto band = juce::jmin (h, (int) ((float) h * 0.15f));
    const auto s = juce::jmax (juce::jmin (w - 10, band), 0);
    const auto keyTop = y + h - band + 2;
    const auto keyHeight = juce::jmax (band - 4, 0);

    keyButton.setBounds (x + 7, keyTop, juce::jmax (s - 4, 0), keyHeight);
    transposeKnob.setBounds (x + 12, y + 12, juce::jmax (w - 24, 0), juce::jmax (h - band - 24, 0));

    const juce::Rectangle<int> textArea (x + 7 + s, keyTop, juce::jmax (w - 14 - s, 0), keyHeight);
    rangeDrawable.setPath (KvStyleTools::textPath (rangeText,
                                                   "Medium",
                                                   textArea.toFloat(),
                                                   theme->uiScale * 13.0f,
                                                   juce::Justification::centred,
                                                   0.8f));
}

void FxTpPanel::initialize()
{
    // The attachment set the double-click value to the parameter's default, and the synchronous
    // notification carries it into the parameter before this returns.
    transposeKnob.setValue (transposeKnob.getDoubleClickReturnValue(), juce::sendNotificationSync);
}

void FxTpPanel::setUnitColour (juce::uint32 colour)
{
    unitColour = juce::Colour (colour);
    transposeKnob.setColour (juce::Slider::trackColourId, unitColour);
    transposeKnob.setColour (juce::Slider::textBoxTextColourId, unitColour);
}

void FxTpPanel::updateMidiTransposeNote()
{
    const auto base = context.settings.midiTpNote;
    // Two octaves up from the base note, 25 keys with both ends. Each end is limited to the MIDI
    // range by itself: base 60 names notes 60 and 84, base 110 names 110 and 127.
    rangeText = sharedTable->getNoteName (juce::jlimit (0, 127, base)) + " ~ "
                + sharedTable->getNoteName (juce::jlimit (0, 127, base + 24));
    showRange (keyButton.getToggleState());
    // Only resized builds the path from rangeText.
    resized();
}

void FxTpPanel::updateMainMode()
{
    // "Z_a": 0 is the step sequencer, 1 the arpeggiator.
    auto* mainMode = context.parameters.getParameter ("Z_a");
    if (mainMode == nullptr)
        return;

    // The parameter holds a normalised value, so it is converted to its plain value before the
    // comparison.
    const auto stepMode = (int) mainMode->convertFrom0to1 (mainMode->getValue()) == 0;
    // Remembered because resized and the click handler decide by it later, when the mode is not
    // read again.
    keyModeShown = stepMode;
    keyButton.setVisible (stepMode && ! folded);
    showRange (stepMode && keyButton.getToggleState());
}

void FxTpPanel::updatePowerState()
{
    const auto on = powerButton.getToggleState();
    transposeKnob.setEnabled (on);
    showRange (on && keyButton.getToggleState());
}
