#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "chord_scale_ui/ScaleModel.h"
#include "chord_scale_ui/SclSnpButton.h"
#include "engine/MasterData.h"
#include "lookandfeel/AniButton.h"
#include "lookandfeel/AniCombo.h"
#include "lookandfeel/KvCLAF_CnrButton.h"
#include "lookandfeel/KvCLAF_CornerFlatMenu2.h"
#include "lookandfeel/KvCLAF_ScaleNoteButton.h"
#include "lookandfeel/KvGuiBase.h"
#include "ui_common/EditorContext.h"

#include <array>
#include <memory>

/** The scale editor inside the SCALE unit: the active scale snapshot as twelve keys C..B, the root and
    root shift, the four snapshot buttons "A".."D", the scale's name (a popup of the factory and user
    scales), "<" and ">" through all scales, and a menu with the scale files' actions.

    What it knows about scales is its ScaleModel; it shows the keys as the pattern model plays them
    (ScaleData) and writes them into the active snapshot node. Message thread only, but for its listener
    on the state tree, which may hear a host's restore on another thread and only starts a timer.
*/
class ScalePanel
    : public KvGuiBase
    , public juce::ComponentListener
    , public juce::MultiTimer
    , public juce::Value::Listener
    , private juce::ValueTree::Listener
{
public:
    explicit ScalePanel (EditorContext& context);
    ~ScalePanel() override;

    void enablementChanged() override;
    void resized() override;
    void timerCallback (int timerId) override;
    void valueChanged (juce::Value& value) override;

    /** Root to "J_C_b", Root Shift to "J_C_c", the snapshot buttons to "J_C_f". */
    void setAttachments (juce::AudioProcessorValueTreeState& state);

    /** Takes "mastertree" and makes sure its four snapshot nodes exist. */
    void loadState (juce::ValueTree tree);

    /** The unit's "Initialize": four chromatic snapshots named "Preset", root C, no root shift. */
    void initializeAllSnapshots();

    /** Recolours the keys from the unit colour. */
    void setUnitColour (juce::uint32 argb);

    //==============================================================================
    // The model's operations with what the editor shows of them.

    void applyScale (int index, bool isUser);
    void recogniseScale (bool indexOnly);
    void restoreCurrentScale();
    void initializeScale();
    /** Root and root shift into the active snapshot; with onlyTry false when the lock is busy. */
    bool storeRootInSnapshot (bool onlyTry = false);
    /** The keys into the active snapshot as one undo step; with onlyTry false when the lock is busy. */
    bool storeKeyButtons (bool onlyTry = false);
    void updateKeyboard();
    void refreshKeyColours();
    void cycle (bool next);

    //==============================================================================
    // Scale files.

    void showPresetMenu();
    void showScaleMenu();
    void menuHandler (int id);
    /** 1000 overwrites the current scale file, any other mode asks for a new file. */
    void savePreset (int mode);
    void writeChosenPresetFile (const juce::File& chosen);

    /** True when the scale folder is there, made now if it was missing; false when the setting names
        no folder that can be made. */
    bool makeScaleFolder() const;
    /** True, and says so in the message window, when target is a file that is read-only. */
    bool refusedReadOnly (const juce::File& target);
    void scaleFolderChosen (const juce::File& chosen);
    void rescanUserScales();
    void fillUserMenu (juce::PopupMenu& menu);
    std::unique_ptr<juce::XmlElement> createPresetXml (const juce::String& name);
    void openOverWritePresetWndw();

    /** The folder from the settings, when the panel is inside an editor. */
    void refreshScaleFolder();

    enum TimerIds
    {
        refreshTimer = 0,
        rootStoreTimer = 1,
        keyStoreTimer = 2,
        rescanTimer = 4,
        menuButtonTimer = 5,
        snapshotTimer = 6,
        seqKeysTimer = 7
    };

    enum MenuIds
    {
        saveId = 1000,
        saveAsId = 1001,
        openFolderId = 1002,
        setFolderId = 1003,
        initializeId = 1004,
        renameId = 1005,
        factoryItemBase = 2000,
        userItemBase = 5000
    };

    static constexpr int restoreDelayMs = 900;
    static constexpr const char* scaleFolderNotCreatedText = "Scale folder could not be created";
    /** A snapshot switch is shown this long after it arrives; switches within it are shown together. */
    static constexpr int switchCoalesceMs = 10;
    /** How long a shown switch waits at most for the pattern model to play the new snapshot. */
    static constexpr int switchWaitLimitMs = 100;
    /** How long after a switch the panel looks out for the model's reload of the new row. */
    static constexpr int switchGiveUpMs = 1000;
    static constexpr int stripWidth = 30;

    //==============================================================================
    EditorContext& context;
    juce::AudioProcessorValueTreeState& parameters;
    MasterData& patternModel;
    juce::UndoManager& undo;
    ScaleModel scale;
    juce::String scaleFolder;
    juce::String currentPresetFile; // the user file last applied or saved, for "Save Scale"
    juce::Colour unitColour { 0xfffac559 };

    SclSnpButton snapshotButtons;
    std::array<AniButton, 12> keys;
    AniCombo rootCombo;
    AniButton rootShiftButton, nameButton, menuButton, previousButton, nextButton;

    std::array<juce::Rectangle<int>, 12> keyRects; // white keys C..B, then black keys C#..A#
    juce::DrawablePath stripBackground;
    std::array<juce::DrawablePath, 3> keyFrame;
    juce::Rectangle<int> keyArea;

    /** How often the sequencer columns were asked to copy the scale. */
    int seqScaleKeyRequests = 0;
    int switchWaitMs = 0; // since the switch being shown arrived
    bool switchPending = false; // a switch has arrived that no refresh has shown on the model yet

    std::unique_ptr<juce::FileChooser> chooser;

private:
    /** A change of the active snapshot made elsewhere (undo, redo, a restored state) shows too. */
    void valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property) override;

    /** Asks the block columns to copy the scale into their pitch strips. */
    void updateSequencerScaleKeys();
    /** Whether the panel lies inside the plug-in window: outside it, it has no settings, menus or
        columns to reach. */
    bool isInWindow() const;
    /** Key colours, keys, the block columns' copy of the scale and the name, from what the model holds. */
    void refresh();
    void showSwitchSoon();
    void showSwitch();

    /** What a refresh shows of the model: the snapshot, the row the model plays, its map and the root. */
    struct ShownScale
    {
        int snapshot = -1, row = -1, root = -1;
        std::array<int, 12> map {};

        bool operator!= (const ShownScale& other) const
        {
            return snapshot != other.snapshot || row != other.row || root != other.root || map != other.map;
        }
    };

    ShownScale scaleToShow() const;
    ShownScale shownScale;
    void showName (const juce::String& name);
    void storeRootSoon();
    int rootIndex() const;
    int activeSnapshot() const;

    juce::SharedResourcePointer<KvCLAF_ScaleNoteButton> keyStyle;
    juce::SharedResourcePointer<KvCLAF_CornerFlatMenu2> comboStyle;
    juce::SharedResourcePointer<KvCLAF_CnrButton> buttonStyle;

    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> rootAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> rootShiftAttachment;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ScalePanel)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScalePanel)
};
