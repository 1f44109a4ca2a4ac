/*
 * Runs a strip of vertical bar sliders as one control. The sliders ignore the mouse; the strip
 * turns pointer positions into steps and hands presses, drags and wheel turns to the router, which
 * also holds the current step. Values are bound either to numbered parameters or to properties of
 * a value tree, and the second binding detaches the first. Layout also gives the router the line
 * on which drags are read, so it must run again whenever the size or the last shown step changes.
 */
#include "Mslider.h"

#include "lookandfeel/KvColourIds.h"
#include "lookandfeel/KvComponentProps.h"
#include "ui_common/EditorContext.h"
#include "ui_common/PanelHelpers.h"
#include "ui_common/PressFocus.h"

#include <cmath>

namespace
{
bool isBlockStyle (int style) noexcept { return style >= 0 && style < 8; }

int flag (const MsliderSlider& step, const juce::Identifier& name) { return KvComponentProps::getFlag (step, name, 0); }
} // namespace

Mslider::Mslider (int styleToUse) : style (styleToUse), router (steps)
{
    // A press moves the keyboard focus as JUCE's would, without its round trips to the display server.
    setMouseClickGrabsKeyboardFocus (false);

    // Styles 0 to 7 pick a block colour; other styles, negative ones included, start out white.
    colour = isBlockStyle (style) ? theme->blockColours[(size_t) style] : juce::Colour (0xffffffff);
    thumbColour = colour.withAlpha ((juce::uint8) 0xb2);

    for (int i = 0; i < numSteps; ++i)
    {
        auto& step = steps[(size_t) i];
        step.setName (juce::String (i + 1));
        // No text box before anything that rebuilds it: each rebuild makes a label and its colours.
        step.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        addAndMakeVisible (step);
        step.setLookAndFeel (style == chainerStyle ? static_cast<juce::LookAndFeel*> (&chainerLook.get())
                                                   : &mSliderLook.get());
        // The whole slider area is the bar, so a step shows its value as a fill height with no
        // separate thumb to grab.
        step.setSliderStyle (juce::Slider::LinearBarVertical);
        step.setInterceptsMouseClicks (false, false);
        // The last two arguments let ctrl, alt or command switch a drag to velocity mode for finer
        // control.
        step.setVelocityModeParameters (1.0, 1, 0.05, true, juce::ModifierKeys::ctrlAltCommandModifiers);
        KvComponentProps::setColour (step, KvPropIds::bgc, theme->baseColours[5]);
        applyColours (step);
        step.SettableTooltipClient::setTooltip ({});
    }
}

Mslider::~Mslider()
{
    // Attachments first: they talk to the steps while they go.
    for (auto& attachment : attachments)
        attachment.reset();

    // The looks are declared before the steps and outlive them: no step is handed back to the default
    // look (which would rebuild each one) while the strip closes.
}

void Mslider::applyColours (MsliderSlider& step) const
{
    // At once: the slider rebuilds and lays itself out at each change it hears of.
    KvColourIds::setAll (step,
                         { { juce::Slider::backgroundColourId, theme->baseColours[5] },
                           { juce::Slider::textBoxOutlineColourId, juce::Colour (0x00000000) },
                           { juce::Slider::rotarySliderOutlineColourId, colour.withAlpha ((juce::uint8) 0x14) },
                           { juce::Slider::trackColourId, colour },
                           { juce::Slider::thumbColourId, colour },
                           { juce::Slider::textBoxTextColourId, colour.withAlpha ((juce::uint8) 0xe6) } });
    // The step also keeps the colour at full opacity in its own field, apart from the slider's
    // colour id, which other methods here set with reduced alpha.
    step.thumbColour = colour;
}

//==============================================================================
void Mslider::setContext (EditorContext& context) { router.setCommands (&context.commands); }

void Mslider::setAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& prefix)
{
    router.setState (&state);

    for (int i = 0; i < numSteps; ++i)
    {
        auto& step = steps[(size_t) i];
        // The constructor set an opaque thumb; from here on it has alpha 0xb2, or 178 of 255,
        // about 70 percent.
        KvColourIds::set (step, juce::Slider::thumbColourId, thumbColour);
        step.thumbColour = colour;
        // The old binding must be gone before the new one moves the slider, or that movement would
        // be written to the old parameter.
        attachments[(size_t) i].reset();
        // Kept beside the attachment because mouseDoubleClick needs the parameter itself to report
        // a gesture. It is null when the state has no such id.
        parameters[(size_t) i] = state.getParameter (prefix + juce::String (i));

        // The strip makes one undo step of a whole press and drag, so the attachment begins none.
        if (auto* parameter = parameters[(size_t) i])
            attachments[(size_t) i] = std::make_unique<juce::SliderParameterAttachment> (*parameter, step, nullptr);
    }
}

