/*
 * Builds a popup that randomizes, resets and locks the lanes of one block and sets an amount for
 * each. Locks, amounts and opacity are bound to the tree, while dice and reset go straight to the
 * pattern commands with the row number. The same rows are laid out as columns or as stacked rows,
 * depending on the orientation. Either layout records the caption areas in display order and then
 * hands them to setCaptions(), which turns all the text into a single path.
 */
#include "BlkUnitRndPnl.h"

#include "lookandfeel/KvStyleTools.h"
#include "processor/PatternCommands.h"
#include "ui_common/EditorContext.h"
#include "ui_common/PanelHelpers.h"

namespace
{
// Rows are shown ALL first.
constexpr int layoutOrder[BlkUnitRndPnl::numRows] = { 10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 };

// Pixels left free on each side of a caption in the horizontal bar, by row.
constexpr int captionInsets[BlkUnitRndPnl::numRows] = { 1, 0, 0, 3, 5, 3, 3, 2, 8, 9, 8 };

void styleIconButton (juce::TextButton& button, const char* icon, const char* tooltip, KvCLAF_RsButton& style)
{
    button.setTooltip (tooltip);
    button.getProperties().set ("svgname", icon);
    button.getProperties().set ("scale", 0.99);
    button.setLookAndFeel (&style);
}
} // namespace

BlkUnitRndPnl::BlkUnitRndPnl (EditorContext& contextToUse,
                              int blockToUse,
                              int mainMode,
                              juce::ValueTree treeToUse,
                              juce::Colour colourToUse,
                              juce::Component& openerToUse)
    : block (juce::jlimit (0, 7, blockToUse))
    , mode (mainMode == 1 ? 1 : 0)
    , colour (colourToUse)
    , tree (treeToUse)
    , opener (openerToUse)
    , context (contextToUse)
{
    const auto c = colour;
    captions.setFill (juce::FillType (c.darker (0.1f)));
    addAndMakeVisible (captions);

    for (int row = 0; row < numRows; ++row)
    {
        auto& dice = diceButtons[(size_t) row];
        setUpTextButton (dice, "dice", false, 0.7f, 4.0f, c, c.darker (0.9f), c, c.darker (0.9f), *this);
        styleIconButton (dice, "dice", "Randomizee", *buttonStyle);
        // Each handler keeps its own copy of row. The last argument tells the two buttons apart: 0
        // for dice, 1 for reset.
        dice.onClick = [this, row] { runRandomizer (row, 0); };

        auto& reset = resetButtons[(size_t) row];
        setUpTextButton (reset, "reset", false, 0.7f, 4.0f, c, c.darker (0.9f), c, c.darker (0.9f), *this);
        styleIconButton (reset, "reset", "Reset", *buttonStyle);
        reset.onClick = [this, row] { runRandomizer (row, 1); };
    }

    const auto light = c.brighter (0.7f), dark = c.darker (0.99f);

    for (int row = 0; row < numLanes; ++row)
    {
        auto& lock = lockButtons[(size_t) row];
        setUpTextButton (lock, "lock", false, 0.7f, 4.0f, light, dark, light, dark, *this);
        styleIconButton (lock, "lock", "Lock", *buttonStyle);
        lock.setClickingTogglesState (true);
        attacher->attachButton (tree, lockProperty (block, row), lock);
    }

    const auto setUpPercentKnob = [&] (AniSlider& knob, const char* name)
    {
        setupKnob (knob, name, c, c.withAlpha ((juce::uint8) 0), 1.1, *this);
        knob.setColour (juce::Slider::textBoxTextColourId, c);
        knob.setLookAndFeel (knobStyle);
        knob.setTooltip ("Sets the randomize amount");
        knob.textFromValueFunction = [] (double value) { return percentText (value); };
    };

    for (int row = 0; row < numLanes; ++row)
    {
        auto& knob = amountKnobs[(size_t) row];
        setUpPercentKnob (knob, "Amount");
        attacher->attachSlider (tree, amountProperty (block, row), 1.0f, { 0.0, 1.0 }, knob);
    }

    setUpPercentKnob (opacityKnob, "Opacity");
    attacher->attachSlider (tree, opacityProperty, 1.0f, { 0.4, 1.0 }, opacityKnob);
    // Covers later changes; the value the knob holds at the start reaches the box through the
    // delayed call below.
    opacityKnob.onValueChange = [this] { applyOpacity(); };

    // The call-out box that will hold the popup does not exist yet.
    juce::Component::SafePointer<BlkUnitRndPnl> safeThis (this);
    // The popup can be closed within these 100 ms, so the callback holds a safe pointer instead of
    // this.
    juce::Timer::callAfterDelay (100,
                                 [safeThis]
                                 {
                                     if (safeThis != nullptr)
                                         safeThis->applyOpacity();
                                 });
}

