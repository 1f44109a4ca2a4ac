#include "OrvexoAudioProcessorEditor.h"

#include "processor/HostKind.h"
#include "processor/OrvexoAudioProcessor.h"

namespace
{
constexpr int refreshUndoRedoCommand = 1004;

juce::Component* childWithId (juce::Component& parent, const juce::String& componentId)
{
    for (auto* child : parent.getChildren())
        if (child->getComponentID() == componentId)
            return child;
    return nullptr;
}
} // namespace

OrvexoAudioProcessorEditor::OrvexoAudioProcessorEditor (OrvexoAudioProcessor& owner,
                                                        juce::Value presetNameValue,
                                                        MasterData& model,
                                                        juce::UndoManager& undoManager,
                                                        bool)
    : juce::AudioProcessorEditor (owner), processorRef (owner)
{
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel.get());
    lookAndFeel->setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0x0040434a));
    lookAndFeel->setColour (juce::Toolbar::backgroundColourId, juce::Colour (0x00000000));
    lookAndFeel->setColour (juce::Toolbar::buttonMouseOverBackgroundColourId, juce::Colour (0x00000000));
    lookAndFeel->setColour (juce::Toolbar::buttonMouseDownBackgroundColourId, juce::Colour (0x00000000));
    lookAndFeel->setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff808080));

    addAndMakeVisible (background);

    mainPanel = std::make_unique<OrvexoMainPanel> (owner.parameters, model, presetNameValue, undoManager);
    addAndMakeVisible (*mainPanel);
    mainPanel->setValueTree (owner.masterTree);

    sidePanel = std::make_unique<OrvexoSidePanelMain> (owner.parameters, model);
    addAndMakeVisible (*sidePanel);
    sidePanel->setValueTree (owner.masterTree);

    // Every host gets the corner; FL Studio must not resize the window itself.
    setResizable (currentHostKind() != HostKind::flStudio, true);

    applyWindowSize();

    // The mode switch applies the mode only 300 ms after it was attached; until then the window would
    // show every mode's lane names and side panels at once.
    refreshPlayMode();

    juce::Timer::callAfterDelay (210,
                                 [safe = juce::Component::SafePointer<OrvexoAudioProcessorEditor> (this)]
                                 {
                                     if (safe != nullptr)
                                         safe->handleCommandMessage (refreshUndoRedoCommand);
                                 });
}

