/*
 * Connects the scale keys, root controls, menus and preset files to the scale model, the host
 * parameters and the pattern model. A key click travels from the buttons through a timer into the
 * active snapshot's node; the tree listener then starts a delayed refresh, which reads the keys
 * back from the pattern model and not from the tree. Methods copy the current snapshot into
 * scale.activeSnapshot before they use the scale model. The short timers give the pattern model
 * time to follow, merge bursts of changes and retry writes that found the state busy.
 * setAttachments and loadState must be called before edits reach parameters and tree.
 */
#include "chord_scale_ui/ScalePanel.h"

#include "chord_scale_ui/ScalePresetFile.h"
#include "processor/FileChooserSeam.h"
#include "processor/PatternCommands.h"
#include "processor/PluginSettingState.h"
#include "ui_common/EditorServices.h"
#include "ui_common/PanelHelpers.h"
#include "ui_common/PresetFileWriter.h"
#include "ui_common/ScaleKeyBroadcaster.h"

namespace
{
const char* const keyNames[12] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

// Scales red, green and blue and keeps alpha. The clamp matters for factors above 1, where a
// channel would otherwise wrap around; 0xb0 (176) divided by 1.3 becomes 135.
juce::Colour scaled (juce::Colour c, float factor)
{
    auto channel = [factor] (juce::uint8 v) { return (juce::uint8) juce::jlimit (0, 255, (int) ((float) v * factor)); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}

void setButtonColours (juce::TextButton& b,
                       juce::Colour on,
                       juce::Colour off,
                       juce::Colour textOn,
                       juce::Colour textOff)
{
    b.setColour (juce::TextButton::buttonOnColourId, on);
    b.setColour (juce::TextButton::buttonColourId, off);
    b.setColour (juce::TextButton::textColourOnId, textOn);
    b.setColour (juce::TextButton::textColourOffId, textOff);
}

// The member pointer lets one table serve both the set-up in the constructor and the release of
// the look-and-feel in the destructor. edges holds the connected-edge flags of juce::Button: 9 is
// left (1) plus bottom (8).
struct CornerButtonSpec
{
    AniButton ScalePanel::*button;
    const char* text;
    const char* tooltip;
    double fontSize;
    int edges;
    bool toggles, arrow, icon;
    float onBrighten, offBrighten;
};

const CornerButtonSpec cornerButtons[] = {
    { &ScalePanel::rootShiftButton,
      "Root Shift",
      "Activates the Root Shift.",
      0.85,
      3,
      true,
      false,
      false,
      0.2f,
      0.1f },
    { &ScalePanel::nameButton, "Preset", "Selects the scale.", 0.84, 6, false, true, false, 0.19f, 0.05f },
    { &ScalePanel::menuButton, "Menu", "Clicks to open the scale menu.", 0.84, 9, false, false, true, 0.19f, 0.05f },
    { &ScalePanel::previousButton,
      "<",
      "Cycle through all available presets",
      0.84,
      3,
      false,
      false,
      true,
      0.19f,
      0.05f },
    { &ScalePanel::nextButton, ">", "Cycle through all available presets", 0.84, 5, false, false, true, 0.19f, 0.05f },
};

constexpr juce::uint32 frameAmber = 0xfffac169;
// One alpha for each layer of keyFrame, matched by index with the paths and widths in
// updateKeyboard.
constexpr juce::uint8 frameAlphas[3] = { 0x8c, 0xe6, 0x66 };
} // namespace

ScalePanel::ScalePanel (EditorContext& contextToUse)
    : context (contextToUse)
    , parameters (context.parameters)
    , patternModel (context.model)
    , undo (context.undoManager)
    , scale (&undo, &context.commands)
{
    stripBackground.setFill (juce::Colour (0xff242424));
    stripBackground.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (stripBackground);

    // Added before the keys, so the frame lies behind them. The paths stay empty until
    // updateKeyboard sets them.
    for (auto& layer : keyFrame)
    {
        layer.setFill (juce::Colours::transparentBlack);
        layer.setInterceptsMouseClicks (false, false);
        addAndMakeVisible (layer);
    }

    snapshotButtons.onSnapshotChange = [this] { showSwitchSoon(); };
    addAndMakeVisible (snapshotButtons);

    for (int p = 0; p < 12; ++p)
    {
        auto& key = keys[(size_t) p];
        key.setButtonText (keyNames[p]);
        key.setClickingTogglesState (true);
        key.setLookAndFeel (&keyStyle.get());
        setButtonColours (key,
                          juce::Colour (0xff737fbc),
                          juce::Colour (0xff37393c),
                          juce::Colour (0xff1a1c1f),
                          juce::Colour (0xff909090));
        key.baseOnColour = juce::Colour (0xff737fbc);
        key.baseOffColour = juce::Colour (0xff37393c);
        key.onBrighten = 0.2f;
        key.offBrighten = 0.07f;
        // The store runs from the timer, where a busy state only means another try 10 ms later. It
        // reads all twelve buttons, so clicks that arrive before it fires share one undo step.
        key.onClick = [this] { startTimer (keyStoreTimer, 10); };
        addAndMakeVisible (key);
    }

    // Ids start at 1 because 0 means no selection in a combo box. The rest of the panel works with
    // the zero-based index, where 0 is C.
    for (int p = 0; p < 12; ++p)
        rootCombo.addItem (keyNames[p], p + 1);

    rootCombo.setLookAndFeel (&comboStyle.get());
    rootCombo.setName ("Scale Root");
    rootCombo.setJustificationType (juce::Justification::centredLeft);
    rootCombo.getProperties().set ("corner_r", 1);
    rootCombo.getProperties().set ("corner_b", 1);
    rootCombo.getProperties().set ("fontsize", 0.63);
    rootCombo.getProperties().set ("arrowsize", 0.33);
    rootCombo.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff454545));
    rootCombo.setColour (juce::ComboBox::textColourId, juce::Colour (0xffb0b0b0));
    rootCombo.setColour (juce::ComboBox::arrowColourId, scaled (juce::Colour (0xffb0b0b0), 1.0f / 1.3f));
    rootCombo.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff454545));
    rootCombo.baseColour = juce::Colour (0xff454545);
    rootCombo.brighten = 0.1f;
    rootCombo.setTooltip ("Selects the root key.");
    // The root is stored at once while the redraw waits 100 ms. Each further change restarts that
    // wait, so quick changes end in one refresh.
    rootCombo.onChange = [this]
    {
        startTimer (refreshTimer, 100);
        storeRootSoon();
    };
    addAndMakeVisible (rootCombo);

    for (const auto& spec : cornerButtons)
    {
        auto& b = this->*spec.button;
        b.setButtonText (spec.text);
        b.setTooltip (spec.tooltip);
        b.setClickingTogglesState (spec.toggles);
        b.setLookAndFeel (&buttonStyle.get());
        b.getProperties().set ("fontsize", spec.fontSize);
        b.getProperties().set ("corner", 2.0);
        if (spec.arrow)
            b.getProperties().set ("arwflag", 1);
        if (spec.icon)
            b.getProperties().set ("svgflag", 1);
        b.setConnectedEdges (spec.edges);
        setButtonColours (b,
                          juce::Colour (0xffd0d0d0),
                          juce::Colour (0xff454545),
                          juce::Colour (0xff303030),
                          juce::Colour (0xffb0b0b0));
        b.baseOnColour = juce::Colour (0xffd0d0d0);
        b.baseOffColour = juce::Colour (0xff454545);
        b.onBrighten = spec.onBrighten;
        b.offBrighten = spec.offBrighten;
        addAndMakeVisible (b);
    }

    // Also runs when the toggle state is changed with a notification, as the two initialize
    // methods do, so those changes are stored in the snapshot as well.
    rootShiftButton.onClick = [this]
    {
        startTimer (refreshTimer, 100);
        storeRootSoon();
    };
    rootShiftButton.getToggleStateValue().addListener (this);
    nameButton.onClick = [this] { showPresetMenu(); };
    menuButton.onClick = [this] { showScaleMenu(); };
    previousButton.onClick = [this] { cycle (false); };
    nextButton.onClick = [this] { cycle (true); };

    // The callback can outlive the panel, hence the safe pointer. Restoring comes before
    // recognising: it sets currentIndex from the stored name, so a saved Natural Minor is not
    // shown as Double Minor, which has the same intervals and is found first.
    juce::Timer::callAfterDelay (restoreDelayMs,
                                 [safe = juce::Component::SafePointer<ScalePanel> (this)]
                                 {
                                     if (safe == nullptr)
                                         return;

                                     safe->restoreCurrentScale();
                                     safe->updateKeyboard();
                                     safe->recogniseScale (false);
                                 });
}