void Mslider::setAttachment (juce::ValueTree tree,
                             const juce::String& baseId,
                             float defaultValue,
                             juce::NormalisableRange<double> range)
{
    // These values live in a value tree and not in the processor state, so the router is given no
    // state to work with.
    router.setState (nullptr);

    for (int i = 0; i < numSteps; ++i)
    {
        auto& step = steps[(size_t) i];
        attachments[(size_t) i].reset();
        // A null entry makes mouseDoubleClick skip the host gesture for this step.
        parameters[(size_t) i] = nullptr;
        attacher->attachSlider (tree, baseId + juce::String (i), defaultValue, range, step);
        // Shows hundredths as whole numbers, rounded down: 0.375 reads "37" and -0.125 reads
        // "-13".
        step.textFromValueFunction = [] (double value) { return juce::String ((int) std::floor (value * 100.0)); };
    }
}

//==============================================================================
void Mslider::setLastStep (int n)
{
    lastStep = juce::jlimit (0, numSteps - 1, n);

    for (int i = 0; i < numSteps; ++i)
    {
        auto& step = steps[(size_t) i];
        const auto shown = i <= lastStep;

        // Done while the step is still visible and enabled, so that key presses do not keep going
        // to a slider about to disappear.
        if (! shown && step.hasKeyboardFocus (true))
            step.giveAwayKeyboardFocus();

        // The router would otherwise go on sending mouse events to a hidden step.
        if (! shown && router.current == &step)
            router.current = nullptr;

        step.setEnabled (shown);
        step.setVisible (shown);
    }

    resized();
}

void Mslider::setStripColour (juce::Colour c)
{
    colour = c;
    thumbColour = c.withAlpha ((juce::uint8) 0xb2);

    for (auto& step : steps)
    {
        // Only the thumb colours follow; the track and text keep what the constructor gave them.
        KvColourIds::set (step, juce::Slider::thumbColourId, thumbColour);
        step.thumbColour = c;
    }
}

void Mslider::setPlayingStep (int s)
{
    if (s < 0 || s >= numSteps)
        s = -1;

    if (s == litStep)
        return;

    // The old step is released before the new one is lit, so two steps are not lit together.
    if (litStep >= 0)
        steps[(size_t) litStep].setPlaying (false);

    litStep = s;

    if (litStep >= 0)
        steps[(size_t) litStep].setPlaying (true);
}

void Mslider::dimSteps (const StepFlags& on)
{
    for (size_t i = 0; i < steps.size(); ++i)
    {
        // The component keeps its opacity in 8 bits and repaints only when those change.
        steps[i].setAlpha (on[i] != 0 ? 1.0f : 0.3f);
    }
}

void Mslider::setBiFlag()
{
    for (auto& step : steps)
    {
        KvComponentProps::setFlag (step, KvPropIds::biflag, 1);
        step.repaint();
    }
}

void Mslider::setStepColours (const std::array<juce::Colour, numSteps>& colours)
{
    for (size_t i = 0; i < steps.size(); ++i)
    {
        // The strip's own colour is left alone, so a later setStripColour or parameter
        // setAttachment puts one colour back on the whole strip.
        KvColourIds::set (steps[i], juce::Slider::thumbColourId, colours[i].withAlpha ((juce::uint8) 0xb2));
        steps[i].thumbColour = colours[i];
    }
}

void Mslider::setOctaveLane()
{
    for (auto& step : steps)
    {
        // Replaces the look chosen in the constructor, so the drawing and the octave snapping
        // change together.
        step.setLookAndFeel (&octaveLook.get());
        step.setOctaveSnap (true);
    }
}

void Mslider::setArpKeyLane()
{
    for (auto& step : steps)
    {
        step.setLookAndFeel (&arpKeyLook.get());
        step.setArpKeySnap (true);
    }
}

void Mslider::setTooltip (const juce::String& text)
{
    for (auto& step : steps)
        step.SettableTooltipClient::setTooltip (text);

    tooltipText = text;
}

// The text shows only while a step is current; over an empty part of the strip the tooltip is
// blank.
juce::String Mslider::getTooltip() { return router.current != nullptr ? tooltipText : juce::String(); }

