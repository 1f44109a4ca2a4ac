/*
 * Builds and runs a row of eight snapshot buttons, for a block or for the chainer, and turns a
 * button's menu choice or confirmed drop into a snapshot command. The buttons are made in the
 * constructor, but the commands need the context that setContext() hands over later; until then
 * menu choices and drops do nothing. Selection is handled by the ChoiceSwitch base, with the
 * overrides here remembering the snapshot before the current one and asking for a grid refresh. A
 * timer fades the flashing button from its lit colour back to its dark one, and a recolouring of
 * the row ends that flash first.
 */
#include "PatternButton.h"

#include "lookandfeel/KvStyleTools.h"
#include "processor/PatternCommands.h"
#include "ui_common/ConfirmWindowTools.h"
#include "ui_common/EditorContext.h"
#include "ui_common/PanelHelpers.h"

namespace
{
// For the six middle buttons, which have a neighbour on both sides; the first and the last are
// joined on one side only.
constexpr int snapBothEdges = juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight;

struct RowColours
{
    juce::Colour on, off, textOn, textOff;
};

// The block row's colours: the lit button light, the others dark, the texts a third and two thirds.
RowColours blockRowColours (juce::Colour c)
{
    return { lightenedColour (c, 0.8333333f),
             KvStyleTools::scaled (c, 0.2857143f),
             KvStyleTools::scaled (c, 0.3333333f),
             KvStyleTools::scaled (c, 0.6666667f) };
}
} // namespace

// The block is clamped to 0..7 because it indexes the theme's block colours; numSnapshots serves
// as the limit since there are eight of both.
PatternButton::PatternButton (int blockIndex, bool blockRow)
    : block (juce::jlimit (0, numSnapshots - 1, blockIndex)), isBlockRow (blockRow)
{
    static const char* const texts[numSnapshots] = { "A", "B", "C", "D", "E", "F", "G", "H" };

    std::vector<ButtonText> buttonTexts;
    for (auto* text : texts)
        buttonTexts.push_back ({ text, "Snapshots of this block parameters" });

    // Built in the look the editor's colour refresh gives it, so the first frame shows no other.
    const auto colours = blockRowColours (theme->blockColours[(size_t) block]);
    // By now block and isBlockRow are set and a virtual call from here reaches this class's
    // createButton(), which reads both.
    buildButtons (buttonTexts,
                  *style,
                  { colours.on, colours.off, colours.textOn, colours.textOff, -1.0, isBlockRow ? 16.0 : 22.0, 0.0 });

    for (int i = 0; i < numSnapshots; ++i)
    {
        auto& button = getButton (i);
        button.getProperties().set ("fontface", "Regular");
        button.setConnectedEdges (i == 0                  ? juce::Button::ConnectedOnRight
                                  : i == numSnapshots - 1 ? juce::Button::ConnectedOnLeft
                                                          : snapBothEdges);
    }

    hiddenSlider.setName ("snap");
    hiddenSlider.setSliderStyle (juce::Slider::LinearHorizontal);

    // Right after the editor opens a restored state moves the parameter; that asks no refresh.
    juce::Timer::callAfterDelay (readyDelayMs,
                                 [row = juce::Component::SafePointer<PatternButton> (this)]
                                 {
                                     // The row may be deleted within the second; the SafePointer
                                     // is then null and the late call does nothing.
                                     if (row != nullptr)
                                         row->ready = true;
                                 });
}

PatternButton::~PatternButton()
{
    // The members of this class, style among them, are destroyed before the ChoiceSwitch base, so
    // the look is released here while it still exists.
    stopTimer (pulseTimer);
    releaseLook();
}

// Must go on returning a SnapButtonBase, because getSnapButton() downcasts without a check.
std::unique_ptr<AniButton> PatternButton::createButton (int index)
{
    return std::make_unique<SnapButtonBase> (block, index, isBlockRow);
}

SnapButtonBase& PatternButton::getSnapButton (int index)
{
    // Out-of-range indices are clamped, not refused: -1 gives button A and 8 gives button H.
    return static_cast<SnapButtonBase&> (getButton (juce::jlimit (0, numSnapshots - 1, index)));
}

void PatternButton::setContext (EditorContext& contextToUse)
{
    context = &contextToUse;
    for (int i = 0; i < numSnapshots; ++i)
        getSnapButton (i).setContext (contextToUse);
}

