#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "lookandfeel/KvCLAF_DirButton.h"
#include "sequencer_ui/SnapButtonBase.h"
#include "ui_common/ChoiceSwitch.h"

#include <functional>

struct EditorContext;

/** The row of eight snapshot buttons "A".."H" of a block column or of the block chainer: shows and sets
    the snapshot parameter ("A_c".."H_c", or "I_e" for the chainer) through a hidden slider, carries out
    its buttons' Copy / Paste / Clear menu through the processor's snapshot operations, and makes the
    snapshot a block plays while another one is selected flash. Message thread only. */
class PatternButton
    : public ChoiceSwitch
    , public juce::MultiTimer
{
public:
    PatternButton (int block, bool isBlockRow);
    ~PatternButton() override;

    /** Hands the context to the row and its eight buttons; without it the row carries out no menu
        choice or drop. */
    void setContext (EditorContext& contextToUse);

    /** Recolours the buttons from a block colour. */
    void setColour (juce::uint32 blockColour);

    /** Marks the row and its buttons as the chainer's and gives them the chainer colours. */
    void setChainerStyle();

    /** Sets the tooltip of all eight buttons. */
    void setButtonTooltip (const juce::String& text);

    /** Flashes button s (four 60 ms ticks back to its colour); -1 stops and restores it. */
    void setPulsingSnapshot (int snapshot);

    /** The choice of a button's right-click menu: 1 Copy, 2 Paste, 3 Clear, 0 dismissed. */
    void snapshotMenuAction (int result, SnapButtonBase& button);

    /** A snapshot drop confirmed on one of the buttons: copies the source snapshot onto it. */
    void confirmedDrop (SnapButtonBase& button);

    /** The drag source's "blkindex" / "snapindex" as integers; -1 when the source is gone or the
        property missing. */
    static int dragSourceBlockIndex (const juce::DragAndDropTarget::SourceDetails& details);
    static int dragSourceSnapIndex (const juce::DragAndDropTarget::SourceDetails& details);

    SnapButtonBase& getSnapButton (int index);

    void resized() override;
    void timerCallback (int timerId) override;

    /** Asks the chainer panel to start one of its timers: 0 refreshes the grid from the active chainer
        snapshot, 1 refreshes the probability cells. Only the chainer panel sets it. */
    std::function<void (int timerId, int intervalMs)> onChainerTimerRequest;

    static constexpr int numSnapshots = 8;
    static constexpr int pulseTimer = 0;
    static constexpr int pulseTickMs = 60;
    static constexpr int pulseTicks = 4;
    static constexpr int readyDelayMs = 1000;

    const int block;
    int previousSnapshot = 0, currentSnapshot = 0;
    bool isChainerRow = false;
    bool ready = false;

    // The flash: the button, the colour it goes back to, and where the fade stands.
    int pulseIndex = -1;
    juce::Colour pulseSavedColour;
    float pulsePhase = 0.0f;
    float pulseIncrement = 1.0f / (float) pulseTicks;

protected:
    std::unique_ptr<AniButton> createButton (int index) override;
    void setSelectedIndex (int index) override;
    void valueApplied (int index) override;
    void attached() override;

private:
    void requestChainerTimer (int timerId, int intervalMs);
    void stopPulse();
    void applyPulseColour();

    juce::SharedResourcePointer<KvCLAF_DirButton> style;
    const bool isBlockRow;
    EditorContext* context = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternButton)
};