ScalePanel::~ScalePanel()
{
    // Done while the tree and the controls are still in place: a root still waiting for
    // rootStoreTimer would otherwise be lost when the timers stop.
    storeRootInSnapshot();
    scale.stateTree.removeListener (this);

    // The tree listener is already gone, so a late property change cannot start refreshTimer
    // again. A timer id above 7 would need a higher bound here.
    for (int id = 0; id <= 7; ++id)
        stopTimer (id);

    rootShiftButton.getToggleStateValue().removeListener (this);
    removeChildComponent (&stripBackground);
    for (auto& layer : keyFrame)
        removeChildComponent (&layer);

    // The attachments refer to the combo box and the button, so they are released while both still
    // exist.
    rootAttachment.reset();
    rootShiftAttachment.reset();

    // The controls must let go of the shared look-and-feel objects before those can be destroyed.
    for (auto& key : keys)
        key.setLookAndFeel (nullptr);
    for (const auto& spec : cornerButtons)
        (this->*spec.button).setLookAndFeel (nullptr);
    rootCombo.setLookAndFeel (nullptr);
}

// Creating an attachment pushes the parameter's value into its control, which can fire the change
// callback and with it a root store. If no state tree is loaded yet, that store finds no node and
// writes nothing.
void ScalePanel::setAttachments (juce::AudioProcessorValueTreeState& state)
{
    rootAttachment =
        std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (state, "J_C_b", rootCombo);
    rootShiftAttachment =
        std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, "J_C_c", rootShiftButton);
    snapshotButtons.setAttachment (state, "J_C_f");
    scale.activeSnapshot = activeSnapshot();
}

