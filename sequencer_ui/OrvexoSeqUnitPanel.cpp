/*
 * Builds one block's column: the stacked step lanes, the header above them, and the drawn
 * backgrounds and note captions. The constructor binds the lanes to the block's parameters; later
 * changes gather in a few shared fields. applyStepCount sets lastStep, applyStepOnOff sets stepOn,
 * updateMainMode sets mainMode and layOutLanes sets captionArea. updateStepTexts rebuilds the
 * captions from all four, so a method that changes one of them has to end there, directly or
 * through resized.
 */
#include "OrvexoSeqUnitPanel.h"

#include "lookandfeel/KvStyleTools.h"
#include "processor/PluginSettingState.h"
#include "sequencer_ui/ArpTpPanel.h"
#include "sequencer_ui/DivVelPanel.h"
#include "sequencer_ui/Mbutton.h"
#include "sequencer_ui/Mslider.h"
#include "sequencer_ui/PtchMslider.h"
#include "ui_common/PanelHelpers.h"

namespace
{

const char* const ccTooltip = "Adjusts the step cc value. Double click to reset the value.";

/** The opacity of a step that is on or off; set only when it differs, as it repaints the step. */
void dim (juce::Component& step, bool on)
{
    const auto alpha = on ? 1.0f : 0.3f;
    if (! juce::approximatelyEqual (step.getAlpha(), alpha))
        step.setAlpha (alpha);
}

void setFillIfChanged (juce::DrawablePath& shape, juce::Colour c)
{
    // The colour alone does not prove a solid fill, because a gradient or image fill carries a
    // colour field too.
    if (shape.getFill().colour != c || ! shape.getFill().isColour())
        shape.setFill (juce::FillType (c));
}

/** Every set repaints the shape's bounds, and the captions are rebuilt after edits that rarely change
    them (a toggle of any row, a pitch within the same note). */
void setPathIfChanged (juce::DrawablePath& shape, const juce::Path& path)
{
    if (shape.getPath() != path)
        shape.setPath (path);
}
} // namespace

