/*
 * Builds the right-hand panel of the editor and connects its top strip, sequencer, MIDI FX rack
 * and two floating windows. The constructor wires widgets to parameters and settings, and
 * setValueTree later hands the state tree on, which rebuilds the rack. The chord and colour
 * windows are members that are added to the editor's window component to open and removed to
 * close, so being a child there is what counts as open. Work that has to wait, such as retrying a
 * rack rebuild or reopening the chord window, goes through timers whose ids share one number
 * space.
 */
#include "OrvexoMainPanel.h"

#include "OrvexoVersion.h"

#include "editor/KvMidiMapPanel.h"
#include "lookandfeel/OrvexoFonts.h"
#include "processor/PatternCommands.h"
#include "processor/PluginSettingState.h"
#include "ui_common/EditorServices.h"
#include "ui_common/PanelHelpers.h"

namespace
{
// The name the product shows everywhere; the deliverables' file names may carry more.
const char* const productName = "Orvexo";

// Has to differ from rackRebuildTimer and rackRestoreTimer, because timerCallback tells the three
// apart by id alone.
enum MainPanelTimerId
{
    reopenChordWindowTimer = 2
};

/** Takes amount (never less than 0) off a side of a working rectangle. */
juce::Rectangle<int> takeLeft (juce::Rectangle<int>& r, int amount) { return r.removeFromLeft (std::max (amount, 0)); }
juce::Rectangle<int> takeRight (juce::Rectangle<int>& r, int amount)
{
    return r.removeFromRight (std::max (amount, 0));
}
juce::Rectangle<int> takeBottom (juce::Rectangle<int>& r, int amount)
{
    return r.removeFromBottom (std::max (amount, 0));
}
juce::Rectangle<int> takeTop (juce::Rectangle<int>& r, int amount) { return r.removeFromTop (std::max (amount, 0)); }

// Negative sizes become 0, so a panel that is too small gives empty bounds rather than inverted
// ones.
juce::Rectangle<int> box (int x, int y, int w, int h) { return { x, y, std::max (w, 0), std::max (h, 0) }; }

/** Whether the editor holds a child with this component ID, and which. */
juce::Component* editorChild (juce::Component& editor, const juce::String& componentId)
{
    // Looks at direct children only and returns the first match. The toggle methods rely on null
    // meaning that the window is closed.
    for (auto* child : editor.getChildren())
        if (child->getComponentID() == componentId)
            return child;
    return nullptr;
}
} // namespace