//==============================================================================
void Mslider::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();
    auto hitY = 0; // the line a drag is read on

    if (style == chainerStyle)
    {
        if (width > 0)
        {
            const auto h = height < 9 ? 0 : height - 8;
            // This style has a fixed pitch of 25 pixels whatever the width: step 3 starts at 77
            // and is 24 wide. A height of 40 gives steps 32 high and a drag line at 20.
            for (int i = 0; i <= lastStep; ++i)
                steps[(size_t) i].setBounds (2 + 25 * i, 4, 24, h);
            hitY = 4 + h / 2;
        }
    }
    else
    {
        int pitch = 0, offset = 0;
        getStepCellLayout (width, lastStep + 1, pitch, offset);

        for (int i = 0; i <= lastStep; ++i)
            steps[(size_t) i].setBounds (offset + 1 + i * pitch, 0, pitch < 2 ? 0 : pitch - 1, height);

        hitY = height / 2;
    }

    // The two x values lie one pixel inside the first and last shown steps. With four steps in the
    // chainer style they are 3 and 100.
    router.setDragLine (hitY, steps[0].getX() + 1, steps[(size_t) lastStep].getRight() - 1);
}

MsliderSlider* Mslider::stepAt (juce::Point<int> point)
{
    // Hidden steps keep their old bounds, so visibility is tested before the position.
    for (auto& step : steps)
        if (step.isVisible() && step.getBounds().contains (point))
            return &step;

    return nullptr;
}

MsliderSlider* Mslider::findStepAt (juce::Point<int> point, const juce::MouseEvent& event)
{
    return router.hitTest (point.toFloat(), event, StepStripRouter::HiddenSteps::skip);
}

juce::Point<int> Mslider::dragPoint (const juce::MouseEvent& event) const
{
    return router.onDragLine (event.getPosition().toFloat()).toInt();
}

//==============================================================================
void Mslider::mouseDown (const juce::MouseEvent& event)
{
    PressFocus::moveAsAClickWould (*this);

    // The second press of a double click belongs to the first one's undo step, which the reset then
    // joins: one undo goes back to the value before the double click.
    router.press (event.getPosition().toFloat(),
                  event,
                  StepStripRouter::HiddenSteps::skip,
                  event.getNumberOfClicks() < 2);
}

void Mslider::mouseDrag (const juce::MouseEvent& event)
{
    // Makes the same click-count test as mouseDown, so a drag within the second press of a double
    // click is treated like that press.
    router.drag (dragPoint (event).toFloat(), event, StepStripRouter::HiddenSteps::skip, event.getNumberOfClicks() < 2);
}

void Mslider::mouseUp (const juce::MouseEvent& event)
{
    router.release (event, getLocalBounds().contains (event.getPosition()));
}

void Mslider::mouseMove (const juce::MouseEvent& event)
{
    // The pointer is moved onto the drag line first, so its height in the strip does not decide
    // the step.
    auto* step = stepAt (dragPoint (event));
    if (step == nullptr)
        return;

    router.handOverHover (step, event);
    // A reference to the router's own pointer: the assignment below changes what later drags and
    // exits act on. It is taken after the hover hand-over, which works on the same router.
    auto*& current = router.current;

    // A move within the hovered step changes nothing on screen, so it sends nothing (the step would
    // repaint on every enter).
    if (step == current && flag (*step, KvPropIds::mouseover) == 1)
        return;

    if (current != nullptr && current != step)
    {
        // The old step loses its flag and gets its exit before the new one is entered, so two
        // steps do not appear hovered at once.
        StepStripRouter::setFlag (*current, KvPropIds::mouseover, 0);
        current->mouseExit (StepStripRouter::forStep (*current, event));
    }

    current = step;
    StepStripRouter::setFlag (*step, KvPropIds::mouseover, 1);
    step->mouseEnter (StepStripRouter::forStep (*step, event));
}

void Mslider::mouseEnter (const juce::MouseEvent& event)
{
    // Leaves the current step and the mouseover flag to the mouseMove that follows.
    if (auto* step = stepAt (event.getPosition()))
        step->mouseEnter (StepStripRouter::forStep (*step, event));
}

void Mslider::mouseExit (const juce::MouseEvent& event) { router.exitAll (event); }

void Mslider::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        return;

    auto* step = findStepAt (event.getPosition(), event);
    if (step == nullptr)
        return;

    router.current = step;

    // The reset joins the undo step of the double click's first press; the host hears a gesture of its
    // own.
    auto* parameter = parameters[(size_t) std::distance (steps.data(), step)];
    if (parameter != nullptr)
        parameter->beginChangeGesture();

    // The synchronous notification lets the attachment write the parameter before the gesture is
    // closed below.
    step->setValue (step->getDoubleClickReturnValue(), juce::sendNotificationSync);

    if (parameter != nullptr)
        parameter->endChangeGesture();

    router.commitUndoStep();
}

void Mslider::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // A wheel turn during a drag is ignored, so the two cannot change a value at the same time.
    if (event.mouseWasDraggedSinceMouseDown())
        return;

    auto* step = findStepAt (event.getPosition(), event);
    if (step == nullptr)
        return;

    // The turned step becomes current, which also makes its tooltip available.
    router.current = step;
    router.turnWheel (*step, event, wheel, isEnabled());
}