OrvexoSeqUnitPanel::OrvexoSeqUnitPanel (EditorContext& contextToUse, int blockIndex)
    : block (juce::jlimit (0, 7, blockIndex))
    , header (contextToUse, block)
    , context (contextToUse)
    , model (&contextToUse.model)
{
    auto& state = context.parameters;
    const auto prefix = blockPrefix (block);
    chordDrop.setState (&state);
    chordDrop.setCommands (&context.commands);

    pitchStrip = std::make_unique<PtchMslider> (block, *model);
    octaveStrip = std::make_unique<Mslider> (block);
    velocityStrip = std::make_unique<Mslider> (block);
    gateStrip = std::make_unique<Mslider> (block);
    chanceStrip = std::make_unique<Mslider> (block);
    divideStrip = std::make_unique<Mslider> (block);
    arpKeyStrip = std::make_unique<Mslider> (block);
    divideVelocity = std::make_unique<DivVelPanel> (block);
    for (auto& cc : ccStrips)
        cc = std::make_unique<Mslider> (block);
    chordRow = std::make_unique<Mbutton> (block);
    scaleRow = std::make_unique<Mbutton> (block);
    onOffRow = std::make_unique<Mbutton> (block);
    slurRow = std::make_unique<Mbutton> (block);
    lockRow = std::make_unique<Mbutton> (block);
    arpTranspose = std::make_unique<ArpTpPanel> (block);

    const auto c = theme->blockColours[(size_t) block];
    const auto background = theme->baseColours[5];
    for (auto* shape :
         { &laneBackgrounds, &headerFrame, &captionBackground, &captionLine, &enabledCaptions, &disabledCaptions })
    {
        // Children added later are drawn in front, so adding the shapes first puts them behind the
        // lanes. They ignore the mouse, so clicks are not caught by a background.
        addAndMakeVisible (*shape);
        shape->setInterceptsMouseClicks (false, false);
    }
    laneBackgrounds.setFill (juce::FillType (background));
    headerFrame.setFill (juce::FillType (background));
    captionBackground.setFill (juce::FillType (KvStyleTools::scaled (background, 0.7692308f)));
    captionLine.setFill (juce::FillType (theme->baseColours[6]));
    setCaptionColours (c);

    addAndMakeVisible (*pitchStrip);
    pitchStrip->setContext (context);
    pitchStrip->setAttachment (state, prefix + "d");
    pitchStrip->setPitchFlag();
    pitchStrip->setTooltip ("Adjusts the pitch value. Double click to reset the value.");

    struct ValueLane
    {
        Mslider& strip;
        const char* letter;
        const char* tooltip;
    };

    // Each letter completes the block's prefix to the name the strip is attached under, so
    // changing one binds the lane to other parameters. The rows hold references to the strips, so
    // the strips must exist before this table is built.
    const ValueLane valueLanes[] = {
        { *octaveStrip, "g", "Adjusts the octave value. Double click to reset the value." },
        { *velocityStrip, "i", "Adjusts the velocity value. Double click to reset the value." },
        { *gateStrip, "j", "Adjusts the gate value. Double click to reset the value." },
        { *chanceStrip, "h", "Adjusts the trigger probability value. Double click to reset the value." },
        { *divideStrip, "k", "Adjusts the step divide value. Double click to reset the value." },
        { *arpKeyStrip, "x", nullptr }, // keeps the strip's own text
    };

    for (auto& lane : valueLanes)
    {
        addAndMakeVisible (lane.strip);
        lane.strip.setContext (context);
        lane.strip.setAttachment (state, prefix + lane.letter);
        if (lane.tooltip != nullptr)
            lane.strip.setTooltip (lane.tooltip);
    }
    octaveStrip->setOctaveLane();
    arpKeyStrip->setArpKeyLane();

    addAndMakeVisible (*divideVelocity);
    divideVelocity->setAttachment (state, prefix + "w");
    // JUCE looks up a tooltip on the component under the mouse and not on its parents, so the
    // menus need the text as well as the panel.
    const juce::String slopeTooltip ("Selects the velocity slope of divided step.");
    divideVelocity->setTooltip (slopeTooltip);
    for (auto& menu : divideVelocity->menus)
        menu.setTooltip (slopeTooltip);

    // The four CC strips lie in one place, and only the lane "Z_c" names is shown; the CC panel makes
    // it so again after its delay and at every change. Showing all four until then stacks them.
    const auto* shownCcLane = state.getRawParameterValue ("Z_c");
    // The raw value is a float and is rounded to a lane number. Without the parameter -1 is used,
    // and the loop then shows every strip rather than none.
    const auto ccLane = shownCcLane != nullptr ? juce::roundToInt (shownCcLane->load()) : -1;
    const char* ccLetters[numCcLanes] = { "m", "n", "o", "p" };
    for (int lane = 0; lane < numCcLanes; ++lane)
    {
        auto& strip = *ccStrips[(size_t) lane];
        addChildComponent (strip);
        strip.setVisible (ccLane < 0 || lane == ccLane);
        strip.setContext (context);
        strip.setAttachment (state, prefix + ccLetters[lane]);
        strip.setTooltip (ccTooltip);
    }

    struct ToggleLane
    {
        Mbutton& row;
        const char* letter;
        const char* icon;
        const char* tooltip;
    };

    chordRow->setChrdBtnFlag();

    const ToggleLane toggleLanes[] = {
        { *chordRow, "l", "chord", "Enables step to trigger chord notes." },
        { *scaleRow, "z", "scale", "When off, this step will be bypassed the scale fx." },
        { *onOffRow, "e", "onoff", "Enables step to trigger note/notes." },
        { *slurRow, "f", "slur", "Enables step slur/tie." },
        { *lockRow, "q", "lock", "Enables step lock. Locked step will not be affected by randomize action." },
    };

    for (auto& lane : toggleLanes)
    {
        addAndMakeVisible (lane.row);
        lane.row.setContext (context);
        lane.row.setAttachment (state, prefix + lane.letter, 0);
        lane.row.setStepIcon (lane.icon);
        lane.row.setTooltip (lane.tooltip);
    }

    addAndMakeVisible (header);

    addAndMakeVisible (*arpTranspose);
    arpTranspose->setAttachment (state, prefix + "y");

    // The destructor takes the listener off again; otherwise a later change of the scale keys
    // would call a deleted column.
    context.scaleKeys.addListener (this);

    juce::Timer::callAfterDelay (300,
                                 [safe = juce::Component::SafePointer<OrvexoSeqUnitPanel> (this)]
                                 {
                                     // The column can be deleted within the 300 ms, and the safe
                                     // pointer is then null.
                                     if (safe == nullptr)
                                         return;
                                     // The step count comes first, so lastStep is already set when
                                     // the on/off pass rebuilds the captions.
                                     safe->applyStepCount();
                                     safe->applyStepOnOff();
                                 });
}

