/*
 * Builds the editor page of a unit that blocks notes outside a note range and a velocity range,
 * each set by a "Lo" and a "Hi" box. The boxes live in two arrays of two, but setup and binding
 * walk them as one list of four in the order of boxIds. Attachments carry the values between boxes
 * and parameters, while outOfRange binds its own parameter. resized places the boxes and rebuilds
 * the path that holds all the text.
 */
#include "FxRangePanel.h"

#include "lookandfeel/KvStyleTools.h"

namespace
{
const char* noteTip = "Sets the target note range. Out range note will be blocked.";
const char* velocityTip = "Sets the target velocity range. Out range note will be blocked.";

// Parameter of each box, in the order note Lo, note Hi, velocity Lo, velocity Hi.
const char* boxIds[] = { "J_I_c", "J_I_d", "J_I_e", "J_I_f" };
} // namespace

FxRangePanel::FxRangePanel (EditorContext& contextToUse) : MidiFxPanelBase (midiFxRange, "RANGE", contextToUse)
{
    widthFactor = 1.1f;

    labels.setFill (juce::Colour (0xffb0b0b0));
    labels.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (labels);
    addChildComponent (outOfRange);

    const auto c = theme->baseColours[10];
    const auto outline = KvStyleTools::scaled (c, 0.5555556f);

    for (int i = 0; i < 4; ++i)
    {
        // Indices 0 and 1 are the note boxes, 2 and 3 the velocity boxes; i = 3 is
        // velocityKnobs[1], the "Hi" box bound to "J_I_f".
        auto& knob = i < 2 ? noteKnobs[(size_t) i] : velocityKnobs[(size_t) (i - 2)];
        setupKnob (knob, i % 2 == 0 ? "Lo" : "Hi", c, outline, 0.9, *this);
        knob.setLookAndFeel (boxStyle);
        knob.getProperties().set ("fontsize", 0.85);
        knob.setColour (juce::Slider::textBoxTextColourId, c);
        knob.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff181818));
        knob.setTooltip (i < 2 ? noteTip : velocityTip);
    }

    setAttachment (context.parameters);
}

FxRangePanel::~FxRangePanel()
{
    // The attachments refer to the boxes, so they are released before the boxes give up their
    // style.
    for (auto& attachment : attachments)
        attachment.reset();

    for (auto* knobs : { &noteKnobs, &velocityKnobs })
        for (auto& knob : *knobs)
            knob.setLookAndFeel (nullptr);
}

void FxRangePanel::setAttachment (juce::AudioProcessorValueTreeState& state)
{
    attachPower (state, "J_I_a");
    outOfRange.setAttachment (state, "J_I_b");

    for (int i = 0; i < 4; ++i)
    {
        auto& knob = i < 2 ? noteKnobs[(size_t) i] : velocityKnobs[(size_t) (i - 2)];
        // Released first so that a repeated call does not leave two attachments on one box. An
        // unknown parameter ID leaves the box unbound.
        attachments[(size_t) i].reset();

        if (auto* parameter = state.getParameter (boxIds[i]))
            attachments[(size_t) i] =
                std::make_unique<juce::SliderParameterAttachment> (*parameter, knob, state.undoManager);
    }

    updatePowerState();
}

