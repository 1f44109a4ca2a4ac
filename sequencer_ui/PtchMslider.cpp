/*
 * Shows one value per step as a strip of eight sliders, where a step with chord on shows a chord
 * panel in its slider's place. The last step and the chord flags decide what is visible, and both
 * pass through showStep(). Chord panels are made when first shown, so the strip keeps the context,
 * parameter state, colour and playing step to hand to a late one. The sliders take no mouse events
 * themselves: the strip receives them, finds the step and passes them on through the router, which
 * also handles the undo steps. Value and chord changes start a short timer, after which the parent
 * column rebuilds its captions.
 */
#include "PtchMslider.h"

#include "lookandfeel/KvColourIds.h"
#include "lookandfeel/KvComponentProps.h"
#include "sequencer_ui/Mbutton.h"
#include "sequencer_ui/OrvexoSeqUnitPanel.h"
#include "ui_common/EditorContext.h"
#include "ui_common/PanelHelpers.h"
#include "ui_common/PressFocus.h"

PtchMslider::PtchMslider (int block, MasterData& modelToUse)
    : blockIndex (juce::jlimit (0, 7, block))
    , stepColour (theme->blockColours[(size_t) blockIndex])
    , model (modelToUse)
    , router (sliders)
{
    // A press moves the keyboard focus as JUCE's would, without its round trips to the display server.
    setMouseClickGrabsKeyboardFocus (false);

    const auto b = stepColour;

    for (int s = 0; s < numSteps; ++s)
    {
        auto& slider = sliders[(size_t) s];
        slider.setName (juce::String (s + 1));
        // Lets the mouse events fall through to the strip, so one drag can run across several
        // steps.
        slider.setInterceptsMouseClicks (false, false);
        // No text box before anything that rebuilds it: each rebuild makes a label and its colours.
        slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        slider.setLookAndFeel (sliderStyle);
        slider.setSliderStyle (juce::Slider::LinearBarVertical);
        slider.setVelocityModeParameters (
            1.0,
            1,
            0.05,
            true,
            (juce::ModifierKeys::Flags) (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier));
        // Dragging is absolute by default. The settings above let the user swap to velocity mode
        // while Ctrl or Alt is held.
        slider.setVelocityBasedMode (false);
        slider.setTooltip ({});
        KvComponentProps::setColour (slider, KvPropIds::bgc, theme->baseColours[5]);

        // At once: the slider rebuilds and lays itself out at each change it hears of.
        KvColourIds::setAll (slider,
                             { { juce::Slider::backgroundColourId, theme->baseColours[5] },
                               { juce::Slider::rotarySliderOutlineColourId, b.withAlpha ((juce::uint8) 20) },
                               { juce::Slider::trackColourId, b },
                               { juce::Slider::thumbColourId, b },
                               { juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack },
                               { juce::Slider::textBoxTextColourId, b.withAlpha ((juce::uint8) 230) } });
        slider.thumbColour = b;

        addAndMakeVisible (slider);
    }

    // There is no parent column yet, so the chord flags keep their defaults; this call sets which
    // steps are visible and lays them out.
    setLastStep (lastStep);
}

PtchMslider::~PtchMslider()
{
    stopTimer (captionTimer);

    // An attachment listens to its slider and must let go of it while the slider still exists.
    for (auto& attachment : attachments)
        attachment.reset();

    // The looks are declared before the sliders and outlive them.
}

void PtchMslider::setContext (EditorContext& contextToUse)
{
    context = &contextToUse;
    router.setCommands (&context->commands);

    // Reaches only the panels made so far; chordPanel() gives the context to later ones.
    for (auto& panel : chordPanels)
        if (panel != nullptr)
            panel->setContext (*context);
}