OrvexoSeqUnitPanel::~OrvexoSeqUnitPanel() { context.scaleKeys.removeListener (this); }

//==============================================================================
void OrvexoSeqUnitPanel::applyStepCount()
{
    // The knob holds the index of the last step, not the number of steps: a value of 7 means eight
    // steps. The clamp keeps lastStep a valid index into the per-step arrays.
    lastStep = juce::jlimit (0, numSteps - 1, (int) header.sizeKnob.getValue());

    arpTranspose->setLastStep (lastStep);
    pitchStrip->setLastStep (lastStep);
    for (auto* strip : { octaveStrip.get(),
                         velocityStrip.get(),
                         gateStrip.get(),
                         chanceStrip.get(),
                         divideStrip.get(),
                         arpKeyStrip.get() })
        strip->setLastStep (lastStep);
    for (auto* row : { chordRow.get(), scaleRow.get(), onOffRow.get(), slurRow.get(), lockRow.get() })
        row->setLastStep (lastStep);
    divideVelocity->setLastStep (lastStep);
    for (auto& cc : ccStrips)
        cc->setLastStep (lastStep);

    // The captions share the row's width among the steps in use, so a new count moves all of them.
    updateStepTexts();
}

void OrvexoSeqUnitPanel::applyStepOnOff()
{
    // Every row's click lands here (a slur, scale or lock step too); only the on/off row's states dim
    // steps and move captions, and rebuilding the captions' text paths is most of a click's time.
    StepFlags on {};
    const auto states = onOffRow->getStepStates();
    // Any non-zero state becomes 1, so the comparison with stepOn sees only on or off.
    for (size_t i = 0; i < on.size(); ++i)
        on[i] = states[i] != 0 ? 1 : 0;

    // While nothing has been applied yet the pass runs even if the states match what stepOn
    // started with, since the lanes have not been dimmed so far.
    if (on == stepOn && stepOnApplied)
        return;

    // Stored before the two calls below, because both read the member and not the local copy.
    stepOn = on;
    stepOnApplied = true;

    dimLanes();
    updateStepTexts();
}

void OrvexoSeqUnitPanel::dimLanes()
{
    const StepFlags on = stepOn;

    for (auto* strip : { octaveStrip.get(),
                         velocityStrip.get(),
                         gateStrip.get(),
                         chanceStrip.get(),
                         divideStrip.get(),
                         arpKeyStrip.get() })
        strip->dimSteps (on);
    for (auto& cc : ccStrips)
        cc->dimSteps (on);

    for (auto* row : { chordRow.get(), scaleRow.get(), onOffRow.get(), slurRow.get(), lockRow.get() })
        row->setStepDimming (on);

    // The pitch sliders, divide menus and transpose knobs are dimmed one by one here, where the
    // strips and rows above take the whole set of flags. A step may have no chord panel, and then
    // only its slider is dimmed.
    for (size_t i = 0; i < (size_t) numSteps; ++i)
    {
        const auto isOn = stepOn[i] != 0;
        dim (pitchStrip->sliders[i], isOn);
        if (auto* panel = pitchStrip->findChordPanel ((int) i))
            dim (*panel, isOn);
        dim (divideVelocity->menus[i], isOn);
        dim (arpTranspose->knobs[i], isOn);
    }
}

void OrvexoSeqUnitPanel::setPlayingStep (int step)
{
    // Every step out of range becomes -1, so going from numSteps to -5 counts as no change and
    // does not touch the lanes.
    const auto s = step >= 0 && step < numSteps ? step : -1;
    if (s == playingStep)
        return;

    playingStep = s;
    refreshPlayhead();
}

// Sends playingStep out again without the check for a change in setPlayingStep. updateMainMode
// relies on that, since the visible lanes can change while the step stays the same.
void OrvexoSeqUnitPanel::refreshPlayhead()
{
    // A hidden lane stays dark, so its steps run no fades nobody sees; it lights when it shows again.
    const auto light = [this] (auto& lane) { lane.setPlayingStep (lane.isVisible() ? playingStep : -1); };

    light (*arpTranspose);
    light (*arpKeyStrip);
    light (*pitchStrip);
    for (auto* strip :
         { octaveStrip.get(), chanceStrip.get(), velocityStrip.get(), gateStrip.get(), divideStrip.get() })
        light (*strip);
    for (auto& cc : ccStrips)
        light (*cc);
    // The lock row and the divide-velocity menus show no playhead.
    for (auto* row : { chordRow.get(), onOffRow.get(), slurRow.get(), scaleRow.get() })
        light (*row);
}

