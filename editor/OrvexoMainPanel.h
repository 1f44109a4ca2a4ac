#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "chord_scale_ui/ChordEditPanel.h"
#include "editor/ColorEditPanel.h"
#include "editor/MainModeButton.h"
#include "editor/MenuPanel.h"
#include "editor/Orvexo_TooltipPanel.h"
#include "editor/PlaceholderPanel.h"
#include "editor/RndMenuPosButton.h"
#include "editor/TopRndArea.h"
#include "engine/MasterData.h"
#include "lookandfeel/AniButton.h"
#include "lookandfeel/KvCLAF_FlatButton.h"
#include "lookandfeel/KvCLAF_MButton.h"
#include "lookandfeel/KvCLAF_RsButton.h"
#include "lookandfeel/KvGuiBase.h"
#include "midifx_ui/MidiFX_MainPanel.h"
#include "sequencer_ui/CcCtrlPanel.h"
#include "sequencer_ui/OrvexoSeqMasterPanel.h"
#include "ui_common/EditorContext.h"
#include "ui_common/KvParamAttacher.h"
#include "ui_common/MyDocumentWindow.h"

#include <memory>

/** The large right-hand body of the editor: the top strip (colour button, SEQ/ARP switch, WIDE, MAP
    and CHORD, the top bar and the title), the sequencer area, the CC panel, the randomizer position
    switch, the MIDI FX rack with its lock button and the tooltip bar. It owns the colour and chord
    pool windows, which it shows as children of the editor, and opens the key map in a call-out box.

    It lays itself out in design pixels; the editor scales it. What it needs of the window, the
    processor and the settings it asks through the context it is handed. Message thread only.
*/
class OrvexoMainPanel
    : public KvGuiBase
    , public juce::MultiTimer
{
public:
    OrvexoMainPanel (EditorContext& context, juce::Value presetNameValue);
    ~OrvexoMainPanel() override;

    /** Hands the state tree on, binds the lock and CHORD buttons to "Z_s" and "Z_t" and, 300 ms
        later, reopens the chord window when CHORD is on. */
    void setValueTree (juce::ValueTree stateTree);

    /** Applies the main mode: each block column shows the lanes of the mode; CHORD shows only in SEQ
        mode; ARP closes the chord window and switches CHORD off. */
    void updateMainMode();

    /** Recolours the block columns from the user's block colours and the MIDI FX units with the stored
        MIDI FX colour. */
    void updateColours();

    /** Places the side randomizer area left of the block's column (ending 16 px into it) and returns
        it, as the host of that block's randomizer strip. */
    juce::Component& getBlockRandomizerArea (int block);

    /** Tells the TRANSP unit that the MIDI transpose base note changed. */
    void updateMidiTransposeNote();

    /** Rebuilds the MIDI FX rack from the chain text of the state and enables its units. */
    void rebuildMidiFxRack();

    /** After an undo or redo: the rack follows the chain text in place (units still listed stay as they
        are) and enables its units. */
    void followMidiFxChain();

    /** Writes what the panels still hold back on a timer now (see MidiFX_Content::writePendingEdits). */
    void writePendingEdits (bool asUndoStep);

    void toggleChordWindow();
    void toggleColourWindow();
    void openMidiMap();

    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void resized() override;
    void handleCommandMessage (int commandId) override;
    void timerCallback (int timerId) override;

    static constexpr double chordWindowAspect = 2.4;

    /** Started by the top bar's Undo and Redo: the MIDI FX rack shows an undone order. */
    static constexpr int rackRebuildTimer = 0;
    /** A rebuild from the restored state that found a state call holding the tree tries again. */
    static constexpr int rackRestoreTimer = 7;

    //==============================================================================
    juce::SharedResourcePointer<KvCLAF_RsButton> rsButtonStyle;
    juce::SharedResourcePointer<KvCLAF_FlatButton> flatButtonStyle;
    juce::SharedResourcePointer<KvCLAF_MButton> mButtonStyle;
    juce::SharedResourcePointer<KvParamAttacher> attacher;

    /** What the panels inside are handed; the editor owns it. */
    EditorContext& context;

    OrvexoSeqMasterPanel sequencerArea;
    CcCtrlPanel ccPanel;
    juce::TextButton colourButton;
    MyDocumentWindow colourWindow { "Colour", juce::Colour (0xff28293c) };
    ColorEditPanel colourEditor;
    MidiFX_MainPanel midiFxRack;
    MainModeButton modeSwitch;
    AniButton wideButton, mapButton, chordPoolButton;
    MenuPanel topBar;
    Orvexo_TooltipPanel tooltipBar;
    TopRndArea topRandomizerArea, sideRandomizerArea;
    AniButton chordButton;
    RndMenuPosButton randomizerPositionSwitch;
    juce::TextButton lockButton;
    MyDocumentWindow chordWindow { "Test", juce::Colour (0xff505050) };
    ChordEditPanel chordPoolEditor;
    juce::DrawablePath title;

private:
    void setUpTopStripButton (AniButton& button, const char* text, const char* tooltip);
    void setUpFloatingWindow (MyDocumentWindow& window, const char* componentId, juce::Component& content);
    void layoutTitle (juce::Rectangle<int> area);

    juce::AudioProcessorValueTreeState& parameters;
    juce::ComponentBoundsConstrainer chordWindowConstrainer;
    std::unique_ptr<juce::ButtonParameterAttachment> chordAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvexoMainPanel)
};