void PtchMslider::setAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& prefix)
{
    router.setState (&state);

    for (int s = 0; s < numSteps; ++s)
    {
        auto& slider = sliders[(size_t) s];
        // The old binding goes first. Otherwise the new attachment, setting the slider to its own
        // parameter's value, would have that value written to the old parameter as well. If the
        // new parameter doesn't exist, the step stays unbound.
        attachments[(size_t) s].reset();

        // The strip makes each gesture one undo step, so the attachment begins none of its own.
        if (auto* parameter = state.getParameter (prefix + juce::String (s)))
            attachments[(size_t) s] = std::make_unique<juce::SliderParameterAttachment> (*parameter, slider, nullptr);

        // The colour id gets about 70 % opacity (0xb2 is 178 of 255), while the slider's own
        // thumbColour field keeps the full colour.
        KvColourIds::set (slider, juce::Slider::thumbColourId, stepColour.withAlpha ((juce::uint8) 0xb2));
        slider.thumbColour = stepColour;
    }

    // Kept for chord panels made later, so the state must outlive the strip's use of it.
    boundState = &state;
    for (auto& panel : chordPanels)
        if (panel != nullptr)
            panel->setAttachment (state);
}

void PtchMslider::setPitchFlag()
{
    for (auto& slider : sliders)
    {
        slider.setLookAndFeel (pitchStyle);
        // Each change restarts the 20 ms wait, so a quick run of changes, as in a drag, leads to
        // fewer caption rebuilds than one per value.
        slider.onValueChange = [this] { startTimer (captionTimer, 20); };
    }
}

void PtchMslider::setColour (juce::Colour colour)
{
    stepColour = colour;

    for (auto& slider : sliders)
    {
        KvColourIds::set (slider, juce::Slider::thumbColourId, colour.withAlpha ((juce::uint8) 0xb2));
        slider.thumbColour = colour;
    }

    for (auto& panel : chordPanels)
        if (panel != nullptr)
            panel->setColour (colour);
}

void PtchMslider::setLastStep (int n)
{
    // n is the index of the last step shown, not a count: 3 shows four steps, and 0 still shows
    // one.
    lastStep = juce::jlimit (0, numSteps - 1, n);

    // Once the strip sits in a column, that column's chordRow must exist before this is called.
    if (auto* column = findParentComponentOfClass<OrvexoSeqUnitPanel>())
        chordOn = column->chordRow->getStepStates();

    for (int s = 0; s < numSteps; ++s)
        showStep (s);

    // A step that has just been hidden must not stay the router's current one, or it would still
    // count as the step in use.
    if (router.current != nullptr && ! router.current->isVisible())
        router.current = nullptr;

    // Called directly because the number of cells changes while the strip's own size doesn't, so
    // JUCE would not call it.
    resized();
}

void PtchMslider::setStepChordMode (int step, bool chord)
{
    if (! juce::isPositiveAndBelow (step, numSteps))
        return;

    chordOn[(size_t) step] = chord ? 1 : 0;
    showStep (step);

    if (router.current != nullptr && ! router.current->isVisible())
        router.current = nullptr;

    // The captions depend on the chord mode too; the delay merges several switches in a row into
    // one rebuild.
    startTimer (captionTimer, 50);
}

void PtchMslider::showStep (int step)
{
    const auto shown = step <= lastStep;
    const auto chord = chordOn[(size_t) step] != 0;
    auto& slider = sliders[(size_t) step];

    slider.setVisible (shown && ! chord);
    slider.setEnabled (shown && ! chord);

    // Only a step that has to show its chord makes a panel; hiding uses one that is already there.
    // With lastStep 3, step 2 with chord on gets its panel, while step 5 with chord on shows
    // neither slider nor panel.
    if (auto* panel = shown && chord ? &chordPanel (step) : findChordPanel (step))
    {
        panel->setVisible (shown && chord);
        panel->setEnabled (shown && chord);
    }
}

