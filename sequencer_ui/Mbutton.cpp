/*
 * Runs a row of step toggles as one mouse target: the buttons ignore the mouse, and the row finds
 * the step under the pointer, sends it enter and exit, and sets its toggle. Changing a toggle with
 * notification lets its attachment write the parameter and then calls back into the parent column.
 * The current button and the paint state carry a press through its drag, while the gesture
 * brackets both as one undo step. Layout and mouse lookup both depend on the last shown step.
 */
#include "Mbutton.h"

#include "lookandfeel/KvColourIds.h"
#include "lookandfeel/KvComponentProps.h"
#include "ui_common/EditorContext.h"
#include "ui_common/PanelHelpers.h"
#include "ui_common/PressFocus.h"

namespace
{
const juce::Identifier indexId { "index" };

// Darkens by multiplying the channels and cutting off the fraction, with alpha kept: 200 at
// 0.25641024 becomes 51.
juce::Colour scaled (juce::Colour c, float factor)
{
    auto channel = [factor] (juce::uint8 v) { return (juce::uint8) juce::jlimit (0, 255, (int) ((float) v * factor)); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}

// Shrinks the distance to white instead of the channel itself: at factor 0.5 a channel of 155 lies
// 100 below 255 and becomes 205.
juce::Colour lightened (juce::Colour c, float factor)
{
    auto channel = [factor] (juce::uint8 v)
    { return (juce::uint8) juce::jlimit (0, 255, (int) (255.0f - (255.0f - (float) v) * factor)); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}
} // namespace

Mbutton::Mbutton (int block) : blockIndex (block)
{
    // A press moves the keyboard focus as JUCE's would, without its round trips to the display server.
    setMouseClickGrabsKeyboardFocus (false);

    for (int i = 0; i < numSteps; ++i)
    {
        auto& button = buttons[(size_t) i];
        addAndMakeVisible (button);
        // The row must receive the mouse events itself, or a drag would stay with the button it
        // started on.
        button.setInterceptsMouseClicks (false, false);
        button.setButtonText (juce::String (i + 1));
        button.setLookAndFeel (&look.get());
        button.setClickingTogglesState (true);
        KvComponentProps::setFlag (button, indexId, i);
        // JUCE tells button listeners before it calls onClick, so an attached parameter already
        // holds the new value when stepClicked runs. Changes that arrive from the parameter take
        // this route too.
        button.onClick = [this, i] { stepClicked (i); };
    }

    const auto inRange = blockIndex >= 0 && blockIndex < 8;
    // A block number outside 0 to 7 falls back to the first block's colour.
    setColour (inRange ? theme->blockColours[(size_t) blockIndex] : theme->blockColours[0]);
}

Mbutton::~Mbutton()
{
    for (auto& attachment : attachments)
        attachment.reset();

    // The look is declared before the buttons and outlives them.
}

//==============================================================================
void Mbutton::setContext (EditorContext& context) { gesture.setCommands (&context.commands); }

void Mbutton::setAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& prefix, int)
{
    gesture.setState (&state);

    for (int i = 0; i < numSteps; ++i)
    {
        auto& button = buttons[(size_t) i];
        // Drops the old binding before the new one loads its value into the button, so that value
        // is not written to the old parameter.
        attachments[(size_t) i].reset();

        // The row makes one undo step of a press and its painting drag, so the attachment begins none.
        if (auto* parameter = state.getParameter (prefix + juce::String (i)))
            attachments[(size_t) i] = std::make_unique<juce::ButtonParameterAttachment> (*parameter, button, nullptr);

        button.setLookAndFeel (&look.get());
    }

    if (chordFlag)
    {
        // The row may be deleted before the delay ends; the safe pointer then reads null and the
        // callback does nothing.
        juce::Component::SafePointer<Mbutton> row (this);
        juce::Timer::callAfterDelay (300,
                                     [row]
                                     {
                                         if (row != nullptr)
                                             row->syncChordSteps();
                                     });
    }
}

void Mbutton::setChrdBtnFlag() { chordFlag = true; }

void Mbutton::stepClicked (int step)
{
    auto* column = findParentComponentOfClass<StepLaneColumn>();
    if (column == nullptr)
        return;

    // The chord lane reports just the clicked step and its state, while the other lanes have the
    // column refresh itself as a whole.
    if (chordFlag)
        column->setStepChordMode (step, buttons[(size_t) step].getToggleState());
    else
        column->applyStepOnOff();
}

void Mbutton::syncChordSteps()
{
    auto* column = findParentComponentOfClass<StepLaneColumn>();
    if (column == nullptr)
        return;

    // Goes through hidden steps as well, so a step that is shown later already has the right mode.
    for (int i = 0; i < numSteps; ++i)
        column->setStepChordMode (i, buttons[(size_t) i].getToggleState());
}

//==============================================================================
void Mbutton::setLastStep (int n)
{
    lastStep = juce::jlimit (0, numSteps - 1, n);

    for (int i = 0; i < numSteps; ++i)
    {
        auto& button = buttons[(size_t) i];
        const auto shown = i <= lastStep;

        // A hidden step must not stay current, or the next mouse event would be sent to it.
        if (! shown && currentButton == &button)
            currentButton = nullptr;

        button.setEnabled (shown);
        button.setVisible (shown);
    }

    resized();
}

void Mbutton::setPlayingStep (int s)
{
    if (s < 0 || s >= numSteps)
        s = -1;

    // Repeated calls for the same step stop here, so the buttons are touched only when the lit
    // step changes.
    if (s == playingStep)
        return;

    if (playingStep >= 0)
        buttons[(size_t) playingStep].setPlaying (false);

    playingStep = s;

    if (playingStep >= 0)
        buttons[(size_t) playingStep].setPlaying (true);
}

void Mbutton::setColour (juce::Colour b)
{
    const auto base = theme->baseColours[0];

    for (auto& button : buttons)
    {
        // An unlit step pairs a dark fill with brighter text of the same hue (a channel of 200
        // gives 51 and 142). A lit step has a fill close to the block colour and text from the
        // theme's base colour.
        KvColourIds::setAll (button,
                             { { juce::TextButton::buttonColourId, scaled (b, 0.25641024f) },
                               { juce::TextButton::buttonOnColourId, lightened (b, 0.9090909f) },
                               { juce::TextButton::textColourOffId, scaled (b, 0.71428573f) },
                               { juce::TextButton::textColourOnId, scaled (base, 0.8333333f) } });
        KvComponentProps::setColour (button, KvPropIds::bgc, base);
    }
}

StepFlags Mbutton::getStepStates() const
{
    StepFlags states {};
    // Hidden steps are reported too, with the toggle state they still hold.
    for (size_t i = 0; i < buttons.size(); ++i)
        states[i] = buttons[i].getToggleState() ? 1 : 0;
    return states;
}

void Mbutton::setStepIcon (const juce::String& iconName)
{
    for (auto& button : buttons)
    {
        KvComponentProps::setWord (button, KvPropIds::svgname, iconName);
        button.repaint();
    }
}

void Mbutton::setStepDimming (const StepFlags& on)
{
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        // The component keeps its opacity in 8 bits and repaints only when those change.
        buttons[i].setAlpha (on[i] != 0 ? 1.0f : 0.3f);
    }
}