void OrvexoSeqUnitPanel::setPlayingSnapshot (int snapshot) { header.setPlayingSnapshot (snapshot); }

void OrvexoSeqUnitPanel::setStepChordMode (int step, bool chord)
{
    // A step out of range is ignored here, while setStepChord moves it to the nearest valid one.
    if (step >= 0 && step < numSteps)
        pitchStrip->setStepChordMode (step, chord);
}

void OrvexoSeqUnitPanel::setStepChord (const std::vector<int>& notes, int step)
{
    // Returns before the gesture begins, so an empty chord neither switches the step to chord mode
    // nor leaves an undo step.
    if (notes.empty())
        return;

    const auto s = juce::jlimit (0, numSteps - 1, step);
    auto& chordSwitch = chordRow->buttons[(size_t) s];

    // The switch and the notes as one step: the note menus' bindings each begin a transaction of their
    // own, but they write nothing until the gesture's end commits the six values together.
    chordDrop.begin();

    // Through the button's click, so its parameter follows and the strip shows the chord panel.
    if (! chordSwitch.getToggleState())
        chordSwitch.setToggleState (true, juce::sendNotificationSync);

    auto& panel = pitchStrip->chordPanel (s);
    for (size_t k = 0; k < notes.size(); ++k)
    {
        // Clamping a note above 127 would store a different note than the chord holds.
        const auto note = notes[k];
        // Notes are stored one higher, as 0 stands for no note: 60, 64 and 67 become 61, 65 and
        // 68, while -1 or 128 becomes 0. Notes beyond the last slot all go into that slot, so the
        // last of them stays.
        panel.setChordNote (juce::jmin ((int) k, StepChordPanel::numNotes - 1),
                            juce::isPositiveAndBelow (note, 128) ? note + 1 : 0);
    }

    // Pairs with begin above; a return added between the two would leave the gesture open and its
    // values uncommitted.
    chordDrop.end();
}

//==============================================================================
void OrvexoSeqUnitPanel::updateColours()
{
    // Taken from the settings, whereas the constructor starts with the theme's block colour.
    const auto c = context.settings.blockColours[(size_t) block];

    header.updateColours (c);
    arpTranspose->setColour (c);
    pitchStrip->setColour (c);
    for (auto* strip : { octaveStrip.get(),
                         velocityStrip.get(),
                         gateStrip.get(),
                         chanceStrip.get(),
                         divideStrip.get(),
                         arpKeyStrip.get() })
        strip->setStripColour (c);
    for (auto& cc : ccStrips)
        cc->setStripColour (c);
    divideVelocity->setColour (c);
    for (auto* row : { chordRow.get(), scaleRow.get(), onOffRow.get(), slurRow.get(), lockRow.get() })
        row->setColour (c);

    setCaptionColours (c);
}

void OrvexoSeqUnitPanel::setCaptionColours (juce::Colour c)
{
    const auto enabled = KvStyleTools::scaled (c, 0.8333333f);
    setFillIfChanged (enabledCaptions, enabled);
    // An alpha of 102 out of 255 shows the captions of steps that are off at 40 percent.
    setFillIfChanged (disabledCaptions, enabled.withAlpha ((juce::uint8) 102));
}

void OrvexoSeqUnitPanel::updateMainMode()
{
    // If the parameter is missing the mode stays as it was.
    if (auto* mode = context.parameters.getRawParameterValue ("Z_a"))
        mainMode = (int) mode->load();

    // Mode 0 shows the pitch and chord lanes and mode 1 the two arp lanes; any other value hides
    // all four.
    const auto seq = mainMode == 0;
    pitchStrip->setVisible (seq);
    chordRow->setVisible (seq);
    arpKeyStrip->setVisible (mainMode == 1);
    arpTranspose->setVisible (mainMode == 1);
    // Must follow the visibility changes, since it lights only visible lanes: the lanes just
    // hidden go dark and those just shown pick up the current step.
    refreshPlayhead();

    // Called directly because the column's size has not changed, so JUCE would not call it, yet
    // the lane layout depends on the mode.
    resized();
}