// Makes the step's panel on first use and brings it up to the strip's present state, since it
// missed all earlier setter calls. A new property that the strip passes on to its panels has to be
// added here as well.
StepChordPanel& PtchMslider::chordPanel (int step)
{
    const auto s = (size_t) juce::jlimit (0, numSteps - 1, step);
    auto& panel = chordPanels[s];

    if (panel == nullptr)
    {
        panel = std::make_unique<StepChordPanel> (blockIndex, (int) s, model);
        if (context != nullptr)
            panel->setContext (*context);
        panel->setColour (stepColour);
        if (boundState != nullptr)
            panel->setAttachment (*boundState);
        panel->setAlpha (sliders[s].getAlpha()); // the column dims both alike
        panel->setPlaying ((int) s == playingStep);
        panel->setEnabled (false);
        // Added hidden and disabled; showStep() then turns it on.
        addChildComponent (*panel);
        // Switching a chord on lays nothing out, so the panel takes over the bounds its slider
        // already has.
        panel->setBounds (sliders[s].getBounds());
    }

    return *panel;
}

StepChordPanel* PtchMslider::findChordPanel (int step) const
{
    return juce::isPositiveAndBelow (step, numSteps) ? chordPanels[(size_t) step].get() : nullptr;
}

void PtchMslider::setPlayingStep (int s)
{
    // Out-of-range values mean that no step plays, so they all become -1 and compare equal below.
    if (! juce::isPositiveAndBelow (s, numSteps))
        s = -1;

    // Only the two steps that change are repainted.
    if (s == playingStep)
        return;

    if (playingStep >= 0)
    {
        sliders[(size_t) playingStep].setPlaying (false);
        if (auto* panel = findChordPanel (playingStep))
            panel->setPlaying (false);
    }

    // Also read by chordPanel(), so a panel made while its step plays starts lit.
    playingStep = s;

    if (playingStep >= 0)
    {
        sliders[(size_t) playingStep].setPlaying (true);
        if (auto* panel = findChordPanel (playingStep))
            panel->setPlaying (true);
    }
}

void PtchMslider::setTooltip (const juce::String& text) { tooltipText = text; }

// The text shows only while the router has a current step.
juce::String PtchMslider::getTooltip() { return router.current != nullptr ? tooltipText : juce::String(); }

//==============================================================================
void PtchMslider::resized()
{
    int w = 0, o = 0;
    getStepCellLayout (getWidth(), lastStep + 1, w, o);

    for (int s = 0; s <= lastStep; ++s)
    {
        // Each cell leaves 1 px free before the next: with w = 20 and o = 2, step 0 covers x 3 to
        // 21 and step 1 starts at 23. Below w = 2 the width is 0, never negative.
        const juce::Rectangle<int> cell (o + 1 + s * w, 0, w < 2 ? 0 : w - 1, getHeight());
        sliders[(size_t) s].setBounds (cell);
        if (auto* panel = findChordPanel (s))
            panel->setBounds (cell);
    }

    // Has to follow the loop, as it reads the new bounds. With the same numbers and lastStep 3 the
    // line runs from x 4 to 81.
    router.setDragLine (getHeight() / 2, sliders[0].getX() + 1, sliders[(size_t) lastStep].getRight() - 1);
}

MsliderSlider* PtchMslider::hitTestStep (juce::Point<float> point, const juce::MouseEvent& event)
{
    return router.hitTest (point, event, StepStripRouter::HiddenSteps::takeHover);
}

void PtchMslider::mouseMove (const juce::MouseEvent& event)
{
    auto* found = hitTestStep (router.onDragLine (event.position), event);
    auto*& current = router.current;

    if (found != current)
    {
        // The step being left hears its exit before the new one becomes current, so two steps
        // aren't left hovered at once.
        if (current != nullptr)
            current->mouseExit (StepStripRouter::forStep (*current, event));

        current = found;
    }

    // Sent on every move, even within the same step, and not just when the step changes.
    if (found != nullptr)
        found->mouseEnter (StepStripRouter::forStep (*found, event));
}