// Needs the context to outlive the panel, since it is kept by reference and read in later
// callbacks. The floating windows are only prepared here; they join the editor when they are
// toggled. Parameters are attached here, while the buttons that live in the state tree wait for
// setValueTree.
OrvexoMainPanel::OrvexoMainPanel (EditorContext& contextToUse, juce::Value presetNameValue)
    : context (contextToUse)
    , sequencerArea (context)
    , ccPanel (sequencerArea)
    , midiFxRack (context)
    , topBar (context)
    , chordPoolEditor (context)
    , parameters (context.parameters)
{
    title.setFill (juce::FillType (juce::Colour (0xffaaaaaa)));
    addAndMakeVisible (title);

    addAndMakeVisible (topBar);
    topBar.setPresetNameValue (presetNameValue);

    addAndMakeVisible (tooltipBar);
    addAndMakeVisible (modeSwitch);
    modeSwitch.setAttachment (parameters, "Z_a");
    modeSwitch.setContext (context);

    addAndMakeVisible (sequencerArea);
    addAndMakeVisible (randomizerPositionSwitch);
    randomizerPositionSwitch.setAttachment (parameters, "Z_q");

    setUpTopStripButton (wideButton, "WIDE", "Toggles the wide panel mode on/off");
    setUpTopStripButton (mapButton, "MAP", "Opens the Midi map window");
    setUpTopStripButton (chordPoolButton, "CHORD", "Opens the chord pool window");

    wideButton.onClick = [this]
    {
        // The setting is changed and saved before the editor is asked to apply the width, so the
        // new choice is already stored by then.
        context.settings.wideMode = wideButton.getToggleState();
        context.settings.saveSettings();
        context.editor.applyLayoutWidth();
    };
    mapButton.onClick = [this] { openMidiMap(); };
    chordPoolButton.onClick = [this] { toggleChordWindow(); };

    addAndMakeVisible (ccPanel);
    ccPanel.setAttachment (parameters);
    addAndMakeVisible (midiFxRack);

    setUpTextButton (colourButton,
                     "col",
                     false,
                     0.7f,
                     4.0f,
                     juce::Colour (0xffdddddd),
                     juce::Colour (0xff7a7a7a),
                     juce::Colour (0xffdddddd),
                     juce::Colour (0xff7a7a7a),
                     *this);
    colourButton.setTooltip ("Opens the color edit window");
    colourButton.setLookAndFeel (&rsButtonStyle.get());
    colourButton.onClick = [this] { toggleColourWindow(); };

    colourEditor.setContext (context);
    setUpFloatingWindow (colourWindow, MyDocumentWindow::colourWindowId, colourEditor);
    setUpFloatingWindow (chordWindow, MyDocumentWindow::chordWindowId, chordPoolEditor);
    chordWindow.setResizable (true, true);
    // JUCE takes a ratio of 0 as no fixed ratio, so a negative aspect is floored to that.
    chordWindowConstrainer.setFixedAspectRatio (std::max (chordWindowAspect, 0.0));
    chordWindow.setConstrainer (&chordWindowConstrainer);

    setUpTextButton (chordButton,
                     "chrd",
                     true,
                     0.7f,
                     4.0f,
                     juce::Colour (0xffc0c0c0),
                     juce::Colour (0xff363636).brighter (0.15f),
                     juce::Colour (0xff313131),
                     juce::Colour (0xffa0a0a0).brighter (0.2f),
                     *this);
    chordButton.getProperties().set ("svgname", "chrd");
    chordButton.getProperties().set ("scale", 0.9);
    chordButton.setLookAndFeel (&mButtonStyle.get());
    chordButton.baseOnColour = juce::Colour (0xffc0c0c0);
    chordButton.baseOffColour = juce::Colour (0xff363636).brighter (0.2f);
    chordButton.onBrighten = 0.09f;
    chordButton.offBrighten = 0.09f;
    // If the parameter is not found, the button stays unattached. No undo manager is passed, so a
    // click starts no undo transaction through this attachment.
    if (auto* chordOnOff = parameters.getParameter ("Z_o"))
        chordAttachment = std::make_unique<juce::ButtonParameterAttachment> (*chordOnOff, chordButton);

    setUpTextButton (lockButton,
                     "clock",
                     true,
                     0.7f,
                     4.0f,
                     juce::Colour (0xffc0c0c0),
                     juce::Colour (0xff363636),
                     juce::Colour (0xff313131),
                     juce::Colour (0xffafafaf),
                     *this);
    lockButton.getProperties().set ("svgname", "lock");
    lockButton.getProperties().set ("scale", 0.9);
    lockButton.setLookAndFeel (&mButtonStyle.get());
    lockButton.setTooltip ("Lock Midi FX. When active, preset change will not affect the Midi FX units.");

    addAndMakeVisible (topRandomizerArea);
    addAndMakeVisible (sideRandomizerArea);

    // The panel may be deleted within the 300 ms, hence the safe pointer. No notification is sent,
    // because onClick would save the settings and apply the layout width again for a state that
    // was merely read back.
    juce::Timer::callAfterDelay (300,
                                 [safe = juce::Component::SafePointer<OrvexoMainPanel> (this)]
                                 {
                                     if (safe != nullptr)
                                         safe->wideButton.setToggleState (safe->context.settings.wideMode,
                                                                          juce::dontSendNotification);
                                 });
}