// A listener is registered on the ValueTree object itself, so it is taken off before that object
// is pointed at another tree and put back once the missing snapshot nodes have been added.
void ScalePanel::loadState (juce::ValueTree tree)
{
    scale.stateTree.removeListener (this);
    scale.loadState (tree);
    scale.stateTree.addListener (this);
}

// Reacts only to properties of the active snapshot's own node, a direct child of the state tree. A
// scale change sets up to twelve flags in a row; each restarts the timer, so they lead to one
// refresh.
void ScalePanel::valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier&)
{
    // Any thread may restore a state; the timer is started safely from there, and the pattern model
    // reloads the keys before it runs.
    if (node.getParent() == scale.stateTree && node.getType() == ScaleModel::snapshotType (activeSnapshot()))
        startTimer (refreshTimer, 100);
}

void ScalePanel::valueChanged (juce::Value&) {}

int ScalePanel::activeSnapshot() const
{
    // The parameter, not the buttons: they follow it a message later, and a root that arrives with a
    // switch must not land in the snapshot that was left.
    if (auto* value = parameters.getRawParameterValue ("J_C_f"))
        return juce::jlimit (0, ScaleModel::numSnapshots - 1, juce::roundToInt (value->load()));

    return snapshotButtons.currentIndex;
}

// Gives -1 when nothing is selected. Callers either raise that to 0 or pass it to conversions that
// treat it as C.
int ScalePanel::rootIndex() const { return rootCombo.getSelectedItemIndex(); }

void ScalePanel::showName (const juce::String& name)
{
    if (nameButton.getButtonText() != name)
        nameButton.setButtonText (name);
}

//==============================================================================
void ScalePanel::applyScale (int index, bool isUser)
{
    scale.activeSnapshot = activeSnapshot();

    // currentPresetFile is what "Save Scale" overwrites. A factory scale clears it, so saving then
    // goes to the "save as" path.
    if (scale.applyScale (index, isUser))
        currentPresetFile = isUser ? scale.user.files[index] : juce::String();

    // Replaces the 100 ms wait that the tree listener may have started, which leaves the pattern
    // model more time before the keys are read from it.
    startTimer (refreshTimer, 200);
}

// With indexOnly just currentIndex is brought up to date; otherwise only the shown name is, and
// the index stays.
void ScalePanel::recogniseScale (bool indexOnly)
{
    scale.activeSnapshot = activeSnapshot();

    if (indexOnly)
        scale.recogniseIndex();
    else
        showName (scale.recogniseName());
}

void ScalePanel::restoreCurrentScale()
{
    // The user names have to be known first, or a stored name belonging to a user file would not
    // be found.
    rescanUserScales();
    scale.activeSnapshot = activeSnapshot();
    const auto name = scale.restoreCurrentScale();

    if (name.isNotEmpty() && nameButton.getButtonText() != name)
    {
        nameButton.setButtonText (name);
        nameButton.repaint();
    }
}

void ScalePanel::initializeScale()
{
    scale.activeSnapshot = activeSnapshot();
    scale.initializeScale();
    nameButton.setButtonText (ScaleModel::presetName);
    // Sent synchronously so that the attachment and onChange have run on return: the root
    // parameter then holds C and the snapshot agrees with it. If C was already selected nothing is
    // sent, and the root written by the model stands.
    rootCombo.setSelectedItemIndex (0, juce::sendNotificationSync);
    rootShiftButton.setToggleState (false, juce::sendNotificationSync);
    startTimer (refreshTimer, 200);
}

void ScalePanel::initializeAllSnapshots()
{
    // Named as the editor menu's "Initialize" names its one snapshot, so cycling afterwards starts from
    // the chromatic scale the keys show.
    nameButton.setButtonText (ScaleModel::presetName);
    // The nodes come first, because the rows loaded into the pattern model below are to carry the
    // new keys.
    scale.initializeAllSnapshots (ScaleModel::presetName);

    // The snapshot switch that follows stores the snapshot it leaves as the pattern model holds it, so
    // the model takes the new keys now rather than on its reload timer.
    context.commands.editState (
        [this]
        {
            for (int row = 0; row < ScaleModel::numSnapshots; ++row)
                patternModel.midiFx.scale.loadRow (row);
        });
    // At once: the switch to "A" that follows stores the root parameter into the snapshot it leaves.
    rootCombo.setSelectedItemIndex (0, juce::sendNotificationSync);
    rootShiftButton.setToggleState (false, juce::sendNotificationSync);
    startTimer (refreshTimer, 200);
}

bool ScalePanel::storeRootInSnapshot (bool onlyTry)
{
    // The parameters the two controls are bound to: the controls follow them a message later, and a
    // panel destroyed right after a restored state must not write the old root into it.
    auto* root = parameters.getRawParameterValue ("J_C_b");
    auto* rootShift = parameters.getRawParameterValue ("J_C_c");
    // The combo box is only the fallback for a missing parameter, and its -1 for no selection
    // becomes C. The parameter is rounded and limited to 0..11, so 7.0 is stored as 7 (G).
    const int r = root != nullptr ? juce::jlimit (0, 11, juce::roundToInt (root->load())) : juce::jmax (0, rootIndex());
    const bool shift = rootShift != nullptr ? rootShift->load() > 0.5f : rootShiftButton.getToggleState();

    scale.activeSnapshot = activeSnapshot();
    return scale.storeRootInSnapshot (r, shift, onlyTry);
}