void PtchMslider::mouseEnter (const juce::MouseEvent& event)
{
    if (auto* found = hitTestStep (event.position, event))
        found->mouseEnter (StepStripRouter::forStep (*found, event));
}

void PtchMslider::mouseExit (const juce::MouseEvent& event) { router.exitAll (event); }

void PtchMslider::mouseDown (const juce::MouseEvent& event)
{
    // The constructor turned off JUCE's focus grab on click, so the press has to move the focus
    // itself.
    PressFocus::moveAsAClickWould (*this);
    router.press (event.position, event, StepStripRouter::HiddenSteps::takeHover, true);
}

void PtchMslider::mouseDrag (const juce::MouseEvent& event)
{
    router.drag (router.onDragLine (event.position), event, StepStripRouter::HiddenSteps::takeHover, true);
}

void PtchMslider::mouseUp (const juce::MouseEvent& event)
{
    // Tells the router whether the button was let go inside the strip.
    router.release (event, getLocalBounds().toFloat().contains (event.position));
}

void PtchMslider::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        return;

    auto* slider = router.current = hitTestStep (event.position, event);

    if (slider == nullptr)
        return;

    // The press before the double click began the undo step; the reset joins it. Through the slider
    // where it can, so the host hears the reset as a gesture of its own.
    if (slider->isDoubleClickReturnEnabled())
        slider->mouseDoubleClick (StepStripRouter::forStep (*slider, event));
    else
        slider->setValue (slider->getDoubleClickReturnValue(), juce::sendNotificationSync);

    // Commits after the reset, which was notified synchronously, so the new value belongs to the
    // undo step.
    router.commitUndoStep();
}

void PtchMslider::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // The wheel may turn without a mouse move before it, so the step is looked up afresh.
    auto* slider = router.current = hitTestStep (event.position, event);

    if (slider != nullptr)
        router.turnWheel (*slider, event, wheel, isEnabled());
}

//==============================================================================
bool PtchMslider::isInterestedInDragSource (const SourceDetails& details)
{
    return details.description.toString().contains ("chord");
}

void PtchMslider::itemDropped (const SourceDetails& details)
{
    auto* column = findParentComponentOfClass<OrvexoSeqUnitPanel>();
    if (column == nullptr)
        return;

    // A step beyond the block's size keeps its old bounds while hidden: a drop there lands on no step.
    const auto step = stepAt (details.localPosition);
    // Catches both -1, for a drop between cells, and hidden steps.
    if (step < 0 || step > lastStep)
        return;

    column->setStepChord (chordDropNotes (details.description.toString()), step);
}

std::vector<int> PtchMslider::chordDropNotes (const juce::String& description)
{
    std::vector<int> notes;
    // Cuts off the five letters of "chord": "chord60 64 67" gives 60, 64 and 67. The numbers must
    // follow at once and be parted by single separators, because an empty token reads as note 0.
    const auto text = description.substring (5);

    if (text.isEmpty())
        return notes;

    juce::StringArray tokens;
    tokens.addTokens (text, " \n\r\t", {});

    for (const auto& token : tokens)
        notes.push_back (token.getIntValue());

    return notes;
}

// Works for chord steps as well, since a hidden slider keeps its bounds and the panel shares them.
// The gap between two cells gives -1.
int PtchMslider::stepAt (juce::Point<int> point) const
{
    for (int s = 0; s < numSteps; ++s)
        if (sliders[(size_t) s].getBounds().contains (point))
            return s;

    return -1;
}

void PtchMslider::timerCallback (int timerId)
{
    if (timerId != captionTimer)
        return;

    // JUCE timers repeat until stopped; stopping here makes each request rebuild the captions
    // once.
    stopTimer (captionTimer);

    if (auto* column = findParentComponentOfClass<OrvexoSeqUnitPanel>())
        column->updateStepTexts();
}