void OrvexoSeqUnitPanel::updateScaleKeys()
{
    const auto& scale = model->midiFx.scale;
    const auto row = scale.getRow (scale.currentRow);
    // This fills the column's own copy of the keys, which is separate from context.scaleKeys, the
    // object the constructor listens to.
    for (size_t i = 0; i < scaleKeys.size(); ++i)
        scaleKeys[i] = row.map[i];

    updateStepTexts();
}

void OrvexoSeqUnitPanel::updateStepTexts()
{
    // All captions go into two paths, one per opacity, so a rebuild touches two drawables however
    // many steps there are.
    juce::Path enabled, disabled;

    // With another mode or an empty caption area both paths stay empty, and setting them below
    // clears the old captions.
    if (mainMode == 0 && ! captionArea.isEmpty())
    {
        const auto n = lastStep + 1;
        const auto chordOn = chordRow->getStepStates();
        // Rounded down to whole pixels: 260 px for 8 steps gives cells of 32 px and leaves 4 px
        // free at the right. applyStepCount keeps lastStep at 0 or above, so n is then at least 1.
        const auto cellWidth = (int) ((double) captionArea.getWidth() / n);
        const auto points = 14.0f * theme->uiScale;

        for (int i = 0; i < n; ++i)
        {
            if (chordOn[(size_t) i] != 0)
                continue; // a chord step has no caption

            const auto pitch = juce::jlimit (0, 12, (int) pitchStrip->sliders[(size_t) i].getValue());
            // The mapped note is limited again because it indexes noteNames, whatever the scale
            // returns. The caption thus names the note after the scale mapping, not the slider's
            // own value.
            const auto key = juce::jlimit (0, 12, model->midiFx.scale.mapNoteThroughScale (pitch));
            const juce::Rectangle<float> cell ((float) (captionArea.getX() + i * cellWidth),
                                               (float) captionArea.getY(),
                                               (float) cellWidth,
                                               (float) captionArea.getHeight());
            const auto text =
                KvStyleTools::textPath (noteNames[key], "Medium", cell, points, juce::Justification::centred, 0.7f);
            (stepOn[(size_t) i] != 0 ? enabled : disabled).addPath (text);
        }
    }

    setPathIfChanged (enabledCaptions, enabled);
    setPathIfChanged (disabledCaptions, disabled);
}

//==============================================================================
void OrvexoSeqUnitPanel::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) {}

void OrvexoSeqUnitPanel::resized() { layOutLanes(); }

void OrvexoSeqUnitPanel::addLaneShape (juce::Path& path, juce::Rectangle<int> area, LaneCorners corners)
{
    if (area.isEmpty())
        return;

    const auto r = area.toFloat();
    // The value all passes both tests and rounds four corners. Top and bottom round one pair each,
    // so the caption strip and the pitch lane meet in a straight edge.
    const auto top = corners != LaneCorners::bottom, bottom = corners != LaneCorners::top;
    path.addRoundedRectangle (r.getX(), r.getY(), r.getWidth(), r.getHeight(), 2.0f, 2.0f, top, top, bottom, bottom);
}

