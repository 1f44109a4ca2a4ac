/*
 * Builds and lays out the controls above a block's lanes, binds them to the block's parameters and
 * opens the block randomizer in a call-out box. Two timers, each stopped on its first tick, carry
 * the delayed work: one asks the enclosing column to apply the step count once the size knob has
 * settled, the other switches the randomizer button off. The colour given to updateColours goes to
 * the controls and is kept for the popup's outline.
 */
#include "OrvexoSeqUnitCtrlPanel.h"

#include "lookandfeel/KvStyleTools.h"
#include "processor/PluginSettingState.h"
#include "sequencer_ui/BlkUnitRndPnl.h"
#include "sequencer_ui/OrvexoSeqUnitPanel.h"
#include "ui_common/EditorServices.h"
#include "ui_common/PanelHelpers.h"

namespace
{
juce::Colour times (juce::Colour c, float factor) { return KvStyleTools::scaled (c, factor); }

} // namespace

OrvexoSeqUnitCtrlPanel::OrvexoSeqUnitCtrlPanel (EditorContext& contextToUse, int blockIndex)
    : block (juce::jlimit (0, 7, blockIndex))
    , direction (block)
    , snapshots (block, true)
    , dragHandle (block, "blk" + juce::String (block + 1), theme->blockColours[(size_t) block].getARGB())
    , context (contextToUse)
    , model (&contextToUse.model)
{
    auto& state = context.parameters;
    const auto prefix = blockPrefix (block);
    const auto b = theme->blockColours[(size_t) block];

    addAndMakeVisible (direction);
    direction.setAttachment (state, prefix + "a");

    addAndMakeVisible (snapshots);
    snapshots.setContext (context);
    snapshots.setAttachment (state, prefix + "c");
    snapshots.setButtonTooltip (
        "Selects the active snapshot of sequencer block. Drag&drop/right-click to copy/paste the contents");

    addAndMakeVisible (dragHandle);
    dragHandle.setContext (context);

    setupKnob (sizeKnob, {}, b, times (b, 0.5555556f), 0.8, *this);
    sizeKnob.setColour (juce::Slider::textBoxTextColourId, b);
    sizeKnob.setLookAndFeel (sizeBoxStyle);
    sizeKnob.setTooltip ("Sets the step size");
    // Goes through the state's undo manager, so a size change can be undone; if the parameter is
    // missing the knob stays unattached.
    if (auto* size = state.getParameter (prefix + "b"))
        sizeAttachment = std::make_unique<juce::SliderParameterAttachment> (*size, sizeKnob, state.undoManager);
    // After the attachment, which installs the parameter's own text.
    sizeKnob.textFromValueFunction = [] (double value) { return "Size " + juce::String ((int) value + 1); };
    // Assigning the function does not refresh the text box. The knob counts from 0, so a value of
    // 15 now reads "Size 16".
    sizeKnob.updateText();
    // Each change restarts the countdown, so a quick drag leads to one pass over the lanes, 20 ms
    // after its last value.
    sizeKnob.onValueChange = [this] { startTimer (stepCountTimer, 20); };

    // In updateColours' colours, so the first frame shows no other.
    setUpTextButton (randomizerButton,
                     "menu",
                     false,
                     0.7f,
                     4.0f,
                     b,
                     juce::Colour (0xff303030),
                     times (b, 0.3333333f),
                     times (b, 0.7692308f),
                     *this);
    randomizerButton.getProperties().set ("svgname", "menu");
    randomizerButton.getProperties().set ("scale", 0.99);
    randomizerButton.setLookAndFeel (menuButtonStyle);
    randomizerButton.setTooltip ("Opens randomizer panel");
    // A click flips the toggle before onClick runs, so openRandomizer can tell switching on from
    // switching off.
    randomizerButton.setClickingTogglesState (true);
    randomizerButton.onClick = [this] { openRandomizer(); };

    // The first step count is applied late because timerCallback looks for the column among this
    // header's parents, and the column adds the header only in its own constructor.
    startTimer (stepCountTimer, 300);
    startTimer (randomizerOffTimer, 50);
}

OrvexoSeqUnitCtrlPanel::~OrvexoSeqUnitCtrlPanel()
{
    stopTimer (stepCountTimer);
    stopTimer (randomizerOffTimer);
    sizeAttachment.reset();
    sizeKnob.setLookAndFeel (nullptr);
    randomizerButton.setLookAndFeel (nullptr);
}

bool OrvexoSeqUnitCtrlPanel::isWideMode() { return context.settings.wideMode; }