OrvexoAudioProcessorEditor::~OrvexoAudioProcessorEditor()
{
    stopTimer (storeSizeTimer);
    stopTimer (undoRedoTimer);
    storeWindowSize();

    // The main panel owns the colour window; the editor only shows it.
    if (auto* colourWindow = childWithId (*this, MyDocumentWindow::colourWindowId))
        removeChildComponent (colourWindow);

    blurOverlay.reset();
    blurImage = {};
    messageWindow.reset();
    sidePanel.reset();
    mainPanel.reset();

    // The default look-and-feel goes with the last editor that holds it.
    if (lookAndFeel.getReferenceCount() == 1 && &juce::LookAndFeel::getDefaultLookAndFeel() == &lookAndFeel.get())
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

float OrvexoAudioProcessorEditor::getWindowScale() const { return processorRef.scaleFactor; }

void OrvexoAudioProcessorEditor::paint (juce::Graphics& g) { g.fillAll (theme->baseColours[0]); }

//==============================================================================
juce::Rectangle<int> OrvexoAudioProcessorEditor::getUserArea() const
{
    auto& displays = juce::Desktop::getInstance().getDisplays();

    if (auto* display = displays.getDisplayForRect (getScreenBounds()))
        return display->userArea;

    if (auto* primary = displays.getPrimaryDisplay())
        return primary->userArea;

    return {};
}

void OrvexoAudioProcessorEditor::applyWindowSize()
{
    designWidth = processorRef.wideMode ? wideDesignWidth : narrowDesignWidth;
    const auto scale = std::max (processorRef.scaleFactor, 0.25f);
    const auto h = narrowDesignWidth * heightFactor;
    const auto width = (int) (designWidth * scale);
    const auto height = (int) (h * scale);

    const auto minW = (int) (designWidth * 0.25f), minH = (int) (h * 0.25f);
    const auto maxW = (int) (designWidth * 4.0f), maxH = (int) (h * 4.0f);

    // The constrainer exists once limits were set; the first pass makes it.
    if (getConstrainer() == nullptr)
        setResizeLimits (minW, minH, maxW, maxH);

    getConstrainer()->setFixedAspectRatio (std::max ((double) width / (double) height, 0.0));
    setSize (width, height);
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

    const auto area = getUserArea();
    bool shrank = false;

    if (! area.isEmpty() && height + 4 > area.getHeight())
    {
        const auto f = 1.0f - (float) (height - area.getHeight() + 4) / (float) height;
        width = juce::roundToInt ((float) width * f);
        height = juce::roundToInt ((float) height * f);
        shrank = true;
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

    width = getWidth();

    if (width > 300)
        layOutChildren (shrank ? 2 : 0);

    startTimer (storeSizeTimer, 200);
}

void OrvexoAudioProcessorEditor::layOutChildren (int x0)
{
    const auto k = (float) std::max (getWidth(), 50) / designWidth;
    const auto transform = juce::AffineTransform::scale (k);
    const auto sideWidth = std::min ((int) designWidth, (int) ((float) designHeight * theme->sidePanelWidthFactor));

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
    auto& settings = processorRef;

    if (getWidth() != settings.windowWidth)
    {
        settings.windowWidth = getWidth();
        settings.windowHeight = getHeight();
    }

    const auto scale = (float) std::max (getWidth(), 1) / std::max (designWidth, 1.0f);

    if (scale != settings.scaleFactor)
    {
        settings.scaleFactor = scale;
        settings.saveSettings();
    }

    settings.saveSettings();
}

//==============================================================================
void OrvexoAudioProcessorEditor::handleCommandMessage (int commandId)
{
    // What 1002 (rebuild the MIDI FX rack) and timer 7 (enable Undo and Redo) act on comes with the rack
    // and the top bar.
    if (commandId == refreshUndoRedoCommand)
        startTimer (undoRedoTimer, 300);
}

void OrvexoAudioProcessorEditor::timerCallback (int timerId)
{
    if (timerId == storeSizeTimer)
    {
        stopTimer (storeSizeTimer);
        storeWindowSize();
    }
}

//==============================================================================
void OrvexoAudioProcessorEditor::refreshPlayMode()
{
    ++playModeRefreshes;
    const auto mode = processorRef.getMainMode();
    background.showMode (mode);

    if (sidePanel != nullptr)
        sidePanel->applyMainMode (mode);

    if (mainPanel != nullptr)
        mainPanel->updateMainMode();
}

void OrvexoAudioProcessorEditor::closeChordWindow()
{
    if (auto* window = childWithId (*this, MyDocumentWindow::chordWindowId))
        removeChildComponent (window);

    if (mainPanel != nullptr)
        mainPanel->chordPoolButton.setToggleState (false, juce::dontSendNotification);
}

void OrvexoAudioProcessorEditor::closeColourWindow()
{
    if (mainPanel != nullptr && mainPanel->colourWindow.getParentComponent() == this)
        removeChildComponent (&mainPanel->colourWindow);
}

void OrvexoAudioProcessorEditor::closeMessageWindow()
{
    if (messageWindow != nullptr)
    {
        removeChildComponent (messageWindow.get());
        messageWindow->setVisible (false);
        messageWindow.reset();
    }

    removeBlurOverlay();
}

void OrvexoAudioProcessorEditor::removeBlurOverlay()
{
    if (blurOverlay != nullptr && blurOverlay->isVisible())
        removeChildComponent (blurOverlay.get());
}

//==============================================================================
bool OrvexoAudioProcessorEditor::isInterestedInFileDrag (const juce::StringArray&) { return true; }

void OrvexoAudioProcessorEditor::filesDropped (const juce::StringArray& files, int, int)
{
    if (files.isEmpty())
        return;

    // The name's own suffix, through the file's accessors: a folder name with a dot never counts.
    const juce::File file (files[0]);

    if (file.getFileExtension() == presetSuffix)
        loadPreset (file);
}

void OrvexoAudioProcessorEditor::loadPreset (const juce::File& file)
{
    auto document = juce::XmlDocument::parse (file);
    if (document == nullptr)
        return;

    const auto name = file.getFileNameWithoutExtension();
    processorRef.restoreStateFromXml (document.get(), 0, name);
    processorRef.setCurrentPresetPath (file.getFullPathName());

    if (name != "Init")
        processorRef.setLastPresetFolder (file.getParentDirectory().getFullPathName());
}