// Undoes the constructor's links before the members go: first the timers, then the attachment that
// listens to the chord button, then the look-and-feels and the window contents.
OrvexoMainPanel::~OrvexoMainPanel()
{
    stopTimer (reopenChordWindowTimer);
    stopTimer (rackRebuildTimer);
    stopTimer (rackRestoreTimer);
    chordAttachment.reset();

    // The casts give the braced list a single pointer type, which the range-based loop needs. A
    // button that is given a look-and-feel in this class belongs in this list.
    for (auto* button : { &colourButton,
                          &lockButton,
                          static_cast<juce::TextButton*> (&chordButton),
                          static_cast<juce::TextButton*> (&wideButton),
                          static_cast<juce::TextButton*> (&mapButton),
                          static_cast<juce::TextButton*> (&chordPoolButton) })
        button->setLookAndFeel (nullptr);

    // The windows do not own their content, which is made of members of this panel, so they let go
    // of it here whatever the order in which the members are destroyed.
    colourWindow.clearContentComponent();
    chordWindow.clearContentComponent();
}

// Gives WIDE, MAP and CHORD one common look. The caller assigns onClick afterwards, and the
// destructor has to clear the look-and-feel set here.
void OrvexoMainPanel::setUpTopStripButton (AniButton& button, const char* text, const char* tooltip)
{
    setUpTextButton (button,
                     text,
                     true,
                     0.95f,
                     4.0f,
                     juce::Colour (0xffc0c0c0),
                     juce::Colour (0xff363636),
                     juce::Colour (0xff404040),
                     juce::Colour (0xffa0a0a0),
                     *this);
    button.getProperties().set ("scale", 0.99);
    button.getProperties().set ("fnth", 13.0);
    button.setLookAndFeel (&flatButtonStyle.get());
    button.setTooltip (tooltip);
    button.baseOnColour = juce::Colour (0xffc0c0c0);
    button.baseOffColour = juce::Colour (0xff363636);
    button.onBrighten = 0.09f;
    button.offBrighten = 0.09f;
}

void OrvexoMainPanel::setUpFloatingWindow (MyDocumentWindow& window, const char* componentId, juce::Component& content)
{
    window.setComponentID (componentId);
    window.setContext (context);
    // A provisional size: false in the next call keeps the window from resizing to its content,
    // and the toggle methods set the real bounds on opening.
    content.setSize (100, 100);
    window.setContentNonOwned (&content, false);
    window.setDropShadowEnabled (true);
    window.setUsingNativeTitleBar (false);
    window.setDraggable (true);
    window.setTitleBarButtonsRequired (juce::DocumentWindow::closeButton, true);
    window.setTitleBarHeight (22);
}

//==============================================================================
void OrvexoMainPanel::setValueTree (juce::ValueTree stateTree)
{
    sequencerArea.setValueTree (stateTree);
    midiFxRack.content.setStateTree (stateTree); // rebuilds the rack from the stored chain
    midiFxRack.content.enableAllUnits();
    attacher->attachButton (stateTree, "Z_s", lockButton);
    attacher->attachButton (stateTree, "Z_t", chordPoolButton);
    // The check is delayed and reads the CHORD button when it fires. Another call within the 300
    // ms restarts the wait, so several trees in a row lead to one check.
    startTimer (reopenChordWindowTimer, 300);
}

void OrvexoMainPanel::timerCallback (int timerId)
{
    if (timerId == rackRebuildTimer)
    {
        stopTimer (rackRebuildTimer);
        followMidiFxChain();
    }

    // Not stopped here: rebuildMidiFxRack stops it once a rebuild went through, so until then it
    // tries again every 20 ms.
    if (timerId == rackRestoreTimer)
        rebuildMidiFxRack();

    if (timerId == reopenChordWindowTimer)
    {
        stopTimer (reopenChordWindowTimer);
        // Reopens a window that was open when the editor closed; one the user opened meanwhile stays.
        if (chordPoolButton.getToggleState() && getParentWidth() > 0
            && editorChild (context.editor.getWindowComponent(), MyDocumentWindow::chordWindowId) == nullptr)
            toggleChordWindow();
    }
}

