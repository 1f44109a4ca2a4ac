#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/MasterData.h"
#include "lookandfeel/KvGuiBase.h"
#include "sequencer_ui/OrvexoSeqUnitCtrlPanel.h"
#include "sequencer_ui/StepEditGesture.h"
#include "sequencer_ui/StepLaneColumn.h"
#include "ui_common/EditorContext.h"
#include "ui_common/ScaleKeyBroadcaster.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Mslider;
class Mbutton;
class PtchMslider;
class ArpTpPanel;
class DivVelPanel;

/** One block column of the sequencer area: the header above a stack of step lanes of its block, each
    lane bound to the block's parameters of one letter. The lanes shown depend on the main mode (SEQ:
    pitch and chord rows; ARP: arpeggiator key and transpose); the playing step is lit in every lane
    that shows a playhead. It takes the scale keys anew whenever the broadcaster says they changed.
    Message thread only. */
class OrvexoSeqUnitPanel
    : public KvGuiBase
    , public StepLaneColumn
    , private ScaleKeyBroadcaster::Listener
{
public:
    static constexpr int numSteps = 8;
    static constexpr int numCcLanes = 4;

    OrvexoSeqUnitPanel (EditorContext& context, int block);
    ~OrvexoSeqUnitPanel() override;

    /** Shows steps 0..size of the block in every lane, from the header's size knob. */
    void applyStepCount();

    /** Reads the on/off row and dims the steps that are off in every lane; nothing when the row reads as
        it did the last time. */
    void applyStepOnOff() override;

    /** Rebuilds the note-name captions above the pitch strip (SEQ mode only). */
    void updateStepTexts();

    /** Recolours the column from the block's colour in the user's settings. */
    void updateColours();

    /** Shows the lanes of the processor's main mode and lays the column out again. */
    void updateMainMode();

    /** Takes the current scale snapshot's key map, then rebuilds the captions. */
    void updateScaleKeys();

    /** Lights step s (-1: none) in every lane that shows the playhead. */
    void setPlayingStep (int step);

    /** Lights the playing step in the lanes that are visible now, and none in the hidden ones. */
    void refreshPlayhead();

    /** Makes the header's snapshot button s pulse (-1: none). */
    void setPlayingSnapshot (int snapshot);

    /** With chord off the pitch step shows its slider, with chord on its chord panel. */
    void setStepChordMode (int step, bool chord) override;

    /** Switches the step's chord on (step clamped to 0..7) and puts the k-th note into chord note
        min(k, 4) + 1, so a sixth note and later ones replace note 5. -1 gives "-"; a note outside
        0..127 has no key to play and gives "-" as well. Nothing for no notes. All of it is one undo
        step. */
    void setStepChord (const std::vector<int>& notes, int step);

    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void resized() override;

    int getBlock() const noexcept { return block; }
    int getPlayingStep() const noexcept { return playingStep; }
    const StepFlags& getStepOn() const noexcept { return stepOn; }

    //==============================================================================
    const int block;
    int lastStep = 3;
    int mainMode = 1;
    juce::Rectangle<int> captionArea;

    // Drawn behind the lanes, in this order.
    juce::DrawablePath laneBackgrounds, headerFrame, captionBackground, captionLine, enabledCaptions, disabledCaptions;

    std::unique_ptr<PtchMslider> pitchStrip;
    std::unique_ptr<Mslider> octaveStrip, velocityStrip, gateStrip, chanceStrip, divideStrip, arpKeyStrip;
    std::unique_ptr<DivVelPanel> divideVelocity;
    std::array<std::unique_ptr<Mslider>, numCcLanes> ccStrips;
    std::unique_ptr<Mbutton> chordRow, scaleRow, onOffRow, slurRow, lockRow;
    OrvexoSeqUnitCtrlPanel header;
    std::unique_ptr<ArpTpPanel> arpTranspose;

    const juce::StringArray noteNames { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B", "C" };
    std::array<int, 12> scaleKeys { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 };

private:
    /** Which corners of a lane background are rounded: a lane's own, or the top or bottom half of the
        pitch lane split by its caption strip. */
    enum class LaneCorners
    {
        all,
        top,
        bottom
    };

    /** Adds the background of an area to the path, rounded by 2 px at the chosen corners; nothing for an
        empty area. */
    static void addLaneShape (juce::Path& path, juce::Rectangle<int> area, LaneCorners corners);

    void scaleKeysChanged() override { updateScaleKeys(); }

    void layOutLanes();
    void dimLanes();
    void setCaptionColours (juce::Colour c);

    StepFlags stepOn { 1, 1, 1, 1, 1, 1, 1, 1 };
    bool stepOnApplied = false; // by applyStepOnOff(), which the first time applies even the default
    int playingStep = -1;
    EditorContext& context;
    MasterData* model;
    StepEditGesture chordDrop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvexoSeqUnitPanel)
};