//==============================================================================
void PatternButton::setColour (juce::uint32 blockColour)
{
    // Has to come before the new colours: it writes the saved dark colour back to the flashing
    // button and would otherwise overwrite the new one.
    stopPulse();

    const auto colours = blockRowColours (juce::Colour (blockColour));

    for (int i = 0; i < numSnapshots; ++i)
    {
        auto& button = getButton (i);
        button.setColour (juce::TextButton::buttonOnColourId, colours.on);
        button.setColour (juce::TextButton::buttonColourId, colours.off);
        button.setColour (juce::TextButton::textColourOnId, colours.textOn);
        button.setColour (juce::TextButton::textColourOffId, colours.textOff);
        // The flash reads these two and not the button's colour ids, since it keeps changing
        // buttonColourId itself; both pairs must be set together.
        button.baseOnColour = colours.on;
        button.baseOffColour = colours.off;
    }
}

void PatternButton::setChainerStyle()
{
    stopPulse();
    // From here on resized() uses the chainer layout and valueApplied() asks for grid refreshes.
    isChainerRow = true;

    const auto on = theme->baseColours[3];
    const auto off = juce::Colour (0xff323232);

    for (int i = 0; i < numSnapshots; ++i)
    {
        auto& button = getSnapButton (i);
        button.setColour (juce::TextButton::buttonOnColourId, on);
        button.setColour (juce::TextButton::buttonColourId, off);
        button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff3a3a3a));
        button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff757575));
        button.baseOnColour = on;
        button.baseOffColour = off;
        // Makes snapshotMenuAction() choose the chainer commands for this button.
        button.isChainerSnapshot = true;
    }
}

void PatternButton::setButtonTooltip (const juce::String& text)
{
    for (int i = 0; i < numSnapshots; ++i)
        getButton (i).setTooltip (text);
}

//==============================================================================
void PatternButton::resized()
{
    const auto w = juce::jmax (0, getWidth()), h = juce::jmax (0, getHeight());

    if (isChainerRow)
    {
        // The button width is rounded down and the row is centred: at w = 400 each button is 48
        // wide, the eight take 384 and x0 is 8.
        const auto b = juce::jmax (0, (int) (w * 0.122));
        const auto x0 = (int) ((w - numSnapshots * (int) (w * 0.122)) * 0.5);

        for (int i = 0; i < numSnapshots; ++i)
            getButton (i).setBounds (x0 + i * b, 0, b, h);

        return;
    }

    auto area = juce::Rectangle<int> (0, 0, w, h);
    // Also rounded down, but aligned left: at w = 403 each button is 50 wide and the last 3 px
    // stay empty.
    const auto b = (int) (w * 0.125);

    for (int i = 0; i < numSnapshots; ++i)
        getButton (i).setBounds (area.removeFromLeft (b));
}

//==============================================================================
void PatternButton::setSelectedIndex (int index)
{
    ChoiceSwitch::setSelectedIndex (index);

    // Selecting the current snapshot again keeps the previous one. Going from 2 to 5 gives
    // previous 2 and current 5, and a second 5 changes neither.
    if (index != currentSnapshot)
    {
        previousSnapshot = currentSnapshot;
        currentSnapshot = index;
    }
}

// A fresh binding has no earlier choice, so both start at the bound value.
void PatternButton::attached() { previousSnapshot = currentSnapshot = selectedIndex; }

void PatternButton::valueApplied (int)
{
    // ready stays false for the first readyDelayMs, so a value restored as the editor opens starts
    // no refresh.
    if (ready && isChainerRow && context != nullptr)
        requestChainerTimer (0, 50);
}

void PatternButton::requestChainerTimer (int timerId, int intervalMs)
{
    // Calling an empty std::function throws, and a row outside the chainer panel has none set.
    if (onChainerTimerRequest)
        onChainerTimerRequest (timerId, intervalMs);
}