void OrvexoMainPanel::handleCommandMessage (int commandId)
{
    if (commandId != 1000)
        return;

    // Switches MAP off without a notification, so its onClick does not run. The safe pointer
    // covers a panel that is deleted during the 200 ms.
    juce::Timer::callAfterDelay (200,
                                 [safe = juce::Component::SafePointer<OrvexoMainPanel> (this)]
                                 {
                                     if (safe != nullptr)
                                         safe->mapButton.setToggleState (false, juce::dontSendNotification);
                                 });
}

// Deliberately empty: the JUCE default would pass the wheel event on to the parent component.
void OrvexoMainPanel::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) {}

//==============================================================================
void OrvexoMainPanel::updateMainMode()
{
    for (int b = 0; b < OrvexoSeqMainPanel::numColumns; ++b)
        sequencerArea.column (b).updateMainMode();
    midiFxRack.content.updateMainMode();

    const auto mode = context.editor.getMainMode();
    // CHORD is offered in mode 0 only; mode 1 also closes the window that may still be open.
    chordPoolButton.setVisible (mode == 0);

    if (mode == 1)
    {
        context.editor.closeChordPool();
        // Without a notification, since onClick would call toggleChordWindow, find no open window
        // and open it again.
        chordPoolButton.setToggleState (false, juce::dontSendNotification);
    }
}

void OrvexoMainPanel::updateColours()
{
    for (int b = 0; b < OrvexoSeqMainPanel::numColumns; ++b)
        sequencerArea.column (b).updateColours();

    midiFxRack.content.updateUnitColours();
}

void OrvexoMainPanel::updateMidiTransposeNote() { midiFxRack.content.updateMidiTransposeNote(); }

void OrvexoMainPanel::rebuildMidiFxRack()
{
    // The processor asks for this after a restore, which may come from a host's thread; the next one may
    // already hold the tree. Never waits for it: a moment later the rack reads what that one left.
    const auto rebuilt = context.commands.tryEditState (
        [this]
        {
            // Inside the edit, so the retry timer ends only when the rebuild really runs.
            stopTimer (rackRestoreTimer);
            midiFxRack.content.rebuildFromState();
            midiFxRack.content.enableAllUnits();
        });

    if (! rebuilt)
        startTimer (rackRestoreTimer, 20);
}

// The lighter counterpart of rebuildMidiFxRack: the rack follows the stored chain instead of being
// rebuilt, and no retry is involved. Both enable the units afterwards.
void OrvexoMainPanel::followMidiFxChain()
{
    midiFxRack.content.followStoredChain();
    midiFxRack.content.enableAllUnits();
}

void OrvexoMainPanel::writePendingEdits (bool asUndoStep) { midiFxRack.content.writePendingEdits (asUndoStep); }

juce::Component& OrvexoMainPanel::getBlockRandomizerArea (int block)
{
    // The area runs from the panel's left edge to 16 past the block's unit panel. With that panel
    // at 200 and a height of 900, it becomes x 0 to 216 and y 36 to 900. A negative x gives an
    // area of no width. One component serves every block, so each call moves it for the latest
    // one, and resized sets it back to its general bounds.
    const auto x = sequencerArea.getUnitPanelX (block) + 16;
    const auto H = getHeight();
    const auto left = juce::jmin (x, 0);
    const auto top = (int) ((double) H * 0.04);
    sideRandomizerArea.setBounds (left, top, x - left, juce::jmax (H - top, 0));
    return sideRandomizerArea;
}