//==============================================================================
void Mbutton::resized()
{
    int pitch = 0, offset = 0;
    getStepCellLayout (getWidth(), lastStep + 1, pitch, offset);

    // With pitch 30 and offset 2, step 3 starts at 2 + 1 + 90 = 93 and is 29 wide.
    for (int i = 0; i <= lastStep; ++i)
        buttons[(size_t) i].setBounds (offset + 1 + i * pitch, 0, pitch < 2 ? 0 : pitch - 1, getHeight());

    // mouseDrag looks steps up on this line, so it has to follow the height.
    middleHeight = getHeight() / 2;
}

AniStepButton* Mbutton::buttonAt (juce::Point<int> point)
{
    // Hidden steps keep their old bounds, but shown ones have lower indices and are met first. A
    // point in the gap between two steps gives null.
    for (auto& button : buttons)
        if (button.getBounds().contains (point))
            return button.isEnabled() && isEnabled() && button.isVisible() ? &button : nullptr;

    return nullptr;
}

int Mbutton::indexOf (const juce::Component& button)
{
    const auto index = KvComponentProps::getFlag (button, indexId, -1);
    return index >= 0 && index < numSteps ? index : -1;
}

juce::MouseEvent Mbutton::forButton (AniStepButton& button, const juce::MouseEvent& event) const
{
    return event.getEventRelativeTo (&button);
}