// This is also what rootStoreTimer calls, so it repeats every 10 ms until a write gets through.
// Each try reads the parameters afresh and therefore stores the latest root, not the one that
// started it.
void ScalePanel::storeRootSoon()
{
    // A change that a parameter attachment delivers must not wait for the lock: retried on a timer.
    if (! storeRootInSnapshot (true))
        startTimer (rootStoreTimer, 10);
}

bool ScalePanel::storeKeyButtons (bool onlyTry)
{
    std::array<bool, 12> states {};
    for (int p = 0; p < 12; ++p)
        states[(size_t) p] = keys[(size_t) p].getToggleState();

    // The buttons stand for absolute notes while the node holds intervals above the root: with
    // root D, lit keys D, F# and A are stored as 0, 4 and 7. The stored name is left as it was.
    scale.activeSnapshot = activeSnapshot();
    return scale.writeIntervalsToSnapshot (ScaleModel::keysToIntervals (states, rootIndex()), onlyTry);
}

void ScalePanel::cycle (bool next)
{
    if (scaleFolder.isEmpty())
        refreshScaleFolder();

    scale.activeSnapshot = activeSnapshot();
    // The model picks the target, but the panel's own applyScale applies it, because that also
    // keeps currentPresetFile and the refresh timer in step. With two user scales the targets run
    // from 0 to 42.
    const int t = scale.cycleTarget (next);

    if (t < ScaleModel::numFactoryScales)
        applyScale (t, false);
    else
        applyScale (t - ScaleModel::firstUserIndex, true);
}

//==============================================================================
void ScalePanel::updateKeyboard()
{
    // A disabled panel only loses its frame here; enablementChanged hides the keys.
    if (! isEnabled())
    {
        for (auto& layer : keyFrame)
            layer.setPath ({});
        return;
    }

    // Read from the pattern model, not from the tree, so a call straight after a write can still
    // show the former keys. That is why edits lead here through a timer.
    const auto row = patternModel.midiFx.scale.getRow (activeSnapshot());
    const auto states = ScaleModel::mapToKeys (row.map, rootIndex());

    // Set without notification: otherwise onClick would start keyStoreTimer and a mere redraw
    // would write the keys back as a new undo step.
    for (int p = 0; p < 12; ++p)
        keys[(size_t) p].setToggleState (states[(size_t) p], juce::dontSendNotification);

    // keyRects is in property order, seven white keys and then five black ones, while keys is in
    // pitch order. Rectangle 7 therefore belongs to key 1 (C#).
    for (int i = 0; i < 12; ++i)
        keys[(size_t) ScaleModel::keySemitones[(size_t) i]].setBounds (keyRects[(size_t) i]);

    juce::Path outer, inner;
    outer.addRoundedRectangle (keyArea.toFloat(), 3.0f);
    for (const auto& r : keyRects)
        inner.addRectangle (r.toFloat().expanded (0.5f));

    // The outer path is drawn twice, once 1 pixel wide and once 0.5 wide with another alpha, with
    // the lines around the single keys between them.
    const juce::Path* paths[3] = { &outer, &inner, &outer };
    const float widths[3] = { 1.0f, 0.5f, 0.5f };

    for (int l = 0; l < 3; ++l)
    {
        auto& layer = keyFrame[(size_t) l];
        layer.setPath (*paths[l]);
        layer.setStrokeFill (juce::Colour (frameAmber).withAlpha (frameAlphas[l]));
        layer.setStrokeType (juce::PathStrokeType (widths[l]));
    }
}

void ScalePanel::refreshKeyColours()
{
    const auto outline = scaled (unitColour, 1.0f / 1.3f).toString();
    const auto dim = scaled (unitColour, 2.0f / 3.0f);

    // Resets the whole octave first, so the key that was the root before becomes clickable again
    // and loses its grey.
    for (auto& key : keys)
    {
        key.setEnabled (true);
        key.getProperties().set ("outlinecolor", outline);
        key.setColour (juce::TextButton::buttonOnColourId, unitColour);
        key.setColour (juce::TextButton::buttonColourId, dim);
        key.setColour (juce::TextButton::textColourOffId, dim);
        key.baseOnColour = unitColour;
        key.baseOffColour = dim;
    }

    // The root is always in the scale: shown light grey and not clickable.
    auto& root = keys[(size_t) juce::jmax (0, rootIndex())];
    // Disabling only blocks the click. The toggle state set by updateKeyboard stays, and
    // storeKeyButtons still reads it.
    root.setEnabled (false);
    root.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffd0d0d0));
    root.baseOnColour = juce::Colour (0xffd0d0d0);
    root.baseOffColour = juce::Colour (0xff8a8a8a);

    for (auto& key : keys)
        key.repaint();
}

void ScalePanel::setUnitColour (juce::uint32 argb)
{
    unitColour = juce::Colour (argb);
    refreshKeyColours();
}

// updateKeyboard clears the frame when the panel goes off and rebuilds frame, states and bounds
// when it comes back. The rest of the display follows with the delayed refresh.
void ScalePanel::enablementChanged()
{
    updateKeyboard();

    for (auto& key : keys)
        key.setVisible (isEnabled());

    snapshotButtons.setEnabled (isEnabled());
    startTimer (refreshTimer, 100);
}