void OrvexoSeqUnitPanel::layOutLanes()
{
    const auto W = getWidth(), H = getHeight();
    const auto a = juce::jmax (H - 3, 0);
    const auto L = (int) ((float) a * theme->laneFactorA);
    const auto T = (int) ((float) L * theme->laneFactorB);
    const auto P = (int) ((float) L * theme->laneFactorC);
    // Worked out from the unrounded product, so it can differ from T, which starts from the
    // already truncated L.
    const auto lockHeight = (int) ((float) a * theme->laneFactorA * theme->laneFactorB);
    const auto seq = mainMode == 0;

    juce::Path backgrounds;
    auto bottom = H; // rows are taken from the bottom up, each within what is still free
    const auto takeRow = [&] (int height, bool drawBackground = true)
    {
        // In a column 600 px high a 40 px row covers y 560 to 600, and the next one ends at 558
        // after a 2 px gap. Once bottom reaches 3, further rows get height 0 instead of running
        // past the top. The calls below therefore set the order of the lanes from the bottom up.
        const auto h = juce::jlimit (0, juce::jmax (bottom - 3, 0), height);
        const juce::Rectangle<int> row (0, bottom - h, W, h);
        bottom = juce::jmax (bottom - h - 2, 3);
        if (drawBackground)
            addLaneShape (backgrounds, row, LaneCorners::all);
        return row;
    };
    const auto inside = [W] (juce::Rectangle<int> row)
    { return juce::Rectangle<int> (3, row.getY() + 1, juce::jmax (W - 6, 0), juce::jmax (row.getHeight() - 2, 0)); };

    lockRow->setBounds (inside (takeRow (lockHeight)));

    const auto ccRow = inside (takeRow (L));
    for (auto& cc : ccStrips)
        cc->setBounds (ccRow);

    const auto divide = inside (takeRow (L));
    // With L at 40 the inner row is 38 px high: the menus take the lower 20 and the strip keeps
    // 18. A tiny L would make the height negative, and the clamp turns that into 0.
    const auto menuHeight = juce::jlimit (0, divide.getHeight(), juce::jmin (L, 22) - 2);
    divideStrip->setBounds (divide.withTrimmedBottom (menuHeight));
    divideVelocity->setBounds (divide.withTop (divide.getBottom() - menuHeight));

    chanceStrip->setBounds (inside (takeRow (L)));
    gateStrip->setBounds (inside (takeRow (L)));
    velocityStrip->setBounds (inside (takeRow (L)));
    octaveStrip->setBounds (inside (takeRow (L)));
    slurRow->setBounds (inside (takeRow (T)));
    onOffRow->setBounds (inside (takeRow (T)));
    scaleRow->setBounds (inside (takeRow (T)));

    // The chord row and the arp transpose knobs share this row, as updateMainMode never shows both
    // at once.
    const auto modeRow = takeRow (T);
    chordRow->setBounds (inside (modeRow));
    arpTranspose->setBounds (3, modeRow.getY() + 2, juce::jmax (W - 6, 0), juce::jmax (modeRow.getHeight() - 4, 0));

    // In mode 0 the row's background is left out here, because it is drawn below as two pieces,
    // the caption strip and the pitch lane.
    const auto big = takeRow (P, ! seq);
    arpKeyStrip->setBounds (inside (big));

    juce::Path captionShape, lineShape;
    if (seq)
    {
        // A fifth of the row goes to the captions: with P at 150 they get 30 px and the pitch lane
        // 120 px.
        const auto captionHeight = juce::jmin (big.getHeight(), (int) ((float) P * 0.2f));
        const auto caption = big.withHeight (captionHeight);
        const auto pitch = big.withTrimmedTop (captionHeight);

        addLaneShape (captionShape, caption, LaneCorners::top);
        addLaneShape (backgrounds, pitch, LaneCorners::bottom);
        if (! caption.isEmpty())
        {
            const auto r = caption.toFloat();
            lineShape.addRectangle (r.getX(), r.getBottom() - 1.0f, r.getWidth(), 1.0f);
        }

        // Kept for updateStepTexts, with the same 3 px side margins as the pitch strip, so the
        // captions span the width of the steps below them.
        captionArea = { 3, caption.getY(), juce::jmax (W - 6, 0), captionHeight };
        pitchStrip->setBounds (inside (pitch));
    }
    else
    {
        // An empty area makes updateStepTexts drop the captions.
        captionArea = {};
        pitchStrip->setBounds (inside (big));
    }

    captionBackground.setPath (captionShape);
    captionLine.setPath (lineShape);
    laneBackgrounds.setPath (backgrounds);

    // What is left above is the header's, less the gap already taken and the 3 px top margin.
    const auto headerBottom = juce::jmax (bottom, 3);
    header.setBounds (0, 3, W, headerBottom - 3);

    juce::Path frame;
    if (W > 0 && headerBottom > 3)
    {
        frame.addRectangle (0.0f, 3.0f, (float) W, 1.0f);
        frame.addRectangle (0.0f, (float) headerBottom - 1.0f, (float) W, 1.0f);
        // The side lines are ticks of at most 20 px at the header's lower corners: a header ending
        // at y 100 has them from 80 to 100, and a shorter one starts them no higher than its top
        // edge.
        const auto tickTop = (float) juce::jmax (3, headerBottom - 20);
        frame.addRectangle (0.0f, tickTop, 1.0f, (float) headerBottom - tickTop);
        frame.addRectangle ((float) W - 1.0f, tickTop, 1.0f, (float) headerBottom - tickTop);
    }
    headerFrame.setPath (frame);

    // Comes last because the captions are placed inside the captionArea set above.
    updateStepTexts();
}
