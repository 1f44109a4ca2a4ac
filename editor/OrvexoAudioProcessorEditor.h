#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/KvBgComp.h"
#include "editor/OrvexoMainPanel.h"
#include "editor/OrvexoSidePanelMain.h"
#include "engine/MasterData.h"
#include "lookandfeel/KvCLAF_Base.h"
#include "lookandfeel/Orvexo_ColorTheme.h"
#include "lookandfeel/WindowScaleSource.h"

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

    /** Loads a preset file; the preset actions of the top bar build on it. */
    void loadPreset (const juce::File& file);

    /** Where a dropped or loaded preset's path is checked: the part of the name from its last dot. */
    static constexpr const char* presetSuffix = ".orvexo";

    /** The user area of the display the window is on; the window never grows past it. */
    juce::Rectangle<int> getUserArea() const;

    enum EditorTimerId
    {
        storeSizeTimer = 2,
        undoRedoTimer = 7
    };

    static constexpr float narrowDesignWidth = 1602.0f;
    static constexpr float wideDesignWidth = 2340.0f;
    static constexpr float heightFactor = 0.616f;
    static constexpr int designHeight = (int) (narrowDesignWidth * heightFactor); // 986, in both widths

    /** The user's scale from the settings, for the widgets inside. */
    float getWindowScale() const override;

    OrvexoAudioProcessor& processorRef;

    juce::SharedResourcePointer<KvCLAF_Base> lookAndFeel;
    juce::SharedResourcePointer<Orvexo_ColorTheme> theme;
    KvBgComp background;
    std::unique_ptr<OrvexoMainPanel> mainPanel;
    std::unique_ptr<OrvexoSidePanelMain> sidePanel;

    /** The one message window that may be open, and the blurred picture under it. */
    std::unique_ptr<juce::Component> messageWindow;
    std::unique_ptr<juce::Component> blurOverlay;
    juce::Image blurImage;

    /** How often the play mode was applied; a burst of mode changes applies it once. */
    int playModeRefreshes = 0;

    /** The width in design units the children are laid out at: 0 until the first applyWindowSize. */
    float designWidth = 0.0f;

private:
    void layOutChildren (int x0);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvexoAudioProcessorEditor)
};