//==============================================================================
void OrvexoSeqUnitCtrlPanel::updateColours (juce::Colour c)
{
    // Kept for openRandomizer, which lightens it for the popup's outline; it is transparent until
    // the first call.
    colour = c;
    direction.updateColours (c);

    sizeKnob.setColour (juce::Slider::thumbColourId, c);
    sizeKnob.setColour (juce::Slider::textBoxTextColourId, c);
    sizeKnob.setColour (juce::Slider::textBoxOutlineColourId, times (c, 0.5555556f));

    randomizerButton.setColour (juce::TextButton::buttonOnColourId, c);
    randomizerButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff303030));
    randomizerButton.setColour (juce::TextButton::textColourOnId, times (c, 0.3333333f));
    randomizerButton.setColour (juce::TextButton::textColourOffId, times (c, 0.7692308f));

    snapshots.setColour (c.getARGB());
    dragHandle.setColour (c.getARGB());
}

void OrvexoSeqUnitCtrlPanel::setPlayingSnapshot (int snapshot) { snapshots.setPulsingSnapshot (snapshot); }

void OrvexoSeqUnitCtrlPanel::openRandomizer()
{
    // Switching the button off with a notification, as the randomizerOffTimer does, also ends up
    // here and must not open a popup.
    if (! randomizerButton.getToggleState())
        return;

    // Placed in the main panel the column sits in; without one nothing opens.
    auto& window = context.editor;
    auto* main = window.getMainPanelComponent();
    if (main == nullptr || ! main->isParentOf (this))
    {
        randomizerButton.setToggleState (false, juce::dontSendNotification);
        return;
    }

    const auto outline = lightenedColour (colour, 0.7692308f);
    const auto sideways = window.getRandomizerPlacement() == 1;
    auto popup =
        std::make_unique<BlkUnitRndPnl> (context, block, window.getModeSwitchIndex(), randomizerTree, outline, *this);
    const auto H = main->getHeight();

    juce::Component* host = &window.getBlockRandomizerHost (block, false);
    if (sideways)
    {
        // In a main panel 800 px high the upright strip is 48 by 600 px, and the flat one in the
        // other branch 600 by 56 px.
        popup->orientation = 1;
        popup->setSize ((int) ((double) H * 0.06), (int) ((double) H * 0.75));
        host = &window.getBlockRandomizerHost (block, true);
    }
    else
    {
        popup->setSize ((int) ((double) H * 0.75), (int) ((double) H * 0.07));
    }

    // The arrow points at the button as the host sees it.
    const auto target = host->getLocalArea (&randomizerButton, randomizerButton.getLocalBounds());
    // The call-out box takes over the popup and deletes itself when dismissed, so no pointer to
    // either is kept here.
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (popup), target, host);
    box.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xff1d1d1d));
    box.setColour (juce::BubbleComponent::outlineColourId, outline);
    if (! sideways)
        box.setAlwaysOnTop (true);

    // The launch returns at once, so the toggle drops back while the box is still open. The next
    // click then switches it on again instead of off, and opens a popup.
    randomizerButton.setToggleState (false, juce::dontSendNotification);
}

//==============================================================================
void OrvexoSeqUnitCtrlPanel::resized()
{
    const auto W = getWidth(), H = getHeight();
    const auto d = juce::jmax (H - 12, 0);
    const auto half = (int) ((double) d * 0.5);
    const auto g = juce::jmax (half - 3, 0);
    const auto free = juce::jmax (W - 8, 0);
    // The left cells are squares while the width allows. At 266 by 80 px outside wide mode, s and
    // g are 31 and f is 227, so the direction buttons get 154 px from x 41 and the size knob 63 px
    // from x 199, ending 4 px before the right edge. The lower row starts at y 45.
    const auto s = juce::jmin (free, g);
    const auto f = free - s;
    const auto x0 = s + 4;
    const auto wide = isWideMode();

    randomizerButton.setBounds (4, 8, s, g);

    const auto o = juce::jmin (f, (int) ((double) f * (wide ? 0.71 : 0.68)) + 6);
    direction.setBounds (x0 + 6, 8, juce::jmax (o - 6, 0), g);

    sizeKnob.setBounds (x0 + o + 4, 8, juce::jmax (f - o - 4, 0), g);
    sizeKnob.getProperties().set ("fnth", wide ? 13 : 16);

    const auto lowerH = juce::jmax (d - half - 3, 0);
    dragHandle.setBounds (4, half + 11, s, lowerH);
    snapshots.setBounds (x0 + 6, half + 11, juce::jmax (juce::jmin (f, (int) ((double) f * 0.94)) - 6, 0), lowerH);
}

void OrvexoSeqUnitCtrlPanel::handleCommandMessage (int commandId)
{
    if (commandId == 1000)
        startTimer (randomizerOffTimer, 300);
}

void OrvexoSeqUnitCtrlPanel::timerCallback (int timerId)
{
    if (timerId == stepCountTimer)
    {
        // MultiTimer repeats until stopped, so stopping first makes this a single pass per start.
        // A header outside a column does nothing.
        stopTimer (stepCountTimer);
        if (auto* column = findParentComponentOfClass<OrvexoSeqUnitPanel>())
            column->applyStepCount();
    }
    else if (timerId == randomizerOffTimer)
    {
        stopTimer (randomizerOffTimer);
        randomizerButton.setToggleState (false, juce::sendNotification);
    }
}