void FxRangePanel::resized()
{
    layoutFrame();
    // Cleared up front, so a folded unit keeps no text from its last layout.
    labels.setPath ({});

    for (auto* knobs : { &noteKnobs, &velocityKnobs })
        for (auto& knob : *knobs)
            knob.setVisible (! folded);

    labels.setVisible (! folded);

    if (folded)
        return;

    const auto x = contentBounds.getX(), y = contentBounds.getY();
    const auto w = contentBounds.getWidth(), h = contentBounds.getHeight();
    const auto wt = juce::jmax (w - 20, 0);
    const auto x0 = x + 10;
    const auto usable = juce::jmax (h - 16, 0);
    // This share is set aside before the two ranges divide the rest: usable = 200 gives band = 42
    // and rest = 158.
    const auto band = juce::jmin (usable, (int) ((float) usable * 0.2f) + 2);
    const auto rest = usable - band;

    const auto noteTop = y + 7;
    const auto noteHeight = juce::jmin (rest, (int) ((float) rest * 0.5f));
    const auto velTop = y + 9 + noteHeight;
    // The 2 pixels taken off match the gap that velTop leaves below the note block. With rest =
    // 158, the note block is 79 high and the velocity block 77.
    const auto velHeight = juce::jmax (rest - noteHeight - 2, 0);

    // Both captions use the note block's height: 79 gives 33. velCaption is capped so that it
    // cannot outgrow a very low velocity block.
    const auto caption = juce::jmax ((int) ((float) (noteHeight - 2) * 0.43f), 0);
    const auto velCaption = juce::jmin (caption, velHeight);
    const auto pointSize = theme->uiScale * 14.0f;

    juce::Path path;
    auto addText = [&] (const juce::String& text, const char* face, juce::Rectangle<int> area)
    {
        path.addPath (
            KvStyleTools::textPath (text, face, area.toFloat(), pointSize, juce::Justification::centredLeft, 0.9f));
    };

    addText ("Note Range", "Regular", { x0, noteTop, wt, caption });
    addText ("Velocity Range", "Regular", { x0, velTop, wt, velCaption });

    // Each half takes 47%, and the right one is aligned to the right edge. With wt = 200, both are
    // 94 wide with a gap of 12 between them; the label then takes 28 and the box 66.
    const auto leftHalf = juce::jmin (wt, (int) ((float) wt * 0.47f));
    const auto rightHalf = juce::jmin (wt - leftHalf, leftHalf);

    auto layoutRow = [&] (std::array<AniSlider, 2>& knobs, int top, int height)
    {
        const int halfX[] = { x0, x0 + wt - rightHalf };
        const int halfW[] = { leftHalf, rightHalf };

        for (int i = 0; i < 2; ++i)
        {
            const auto label = (int) ((float) halfW[i] * 0.3f);
            addText (i == 0 ? "Lo" : "Hi", "Medium", { halfX[i], top, label, height });
            knobs[(size_t) i].setBounds (halfX[i] + label,
                                         top + 4,
                                         juce::jmax (halfW[i] - label, 0),
                                         juce::jmax (height - 8, 0));
        }
    };

    // The note row gives up 2 pixels that the velocity row does not, because velHeight has already
    // lost them. In the example, both rows come out 44 high and their boxes 36.
    layoutRow (noteKnobs, noteTop + caption, juce::jmax (noteHeight - caption - 2, 0));
    layoutRow (velocityKnobs, velTop + velCaption, juce::jmax (velHeight - velCaption, 0));

    labels.setPath (path);
}

void FxRangePanel::initialize()
{
    // The double-click value acts as the default, and the synchronous notification makes the
    // attachments store it.
    for (auto* knobs : { &noteKnobs, &velocityKnobs })
        for (auto& knob : *knobs)
            knob.setValue (knob.getDoubleClickReturnValue(), juce::sendNotificationSync);

    // outOfRange keeps its value in a slider of its own, so it is reset in the same way as the
    // boxes.
    outOfRange.hiddenSlider.setValue (outOfRange.hiddenSlider.getDoubleClickReturnValue(), juce::sendNotificationSync);
}

void FxRangePanel::setUnitColour (juce::uint32 colour)
{
    unitColour = juce::Colour (colour);

    for (auto* knobs : { &noteKnobs, &velocityKnobs })
        for (auto& knob : *knobs)
            for (auto id : { juce::Slider::textBoxTextColourId,
                             juce::Slider::thumbColourId,
                             juce::Slider::textBoxOutlineColourId })
                knob.setColour (id, unitColour);

    outOfRange.setColour (colour);
}

void FxRangePanel::updatePowerState()
{
    const auto on = powerButton.getToggleState();

    for (auto* knobs : { &noteKnobs, &velocityKnobs })
        for (auto& knob : *knobs)
            knob.setEnabled (on);

    outOfRange.setEnabled (on);
}