BlkUnitRndPnl::~BlkUnitRndPnl()
{
    for (auto* buttons : { diceButtons.data(), resetButtons.data() })
        for (int row = 0; row < numRows; ++row)
            buttons[row].setLookAndFeel (nullptr);

    for (auto& lock : lockButtons)
        lock.setLookAndFeel (nullptr);

    for (auto& knob : amountKnobs)
        knob.setLookAndFeel (nullptr);

    opacityKnob.setLookAndFeel (nullptr);
}

// Mode 1 renames the first two rows and shares the other captions. A row out of range gives an
// empty string.
juce::String BlkUnitRndPnl::rowCaption (int row, int mainMode)
{
    static const char* const captionsSeq[numRows] = { "PITCH", "CHORD", "ONOFF", "SLUR", "OCT", "VELO",
                                                      "GATE",  "CHAN",  "DIV",   "CC",   "ALL" };

    if (! juce::isPositiveAndBelow (row, numRows))
        return {};

    if (mainMode == 1 && row == 0)
        return "ARP KEY";

    if (mainMode == 1 && row == 1)
        return "TP";

    return captionsSeq[row];
}

// Amount and lock names differ just in the letter before the row, "a" here and "b" for locks. The
// block is limited to 0..7, but the row is used as given.
juce::String BlkUnitRndPnl::amountProperty (int block, int row)
{
    return "K_" + blockPrefix (juce::jlimit (0, 7, block)) + "a" + juce::String (row);
}

juce::String BlkUnitRndPnl::lockProperty (int block, int row)
{
    return "K_" + blockPrefix (juce::jlimit (0, 7, block)) + "b" + juce::String (row);
}

// The cast drops the fraction, so 0.456 shows as "45%".
juce::String BlkUnitRndPnl::percentText (double value) { return juce::String ((int) (value * 100.0)) + "%"; }

void BlkUnitRndPnl::runRandomizer (int row, int resetMode) { context.commands.randomizeBlock (block, row, resetMode); }

// Does nothing while the popup is in no call-out box. The floor of 0.2 keeps the box visible even
// if the knob returns less.
void BlkUnitRndPnl::applyOpacity()
{
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->setAlpha ((float) juce::jmax (opacityKnob.getValue(), 0.2));
}

// Any other orientation leaves the children where they are.
void BlkUnitRndPnl::resized()
{
    if (orientation == 0)
        layOutColumns();
    else if (orientation == 1)
        layOutRows();
}

void BlkUnitRndPnl::layOutColumns()
{
    const int W = std::max (0, getWidth() - 8), H = std::max (0, getHeight() - 8);
    // Twelve shares of 0.083 fit the width, eleven for the rows and one for the opacity knob. W =
    // 600 gives 49 per column, so the rows take 539 and leave 61.
    const int colW = (int) (W * 0.083);
    const int labelH = std::min (H, (int) (H * 0.3));
    const int y0 = labelH + 4;
    const int rest = H - labelH;
    // Below the captions, buttons get the upper half and knobs the lower. H = 200 gives labelH 60,
    // rest 140 and half 70, so the buttons span 67 to 133 and the knobs start at 136.
    const int half = std::min (rest, (int) (rest * 0.5));
    const int gap = std::min (half, 2);

    captionRects.clear();
    int x = 4, freeWidth = W;

    for (int row : layoutOrder)
    {
        const int cw = std::min (colW, freeWidth);
        freeWidth -= cw;
        const int inner = std::max (0, cw - 2);
        // Insets are looked up by row number, not by place on screen. Row 1 reads "TP" in mode 1,
        // shorter than "CHORD", and gets a wider inset of its own.
        const int inset = (mode == 1 && row == 1) ? 9 : captionInsets[row];
        const int cx = x + 1 + inset;
        int cwid = std::max (0, inner - 2 * inset);

        if (row < numLanes)
        {
            // The lock is cut from the right end of the caption area, as wide as the caption is
            // high if there is room. With cwid 40 and labelH 20, caption and lock get 20 each.
            const int s = std::min (cwid, labelH);
            cwid -= s;
            lockButtons[(size_t) row].setBounds (cx + cwid, 4, s, labelH);
        }

        // Has to be added in the order of layoutOrder, since setCaptions() pairs areas and texts
        // by index.
        captionRects.push_back (juce::Rectangle<int> (cx, 4, cwid, labelH).toFloat());

        const int bw = std::min (inner, (int) (inner * 0.5));
        const int btnY = y0 + 1 + gap;
        const int btnH = std::max (0, half - gap - 2);
        diceButtons[(size_t) row].setBounds (x + 2, btnY, std::max (0, bw - 2), btnH);
        resetButtons[(size_t) row].setBounds (x + 2 + bw, btnY, std::max (0, inner - bw - 2), btnH);

        // ALL has no amount, so the lower half of its column stays empty.
        if (row < numLanes)
            amountKnobs[(size_t) row].setBounds (x + 4,
                                                 y0 + half + 2,
                                                 std::max (0, inner - 6),
                                                 std::max (0, rest - half - 2));

        x += cw;
    }

    // x now stands behind the last row's column. The opacity knob gets at most one column width of
    // what is left, moved right by a fifth of its own width.
    const int ow = std::max (0, std::min (colW, freeWidth) - 2);
    const int oh = std::max (0, H - 6);
    const int ox = x + 1 + (int) (ow * 0.2);
    const int olh = std::min (oh, (int) (oh * 0.35));
    opacityKnob.setBounds (ox + 3, olh + 9, std::max (0, ow - 6), std::max (0, std::max (0, oh - olh) - 2));

    setCaptions (juce::Rectangle<int> (ox, 7, ow, olh).toFloat(), 12.0f, 13.0f);
}