// False while the panel is not inside the editor's window. The methods below ask this before they
// read or save the shared settings or show a message.
bool ScalePanel::isInWindow() const { return context.editor.getWindowComponent().isParentOf (this); }

void ScalePanel::updateSequencerScaleKeys()
{
    // Only a panel inside the window has columns to tell.
    if (isInWindow())
    {
        context.scaleKeys.sendScaleKeysChanged();
        ++seqScaleKeyRequests;
    }
}

void ScalePanel::refresh()
{
    refreshKeyColours();
    updateKeyboard();
    updateSequencerScaleKeys();
    recogniseScale (false);
}

void ScalePanel::showSwitchSoon()
{
    // Set before the early return below, so a timer that is already running also treats this
    // switch as not yet shown.
    switchPending = true;

    // Not restarted while it runs, so a burst of automation is shown once per interval and never put
    // off: each refresh reads the parameter and the model as they are when it fires.
    if (isTimerRunning (snapshotTimer))
        return;

    switchWaitMs = 0;
    startTimer (snapshotTimer, switchCoalesceMs);
}

// The values compared with shownScale to decide whether a refresh is due. snapshot is what the
// parameter asks for and row is what the model plays; the two differ until the model has followed,
// and the map belongs to row.
ScalePanel::ShownScale ScalePanel::scaleToShow() const
{
    const auto& model = patternModel.midiFx.scale;
    ShownScale now;
    now.snapshot = activeSnapshot();
    now.row = model.currentRow;
    now.root = rootIndex();
    const auto row = model.getRow (now.row);
    std::copy (std::begin (row.map), std::end (row.map), now.map.begin());
    return now;
}

void ScalePanel::showSwitch()
{
    // A host's switch reaches the pattern model on its next tick, and the block columns copy the row the
    // model plays: shown once the model plays it (or after the old fixed delay, at the latest). The model
    // then reloads that row from its node, which changes it when the node was edited while another row
    // played: looked at until that has happened, and shown again if it changed anything.
    const auto& model = patternModel.midiFx.scale;
    const auto now = scaleToShow();
    const bool onModel = now.row == now.snapshot;

    // Example: the parameter goes to 2 while the model still plays row 0. Nothing is drawn and the
    // timer runs again until the row is 2 or the wait limit is reached. Afterwards only a
    // difference from shownScale causes another refresh.
    if ((onModel || switchWaitMs >= switchWaitLimitMs) && (switchPending || now != shownScale))
    {
        refresh();
        shownScale = now;
        // If the limit forced the display before the model had followed, the switch stays pending
        // and is drawn again on the next pass.
        switchPending = ! onModel;
    }

    // A running reload timer means the row may still change, so polling goes on; a changed map
    // then differs from shownScale. switchGiveUpMs ends the polling in any case.
    const bool settled = onModel && ! switchPending && ! model.isTimerRunning (ScaleData::reloadTimer);

    if (! settled && switchWaitMs < switchGiveUpMs)
    {
        switchWaitMs += switchCoalesceMs;
        startTimer (snapshotTimer, switchCoalesceMs);
    }
}

void ScalePanel::timerCallback (int timerId)
{
    // JUCE timers repeat, so the others are turned into one-shots here. This has to happen before
    // the switch: several cases start their own timer again to retry, and stopping it afterwards
    // would cancel that. menuButtonTimer keeps polling until the mouse has left.
    if (timerId != menuButtonTimer)
        stopTimer (timerId);

    switch (timerId)
    {
        case refreshTimer:
            refresh();
            break;

        case rootStoreTimer:
            storeRootSoon();
            break;

        case keyStoreTimer:
            if (! storeKeyButtons (true))
            {
                startTimer (keyStoreTimer, 10); // the lock is busy: on a later tick
                break;
            }
            // Reads the flags just written to the tree, so the name can change at once. The
            // sequencer is told 200 ms later.
            recogniseScale (false);
            startTimer (seqKeysTimer, 200);
            break;

        case rescanTimer:
            rescanUserScales();
            break;

        case menuButtonTimer:
            // An open menu can keep the button from noticing that the mouse has left, so its
            // normal look is restored by polling.
            if (! menuButton.isMouseOver (true))
            {
                stopTimer (menuButtonTimer);
                menuButton.setState (juce::Button::buttonNormal);
                menuButton.repaint();
            }
            break;

        case snapshotTimer:
            showSwitch();
            break;

        case seqKeysTimer:
            updateSequencerScaleKeys();
            break;

        default:
            break;
    }
}

