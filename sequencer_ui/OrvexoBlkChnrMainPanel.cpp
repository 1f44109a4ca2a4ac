/*
 * Builds and lays out the panel around the chain grid and routes its data along two paths. The
 * global controls reach the parameter state through attachments made in the constructor, while the
 * per-step data arrives later through setValueTree, which passes one tree to the grid's rows.
 * Snapshot operations come back as timer requests from the snapshot row, and timerCallback turns
 * each into a single grid refresh. The loop switch decides which knobs are visible, and resized
 * stacks the sections downwards with a running y. The order in the constructor matters: a knob
 * gets its text function after its attachment, and the loop state is applied last.
 */
#include "OrvexoBlkChnrMainPanel.h"

#include "lookandfeel/KvStyleTools.h"
#include "processor/PluginSettingState.h"
#include "ui_common/PanelHelpers.h"

namespace
{
void attachSlider (juce::AudioProcessorValueTreeState& state,
                   const char* id,
                   juce::Slider& slider,
                   std::unique_ptr<juce::SliderParameterAttachment>& attachment)
{
    // getParameter returns null for an unknown id; the attachment then stays empty and the control
    // is left unbound.
    if (auto* parameter = state.getParameter (id))
        attachment = std::make_unique<juce::SliderParameterAttachment> (*parameter, slider, state.undoManager);
}

void attachButton (juce::AudioProcessorValueTreeState& state,
                   const char* id,
                   juce::Button& button,
                   std::unique_ptr<juce::ButtonParameterAttachment>& attachment)
{
    if (auto* parameter = state.getParameter (id))
        attachment = std::make_unique<juce::ButtonParameterAttachment> (*parameter, button, state.undoManager);
}

/** Installed after the attachment, which puts in the parameter's own text. */
void setKnobText (juce::Slider& knob, juce::String (*text) (double))
{
    knob.textFromValueFunction = text;
    // Assigning the function does not redraw the text the attachment has already put in the box,
    // so it is rebuilt here.
    knob.updateText();
}
} // namespace

OrvexoBlkChnrMainPanel::OrvexoBlkChnrMainPanel (EditorContext& contextToUse)
    : grid (contextToUse), context (contextToUse), state (contextToUse.parameters)
{
    setComponentID ("OrvexoBlkChnrMainPanel");
    // The pointer stays null if the parameter does not exist, which getCurrentChainerSnapshot
    // answers with 0.
    snapshotParameter = state.getRawParameterValue ("I_e");

    setUpTextButton (powerSwitch,
                     "pwr",
                     true,
                     0.7f,
                     4.0f,
                     juce::Colour (0xffe5e5e5),
                     juce::Colour (0xffd0d0d0),
                     juce::Colour (0xffe5e5e5),
                     juce::Colour (0xff404040),
                     *this);
    powerSwitch.baseOnColour = powerSwitch.baseOffColour = juce::Colour (0xff606060);
    powerSwitch.onBrighten = powerSwitch.offBrighten = 0.09f;
    powerSwitch.getProperties().set ("svgname", "pwr");
    powerSwitch.getProperties().set ("scale", 0.99);
    // A component does not own its look-and-feel, so the destructor has to clear this again.
    powerSwitch.setLookAndFeel (flatStyle);
    powerSwitch.setTooltip ("Toggles Pattern Chainer on/off");
    attachButton (state, "I_a", powerSwitch, powerAttachment);

    struct Knob
    {
        AniSlider* knob;
        const char* id;
        const char* tooltip;
        std::unique_ptr<juce::SliderParameterAttachment>* attachment;
        juce::String (*text) (double);
        double velocityOffset; // 0: plain dragging
    };
    // A null text function keeps the parameter's own text, as for the clock. Each row points at
    // the attachment member it fills, so the destructor can release them by name.
    const Knob knobs[] = {
        { &clockKnob, "I_c", "Adjusts the clock speed", &clockAttachment, nullptr, 0.0 },
        { &sizeKnob, "I_d", "Sets the step size of Block Chainer", &sizeAttachment, &sizeText, 0.025 },
        { &shuffleKnob, "I_n", "Adjusts the shuffle. +/- 100%", &shuffleAttachment, &shuffleText, 0.0 },
        { &loopStartKnob, "I_r", "Sets the step pos of loop start", &loopStartAttachment, &loopStartText, 0.04 },
        { &loopLengthKnob, "I_s", "Sets the step size of loop edit", &loopLengthAttachment, &loopLengthText, 0.0 },
    };
    for (const auto& k : knobs)
    {
        setupKnob (*k.knob, {}, juce::Colour (0xffcccccc), juce::Colour (0xff717171), 0.85, *this);
        k.knob->setColour (juce::Slider::textBoxTextColourId, theme->baseColours[4]);
        k.knob->getProperties().set ("fnth", 16.0);
        k.knob->setLookAndFeel (knobStyle);
        k.knob->setTooltip (k.tooltip);
        // In velocity mode the value follows the speed of the mouse rather than the distance. The
        // 6 is the number of pixels before movement counts as a drag, and a larger offset makes
        // slow movements change the value more.
        if (k.velocityOffset > 0.0)
        {
            k.knob->setVelocityBasedMode (true);
            k.knob->setVelocityModeParameters (1.0, 6, k.velocityOffset);
        }
        // Attaching also gives the knob its range and current value, and it replaces any text
        // function already set, so the panel's own text has to follow.
        attachSlider (state, k.id, *k.knob, *k.attachment);
        if (k.text != nullptr)
            setKnobText (*k.knob, k.text);
    }

    const auto c = theme->baseColours[4];
    const auto times = [c] (float f) { return KvStyleTools::scaled (c, f); };
    setUpTextButton (loopSwitch,
                     "loop",
                     true,
                     0.7f,
                     4.0f,
                     c,
                     times (2.0f / 7.0f),
                     times (0.25f),
                     times (5.0f / 6.0f),
                     *this);
    loopSwitch.baseOnColour = c;
    loopSwitch.baseOffColour = times (2.0f / 7.0f);
    loopSwitch.onBrighten = loopSwitch.offBrighten = 0.09f;
    loopSwitch.getProperties().set ("svgname", "loop");
    loopSwitch.getProperties().set ("scale", 0.99);
    loopSwitch.setLookAndFeel (flatStyle2);
    loopSwitch.setTooltip ("Loops a part of the chain: set its start and length");
    attachButton (state, "I_q", loopSwitch, loopAttachment);
    // The attachment notifies when the parameter changes the toggle state, so this also runs for
    // host automation and undo, not only for mouse clicks.
    loopSwitch.onClick = [this] { updateLoopControls(); };

    title.setFill (juce::FillType (theme->extraColours[0]));
    title.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (title);
    addAndMakeVisible (dragBlocks);
    snapshotRow.setContext (context);
    snapshotRow.setAttachment (state, "I_e");
    snapshotRow.setChainerStyle();
    snapshotRow.setButtonTooltip ("Selects the active Block Chainer snapshot. Drag&drop to copy/past one snapshot to "
                                  "another. It also can be done from the right-click menu.");
    // Starting a timer that is already pending restarts its interval, so several requests in quick
    // succession end in one refresh.
    snapshotRow.onChainerTimerRequest = [this] (int timerId, int intervalMs) { startTimer (timerId, intervalMs); };
    addAndMakeVisible (snapshotRow);
    addAndMakeVisible (viewport);

    viewport.snapToRows = true;
    // The false keeps ownership here: grid is a member, and the viewport must not delete it.
    viewport.setViewedComponent (&grid, false);
    viewport.setSingleStepSizes (0, 156);
    viewport.setScrollBarsShown (true, false);
    viewport.setScrollBarThickness (10);
    viewport.getVerticalScrollBar().setAutoHide (false);
    viewport.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff555555));
    viewport.getVerticalScrollBar().setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0xffffffff));

    // The attachment set the switch before onClick was installed, so the knobs have not yet
    // followed the stored loop state.
    updateLoopControls();
}