//==============================================================================
void PatternButton::snapshotMenuAction (int result, SnapButtonBase& button)
{
    if (context == nullptr)
        return;

    auto& commands = context->commands;
    // The target comes from the clicked button, not from the row's selection, so the menu can act
    // on a snapshot that isn't selected.
    const auto b = button.blockIndex, s = button.snapshotIndex;
    const auto chainer = button.isChainerSnapshot;

    switch (result)
    {
        case 1:
            if (chainer)
                commands.copyChainerSnapshot (s);
            else
                commands.copyBlockSnapshot (b, s);
            break;

        case 2:
            if (chainer)
                commands.pasteChainerSnapshot (s);
            else
                commands.pasteBlockSnapshot (b, s);
            break;

        case 3:
            if (chainer)
            {
                commands.initChainerSnapshot (s);
                // Clearing changes what the grid shows without a new selection, so valueApplied()
                // can't be relied on for the refresh.
                requestChainerTimer (0, 50);
            }
            else
            {
                commands.initBlockSnapshot (b, s);
            }
            break;

        default:
            break;
    }

    // Dismissing the menu refreshes the probability cells too.
    requestChainerTimer (1, 100);
}

void PatternButton::confirmedDrop (SnapButtonBase& button)
{
    if (context == nullptr)
        return;

    const auto target = ConfirmWindowTools::readIntProperty (&button, "tarsnp");
    const auto source = ConfirmWindowTools::readIntProperty (&button, "srcsnp");
    const auto sourceBlock = ConfirmWindowTools::readIntProperty (&button, "srctrk");

    // A missing property reads as -1 and cancels the drop. The source block is checked for chainer
    // drops too, though they don't use it, so all three properties must be set on the button.
    for (auto index : { target, source, sourceBlock })
        if (! juce::isPositiveAndBelow (index, numSnapshots))
            return;

    if (button.isBlockSnapshot)
    {
        context->commands.dropBlockSnapshot (sourceBlock, source, button.blockIndex, target);
        return;
    }

    context->commands.dropChainerSnapshot (source, target);
    requestChainerTimer (0, 50);
}

//==============================================================================
int PatternButton::dragSourceBlockIndex (const juce::DragAndDropTarget::SourceDetails& details)
{
    return ConfirmWindowTools::readIntProperty (details.sourceComponent.get(), "blkindex");
}

int PatternButton::dragSourceSnapIndex (const juce::DragAndDropTarget::SourceDetails& details)
{
    return ConfirmWindowTools::readIntProperty (details.sourceComponent.get(), "snapindex");
}

//==============================================================================
void PatternButton::setPulsingSnapshot (int snapshot)
{
    if (! juce::isPositiveAndBelow (snapshot, numSnapshots))
    {
        stopPulse();
        return;
    }

    // Only a move to another button saves a colour. stopPulse() must run before pulseIndex
    // changes, or the former button would stay at a half-faded colour.
    if (snapshot != pulseIndex)
    {
        stopPulse();
        pulseIndex = snapshot;
        pulseSavedColour = getButton (snapshot).baseOffColour;
    }

    // Each call flashes anew: the fade starts over from the lit colour.
    pulsePhase = 1.0f;
    applyPulseColour();
    startTimer (pulseTimer, pulseTickMs);
}

void PatternButton::timerCallback (int timerId)
{
    if (timerId != pulseTimer || pulseIndex < 0)
        return;

    // With an increment of 0.25 the phase runs 1, 0.75, 0.5, 0.25, 0, so the fade ends on the
    // fourth tick, after about 240 ms.
    pulsePhase = juce::jmax (0.0f, pulsePhase - pulseIncrement);
    applyPulseColour();

    // Only the timer ends here. pulseIndex stays, so the next call for the same snapshot restarts
    // the fade with the colour already saved.
    if (pulsePhase <= 0.0f)
        stopTimer (pulseTimer);
}

void PatternButton::applyPulseColour()
{
    // Needs a valid pulseIndex, which both callers make sure of. Phase 1 gives the lit colour and
    // phase 0 the saved one.
    auto& button = getButton (pulseIndex);
    button.setColour (juce::TextButton::buttonColourId,
                      pulseSavedColour.interpolatedWith (button.baseOnColour, pulsePhase));
}

void PatternButton::stopPulse()
{
    stopTimer (pulseTimer);

    if (pulseIndex >= 0)
        getButton (pulseIndex).setColour (juce::TextButton::buttonColourId, pulseSavedColour);

    // With the index at -1 a second call restores nothing, so this may be called whether or not a
    // button is flashing.
    pulseIndex = -1;
}
