#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/MasterData.h"
#include "lookandfeel/KvCLAF_MfxPwrButton.h"
#include "lookandfeel/KvCLAF_VerticalLabel.h"
#include "lookandfeel/KvGuiBase.h"
#include "midifx_ui/MidiFxId.h"
#include "midifx_ui/ParamHeadHandler.h"
#include "ui_common/EditorContext.h"

#include <memory>

/** The frame every MIDI FX unit panel of the rack derives from: the outline, the vertical header strip
    with the Power toggle and the title, the right-click menu ("Delete", "Initialize"), folding by a
    double click on the header, dragging by the header to reorder the rack, and dropping another unit on
    it.

    A unit panel sets widthFactor in its constructor, binds the Power toggle with attachPower() to its
    power parameter, calls layoutFrame() first in its resized() and then, unless folded, lays its own
    controls out in contentBounds. Message thread only.
*/
class MidiFxPanelBase
    : public KvGuiBase
    , public juce::DragAndDropTarget
    , public juce::SettableTooltipClient
{
public:
    MidiFxPanelBase (MidiFxId id, juce::String title, EditorContext& context);
    ~MidiFxPanelBase() override;

    //==============================================================================
    void mouseMove (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void enablementChanged() override;

    //==============================================================================
    // What the rack and the main panel call on every unit; all empty here.

    /** Unused hook for the state tree. */
    virtual void valueTreeHook (juce::ValueTree tree);

    /** SCALE, VELOCITY and NOTEPAD keep state in "mastertree": the rack hands it over here. */
    virtual void loadState (juce::ValueTree tree);

    /** Puts the unit's controls back to their defaults ("Initialize", and before "Delete"). */
    virtual void initialize();

    /** The rack's unit colour (ARGB). */
    virtual void setUnitColour (juce::uint32 argb);

    /** TRANSP: the MIDI transpose base note changed. */
    virtual void updateMidiTransposeNote();

    /** TRANSP: the main mode changed. */
    virtual void updateMainMode();

    /** Power was switched: the unit shows its on or off state. */
    virtual void updatePowerState();

    /** Writes at once what the unit's editing still holds back on a timer. With asUndoStep (before an
        undo or redo) each such edit is one undo step of its own, so that the undo takes back just that;
        otherwise (a window or the editor closing) it is written as its timer would have written it. */
    virtual void writePendingEdits (bool asUndoStep);

    //==============================================================================
    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;
    bool shouldDrawDragImageWhenOver() override;

    //==============================================================================
    /** Computes headerBounds, contentBounds and sideStripBounds and places the paths, the Power toggle
        and the title; first thing in every unit's resized(). */
    void layoutFrame();

    /** The rack lays itself out again and scrolls to this unit; its chain text follows 50 ms later. */
    void requestRelayout();

    /** Sets the Power toggle's on colours and hands the colour to setUnitColour(). */
    void applyUnitColour (juce::uint32 argb);

    /** The right-click menu of the header. */
    void openMenu();

    /** Binds the Power toggle to the unit's power parameter (one undo step per click). An unknown id
        leaves the toggle unbound. */
    void attachPower (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);

    /** The drag description of the unit with this id, "<id>_panel". */
    static juce::String dragDescription (int id);

    /** The unit id a drag description names, or 0 when it names none. */
    static int unitIdFromDescription (const juce::var& description);

    static constexpr const char* headerTooltip = "Right-click to open edit control menu.";
    static constexpr const char* titleTooltip = "Right-click to open control menu.";
    static constexpr int dragDelayMs = 40;

    //==============================================================================
    const MidiFxId midiFxId;
    const juce::String title;
    float widthFactor = 0.1f;
    bool folded = false;
    bool dragHover = false;
    bool hasSideStrip = false;
    juce::Colour unitColour;
    juce::Array<int> acceptedIds;

    juce::Rectangle<int> headerBounds, contentBounds, sideStripBounds;

    juce::DrawablePath backgroundShape, headerShape, separatorShape, dropHighlight;
    juce::Label titleLabel;
    juce::TextButton powerButton;
    std::unique_ptr<juce::ButtonParameterAttachment> powerAttachment;

    EditorContext& context;
    MasterData& masterData; // for the unit panels

    juce::SharedResourcePointer<KvCLAF_MfxPwrButton> powerButtonStyle;
    juce::SharedResourcePointer<KvCLAF_VerticalLabel> titleStyle;
    juce::SharedResourcePointer<ParamHeadHandler> paramHeads;

private:
    void placePowerAndTitle (int headerWidth, int innerHeight);
    void startUnitDrag (const juce::MouseEvent& event);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiFxPanelBase)
};

/** The unit knob: a rotary slider with a read-only text box below, dragged both ways, arc from 1.25 pi
    to 2.75 pi, range 0..1 until its attachment sets the parameter's; the three colours and the
    "fontface" "Medium" and "fontsize" properties its style reads. */
void setupFxKnob (juce::Slider& slider,
                  const juce::String& name,
                  juce::Colour textColour,
                  juce::Colour thumbColour,
                  juce::Colour textBoxOutlineColour,
                  double fontSize,
                  juce::Component& parent);