OrvexoBlkChnrMainPanel::~OrvexoBlkChnrMainPanel()
{
    // The MultiTimer base is destroyed after the members, so pending refreshes are cancelled
    // before the grid goes.
    stopTimer (refreshAllTimer);
    stopTimer (refreshProbabilitiesTimer);

    // An attachment refers to both its control and its parameter, so it has to be released while
    // both still exist.
    powerAttachment.reset();
    loopAttachment.reset();
    clockAttachment.reset();
    sizeAttachment.reset();
    shuffleAttachment.reset();
    loopStartAttachment.reset();
    loopLengthAttachment.reset();

    for (juce::Component* c : std::initializer_list<juce::Component*> { &powerSwitch,
                                                                        &loopSwitch,
                                                                        &clockKnob,
                                                                        &sizeKnob,
                                                                        &shuffleKnob,
                                                                        &loopStartKnob,
                                                                        &loopLengthKnob })
        c->setLookAndFeel (nullptr);
}

//==============================================================================
juce::String OrvexoBlkChnrMainPanel::sizeText (double value) { return "Size " + juce::String ((int) value + 1); }

juce::String OrvexoBlkChnrMainPanel::shuffleText (double value)
{
    // Maps 0..1 to -100..100, and the cast drops the fraction towards zero: 0.75 gives "+50%",
    // 0.25 gives "-50%" and 0.4975 gives "0%". Only positive values need a sign added.
    const auto n = (int) (value * 200.0 - 100.0);
    return "Shuffle " + juce::String (n > 0 ? "+" : "") + juce::String (n) + "%";
}

juce::String OrvexoBlkChnrMainPanel::loopStartText (double value)
{
    // The stored position counts from 0 and the display from 1, so 15 reads "Loop Start 16"; the
    // size and loop length texts do the same.
    return "Loop Start " + juce::String ((int) value + 1);
}

juce::String OrvexoBlkChnrMainPanel::loopLengthText (double value)
{
    return "Loop Leng " + juce::String ((int) value + 1);
}

