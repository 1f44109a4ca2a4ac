#pragma once

#include "chord_scale_ui/ChordModePanelBase.h"
#include "chord_scale_ui/KeyboardMenu.h"
#include "engine/MasterData.h"
#include "lookandfeel/AniButton.h"
#include "lookandfeel/AniCombo.h"
#include "lookandfeel/KvCLAF_BlkLabel.h"
#include "lookandfeel/KvCLAF_ChordNoteMenu2.h"
#include "lookandfeel/KvCLAF_CornerFlatMenu.h"
#include "lookandfeel/KvCLAF_DirButton.h"
#include "lookandfeel/KvCLAF_IconButton.h"
#include "lookandfeel/KvCLAF_ScaleKeyButton.h"
#include "lookandfeel/KvGuiBase.h"
#include "ui_common/EditorContext.h"

#include <array>
#include <memory>
#include <vector>

/** The chord-note edit window of one sequencer step: a 128-key display of the step's five chord
    notes, the five note pickers (bound to the owner's Values), a chord generator, shifts, root
    inversion, sort and clear, MIDI key learn, and a preset bar over chord preset files.

    A note picker is read and written by item index: 0 is "-", n + 1 is MIDI note n, -1 no valid
    selection. */
class ChordModeEditPanel
    : public KvGuiBase
    , public juce::MultiTimer
{
public:
    ChordModeEditPanel (EditorContext& context,
                        ChordModePanelBase& owner,
                        juce::Value note1,
                        juce::Value note2,
                        juce::Value note3,
                        juce::Value note4,
                        juce::Value note5,
                        int blockIndex,
                        juce::Colour blockColour);
    ~ChordModeEditPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback (int timerId) override;

    //==============================================================================
    void refreshKeys();
    void generateChord();
    void shiftNotes (int amount);
    void invertRoot();
    void sortNotes();
    void clearNotes();
    void toggleKeyLearn();
    void takeLearnedNotes();
    void closeWindow();

    int getNoteIndex (int picker) const;
    void setNoteIndex (int picker, int index, juce::NotificationType notification);

    //==============================================================================
    // Chord preset files.
    void menuHandler (int id, juce::Component* component);
    void savePreset (int unused);
    void writeChosenPreset (const juce::File& chosen);
    juce::PopupMenu buildPresetMenu (bool listWanted, bool commandsWanted);
    void openPresetList();
    void openCommandMenu();
    void scanPresetFolder (juce::PopupMenu& menu, juce::String folder);
    void stepPreset (bool next);
    void loadPresetByIndex (int index);
    std::unique_ptr<juce::XmlElement> createPresetXml (const juce::String& presetName);
    void applyPresetTree (const juce::ValueTree& tree);
    void storeChosenFolder (const juce::File& chosen);

    /** The root element's tag: the preset name when it is a valid XML name. */
    static juce::String presetTagFor (const juce::String& presetName);

    static constexpr int firstPresetId = 1005;
    static constexpr int maxScanDepth = 8;
    static constexpr juce::int64 maxPresetFileBytes = 64 * 1024;

    //==============================================================================
    EditorContext& context;
    ChordModePanelBase& owner;
    MasterData& masterData; // the context's pattern model
    const int blockIndex;
    const juce::Colour blockColour;

    std::array<juce::TextButton, 75> whiteKeys;
    std::array<juce::TextButton, 53> blackKeys;
    std::array<KeyboardMenu, 5> noteMenus;
    std::array<juce::Label, 5> noteLabels;
    AniCombo rootMenu, octaveMenu, chordTypeMenu;
    std::array<AniButton, 4> shiftButtons;
    AniButton generateButton, rootInvButton;
    juce::TextButton sortButton, eraserButton, keyLearnButton, closeButton;
    AniButton menuButton, presetButton, prevButton, nextButton;

    const juce::StringArray noteNames { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    static constexpr int whiteSemitones[7] = { 0, 2, 4, 5, 7, 9, 11 };
    static constexpr int blackSemitones[5] = { 1, 3, 6, 8, 10 };
    static constexpr bool isWhiteKey[12] = {
        true, false, true, false, true, true, false, true, false, true, false, true
    };
    static constexpr int keyInOctave[12] = { 0, 0, 1, 1, 2, 3, 2, 4, 3, 5, 4, 6 };
    static constexpr int shiftAmounts[4] = { -12, -1, 1, 12 };

    juce::StringArray octaveLabels;
    std::array<juce::Rectangle<int>, 11> octaveLabelAreas;
    float octaveLabelHeight = 1.0f;
    juce::Path octaveSeparators;
    std::vector<std::vector<int>> chordIntervals;
    juce::CriticalSection learnLock;

    juce::StringArray presetPaths;
    juce::String currentPresetPath;
    juce::String presetFolder;
    const juce::String presetExtension;
    std::unique_ptr<juce::FileChooser> fileChooser;

    static constexpr int refreshTimer = 0, learnTimer = 1;

private:
    juce::SharedResourcePointer<KvCLAF_ScaleKeyButton> keyStyle;
    juce::SharedResourcePointer<KvCLAF_ChordNoteMenu2> pickerStyle;
    juce::SharedResourcePointer<KvCLAF_BlkLabel> labelStyle;
    juce::SharedResourcePointer<KvCLAF_CornerFlatMenu> selectorStyle;
    juce::SharedResourcePointer<KvCLAF_DirButton> buttonStyle;
    juce::SharedResourcePointer<KvCLAF_IconButton> iconStyle;

    /** The plug-in window when the panel lies inside it, else null: outside it there are no settings,
        menus or key learn to reach. */
    juce::Component* findWindow() const;
    void fillNoteMenu (KeyboardMenu& menu);
    void setUpKeys();
    void setUpSelectors();
    void setUpButtons();
    void setIndexes (const std::vector<int>& indexes, juce::NotificationType notification);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChordModeEditPanel)
};