void BlkUnitRndPnl::layOutRows()
{
    const int W = std::max (0, getWidth() - 8), H = std::max (0, getHeight() - 8);
    const int rowH = (int) (H * 0.083);
    const int iw = std::max (0, W - 2);

    captionRects.clear();
    int y = 4, freeHeight = H;

    for (int row : layoutOrder)
    {
        const int rh = std::min (rowH, freeHeight);
        freeHeight -= rh;
        const int next = y + rh;
        int ih = std::max (0, rh - 2);
        const int labelY = y + 1;
        // The caption takes 30 percent of the row, then buttons and knob share the rest. A row of
        // 49 has 47 inside: 14 for the caption, 16 for the buttons and 17 for the knob.
        const int labelH = std::min (ih, (int) (ih * 0.3));
        const int labelBottom = labelY + labelH;
        ih -= labelH;

        int captionW = iw;

        if (row < numLanes)
        {
            const int s = std::min (iw, labelH);
            // The lock sits at the right end of the caption line, and the caption gives up that
            // width.
            lockButtons[(size_t) row].setBounds (5 + iw - s, labelY, s, labelH);
            captionW = iw - s;
        }

        captionRects.push_back (juce::Rectangle<int> (5, labelY, captionW, labelH).toFloat());

        const int half = std::min (ih, (int) (ih * 0.5));
        ih -= half;
        const int gap = std::min (half, 2);
        const int bw = std::min (iw, (int) (iw * 0.5));
        const int btnY = labelBottom + 1 + gap;
        const int btnH = std::max (0, half - gap - 2);
        diceButtons[(size_t) row].setBounds (6, btnY, std::max (0, bw - 2), btnH);
        resetButtons[(size_t) row].setBounds (bw + 6, btnY, std::max (0, iw - bw - 2), btnH);

        if (row < numLanes)
        {
            amountKnobs[(size_t) row].setBounds (8, labelBottom + half + 2, std::max (0, iw - 6), std::max (0, ih - 2));
            // The space after a lane comes out of the free height too, so y and freeHeight
            // together stay constant over the lanes.
            const int spacing = std::min (freeHeight, (int) (W * 0.04));
            y = next + spacing;
            freeHeight -= spacing;
        }
        else
        {
            // ALL has no knob: the next row moves up into the room it leaves.
            y = next - (int) (W * 0.35);
        }
    }

    // The last row takes what height is left, up to one normal row.
    const int rh = std::min (rowH, freeHeight);
    const int oh = std::max (0, rh - 2);
    // y + freeHeight is the bottom edge less the step up made after ALL, as that step does not add
    // to freeHeight. With H = 600 and W = 100 it is 604 - 35 = 569, and the row is placed from
    // there.
    const int top = y + freeHeight - rh + (int) (oh * 0.43) + 1;
    const int olh = std::min (oh, (int) (oh * 0.35));
    opacityKnob.setBounds (8, top + olh + 2, std::max (0, iw - 6), std::max (0, std::max (0, oh - olh) - 2));

    setCaptions (juce::Rectangle<int> (5, top, iw, olh).toFloat(), 13.0f, 14.0f);
}

// Relies on captionRects being freshly filled by the calling layout. The two point sizes are
// multiplied by the interface scale, so captions grow with the window's scale and not with their
// areas.
void BlkUnitRndPnl::setCaptions (const juce::Rectangle<float>& opacityArea, float captionPoints, float opacityPoints)
{
    const auto scale = theme->uiScale;
    const juce::Justification centred (36);
    juce::Path path;

    for (size_t i = 0; i < captionRects.size(); ++i)
        path.addPath (KvStyleTools::textPath (rowCaption (layoutOrder[i], mode),
                                              "Medium",
                                              captionRects[i],
                                              captionPoints * scale,
                                              centred,
                                              0.5f));

    path.addPath (KvStyleTools::textPath ("Opacity", "Medium", opacityArea, opacityPoints * scale, centred, 0.5f));

    // A layout that yields the same outlines leaves the drawable untouched.
    if (path != captionPath)
    {
        captionPath = path;
        captions.setPath (path);
    }
}