void OrvexoMainPanel::toggleChordWindow()
{
    auto& window = context.editor.getWindowComponent();

    // Removing only detaches the window; it stays a member and is used again at the next opening.
    if (auto* open = editorChild (window, MyDocumentWindow::chordWindowId))
    {
        window.removeChildComponent (open);
        return;
    }

    const auto EW = window.getWidth(), EH = window.getHeight();
    // The height follows the editor and the width follows the height by the aspect. In an editor
    // of 1602 x 986 the height is 276 and y is 295. The std::min calls pull the window back so
    // that its right and bottom edges stay inside the editor.
    const auto hW = std::max ((int) (EH * 0.28), 0);
    const auto wW = juce::roundToInt (hW * chordWindowAspect);
    const auto x = std::min ((int) (EW * 0.4), EW - wW);
    const auto y = std::min ((int) (EH * 0.3), EH - hW);

    const auto minW = std::max ((int) (EW * 0.18), 0), minH = std::max ((int) (EH * 0.18), 0);
    // Renewed at each opening because the limits depend on the editor's current size: at 1602 x
    // 986 they are 288 x 177 to 1441 x 887. The maximum is never allowed below the minimum.
    chordWindowConstrainer.setSizeLimits (minW,
                                          minH,
                                          std::max (minW, (int) (EW * 0.9)),
                                          std::max (minH, (int) (EH * 0.9)));

    chordWindow.setBounds (x, y, wW, hW);
    chordWindow.setName ("");
    chordWindow.setVisible (true);
    window.addChildComponent (chordWindow);
    chordWindow.toFront (false);
}

void OrvexoMainPanel::toggleColourWindow()
{
    auto& window = context.editor.getWindowComponent();

    if (auto* open = editorChild (window, MyDocumentWindow::colourWindowId))
    {
        window.removeChildComponent (open);
        return;
    }

    int colours[ColorEditPanel::numColours];
    // The loop writes one entry per stored colour and setColours is handed the whole array, so
    // numColours and the number of stored colours have to match.
    for (size_t i = 0; i < context.settings.blockColours.size(); ++i)
        colours[i] = (int) context.settings.blockColours[i].getARGB();
    colourEditor.setColours (colours);

    const auto EW = window.getWidth(), EH = window.getHeight();
    // Sits near the top right. At 1602 x 986 this gives x 1074, y 49 and a size of 493 x 177, so
    // the right edge is at 1567.
    colourWindow.setBounds (EW - (int) (EW * 0.33), (int) (EH * 0.05), (int) (EH * 0.5), (int) (EH * 0.18));
    colourWindow.setName ("");
    colourWindow.setVisible (true);
    window.addChildComponent (colourWindow);
    colourWindow.toFront (false);
}

void OrvexoMainPanel::openMidiMap()
{
    // The click that switches the button off also lands here and must not open a box.
    if (! mapButton.getToggleState())
        return;

    auto& window = context.editor.getWindowComponent();
    const auto EH = window.getHeight();
    auto keyMap = std::make_unique<KvMidiMapPanel> (context, *this);
    // Sized before the launch, because the call-out box fits itself around its content. An editor
    // height of 986 gives 1084 x 394.
    keyMap->setSize ((int) (EH * 1.1), (int) (EH * 0.4));

    // The button's bounds are relative to this panel, while the box is placed in the editor's
    // window component, so they are converted. The box takes ownership of the map panel.
    const auto target = window.getLocalArea (this, mapButton.getBounds());
    auto& callOut = juce::CallOutBox::launchAsynchronously (std::move (keyMap), target, &window);
    callOut.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xff222433));
    callOut.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xff909090));

    // MAP only flashes while the box opens.
    mapButton.setToggleState (false, juce::dontSendNotification);
}

//==============================================================================
void OrvexoMainPanel::layoutTitle (juce::Rectangle<int> area)
{
    // Product and version fill the upper half and the manufacturer the lower, each on one line
    // that may be squeezed to 80 % of its width. The y position is taken as 0, so the area has to
    // start at the top of the panel.
    const auto font = juce::Font (OrvexoFonts::getTypefaceForName ("Regular")).withPointHeight (13.0f);
    const auto x = (float) area.getX(), w = (float) area.getWidth(), h = (float) area.getHeight();
    const auto upper = h * 0.5f;
    const juce::Justification rightCentred (34);

    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (font,
                          juce::String (productName) + " " + ORVEXO_VERSION_TEXT,
                          x,
                          0.0f,
                          w,
                          upper,
                          rightCentred,
                          1,
                          0.8f);
    glyphs.addFittedText (font, JucePlugin_Manufacturer, x, upper, w, h - upper, rightCentred, 1, 0.8f);

    juce::Path path;
    glyphs.createPath (path);
    title.setPath (path);
}