void Mbutton::mouseDown (const juce::MouseEvent& event)
{
    PressFocus::moveAsAClickWould (*this);

    // Set before the right-button test, so a right press still tracks the step under it without
    // toggling.
    currentButton = buttonAt (event.getPosition());

    if (currentButton == nullptr || event.mods.isRightButtonDown())
        return;

    // A second mouse button pressed during the hold must not open another gesture, since mouseUp
    // closes just one.
    if (! gestureOpen)
    {
        gestureOpen = true;
        gesture.begin();
    }

    // The gesture is already open, so this change falls inside its undo step. The state is fixed
    // for the whole drag: pressing a lit step gives false, and the drag then clears the steps it
    // reaches. Steps already in that state send no notification.
    paintState = ! currentButton->getToggleState();
    currentButton->setToggleState (paintState, juce::sendNotificationSync);
}

void Mbutton::mouseDrag (const juce::MouseEvent& event)
{
    // Only the pointer's x counts: a drag above or below the row still paints the step there.
    auto* found = buttonAt ({ event.x, middleHeight });

    if (currentButton != nullptr && currentButton != found)
        currentButton->mouseExit (forButton (*currentButton, event));

    if (found != nullptr && found != currentButton)
    {
        // Only a row pressed with the left button paints.
        if (gestureOpen)
            found->setToggleState (paintState, juce::sendNotificationSync);
        found->mouseEnter (forButton (*found, event));
    }

    // Becomes null when the pointer is past the ends or in a gap, so coming back onto the same
    // step counts as reaching it anew.
    currentButton = found;
}

void Mbutton::mouseUp (const juce::MouseEvent&)
{
    // Remembered for mouseExit, which has no current button if the pointer leaves straight after
    // the release. An index of -1 is stored as 0.
    if (currentButton != nullptr)
        lastPressedIndex = juce::jmax (0, indexOf (*currentButton));

    currentButton = nullptr;

    if (gestureOpen)
    {
        gestureOpen = false;
        gesture.end();
    }
}

void Mbutton::mouseMove (const juce::MouseEvent& event)
{
    auto* found = buttonAt (event.getPosition());
    if (found == currentButton)
        return;

    if (currentButton != nullptr)
        currentButton->mouseExit (forButton (*currentButton, event));
    if (found != nullptr)
        found->mouseEnter (forButton (*found, event));

    currentButton = found;
}

void Mbutton::mouseEnter (const juce::MouseEvent& event)
{
    currentButton = buttonAt (event.getPosition());
    if (currentButton != nullptr)
        currentButton->mouseEnter (forButton (*currentButton, event));
}

void Mbutton::mouseExit (const juce::MouseEvent& event)
{
    if (currentButton != nullptr)
    {
        currentButton->mouseExit (forButton (*currentButton, event));
        currentButton = nullptr;
        return;
    }

    // No step is current here, as after a release, so the last pressed one gets the exit that
    // clears its hover.
    auto& last = buttons[(size_t) juce::jlimit (0, numSteps - 1, lastPressedIndex)];
    last.mouseExit (forButton (last, event));
}