//==============================================================================
void ScalePanel::resized()
{
    const int W = getWidth(), H = getHeight();
    // The strip sits at the right edge and never gets wider than the panel. The curve flags below
    // round only its two right corners.
    const int s = juce::jmin (W, stripWidth);

    juce::Path strip;
    strip.addRoundedRectangle ((float) (W - s), 0.0f, (float) s, (float) H, 2.0f, 2.0f, false, true, false, true);
    stripBackground.setPath (strip);
    snapshotButtons.setBounds (W - s, 32, s, juce::jmax (0, H - 64));

    const juce::Rectangle<float> a (1.0f, 1.0f, (float) juce::jmax (0, W - s - 2), (float) juce::jmax (0, H - 2));
    // Both margins come from the height: with a height of 100 the area shrinks by 5 at the left
    // and right and by 2 at the top and bottom.
    auto b = a.reduced (0.05f * a.getHeight(), 0.02f * a.getHeight());
    b.setSize (juce::jmax (0.0f, b.getWidth()), juce::jmax (0.0f, b.getHeight()));

    auto keyPart = b;
    // removeFromBottom also shortens keyPart, so the controls get 42.1 percent of the height and
    // the keys keep the rest.
    const auto controlPart = keyPart.removeFromBottom (b.getHeight() * 0.421f);
    keyPart = keyPart.reduced (0.0f, keyPart.getHeight() * 0.03f);

    // Control rows.
    const auto c = controlPart.toNearestInt();
    const int u = juce::jmax (0, c.getWidth() - 12);
    const int x = c.getX() + 6;
    const int h2 = juce::jmax (0, c.getHeight() - 2);
    // For a control area 62 high, h2 is 60, the gap g is 9 and h4 is 47. That gives r1 = 24 and r2
    // = 23; the upper row loses one pixel as a gap, so both rows end up 23 high.
    const int g = (int) (h2 * 0.16f);
    const int h4 = juce::jmax (0, h2 - g - juce::jmin (4, h2 - g));
    const int r1 = juce::jmin (h4 / 2 + 1, h4);
    const int r2 = h4 - r1;
    const int y1 = c.getY() + 1 + g;
    const int y2 = y1 + r1;
    const int rowH = juce::jmax (0, r1 - 1);

    // For u = 310 the combo box gets 86, Root Shift 151 and the menu button 71; with two gaps of
    // one pixel that is 310 again. Taking the menu width as the remainder absorbs the rounding.
    const int comboW = (int) (u * 0.28f);
    const int left = juce::jmax (0, u - comboW - 1);
    const int shiftW = (int) (left * 0.68f);
    const int menuW = juce::jmax (0, left - shiftW - 1);

    rootCombo.setBounds (x, y1, comboW, rowH);
    rootShiftButton.setBounds (x + comboW + 1, y1, shiftW, rowH);
    menuButton.setBounds (x + comboW + 1 + shiftW + 1, y1, menuW, rowH);

    const int nameW = juce::jmax (0, u - menuW - 1);
    // The two arrows together are as wide as the menu button above them. An odd pixel goes to the
    // right one: 71 splits into 35 and 36.
    const int prevW = menuW / 2;
    nameButton.setBounds (x, y2, nameW, r2);
    previousButton.setBounds (x + u - menuW, y2, prevW, r2);
    nextButton.setBounds (x + u - menuW + prevW, y2, menuW - prevW, r2);

    // Keys: white keys in the lower half, black keys above, each from the middle of its white key.
    keyArea = keyPart.toNearestInt();
    const float kx = keyPart.getX(), ky = keyPart.getY(), kwTotal = keyPart.getWidth(), khTotal = keyPart.getHeight();
    // Extra inset on the left only, 3 percent of the width but at least 1 and at most 10 pixels.
    const float e = juce::jlimit (1.0f, 10.0f, kwTotal * 0.03f);
    const juce::Rectangle<float> k (kx + e + 1.0f,
                                    ky + 1.0f,
                                    juce::jmax (0.0f, kwTotal - e - 2.0f),
                                    juce::jmax (0.0f, khTotal - 2.0f));
    // Slightly less than a seventh, so seven keys always fit, and firstX splits the remainder
    // evenly. With k 289 wide a key takes 41.0, seven take 287.3, and the row starts about 0.9
    // further in.
    const float kw = 0.142f * k.getWidth();
    const float firstX = k.getX() + (k.getWidth() - 7.0f * kw) / 2.0f;
    auto nonNegative = [] (juce::Rectangle<float> r)
    { return r.withSize (juce::jmax (0.0f, r.getWidth()), juce::jmax (0.0f, r.getHeight())); };

    juce::Rectangle<float> white[7];
    for (int i = 0; i < 7; ++i)
    {
        // White keys fill the lower half, with 2 pixels kept free on each side. For very small
        // panels the size is held at zero instead of going negative.
        white[i] = nonNegative ({ firstX + (float) i * kw + 2.0f,
                                  k.getY() + k.getHeight() / 2.0f + 2.0f,
                                  kw - 4.0f,
                                  k.getHeight() / 2.0f - 4.0f });
        keyRects[(size_t) i] = white[i].toNearestInt();
    }

    // The white key to the left of each black one. 2 (E) and 6 (B) are missing because no black
    // key follows them.
    const int blackAfter[5] = { 0, 1, 3, 4, 5 };
    for (int j = 0; j < 5; ++j)
    {
        const auto& w = white[blackAfter[j]];
        // Starts 2 pixels past the middle of the white key and is as wide as a white one, so it is
        // centred over the gap to the next. With k 100 high it ends at 45 and the white keys begin
        // at 52, so the rows do not overlap.
        keyRects[(size_t) (7 + j)] =
            nonNegative (
                { w.getX() + w.getWidth() / 2.0f + 2.0f, k.getY() + 2.0f, kw - 4.0f, 0.47f * k.getHeight() - 4.0f })
                .toNearestInt();
    }

    // keyRects alone moves nothing; this call gives the keys their bounds. While the panel is
    // disabled it returns before that, and enablementChanged places the keys later.
    updateKeyboard();
}