//==============================================================================
int OrvexoBlkChnrMainPanel::getCurrentChainerSnapshot() const
{
    // Rounds before limiting, so 2.6 gives 3 and anything above 7 gives 7.
    return snapshotParameter != nullptr ? juce::jlimit (0, 7, juce::roundToInt (snapshotParameter->load())) : 0;
}

void OrvexoBlkChnrMainPanel::setValueTree (juce::ValueTree tree)
{
    // A ValueTree is a handle to shared data, so the rows all edit the same tree rather than
    // copies.
    for (int r = 0; r < OrvexoBlkChnrGridPnl::numRows; ++r)
        grid.getRow (r).setValueTree (tree);
}

void OrvexoBlkChnrMainPanel::updateLoopControls()
{
    // Reads the button, not the parameter. Hidden knobs keep their bounds, values and attachments.
    const auto loop = loopSwitch.getToggleState();
    sizeKnob.setVisible (! loop);
    loopStartKnob.setVisible (loop);
    loopLengthKnob.setVisible (loop);
}

void OrvexoBlkChnrMainPanel::updateColours()
{
    std::array<juce::uint32, 9> colours {};
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = context.settings.blockColours[i].getARGB();

    // Grid and drag blocks get the same array, so a block has one colour in both. Changed settings
    // show only after another call.
    grid.updateColours (colours);
    dragBlocks.updateColours (colours);
}

void OrvexoBlkChnrMainPanel::timerCallback (int timerId)
{
    if (timerId == refreshAllTimer)
    {
        // MultiTimer repeats until stopped. Stopping before the refresh means that a request made
        // during it would still be honoured.
        stopTimer (refreshAllTimer);
        grid.refreshUnboundDisplays (true);
    }
    else if (timerId == refreshProbabilitiesTimer)
    {
        stopTimer (refreshProbabilitiesTimer);
        grid.refreshUnboundDisplays (false);
    }
}

//==============================================================================
void OrvexoBlkChnrMainPanel::resized()
{
    const auto W = getWidth(), H = getHeight();
    const auto w = juce::jmax (0, W - 16);
    const auto h = juce::jmax (0, H - 18);
    const auto clamp = [] (int v) { return juce::jmax (0, v); };

    // Title band with the power switch at its left end.
    const auto t = (int) (0.035 * h);
    const auto titleInset = (int) (0.27 * w);
    // With w = 400 the inset is 108, so the band starts at 116 and is 184 wide. The switch takes a
    // square of side t at its left, and the title is centred in the rest.
    const auto bandX = titleInset + 8, bandW = clamp (w - 2 * titleInset);
    powerSwitch.setBounds (bandX + 3, 9, clamp (t - 6), clamp (t - 6));
    const auto textArea = juce::Rectangle<int> (bandX + t, 6, clamp (bandW - t), clamp (t)).toFloat();
    title.setPath (KvStyleTools::textPath ("BLOCK CHAINER",
                                           "Medium",
                                           textArea,
                                           theme->uiScale * 20.0f,
                                           juce::Justification::centred,
                                           0.9f));

    auto y = 6 + t + 6;
    // Captures y by reference, so it measures the height left below the current position and
    // shrinks a band to 0 when the panel is too short.
    const auto left = [&] (int remaining) { return juce::jmin (remaining, clamp (H - y)); };

    // Snapshot row.
    const auto rowBand = left (34);
    const auto inset9 = (int) (0.09 * w);
    snapshotRow.setBounds (inset9 + 24, y + 2, clamp (w - 2 * inset9 - 32), juce::jmin (30, clamp (rowBand - 2)));
    y += rowBand + 6;

    // Two rows of three controls.
    const auto inset5 = (int) (0.05 * w);
    const auto usable = clamp (w - 2 * inset5 - 12);
    // The first two columns take up to 126 each and the third gets the remainder: 348 usable
    // splits into 126, 126 and 96, while 200 splits into 126, 74 and 0.
    const auto col1 = juce::jmin (126, usable), col2 = juce::jmin (126, usable - col1), col3 = usable - col1 - col2;
    const int columnX[] = { inset5 + 14, inset5 + 14 + col1, inset5 + 14 + col1 + col2 };
    const int columnW[] = { col1, col2, col3 };
    juce::Component* const controls[2][3] = { { &clockKnob, &sizeKnob, &shuffleKnob },
                                              { &loopSwitch, &loopStartKnob, &loopLengthKnob } };
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            controls[r][c]->setBounds (columnX[c] + 4, y + r * 32 + 5, clamp (columnW[c] - 8), 22);
    y += 64 + 8;

    // Reuses the height measured for the snapshot row, so both bands match.
    dragBlocks.setBounds (inset9 + 8, y, clamp (w - 2 * inset9), rowBand);
    y += rowBand + 10;

    viewport.setBounds (22, y + 6, clamp (w - 28), 622);
    // Keeps the current y, which is the scroll offset, so a resize does not jump back to the first
    // row. The height depends only on the number of rows, not on the panel.
    grid.setBounds (8, grid.getY(), clamp (w - 40), OrvexoBlkChnrGridPnl::numRows * OrvexoBlkChnrGridPnl::rowPitch);
}
