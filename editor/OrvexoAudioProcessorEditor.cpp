/*
 * Hosts the plug-in window: it builds the background, main panel and side panel over one shared
 * context, and carries out what the panels request through it, such as menus, preset files,
 * messages and mode changes. Children are laid out in design units and scaled by one common
 * transform, so resizing the window changes the transform rather than their inner layout.
 * Follow-up work runs on numbered timers, and delayed callbacks hold a SafePointer because the
 * window can close first. Preset loading and saving go through context.commands, and the current
 * preset path is changed only after the load or write succeeded.
 */
#include "OrvexoAudioProcessorEditor.h"

#include "editor/StackBlur.h"
#include "processor/EditorCommandIds.h"
#include "processor/FileChooserSeam.h"
#include "processor/HostKind.h"
#include "processor/OrvexoAudioProcessor.h"
#include "processor/UntrustedXml.h"
#include "ui_common/PresetFileWriter.h"

#include <cmath>

namespace
{
using EditorCommandIds::rebuildMidiFxRackCommand;
using EditorCommandIds::refreshUndoRedoCommand;

// Searches the direct children only, from back to front, and returns the first match or null.
juce::Component* childWithId (juce::Component& parent, const juce::String& componentId)
{
    for (auto* child : parent.getChildren())
        if (child->getComponentID() == componentId)
            return child;
    return nullptr;
}
} // namespace

// The context refers to this editor while it is still under construction, so the services that
// need a panel work only once the body below has made it. The last parameter is ignored.
OrvexoAudioProcessorEditor::OrvexoAudioProcessorEditor (OrvexoAudioProcessor& owner,
                                                        juce::Value presetNameValue,
                                                        MasterData& model,
                                                        juce::UndoManager& undoManager,
                                                        bool)
    : juce::AudioProcessorEditor (owner), processorRef (owner), context { owner.getParameterState(),
                                                                          owner.getMasterTree(),
                                                                          undoManager,
                                                                          model,
                                                                          owner,
                                                                          owner.getSettings(),
                                                                          *this,
                                                                          scaleKeys }
{
    // The default look is shared by all components in the process, not just this window, which is
    // why the destructor has to take it back.
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel.get());
    lookAndFeel->setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0x0040434a));
    lookAndFeel->setColour (juce::Toolbar::backgroundColourId, juce::Colour (0x00000000));
    lookAndFeel->setColour (juce::Toolbar::buttonMouseOverBackgroundColourId, juce::Colour (0x00000000));
    lookAndFeel->setColour (juce::Toolbar::buttonMouseDownBackgroundColourId, juce::Colour (0x00000000));
    lookAndFeel->setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff808080));

    // The overlay is made empty and hidden, and is not a child yet. It joins the window when
    // blurHandOverTimer has a picture for it.
    blurOverlay = std::make_unique<BlurComp>();
    blurOverlay->blurImage = juce::ScaledImage (juce::Image(), 1.0);
    blurOverlay->setVisible (false);

    addAndMakeVisible (background);

    // The main panel is made before the side panel because services such as getModeSwitchIndex and
    // getBlockRandomizerHost use it without a null check. The order of adding also puts the
    // background behind both panels.
    mainPanel = std::make_unique<OrvexoMainPanel> (context, presetNameValue);
    addAndMakeVisible (*mainPanel);
    mainPanel->setValueTree (context.stateTree);

    sidePanel = std::make_unique<OrvexoSidePanelMain> (context);
    addAndMakeVisible (*sidePanel);
    sidePanel->setValueTree (context.stateTree);

    // The panels start in the theme's colours, which are the colours as they come: colours of the user's
    // own are pushed now, so the first frame shows them already.
    if (context.settings.blockColours != PluginSettingState::defaultUserColours())
        pushStoredColours();

    // Every host gets the corner; FL Studio must not resize the window itself.
    setResizable (currentHostKind() != HostKind::flStudio, true);

    // Setting the size leads to resized, which places the children, so the panels have to exist by
    // now.
    applyWindowSize();
    startTimer (colourRefreshTimer, 200);

    // The mode switch applies the mode only 300 ms after it was attached; until then the window would
    // show every mode's lane names and side panels at once.
    refreshPlayMode();

    juce::Timer::callAfterDelay (210,
                                 [safe = juce::Component::SafePointer<OrvexoAudioProcessorEditor> (this)]
                                 {
                                     if (safe == nullptr)
                                         return;

                                     // Starts the undo timer, which enables the two buttons if the
                                     // history allows it; its first reading comes 300 ms after
                                     // this.
                                     safe->handleCommandMessage (refreshUndoRedoCommand);

                                     auto& bar = safe->mainPanel->topBar;
                                     bar.saveButton.setEnabled (true);
                                     bar.saveButton.setButtonText ("Save");
                                     bar.saveAsButton.setEnabled (true);
                                     bar.saveAsButton.setButtonText ("Save As");
                                 });
}

