#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/BlurComp.h"
#include "editor/KvBgComp.h"
#include "editor/KvMainMenuHandler.h"
#include "editor/KvMessageWindow.h"
#include "editor/OrvexoMainPanel.h"
#include "editor/OrvexoSidePanelMain.h"
#include "engine/MasterData.h"
#include "lookandfeel/KvCLAF_Base.h"
#include "lookandfeel/Orvexo_ColorTheme.h"
#include "lookandfeel/WindowScaleSource.h"
#include "ui_common/EditorContext.h"
#include "ui_common/EditorServices.h"
#include "ui_common/ScaleKeyBroadcaster.h"

#include <memory>

class OrvexoAudioProcessor;

/** The plug-in window. It lays the background, the side panel (left) and the main panel (right) out at
    a fixed design size, 1602 × 986 (2340 × 986 in the wide layout), and scales that design to the
    window with one transform; the window size follows the stored scale and stays on the screen. It
    keeps the size in the user's settings, takes the processor's command messages and dropped preset
    files. Message thread only.
*/
class OrvexoAudioProcessorEditor
    : public juce::AudioProcessorEditor
    , public WindowScaleSource
    , public EditorServices
    , public KvMainMenuHandler
    , public juce::DragAndDropContainer
    , public juce::FileDragAndDropTarget
    , public juce::MultiTimer
{
public:
    OrvexoAudioProcessorEditor (OrvexoAudioProcessor& processor,
                                juce::Value presetNameValue,
                                MasterData& model,
                                juce::UndoManager& undoManager,
                                bool unused);
    ~OrvexoAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** 1002 rebuilds the MIDI FX rack, 1004 starts the undo/redo refresh; other ids do nothing. */
    void handleCommandMessage (int commandId) override;
    void timerCallback (int timerId) override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    /** Sizes the window from the stored scale and layout width, with its aspect ratio and limits. */
    void applyWindowSize();

    /** Writes the window size and scale to the settings. */
    void storeWindowSize();

    /** Applies the processor's main mode to the background's lane names, the side panel and the main
        panel. */
    void refreshPlayMode();

    void closeChordWindow();
    void closeColourWindow();
    void closeMessageWindow();
    void removeBlurOverlay();

    /** Shows text in the message window in the middle of the editor (replacing one that is open) and,
        100 ms later, the blurred picture of the editor under it. */
    void showMessage (const juce::String& text) override;

    /** Takes a picture of the editor at its on-screen size and blurs it into blurImage. */
    void makeBlurredSnapshot();

    /** Pushes the nine stored colours to the block columns, the MIDI FX rack and the block chainer. */
    void refreshColours();

    //==============================================================================
    // Menus and preset files.

    /** Carries out a command of the plug-in, preset or save menus. */
    void menuCommand (int id) override;

    /** Restores the preset file; only a document the processor accepts becomes the current preset. */
    void loadPreset (const juce::File& file);

    /** Loads the preset behind an id of the last preset menu. */
    void loadPresetById (int id);

    /** Loads the preset before or after the current one in the preset folder, wrapping at the ends. */
    void stepPreset (bool next);

    /** 0 overwrites the current preset (or asks for a name when there is none), 1 saves under a new
        name. A failed write shows a message and changes nothing. */
    void savePreset (int mode);

    /** Where "Save preset as..." ends: an empty file is a cancelled dialog. */
    void onSaveAsFileChosen (const juce::File& result);

    void openPresetMenu (juce::Button* button);
    void openPresetFolder();
    void showPresetFolderNotFound();

    /** Shown when a preset could not be written. */
    static constexpr const char* presetNotSavedText = "Preset could not be saved";

    /** The user area of the display the window is on; the window never grows past it. */
    juce::Rectangle<int> getUserArea() const;

    enum EditorTimerId
    {
        colourRefreshTimer = 0,
        storeSizeTimer = 2,
        presetLoadedTimer = 3,
        undoRedoTimer = 7,
        blurHandOverTimer = 12
    };

    static constexpr float narrowDesignWidth = 1602.0f;
    static constexpr float wideDesignWidth = 2340.0f;
    static constexpr float heightFactor = 0.616f;
    static constexpr int designHeight = (int) (narrowDesignWidth * heightFactor); // 986, in both widths

    /** The user's scale from the settings, for the widgets inside. */
    float getWindowScale() const override;

    juce::Component& getWindowComponent() override;
    juce::Component* getMainPanelComponent() override;
    int getRandomizerPlacement() override;
    int getModeSwitchIndex() override;
    juce::Component& getBlockRandomizerHost (int block, bool sideways) override;

    OrvexoAudioProcessor& processorRef;

    /** Tells the block columns that the scale keys changed; the scale panel and unit send it. */
    ScaleKeyBroadcaster scaleKeys;

    /** What every panel is handed. Built before the panels and kept until the editor goes. */
    EditorContext context;

    juce::SharedResourcePointer<KvCLAF_Base> lookAndFeel;
    juce::SharedResourcePointer<Orvexo_ColorTheme> theme;
    KvBgComp background;
    std::unique_ptr<OrvexoMainPanel> mainPanel;
    std::unique_ptr<OrvexoSidePanelMain> sidePanel;

    /** The one message window that may be open, and the blurred picture under it. */
    std::unique_ptr<KvMessageWindow> messageWindow;
    std::unique_ptr<BlurComp> blurOverlay;
    juce::Image blurImage;

    /** The "Save preset as..." dialog in progress. */
    std::unique_ptr<juce::FileChooser> fileChooser;

    /** How often the play mode was applied; a burst of mode changes applies it once. */
    int playModeRefreshes = 0;

    /** How often refreshColours pushed the stored colours to the panels (not counting the editor's
        construction, which pushes them too). */
    int colourRefreshes = 0;

    /** The width in design units the children are laid out at: 0 until the first applyWindowSize. */
    float designWidth = 0.0f;

    // What the editor's own panels ask (EditorServices); each forwards to the editor's method above.
    int getMainMode() override;
    void applyPlayMode() override;
    void applyLayoutWidth() override;
    void closeChordPool() override;
    void closeColourEditor() override;
    void closeMessage() override;
    void applyUserColours() override;
    void refreshKeyNotes() override;
    void openPluginMenu (juce::Button& button) override;
    void openPresetMenuAt (juce::Button& button) override;
    void stepToPreset (bool next) override;
    void runMenuCommand (int id) override;
    void writePendingEdits (bool asUndoStep) override;
    void followUndoStep (bool chainChanged) override;

private:
    void layOutChildren (int x0);

    /** Enables Undo and Redo as the undo manager can undo and redo; touches only a button that changes. */
    void refreshUndoRedoButtons();
    void pushStoredColours();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvexoAudioProcessorEditor)
};