void OrvexoMainPanel::resized()
{
    const auto W = getWidth(), H = getHeight();

    // Top strip.
    const auto topH = std::min (H, (int) theme->topBarHeight);
    const auto restH = H - topH;
    // Pieces are cut off the strip in turn, so the order of the calls sets the positions: colour
    // button on the left, title on the right, then the switch and buttons from the left, with
    // topBar getting the rest. For a strip 40 high the mode switch takes 128 and each button 72,
    // or 64 x 28 once reduced.
    auto strip = box (2, 0, W - 2, topH);

    colourButton.setBounds (takeLeft (strip, std::min (strip.getWidth(), topH + 2)).reduced (3));

    const auto titlePiece = takeRight (strip, 140);
    layoutTitle (box (titlePiece.getX(), 0, titlePiece.getWidth() - 6, topH));
    takeRight (strip, 2);

    modeSwitch.setBounds (takeLeft (strip, (int) (topH * 3.2)).reduced (4, 6));
    takeLeft (strip, 16);
    const auto pieceW = (int) (topH * 1.8);
    wideButton.setBounds (takeLeft (strip, pieceW).reduced (4, 6));
    takeLeft (strip, 1);
    mapButton.setBounds (takeLeft (strip, pieceW).reduced (4, 6));
    takeLeft (strip, 1);
    chordPoolButton.setBounds (takeLeft (strip, pieceW).reduced (4, 6));
    topBar.setBounds (box (strip.getX() + 40, 0, std::max (strip.getWidth() - 20, 0) - 30, topH));

    // Tooltip bar.
    const auto tipH = std::min (restH, (int) theme->bottomBarHeight);
    tooltipBar.setBounds (box (1, H - tipH, W - 2, tipH));

    // Middle: sequencer above, MIDI FX rack below.
    const auto midH = restH - tipH;
    auto middle = box (0, topH, W, midH);
    // The gap is added to the band's height here and then taken off its top, so it separates the
    // rack from the sequencer without making the rack smaller.
    const auto fxH = (int) ((float) midH * theme->blockBandFactor) + (int) theme->blockBandGap;
    auto fxStrip = takeBottom (middle, fxH);
    takeTop (fxStrip, std::min ((int) theme->blockBandGap, fxStrip.getHeight()));
    const auto fxTop = fxStrip.getY(), fxAreaH = fxStrip.getHeight();

    // The lock and chord buttons share a column up to 32 wide, which makes each 26 x 26. A band
    // only 50 high leaves the chord button 12 high, and a still lower one shrinks it to nothing.
    const auto s = std::min (32, W);
    lockButton.setBounds (box (2, fxTop + 3, s - 6, std::min (fxAreaH, s) - 6));
    // The chord on/off button sits under the lock in the same column.
    chordButton.setBounds (box (2, fxTop + s + 3, s - 6, std::min (fxAreaH - s, s) - 6));
    midiFxRack.setBounds (box (s, fxTop, W - s, fxAreaH));

    const auto seqH = midH - fxH;
    const auto leftW = std::min (W, (int) ((float) seqH * theme->leftColumnFactor));
    const auto k = std::max (seqH - 2, 0);
    // A thin row above the sequencer's left column, about 4 % of its height: with seqH at 612, k
    // is 610 and the row is 610 - 585 - 2 = 23 high.
    randomizerPositionSwitch.setBounds (box (1, topH + 3, std::max (leftW - 40, 0) - 2, k - (int) (k * 0.96) - 2));
    sideRandomizerArea.setBounds (box (0, topH, (int) (leftW * 1.1), (int) (seqH * 1.1)));
    // Fixed numbers work here because the editor lays its children out at a fixed design size and
    // scales the whole with a transform.
    ccPanel.setBounds (1, 662, 76, 64);

    const auto gap = std::min (1, W - leftW);
    sequencerArea.setBounds (box (leftW + gap, topH, W - leftW - gap, seqH));
    // Starts 11 above the panel's top edge and so reaches down to y 99.
    topRandomizerArea.setBounds (0, -11, W, 110);
}