OrvexoAudioProcessorEditor::~OrvexoAudioProcessorEditor()
{
    // A note typed moments ago would go with its panel: written while the panels are all still here.
    if (mainPanel != nullptr)
        mainPanel->writePendingEdits (false);

    // The timer callbacks reach into the panels, so the timers stop before anything is taken
    // apart. A size store that was still waiting is cancelled with them, which is why the size is
    // stored directly afterwards.
    stopTimer (colourRefreshTimer);
    stopTimer (storeSizeTimer);
    stopTimer (undoRedoTimer);
    stopTimer (blurHandOverTimer);
    stopTimer (presetLoadedTimer);
    storeWindowSize();

    // Hidden first, so that each child taken away below finds the window not showing at once: asking a
    // shown window's peer whether it is minimised costs a round trip to the X server per child.
    setVisible (false);

    // The main panel owns the colour window; the editor only shows it.
    if (auto* colourWindow = childWithId (*this, MyDocumentWindow::colourWindowId))
        removeChildComponent (colourWindow);

    // Open call-outs (the note pickers) point into the panels that go now: close them first.
    juce::Array<juce::CallOutBox*> callOuts;
    // The boxes are gathered first because removing a child changes the list that this loop walks
    // through.
    for (auto* child : getChildren())
        if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
            callOuts.add (box);
    for (auto* box : callOuts)
    {
        removeChildComponent (box);
        box->exitModalState (0);
    }

    // The main panel goes last of these: the editor lends parts of it to others through
    // getBlockRandomizerHost, so they should be gone before it.
    fileChooser.reset();
    blurOverlay.reset();
    blurImage = {};
    messageWindow.reset();
    sidePanel.reset();
    mainPanel.reset();

    // The default look-and-feel goes with the last editor that holds it.
    if (lookAndFeel.getReferenceCount() == 1 && &juce::LookAndFeel::getDefaultLookAndFeel() == &lookAndFeel.get())
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

float OrvexoAudioProcessorEditor::getWindowScale() const { return context.settings.scaleFactor; }

void OrvexoAudioProcessorEditor::paint (juce::Graphics& g)
{
    // The background is opaque, but JUCE does not leave out what a transformed child hides: the fill is
    // kept off the whole pixels that the background covers, and stays for the uncovered or partly
    // covered ones at its edges.
    if (background.isVisible() && background.getAlpha() >= 1.0f)
    {
        // If the covered area ends at 1121.4, inner ends at 1121 and the partly covered column
        // after it still gets the fill.
        const auto covered = background.getBounds().toFloat().transformedBy (background.getTransform());
        const auto inner = juce::Rectangle<int>::leftTopRightBottom ((int) std::ceil (covered.getX()),
                                                                     (int) std::ceil (covered.getY()),
                                                                     (int) std::floor (covered.getRight()),
                                                                     (int) std::floor (covered.getBottom()));
        if (! inner.isEmpty())
            g.excludeClipRegion (inner);
    }

    g.fillAll (theme->baseColours[0]);
}

//==============================================================================
juce::Rectangle<int> OrvexoAudioProcessorEditor::getUserArea() const
{
    auto& displays = juce::Desktop::getInstance().getDisplays();

    // The display under the window is preferred, then the primary one. Without either the result
    // is empty, which resized takes as no limit.
    if (auto* display = displays.getDisplayForRect (getScreenBounds()))
        return display->userArea;

    if (auto* primary = displays.getPrimaryDisplay())
        return primary->userArea;

    return {};
}

void OrvexoAudioProcessorEditor::applyWindowSize()
{
    // Only the width depends on the wide mode. The height is always derived from the narrow design
    // width, so switching modes widens the window without making it taller.
    designWidth = context.settings.wideMode ? wideDesignWidth : narrowDesignWidth;
    // The lower bound of 0.25 matches the minimum size below, so a tiny or zero stored scale
    // cannot give an empty window.
    const auto scale = std::max (context.settings.scaleFactor, 0.25f);
    const auto h = narrowDesignWidth * heightFactor;
    const auto width = (int) (designWidth * scale);
    const auto height = (int) (h * scale);

    const auto minW = (int) (designWidth * 0.25f), minH = (int) (h * 0.25f);
    const auto maxW = (int) (designWidth * 4.0f), maxH = (int) (h * 4.0f);

    // The constrainer exists once limits were set; the first pass makes it.
    if (getConstrainer() == nullptr)
        setResizeLimits (minW, minH, maxW, maxH);

    // The ratio is taken from the truncated pixel size and not from the design, so the size set
    // next satisfies it exactly.
    getConstrainer()->setFixedAspectRatio (std::max ((double) width / (double) height, 0.0));
    setSize (width, height);
    // JUCE checks the current bounds against new limits as they are set, so the new size must
    // already be in place; otherwise the old size would be fitted to the limits of the new layout.
    setResizeLimits (minW, minH, maxW, maxH);

    // Setting limits lets the host resize again; FL Studio must not.
    if (currentHostKind() == HostKind::flStudio)
        setResizable (false, true);
}

void OrvexoAudioProcessorEditor::resized()
{
    auto width = getWidth(), height = getHeight();

    if (width <= 0 || height <= 0)
        return;

    // The window must stay at least 4 pixels smaller than the usable screen area in both
    // directions; the two checks below shrink it when it does not.
    const auto area = getUserArea();
    bool shrank = false;

    if (! area.isEmpty() && height + 4 > area.getHeight())
    {
        // The factor works out as (area height - 4) / height. With a height of 1100 and an area of
        // 1040 it is about 0.942, which gives a height of 1036, and the width shrinks by the same
        // factor to keep the proportions.
        const auto f = 1.0f - (float) (height - area.getHeight() + 4) / (float) height;
        width = juce::roundToInt ((float) width * f);
        height = juce::roundToInt ((float) height * f);
        shrank = true;
        // This calls resized again before it returns. The inner call finds 1036 + 4 no longer
        // above 1040 and lays the children out; this outer call then goes on and lays them out
        // last.
        setSize (width, height);
    }

    if (! area.isEmpty() && width + 4 > area.getWidth())
    {
        const auto f = 1.0f - (float) (width - area.getWidth() + 4) / (float) width;
        width = juce::roundToInt ((float) width * f);
        height = juce::roundToInt ((float) height * f);
        shrank = true;
        setSize (width, height);
    }

    // Read again because the size may have changed above, also through the nested calls.
    width = getWidth();

    // At 300 pixels or less the children keep their previous layout. A shrunken window moves them
    // 2 design units to the right.
    if (width > 300)
        layOutChildren (shrank ? 2 : 0);

    // Each further resize restarts the countdown, so a drag stores the size once, 200 ms after it
    // has come to rest.
    startTimer (storeSizeTimer, 200);
}

void OrvexoAudioProcessorEditor::layOutChildren (int x0)
{
    // One factor serves both directions, since the window keeps its aspect ratio. A window 1121
    // wide with a design width of 1602 gives about 0.69975.
    const auto k = (float) std::max (getWidth(), 50) / designWidth;
    const auto transform = juce::AffineTransform::scale (k);
    // The side panel's width follows from the design height, capped at the full design width so
    // that the main panel's width never becomes negative.
    const auto sideWidth = std::min ((int) designWidth, (int) ((float) designHeight * theme->sidePanelWidthFactor));

    // The transform is applied after the bounds, so x0 and all sizes here are design units: an x0
    // of 2 moves the children by 2 * k pixels.
    const juce::Rectangle<int> full (x0, 0, (int) designWidth, designHeight);
    background.setBounds (full);
    background.setTransform (transform);

    if (blurOverlay != nullptr)
    {
        blurOverlay->setBounds (full);
        blurOverlay->setTransform (transform);
    }

    if (mainPanel != nullptr)
    {
        mainPanel->setBounds (x0 + sideWidth, 0, (int) designWidth - sideWidth, designHeight);
        mainPanel->setTransform (transform);
    }

    if (sidePanel != nullptr)
    {
        sidePanel->setBounds (x0, 0, sideWidth, designHeight);
        sidePanel->setTransform (transform);
    }
}

void OrvexoAudioProcessorEditor::storeWindowSize()
{
    auto& settings = context.settings;

    if (getWidth() != settings.windowWidth)
    {
        settings.windowWidth = getWidth();
        settings.windowHeight = getHeight();
    }

    // Derived from the actual width, so it also holds a scale that came from dragging the corner
    // or from fitting the screen.
    const auto scale = (float) std::max (getWidth(), 1) / std::max (designWidth, 1.0f);

    // A width the stored scale already gives keeps that scale: the width is truncated, so width / design
    // width is a little below it (1121 / 1602 = 0.69975 for 0.7), and storing that would make the next
    // layout change (wide: 1637 instead of 1638) drift with every store.
    const auto widthOfStoredScale = (int) (designWidth * (float) std::max (settings.scaleFactor, 0.25f));

    if (scale != settings.scaleFactor && getWidth() != widthOfStoredScale)
    {
        settings.scaleFactor = scale;
        settings.saveSettings();
    }

    settings.saveSettings();
}

//==============================================================================
void OrvexoAudioProcessorEditor::handleCommandMessage (int commandId)
{
    // The rack is rebuilt at once, while the undo request only starts a timer. Further undo
    // requests within 300 ms restart that wait.
    if (commandId == rebuildMidiFxRackCommand)
    {
        if (mainPanel != nullptr)
            mainPanel->rebuildMidiFxRack();
    }
    else if (commandId == refreshUndoRedoCommand)
        startTimer (undoRedoTimer, 300);
}

void OrvexoAudioProcessorEditor::timerCallback (int timerId)
{
    // Every timer here stops itself and so fires once per start, except undoRedoTimer: it keeps
    // running and polls the history, because nothing else tells the buttons about a change.
    if (timerId == colourRefreshTimer)
    {
        stopTimer (colourRefreshTimer);
        refreshColours();
    }
    else if (timerId == blurHandOverTimer)
    {
        stopTimer (blurHandOverTimer);

        // A message closed before its blur arrived leaves no overlay behind.
        if (messageWindow != nullptr && blurOverlay != nullptr)
        {
            // The picture has one pixel per window pixel, but the overlay is drawn in design units
            // under the window's transform. Giving the image the scale factor undoes that: 1121
            // pixels at 0.7 cover about 1601 units.
            blurOverlay->blurImage = juce::ScaledImage (blurImage, (double) context.settings.scaleFactor);
            // The index -1 asks for the front, but the message window is always on top, so the
            // overlay lands between it and the panels.
            addChildComponent (*blurOverlay, -1);
            blurOverlay->setVisible (true);
        }
    }
    else if (timerId == storeSizeTimer)
    {
        stopTimer (storeSizeTimer);
        storeWindowSize();
        // The grid is refreshed here as well as the size stored; followUndoStep starts this timer
        // for that reason.
        if (sidePanel != nullptr)
            sidePanel->getBlockChainer().getGrid().refreshUnboundDisplays (false);
    }
    else if (timerId == undoRedoTimer)
    {
        refreshUndoRedoButtons();
    }
    else if (timerId == presetLoadedTimer)
    {
        // The loaded preset's probabilities and randomize flags are not bound: the chainer re-reads them.
        stopTimer (presetLoadedTimer);
        // The chainer does the re-reading on a timer of its own, 50 ms after this one.
        if (sidePanel != nullptr)
            sidePanel->getBlockChainer().startTimer (OrvexoBlkChnrMainPanel::refreshAllTimer, 50);
    }
}

void OrvexoAudioProcessorEditor::refreshUndoRedoButtons()
{
    if (mainPanel == nullptr)
        return;

    const auto update = [] (juce::Button& button, bool enabled)
    {
        if (button.isEnabled() != enabled)
            button.setEnabled (enabled); // repaints the button
    };

    // The history is the state lock's too: a restore on a host's thread clears it under the lock. Never
    // waits for it; the buttons follow on a later tick.
    bool canUndo = false, canRedo = false;
    if (! context.commands.tryReadUndoState (canUndo, canRedo))
    {
        // A poll that is already running keeps its interval and simply tries again on its next
        // tick. Only a call without a running timer needs one started.
        if (! isTimerRunning (undoRedoTimer))
            startTimer (undoRedoTimer, 50);
        return;
    }

    update (mainPanel->topBar.undoButton, canUndo);
    update (mainPanel->topBar.redoButton, canRedo);
}

//==============================================================================
void OrvexoAudioProcessorEditor::refreshPlayMode()
{
    ++playModeRefreshes;
    // The mode comes from the processor and not from the position of the switch, so the window
    // shows the mode that is in force there.
    const auto mode = getMainMode();
    background.showMode (mode);

    if (sidePanel != nullptr)
        sidePanel->updateMainMode();

    if (mainPanel != nullptr)
        mainPanel->updateMainMode();
}

void OrvexoAudioProcessorEditor::closeChordWindow()
{
    // The window is only detached here, not deleted. A missing one is no error, so closing twice
    // does no harm.
    if (auto* window = childWithId (*this, MyDocumentWindow::chordWindowId))
        removeChildComponent (window);

    // No notification is sent, so that resetting the button does not count as a click and run its
    // handler again.
    if (mainPanel != nullptr)
        mainPanel->chordPoolButton.setToggleState (false, juce::dontSendNotification);
}

void OrvexoAudioProcessorEditor::closeColourWindow()
{
    // The colour window is a member of the main panel, so it is detached and kept for the next
    // time. The parent check skips the removal when it is not shown in this editor.
    if (mainPanel != nullptr && mainPanel->colourWindow.getParentComponent() == this)
        removeChildComponent (&mainPanel->colourWindow);
}

void OrvexoAudioProcessorEditor::showMessage (const juce::String& text)
{
    // A message still on show is detached before the assignment below deletes it, so only one
    // message exists at a time.
    if (messageWindow != nullptr)
        removeChildComponent (messageWindow.get());

    messageWindow = std::make_unique<KvMessageWindow> (text,
                                                       juce::String(),
                                                       0.15f,
                                                       juce::Colour (0xff505050),
                                                       juce::Colour (0xffdddddd),
                                                       juce::Colour (0xff000000),
                                                       juce::Colour (0xff000000),
                                                       juce::Colour (0xff000000),
                                                       juce::Colour (0xff000000));
    messageWindow->setContext (context);
    messageWindow->setAlwaysOnTop (true);
    addAndMakeVisible (*messageWindow);

    // Taken before the message is placed, so that the message at its final position is not part of
    // its own blurred backdrop.
    makeBlurredSnapshot();

    const auto cx = (float) getWidth() * 0.5f, cy = (float) getHeight() * 0.5f;
    messageWindow->setBounds ((int) cx - 350, (int) cy - 140, 700, 280);

    const auto s = context.settings.scaleFactor;
    // Scales around the window's centre: the offset (1 - s) * cx maps cx onto itself. With a width
    // of 1000 and s at 0.7, the edges at 150 and 850 move to 255 and 745, so the message is 490
    // wide and still centred.
    messageWindow->setTransform (juce::AffineTransform (s, 0.0f, (1.0f - s) * cx, 0.0f, s, (1.0f - s) * cy));

    // The blurred picture is ready but shown only 100 ms later, by the timer, which first checks
    // that the message is still open.
    startTimer (blurHandOverTimer, 100);
}

void OrvexoAudioProcessorEditor::makeBlurredSnapshot()
{
    blurImage = {};
    // A scale of 1.0 gives one image pixel per window pixel; the hand-over timer counts on this
    // when it sets the image's scale.
    blurImage = createComponentSnapshot (getLocalBounds(), true, 1.0f);
    stackBlur (blurImage);
}

void OrvexoAudioProcessorEditor::refreshColours()
{
    ++colourRefreshes;
    pushStoredColours();
}

void OrvexoAudioProcessorEditor::pushStoredColours()
{
    // Reached from the constructor, where both panels exist, and from later refreshes. The panels
    // fetch the colours themselves, so nothing is passed along.
    if (mainPanel != nullptr)
        mainPanel->updateColours();
    if (sidePanel != nullptr)
        sidePanel->getBlockChainer().updateColours();
}

void OrvexoAudioProcessorEditor::closeMessageWindow()
{
    // The blur must not arrive after the message has gone.
    stopTimer (blurHandOverTimer);

    if (messageWindow != nullptr)
    {
        // Detached and hidden before it is deleted, and the overlay goes afterwards, so no blurred
        // picture stays over the panels.
        removeChildComponent (messageWindow.get());
        messageWindow->setVisible (false);
        messageWindow.reset();
    }

    removeBlurOverlay();
}

void OrvexoAudioProcessorEditor::removeBlurOverlay()
{
    if (blurOverlay == nullptr)
        return;

    if (blurOverlay->getParentComponent() == this)
        removeChildComponent (blurOverlay.get());

    // The overlay object is kept for the next message. Detaching it also keeps it from covering
    // the panels and catching their mouse clicks.
    blurOverlay->setVisible (false);
}

//==============================================================================
bool OrvexoAudioProcessorEditor::isInterestedInFileDrag (const juce::StringArray&) { return true; }

void OrvexoAudioProcessorEditor::filesDropped (const juce::StringArray& files, int, int)
{
    if (files.isEmpty())
        return;

    // The name's own suffix, through the file's accessors: a folder name with a dot never counts.
    const juce::File file (files[0]);

    // Only the first of several dropped files is looked at, and the suffix must match in letter
    // case too. Other files are ignored without a message.
    if (file.getFileExtension() == presetSuffix)
        loadPreset (file);
}

//==============================================================================
// Menus and preset files.

namespace
{
/** A path as a file, or none when it is empty or not absolute. */
juce::File fileOf (const juce::String& path)
{
    // juce::File expects an absolute path, so a relative one is turned away before it gets there.
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}
} // namespace

void OrvexoAudioProcessorEditor::menuCommand (int id)
{
    auto& settings = context.settings;

    // The fixed commands return from inside the switch. The ids that stand for a range or for a
    // preset fall through to the tests below it.
    switch (id)
    {
        case menuOverwritePreset:
            savePreset (0);
            return;
        case menuSavePresetAsNew:
            savePreset (1);
            return;
        case menuSetPresetFolder:
            settings.selectPresetFolderLocation();
            return;
        case menuOpenPresetFolder:
            openPresetFolder();
            return;
        case menuVisitHomePage:
            homePageLink.triggerClick();
            return;
        case menuManualPage:
            manualPageLink.triggerClick();
            return;
        case menuBugReport:
            contactPageLink.triggerClick();
            return;
        case menuAbout:
            showMessage (aboutText());
            return;
        case menuResetWindowSize:
            // The new scale must be stored before applyWindowSize, which reads it from the
            // settings. In the wide layout, 0.7 gives a width of 1121.
            settings.setScaleFactor (0.7f);
            applyWindowSize();
            return;
        default:
            break;
    }

    // The resize range is tested first, because the branch after it takes every remaining id from
    // 0 up as a preset. Negative ids do nothing.
    if (id >= menuResizeFirst && id <= menuResizeLast)
    {
        settings.setScaleFactor (scaleForResizeItem (id));
        applyWindowSize();
    }
    else if (id >= 0)
    {
        loadPresetById (id);
        startTimer (presetLoadedTimer, 50);
    }
}

void OrvexoAudioProcessorEditor::loadPreset (const juce::File& file)
{
    // Pipes, devices, oversized files and documents nested too deep read as files that do not parse.
    auto document = UntrustedXml::parseFile (file, UntrustedXml::maxPresetBytes);
    // A file that cannot be parsed leaves the current state and all settings as they were.
    if (document == nullptr)
        return;

    const auto name = file.getFileNameWithoutExtension();

    // A refused document never becomes the current preset, so a later overwrite cannot land on that file.
    if (! context.commands.restoreStateDocument (*document, name))
        return;

    context.settings.setCurrentPresetPath (file.getFullPathName());

    // Loading "Init" leaves the last preset folder alone, so the next save dialog still starts
    // where the user last worked.
    if (name != "Init")
        context.settings.setLastPresetFolder (file.getParentDirectory().getFullPathName());
}

void OrvexoAudioProcessorEditor::loadPresetById (int id)
{
    juce::String chosen;
    const auto file = getPresetFile (id, chosen, context.settings.presetLocation.toString());

    // An id without a file gives an empty path and is skipped, as is a folder.
    if (file.getFullPathName().isNotEmpty() && ! file.isDirectory())
        loadPreset (file);
}

void OrvexoAudioProcessorEditor::stepPreset (bool next)
{
    auto current = context.settings.currentPresetPath;
    const auto folder = context.settings.presetLocation.toString();
    // The preset's name is passed on only when there is no current path to start from.
    const auto name = current.isEmpty() ? context.settings.getPresetName() : juce::String();

    const auto id = KvMainMenuHandler::stepPreset (next, current, folder, name);

    // Valid ids start at 1 and end at the number of preset paths; anything else means there is
    // nothing to step to. Going through menuCommand also starts presetLoadedTimer, which a direct
    // load would leave out.
    if (id > 0 && id <= (int) presetPaths.size())
        menuCommand (id);
}

void OrvexoAudioProcessorEditor::openPresetMenu (juce::Button* button)
{
    auto folder = context.settings.presetLocation.toString();
    auto current = context.settings.currentPresetPath;

    // The button is reset even if no menu opens, so it does not stay drawn as pressed.
    if (button != nullptr)
        button->setState (juce::Button::buttonNormal);

    // A folder that has gone opens no menu, as an unset one does.
    if (button != nullptr && fileOf (folder).isDirectory())
        openMyPresetMenu ({}, button, folder, current, this);
}

void OrvexoAudioProcessorEditor::savePreset (int mode)
{
    const auto current = context.settings.currentPresetPath;

    // A dialog is needed when a new file is asked for, and also when an overwrite has no current
    // file to go to.
    if (mode == 1 || current.isEmpty())
    {
        auto start = context.settings.lastPresetFolder;
        // The first save has no last folder yet, so the dialog starts in the general preset
        // folder.
        if (start.isEmpty())
            start = context.settings.presetLocation.toString();

        FileChooserSeam::Request request;
        request.title = "Save preset as...";
        request.start = fileOf (start);
        request.flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                        | juce::FileBrowserComponent::warnAboutOverwriting;
        request.parent = this;

        // The dialog answers later, when this method has long returned and the editor may be
        // closed. The saving itself is done in onSaveAsFileChosen.
        FileChooserSeam::launch (
            fileChooser,
            request,
            [safe = juce::Component::SafePointer<OrvexoAudioProcessorEditor> (this)] (const juce::File& result)
            {
                if (safe != nullptr)
                    safe->onSaveAsFileChosen (result);
            });
        return;
    }

    // A preset saved as "X.ORVEXO" is overwritten in place; any other extension becomes ".orvexo".
    auto target = fileOf (current);
    if (target != juce::File() && ! target.getFileExtension().equalsIgnoreCase (presetSuffix))
        target = target.withFileExtension (presetSuffix);

    // A target that cannot be written is reported before a document is made. The parent folder may
    // have been moved or deleted since the preset was loaded.
    if (target == juce::File() || target.isDirectory() || ! target.getParentDirectory().isDirectory())
    {
        showPresetFolderNotFound();
        return;
    }

    if (PresetFileWriter::isReadOnly (target))
    {
        showMessage (PresetFileWriter::readOnlyText);
        return;
    }

    const auto name = target.getFileNameWithoutExtension();
    auto document = context.commands.createStateDocument ({});
    // The name inside the document is taken from the final file name, so the two agree even if the
    // extension was replaced above.
    document->setAttribute ("pname", name);

    if (! PresetFileWriter::write (*document, target))
    {
        showMessage (presetNotSavedText);
        return;
    }

    // The shown name changes only after the write succeeded; each failure above leaves it as it
    // was.
    context.settings.setPresetName (name);
}

void OrvexoAudioProcessorEditor::onSaveAsFileChosen (const juce::File& result)
{
    // An empty result means the dialog was cancelled.
    if (result.getFullPathName().isEmpty())
        return;

    // Only the typed name is made legal; the folder the dialog chose is taken as it is.
    const auto folder = result.getParentDirectory();
    // Characters that are not allowed in file names are removed, so "a:b" becomes "ab". A name
    // made up only of such characters ends up empty and is not saved.
    auto fileName = juce::File::createLegalFileName (result.getFileName());

    if (fileName.isEmpty() || ! folder.isDirectory())
        return;

    if (fileName.endsWith (presetExtension))
        fileName = fileName.dropLastCharacters (juce::String (presetExtension).length());

    // The suffix is added and not swapped in, so "My.Song" becomes "My.Song.orvexo" and keeps the
    // part after its dot. The bare name is no absolute path, hence the unchecked File, which is
    // used just to read the extension.
    if (! juce::File::createFileWithoutCheckingPath (fileName).getFileExtension().equalsIgnoreCase (presetSuffix))
        fileName << presetSuffix;

    const auto target = folder.getChildFile (fileName);

    if (PresetFileWriter::isReadOnly (target))
    {
        showMessage (PresetFileWriter::readOnlyText);
        return;
    }

    const auto name = target.getFileNameWithoutExtension();
    auto document = context.commands.createStateDocument ({});
    document->setAttribute ("pname", name);

    // A folder that happens to carry the chosen name counts as a failed save.
    if (target.isDirectory() || ! PresetFileWriter::write (*document, target))
    {
        showMessage (presetNotSavedText);
        return;
    }

    // Stored after the write, so a failed save changes none of them. With the path set, the next
    // plain save overwrites this new file.
    context.settings.setLastPresetFolder (folder.getFullPathName());
    context.settings.setCurrentPresetPath (target.getFullPathName());
    context.settings.setPresetName (name);
}

void OrvexoAudioProcessorEditor::openPresetFolder()
{
    const auto folder = fileOf (context.settings.presetLocation.toString());

    // Starting a folder as a process opens it in the system's file browser. The empty file from
    // fileOf, for an unset or relative path, ends in the message instead.
    if (folder != juce::File() && folder.exists())
        folder.startAsProcess();
    else
        showPresetFolderNotFound();
}

void OrvexoAudioProcessorEditor::showPresetFolderNotFound() { showMessage ("Preset folder not found"); }

//==============================================================================
juce::Component& OrvexoAudioProcessorEditor::getWindowComponent() { return *this; }

juce::Component* OrvexoAudioProcessorEditor::getMainPanelComponent() { return mainPanel.get(); }

// This and the next two services use the main panel without a null check, so they must be called
// only while it exists.
int OrvexoAudioProcessorEditor::getRandomizerPlacement() { return mainPanel->randomizerPositionSwitch.selectedIndex; }

int OrvexoAudioProcessorEditor::getModeSwitchIndex() { return mainPanel->modeSwitch.selectedIndex; }

juce::Component& OrvexoAudioProcessorEditor::getBlockRandomizerHost (int block, bool sideways)
{
    // Sideways, each block has an area of its own; otherwise all blocks share the one at the top
    // and the block number plays no part.
    return sideways ? mainPanel->getBlockRandomizerArea (block) : mainPanel->topRandomizerArea;
}

// These forward to the methods above, so panels can reach them through the context without knowing
// this class.
int OrvexoAudioProcessorEditor::getMainMode() { return processorRef.getMainMode(); }
void OrvexoAudioProcessorEditor::applyPlayMode() { refreshPlayMode(); }
void OrvexoAudioProcessorEditor::applyLayoutWidth() { applyWindowSize(); }
void OrvexoAudioProcessorEditor::closeChordPool() { closeChordWindow(); }
void OrvexoAudioProcessorEditor::closeColourEditor() { closeColourWindow(); }
void OrvexoAudioProcessorEditor::closeMessage() { closeMessageWindow(); }
void OrvexoAudioProcessorEditor::applyUserColours() { refreshColours(); }

void OrvexoAudioProcessorEditor::refreshKeyNotes()
{
    // The transpose, trig and repeat notes are refreshed together, so that the texts in the two
    // panels do not disagree. A panel that does not exist is skipped.
    if (mainPanel != nullptr)
        mainPanel->updateMidiTransposeNote();
    if (sidePanel != nullptr)
    {
        sidePanel->getTrigPanel().updateTrigNote();
        sidePanel->getRepeatPanel().updateRepeatNote();
    }
}

void OrvexoAudioProcessorEditor::openPluginMenu (juce::Button& button)
{
    openMyPluginMenu ({}, &button, false, false, false, false, false, 0, this);
}

void OrvexoAudioProcessorEditor::openPresetMenuAt (juce::Button& button) { openPresetMenu (&button); }
void OrvexoAudioProcessorEditor::stepToPreset (bool next) { stepPreset (next); }
void OrvexoAudioProcessorEditor::runMenuCommand (int id) { menuCommand (id); }

void OrvexoAudioProcessorEditor::writePendingEdits (bool asUndoStep)
{
    // asUndoStep is passed on unchanged: the undo button sends true so the typing becomes a step
    // of its own, while the destructor calls the panel directly with false.
    if (mainPanel != nullptr)
        mainPanel->writePendingEdits (asUndoStep);
}

void OrvexoAudioProcessorEditor::followUndoStep (bool chainChanged)
{
    // Used here for the grid refresh in that timer's callback, since the grid has displays that
    // are not bound to the state. The window size is stored along the way.
    startTimer (storeSizeTimer, 20);

    // The units follow their parameters and tree properties by themselves; the row itself only needs
    // to follow when the step changed its order, folds or units.
    if (chainChanged && mainPanel != nullptr)
        mainPanel->startTimer (OrvexoMainPanel::rackRebuildTimer, 50);
}