//==============================================================================
void ScalePanel::refreshScaleFolder()
{
    // Outside the window the folder used last is kept.
    if (isInWindow())
        scaleFolder = context.settings.scalePresetFolder;
}

// User scale indices are positions in this list, which is replaced as a whole here. An index taken
// before a rescan may therefore point at another entry or past the end.
void ScalePanel::rescanUserScales()
{
    refreshScaleFolder();
    scale.user = scaleFolder.isNotEmpty() ? ScalePresetFile::scan (juce::File (scaleFolder)) : UserScaleList();
}

void ScalePanel::fillUserMenu (juce::PopupMenu& menu)
{
    if (! isInWindow())
        return;

    refreshScaleFolder();

    if (scaleFolder.isEmpty() || ! juce::File (scaleFolder).isDirectory())
        return;

    // Lists the result of the last scan without reading the folder again. The item id carries the
    // position n, which showPresetMenu turns back into a user scale index.
    for (int n = 0; n < scale.user.size(); ++n)
        menu.addItem (userItemBase + n, scale.user.names[n], true, scale.user.names[n] == nameButton.getButtonText());
}

void ScalePanel::showPresetMenu()
{
    auto& window = context.editor.getWindowComponent();

    if (! isInWindow() || window.getWidth() <= 0 || window.getHeight() <= 0)
        return;

    juce::PopupMenu factory, user, menu;

    for (int i = 0; i < ScaleModel::numFactoryScales; ++i)
    {
        // Splits the 41 scales into columns of 15, 15 and 11.
        if (i == 15 || i == 30)
            factory.addColumnBreak();

        const auto& name = scale.factoryNames[i];
        factory.addItem (factoryItemBase + i, name, true, name == nameButton.getButtonText());
    }

    fillUserMenu (user);
    menu.addSubMenu ("Factory", factory);
    menu.addSubMenu ("User", user);

    menu.showMenuAsync (juce::PopupMenu::Options()
                            .withParentComponent (&window)
                            .withTargetComponent (&menuButton)
                            .withMinimumWidth (120)
                            .withStandardItemHeight (28)
                            .withMaximumNumColumns (1),
                        [safe = juce::Component::SafePointer<ScalePanel> (this)] (int result)
                        {
                            if (safe == nullptr)
                                return;

                            // The user range is tested first because its ids lie above the factory
                            // ones. A dismissed menu returns 0 and reaches neither branch.
                            if (result >= userItemBase)
                                safe->applyScale (result - userItemBase, true);
                            else if (result >= factoryItemBase)
                                safe->applyScale (result - factoryItemBase, false);
                        });
}

void ScalePanel::showScaleMenu()
{
    auto& window = context.editor.getWindowComponent();

    if (! isInWindow())
    {
        // No menu opens here, but the button still gets its normal look back through the timer.
        startTimer (menuButtonTimer, 200);
        return;
    }

    refreshScaleFolder();

    if (window.getWidth() > 0 && window.getHeight() > 0)
    {
        juce::PopupMenu menu;
        menu.addItem (saveId, "Save Scale");
        menu.addItem (saveAsId, "Save Scale as...");
        // Enabled only while the shown name is that of a user scale from the last scan.
        menu.addItem (renameId, "Rename", scale.isUserScaleName (nameButton.getButtonText()));
        menu.addItem (initializeId, "Initialize");
        menu.addItem (openFolderId, "Open Scale Folder");
        menu.addItem (setFolderId, "Set Scale Folder");

        menu.showMenuAsync (juce::PopupMenu::Options()
                                .withParentComponent (&window)
                                .withTargetComponent (&menuButton)
                                .withMinimumWidth (180)
                                .withStandardItemHeight (36)
                                .withMaximumNumColumns (16),
                            [safe = juce::Component::SafePointer<ScalePanel> (this)] (int result)
                            {
                                if (safe != nullptr && result > 0)
                                    safe->menuHandler (result);
                            });
        // The menu is asynchronous, so this runs while it is still open; the button does not stay
        // pressed behind it.
        menuButton.setState (juce::Button::buttonNormal);
    }

    startTimer (menuButtonTimer, 200);
}

void ScalePanel::menuHandler (int id)
{
    switch (id)
    {
        case saveId:
            // Overwriting is offered only if the file turned up in the last scan. One that has
            // since left the scale folder leads to "save as" instead.
            if (currentPresetFile.isNotEmpty() && scale.user.files.contains (currentPresetFile))
                openOverWritePresetWndw();
            else
                savePreset (saveAsId);
            break;

        case saveAsId:
            savePreset (saveAsId);
            break;

        case initializeId:
            initializeScale();
            break;

        case openFolderId:
        {
            auto folder = scaleFolder;
            if (isInWindow())
                folder = context.settings.scalePresetFolder;

            if (folder.isNotEmpty() && juce::File (folder).exists())
                juce::File (folder).startAsProcess();
            break;
        }

        case setFolderId:
        {
            FileChooserSeam::Request request;
            request.title = "Select Preset Folder";
            request.start = juce::File (scaleFolder).getParentDirectory();
            request.flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories;
            FileChooserSeam::launch (chooser,
                                     request,
                                     [safe = juce::Component::SafePointer<ScalePanel> (this)] (const juce::File& result)
                                     {
                                         if (safe != nullptr)
                                             safe->scaleFolderChosen (result);
                                     });
            break;
        }

        default: // "Rename" has no action
            break;
    }
}

void ScalePanel::openOverWritePresetWndw()
{
    juce::PopupMenu menu;
    menu.addItem (saveId, "Overwrite");
    menu.addItem (saveAsId, "Save as new");

    juce::PopupMenu::Options options;
    if (isInWindow())
        options = options.withParentComponent (&context.editor.getWindowComponent());

    menu.showMenuAsync (options.withTargetComponent (&menuButton)
                            .withMinimumWidth (menuButton.getWidth())
                            .withStandardItemHeight ((int) (menuButton.getHeight() * 1.5f)),
                        [safe = juce::Component::SafePointer<ScalePanel> (this)] (int result)
                        {
                            // The item ids double as the modes of savePreset. A dismissed menu
                            // gives 0, which the comparison with saveId filters out.
                            if (safe != nullptr && result >= saveId)
                                safe->savePreset (result);
                        });
}

// Also puts the name on the name button, so callers run their file checks first; a refused save
// then leaves the shown name alone. The flags come from the active node, the root and shift from
// the controls.
std::unique_ptr<juce::XmlElement> ScalePanel::createPresetXml (const juce::String& name)
{
    nameButton.setButtonText (name);
    scale.activeSnapshot = activeSnapshot();
    return ScalePresetFile::createXml (scale.activeNode(),
                                       name,
                                       juce::jmax (0, rootIndex()),
                                       rootShiftButton.getToggleState());
}

void ScalePanel::savePreset (int mode)
{
    if (mode == saveId)
    {
        // Overwrite: the new text replaces the old file in one step, so a failed write keeps it.
        const juce::File target (currentPresetFile);

        // The order counts: an empty path ends the test before the file is looked at, and a
        // read-only file is reported to the user, while other unwritable targets return silently.
        if (currentPresetFile.isEmpty() || refusedReadOnly (target) || ! ScalePresetFile::isWritable (target))
            return;

        // The rescan picks up the new intervals, so that recognising and applying this user scale
        // use what was just saved.
        if (ScalePresetFile::write (*createPresetXml (ScalePresetFile::scaleNameOf (target)), target))
            startTimer (rescanTimer, 100);
        return;
    }

    if (! makeScaleFolder())
    {
        if (isInWindow())
            context.editor.showMessage (scaleFolderNotCreatedText);
        return;
    }

    FileChooserSeam::Request request;
    request.title = "save preset as...";
    request.start = juce::File (scaleFolder);
    request.patterns = juce::String ("*") + ScalePresetFile::extension;
    request.flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                    | juce::FileBrowserComponent::warnAboutOverwriting;
    FileChooserSeam::launch (chooser,
                             request,
                             [safe = juce::Component::SafePointer<ScalePanel> (this)] (const juce::File& result)
                             {
                                 if (safe != nullptr)
                                     safe->writeChosenPresetFile (result);
                             });
}

bool ScalePanel::refusedReadOnly (const juce::File& target)
{
    // A read-only scale file is kept, and the user is told, as for presets and chord presets.
    if (! PresetFileWriter::isReadOnly (target))
        return false;

    if (isInWindow())
        context.editor.showMessage (PresetFileWriter::readOnlyText);

    return true;
}

bool ScalePanel::makeScaleFolder() const
{
    // A fresh machine has no scale folder yet: the first save makes it, with any folder above it.
    if (scaleFolder.isEmpty() || ! juce::File::isAbsolutePath (scaleFolder))
        return false;

    // An existing folder is enough. If a plain file occupies the path, nothing is created and the
    // answer is false, which makes savePreset show its message.
    const juce::File folder (scaleFolder);
    if (folder.isDirectory())
        return true;

    return ! folder.exists() && folder.createDirectory().wasOk() && folder.isDirectory();
}

void ScalePanel::writeChosenPresetFile (const juce::File& chosen)
{
    // A cancelled dialog arrives as an empty File and ends here.
    if (chosen == juce::File() || ! chosen.getParentDirectory().hasWriteAccess())
        return;

    // The checks and the write below use this path and not the chosen one, since adding the
    // extension can lead to a different file.
    const auto target = ScalePresetFile::withPresetExtension (chosen);

    if (refusedReadOnly (target) || ! ScalePresetFile::isWritable (target))
        return;

    if (ScalePresetFile::write (*createPresetXml (ScalePresetFile::scaleNameOf (target)), target))
    {
        // Only a successful write makes this the file that "Save Scale" overwrites. The rescan is
        // needed as well, because menuHandler looks the path up in the scanned list.
        currentPresetFile = target.getFullPathName();
        startTimer (rescanTimer, 100);
    }
}

void ScalePanel::scaleFolderChosen (const juce::File& chosen)
{
    if (chosen == juce::File() || ! chosen.isDirectory())
        return;

    scaleFolder = chosen.getFullPathName();

    if (isInWindow())
    {
        // Updated before the timer fires, because the rescan reads the folder from the settings
        // again and would otherwise return to the old one.
        context.settings.scalePresetFolder = scaleFolder;
        context.settings.saveSettings();
    }

    startTimer (rescanTimer, 100);
}
