/*
 * Builds and runs one row of eight chain steps, with a block menu, five number boxes and a
 * randomize button in each column. The constructor creates and styles the controls, setValueTree
 * binds them to a tree, and resized places them and fills cellBounds and headerPaths.
 * updateBlockCell and setPlayheadColumn draw on those two, so they rely on a layout having run.
 * The menus and number boxes are bound through the attacher, while the probability cells and
 * randomize flags are re-read on request, since nothing here tells the row when they change.
 */
#include "OrvexoBlkChnrGridUnitPnl.h"

#include "lookandfeel/KvColourIds.h"
#include "lookandfeel/KvStyleTools.h"
#include "processor/SnapshotNodes.h"
#include "sequencer_ui/BcRndSelPanel.h"
#include "ui_common/EditorServices.h"

#include <utility>

namespace
{
constexpr int headerHeight = 18;
constexpr int bandTop = 18;
constexpr int bandHeight = 34;
constexpr int numValueBands = 6; // BLOCK .. TP
// The positions are fixed pixels and depend on one another: six bands of 34 starting at 18 end at
// 222, exactly where the randomize band begins. A change to the height or number of the value
// bands has to be carried into randomizeBandTop by hand.
constexpr int randomizeBandTop = 222;
constexpr int randomizeBandHeight = 68;

// Indexed by band, so the order must match the layout: the value bands first, and RND last at
// index numValueBands.
const char* const bandCaptions[] = { "BLOCK", "REPEAT", "BLK SNP", "SCL SNP", "DIR", "TP", "RND" };

/** The number boxes of a step, band by band below the block menu. */
struct GridBox
{
    // A pointer to a member array rather than to an object, so that one static table serves all
    // rows: this->*kind.boxes picks the boxes of the row at hand.
    std::array<BoxlessSlider, OrvexoBlkChnrGridUnitPnl::numColumns> OrvexoBlkChnrGridUnitPnl::*boxes;
    const char* property;
    int band; // 1 = REPEAT .. 5 = TP
    float defaultValue;
    double maximum;
    const char* tooltip;
    juce::String (*text) (double);
};

// The constructor, setValueTree and resized all walk this table, so an entry here is styled, bound
// and placed without further code. Its band indexes the band arrays in resized and must stay
// within the value bands.
const GridBox gridBoxes[] = {
    { &OrvexoBlkChnrGridUnitPnl::repeatBoxes,
      "I_g",
      1,
      0.0f,
      7.0,
      "Sets the repeat count.",
      &OrvexoBlkChnrGridUnitPnl::repeatText },
    { &OrvexoBlkChnrGridUnitPnl::blockSnapshotBoxes,
      "I_h",
      2,
      0.0f,
      8.0,
      "Sets the block snapshot",
      &OrvexoBlkChnrGridUnitPnl::blockSnapshotText },
    { &OrvexoBlkChnrGridUnitPnl::scaleSnapshotBoxes,
      "I_p",
      3,
      0.0f,
      4.0,
      "Sets the scale snapshot",
      &OrvexoBlkChnrGridUnitPnl::scaleSnapshotText },
    { &OrvexoBlkChnrGridUnitPnl::directionBoxes,
      "I_k",
      4,
      0.0f,
      6.0,
      "Sets the running direction of assigned seq block.",
      &OrvexoBlkChnrGridUnitPnl::directionText },
    { &OrvexoBlkChnrGridUnitPnl::transposeBoxes,
      "I_i",
      5,
      12.0f,
      24.0,
      "Adjusts the transpose value of this step.",
      &OrvexoBlkChnrGridUnitPnl::transposeText },
};

// The value is truncated first, so 0.9 still gives a dash. From there 1 is A, and with eight
// letters 8 is H; larger values stay at the last letter.
juce::String letterText (double value, int letters)
{
    const auto v = (int) value;
    if (v == 0)
        return "-";
    return juce::String::charToString ((juce::juce_wchar) ('A' + juce::jlimit (0, letters - 1, v - 1)));
}
} // namespace

OrvexoBlkChnrGridUnitPnl::OrvexoBlkChnrGridUnitPnl (EditorContext& contextToUse, int rowIndex)
    : row (juce::jlimit (0, 7, rowIndex)), context (contextToUse), model (&contextToUse.model)
{
    // These layers are added before the controls and therefore lie beneath them. The order matters
    // among them too: the playhead marker comes last, so it covers the captions where it is
    // filled.
    const std::pair<juce::DrawablePath*, juce::Colour> layers[] = {
        { &gridLines, juce::Colour (0xff383838) },
        { &blockCornerMarks, juce::Colour (0xff808080) },
        { &topLine, theme->baseColours[2] },
        { &captions, juce::Colour (0xff909090) },
        { &playheadMarker, juce::Colour (0xffd0d0d0) },
    };
    for (auto& [layer, colour] : layers)
    {
        layer->setFill (juce::FillType (colour));
        layer->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*layer);
    }

    for (int column = 0; column < numColumns; ++column)
    {
        auto& box = blockBoxes[(size_t) column];
        addAndMakeVisible (box);
        box.setTooltip ("Selects the sequencer block triggered in this step.");
        box.setLookAndFeel (blockMenuStyle);
        KvColourIds::set (box, juce::ComboBox::backgroundColourId, juce::Colour (0x30c0c0c0));
        // Ids start at 1 because a combo box uses id 0 for no selection. updateBlockCell compares
        // the item index instead, which is one lower: Random has id 9 but index 8.
        for (int b = 1; b <= 8; ++b)
            box.addItem ("Block" + juce::String (b), b);
        box.addItem ("Random", 9);
        box.addItem ("None", 10);
        box.onChange = [this, column] { updateBlockCell (column); };

        // The property names are built once here, because updateRandomFlags looks up all the flags
        // of a column on every call and would otherwise build the strings anew each time.
        for (int k = 0; k < BcRndSelPanel::numTargets; ++k)
            flagNames[(size_t) column][(size_t) k] = SnapshotNodes::cellToggleName (stepOf (column), k);

        auto& cell = probabilityButtons[(size_t) column];
        addAndMakeVisible (cell);
        cell.setClickingTogglesState (true);
        cell.setStep (stepOf (column));
        cell.setContext (context);
    }

    for (const auto& kind : gridBoxes)
    {
        for (auto& box : this->*kind.boxes)
        {
            // No text box before anything that rebuilds it: each rebuild makes a label and its colours.
            box.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
            addAndMakeVisible (box);
            box.setTooltip (kind.tooltip);
            box.getProperties().set ("fontsize", 0.75);
            if (kind.boxes == &OrvexoBlkChnrGridUnitPnl::directionBoxes)
                box.getProperties().set ("svgflag", true);
            box.setLookAndFeel (numberBoxStyle);
            KvColourIds::setAll (box,
                                 { { juce::Slider::textBoxTextColourId, juce::Colour (0xffcccccc) },
                                   { juce::Slider::thumbColourId, juce::Colour (0x30c0c0c0) } });
            box.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
            box.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        }
    }

    const auto c = theme->baseColours[2];
    for (int column = 0; column < numColumns; ++column)
    {
        auto& button = randomizeButtons[(size_t) column];
        addAndMakeVisible (button);
        button.setClickingTogglesState (true);
        KvColourIds::setAll (button,
                             { { juce::TextButton::buttonColourId, c },
                               { juce::TextButton::buttonOnColourId, c },
                               { juce::TextButton::textColourOnId, c.brighter (2.0f) },
                               { juce::TextButton::textColourOffId, c.brighter (0.15f) } });
        button.setTooltip ("Opens the popup panel for selecting parameter randomize");
        button.setLookAndFeel (rndButtonStyle);
        button.onClick = [this, column] { openRandomizeTargets (column); };
    }

    // The block colours at once, so the first frame shows them and the stored colours the editor pushes a
    // moment later are never painted over by these.
    initColours();

    // Runs once from the message loop, when the row may already have been deleted, hence the
    // SafePointer. It brings the block cells, probability cells and randomize flags up to date,
    // which the constructor itself leaves undone.
    juce::Timer::callAfterDelay (200,
                                 [safe = juce::Component::SafePointer<OrvexoBlkChnrGridUnitPnl> (this)]
                                 {
                                     if (safe == nullptr)
                                         return;
                                     for (int column = 0; column < numColumns; ++column)
                                         safe->updateBlockCell (column);
                                     safe->refreshProbabilityButtons();
                                     for (int column = 0; column < numColumns; ++column)
                                         safe->updateRandomFlags (column);
                                 });
}

// The styles are declared before the boxes and buttons and outlive them: no box builds its label again
// while the grid closes.
OrvexoBlkChnrGridUnitPnl::~OrvexoBlkChnrGridUnitPnl() = default;

//==============================================================================
juce::String OrvexoBlkChnrGridUnitPnl::repeatText (double value)
{
    // The stored value is one less than the count shown: 1 reads x2 and the maximum of 7 reads x8.
    const auto v = (int) value;
    return v == 0 ? juce::String ("-") : "x" + juce::String (v + 1);
}

juce::String OrvexoBlkChnrGridUnitPnl::blockSnapshotText (double value) { return letterText (value, 8); }

juce::String OrvexoBlkChnrGridUnitPnl::scaleSnapshotText (double value) { return letterText (value, 4); }

juce::String OrvexoBlkChnrGridUnitPnl::transposeText (double value)
{
    // The stored range 0..24 has its neutral point at 12, so 12 gives a dash, 15 gives +3 and 7
    // gives -5. Only the plus has to be added, as a negative number brings its own sign.
    const auto v = (int) value - 12;
    if (v == 0)
        return "-";
    return v > 0 ? "+" + juce::String (v) : juce::String (v);
}

juce::String OrvexoBlkChnrGridUnitPnl::directionText (double value)
{
    static const char* const texts[] = { "-", ">", "<", ">>", "<<", "?", "??" };
    return texts[juce::jlimit (0, 6, (int) value)];
}

//==============================================================================
void OrvexoBlkChnrGridUnitPnl::setValueTree (juce::ValueTree treeToUse)
{
    // The tree is replaced before anything else, because the bindings and the flag reads below all
    // work on this member.
    tree = std::move (treeToUse);

    for (auto& cell : probabilityButtons)
    {
        cell.setTree (tree);
        cell.refreshFromTree();
    }

    for (int column = 0; column < numColumns; ++column)
    {
        const auto n = juce::String (stepOf (column));
        // The default passed in cycles through 1, 2, 3, 4 along the row, so column 5 gets 2.
        attacher->attachComboBox (tree, "I_f" + n, column % 4 + 1, blockBoxes[(size_t) column]);

        for (const auto& kind : gridBoxes)
        {
            auto& box = (this->*kind.boxes)[(size_t) column];
            // The range moves in steps of 1 without skew, so the boxes hold whole numbers and the
            // truncation in the text functions loses nothing.
            attacher->attachSlider (tree,
                                    kind.property + n,
                                    kind.defaultValue,
                                    juce::NormalisableRange<double> (0.0, kind.maximum, 1.0, 1.0),
                                    box);
            // Set after the attach, so that this function is the one in force whatever the attach
            // has installed. Assigning it does not refresh the text already shown, which is why
            // updateText follows.
            box.textFromValueFunction = kind.text;
            box.updateText();
        }
    }

    for (int column = 0; column < numColumns; ++column)
        updateRandomFlags (column);
}

//==============================================================================
void OrvexoBlkChnrGridUnitPnl::resized()
{
    const auto W = juce::jmax (0, getWidth());
    const auto H = juce::jmax (0, getHeight());
    // Both widths are truncated. At a width of 1010 the label column takes 151 and each step 107,
    // so column 3 starts at 472 and the last one ends at 1007, leaving three pixels unused on the
    // right.
    const auto L = juce::jmin (W, (int) (W * 0.15));
    const auto C = (int) ((W - L) * 0.125);
    const auto columnX = [&] (int i) { return L + i * C; };

    // Each band is cut to the height still left.
    const auto band = [H] (int top, int height) { return juce::jlimit (0, juce::jmax (0, H - top), height); };
    const auto header = juce::jmin (H, headerHeight);
    int bandTops[numValueBands + 1], bandHeights[numValueBands + 1];
    for (int k = 0; k < numValueBands; ++k)
    {
        bandTops[k] = bandTop + k * bandHeight;
        // At a height of 200 the band starting at 188 keeps 12 of its 34 pixels, and the randomize
        // band, starting at 222, gets none.
        bandHeights[k] = band (bandTops[k], bandHeight);
    }
    bandTops[numValueBands] = randomizeBandTop;
    bandHeights[numValueBands] = band (randomizeBandTop, randomizeBandHeight);

    juce::Path lines, marks;
    for (int i = 0; i < numColumns; ++i)
    {
        const auto x = (float) columnX (i);
        lines.addRectangle (x, 0.0f, (float) C, (float) header);
        for (int k = 0; k <= numValueBands; ++k)
            lines.addRectangle (x, (float) bandTops[k], (float) C, (float) bandHeights[k]);

        const auto right = x + (float) C, bottom = (float) (bandTops[0] + bandHeights[0]);
        marks.startNewSubPath (right, bottom);
        marks.lineTo (right - 8.0f, bottom);
        marks.lineTo (right, bottom - 8.0f);
        marks.closeSubPath();
    }
    juce::Path stroked;
    // The outlines are turned into a filled shape because gridLines is coloured through its fill.
    // The bracket rectangles added below can then share the same path.
    juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (stroked, lines);

    // Captions in the label column, each with a "]" bracket drawn into the grid lines.
    juce::Path text;
    const juce::Justification rightCentred (juce::Justification::centredRight);
    for (int k = 0; k <= numValueBands; ++k)
    {
        // Captions take the full band height, not the cut one, so on a short row they keep their
        // place instead of being squeezed.
        auto area = juce::Rectangle<int> (0, bandTops[k], L, k == numValueBands ? randomizeBandHeight : bandHeight)
                        .reduced (2, 1);
        // Each removeFromRight shrinks the area for the next: one pixel of gap, one for the
        // upright of the bracket, a fifth of the rest for its two ticks, and what remains holds
        // the text.
        area.removeFromRight (1);
        stroked.addRectangle (area.removeFromRight (1).toFloat());
        const auto tick = area.removeFromRight ((int) (area.getWidth() * 0.2)).toFloat();
        stroked.addRectangle (tick.withHeight (1.0f));
        stroked.addRectangle (tick.withTop (tick.getBottom() - 1.0f));
        text.addPath (KvStyleTools::textPath (bandCaptions[k], "Medium", area.toFloat(), 13.0f, rightCentred, 0.8f));
    }

    const auto numberSize = 13.0f * theme->uiScale;
    for (int i = 0; i < numColumns; ++i)
    {
        const auto cellArea = juce::Rectangle<int> (columnX (i), 0, C, header).toFloat();
        const auto number = KvStyleTools::textPath (juce::String (stepOf (i) + 1),
                                                    "Numb",
                                                    cellArea,
                                                    numberSize,
                                                    juce::Justification::centred,
                                                    0.9f);
        text.addPath (number);

        auto& headerPath = headerPaths[(size_t) i];
        headerPath.clear();
        headerPath.addRectangle (cellArea);
        headerPath.addPath (number);
        // With even-odd filling the digits inside the rectangle become holes. The marker thus
        // lights the cell around the number, and the copy of the number in the captions shows
        // through from beneath. Building these paths here leaves setPlayheadColumn with only a
        // path to pick.
        headerPath.setUsingNonZeroWinding (false);
    }

    gridLines.setPath (stroked);
    blockCornerMarks.setPath (marks);
    juce::Path top;
    top.addRectangle ((float) L, 0.0f, (float) (L + numColumns * C), 1.0f);
    topLine.setPath (top);
    captions.setPath (text);

    // The lit column is saved because the next line overwrites it. The -2 differs from -1 and from
    // 0..7, the values left after the clamp in setPlayheadColumn, so its early return cannot hold
    // back the new path.
    const auto lit = playheadColumn;
    playheadColumn = -2; // lays the marker out again at the new size
    setPlayheadColumn (lit);

    for (int i = 0; i < numColumns; ++i)
    {
        const auto x = columnX (i);
        // The block band is stored rather than applied, since its split between menu and
        // probability cell depends on the item selected. updateBlockCell does that below and again
        // whenever the menu changes.
        cellBounds[(size_t) i] = { x, bandTops[0], C, bandHeights[0] };
        for (const auto& kind : gridBoxes)
            (this->*kind.boxes)[(size_t) i].setBounds (x, bandTops[kind.band], C, bandHeights[kind.band]);
        randomizeButtons[(size_t) i].setBounds (x, randomizeBandTop, C, bandHeights[numValueBands]);
        updateBlockCell (i);
    }
}

void OrvexoBlkChnrGridUnitPnl::setPlayheadColumn (int column)
{
    // Only -1 means no column; other values outside the row go to the nearest one, so 9 lights
    // column 7.
    if (column != -1)
        column = juce::jlimit (0, 7, column);
    if (column == playheadColumn)
        return;

    playheadColumn = column;
    playheadMarker.setPath (column < 0 ? juce::Path() : headerPaths[(size_t) column]);
}

// Depends on both the cell's size and the selected item, so it has to run after a change to
// either. With Random selected, a cell 34 high gives 17 to the probability button on top and 17 to
// the menu below; otherwise the menu takes the whole cell and the button is hidden.
void OrvexoBlkChnrGridUnitPnl::updateBlockCell (int column)
{
    if (! juce::isPositiveAndBelow (column, numColumns))
        return;

    const auto cell = cellBounds[(size_t) column];
    auto& box = blockBoxes[(size_t) column];
    auto& probability = probabilityButtons[(size_t) column];

    if (box.getSelectedItemIndex() == KvCLAF_BlkMenu::randomIndex)
    {
        const auto half = cell.getHeight() / 2;
        box.setBounds (cell.withTrimmedTop (half));
        probability.setBounds (cell.withHeight (cell.getHeight() - half));
        probability.setVisible (true);
    }
    else
    {
        probability.setVisible (false);
        box.setBounds (cell);
    }
}

//==============================================================================
void OrvexoBlkChnrGridUnitPnl::initColours()
{
    for (auto& box : blockBoxes)
    {
        // The colours travel as hex text in the properties. The cast to int keeps the bits, so
        // 0xff606060 becomes "ff606060" with its alpha. Index 8 is written only here.
        for (int i = 0; i < 9; ++i)
            box.getProperties().set ("col" + juce::String (i),
                                     juce::String::toHexString ((int) theme->blockColours[(size_t) i].getARGB()));
        box.repaint();
    }
}

void OrvexoBlkChnrGridUnitPnl::updateColours (const std::array<juce::uint32, 9>& colours)
{
    // "col8", the random item's colour, stays the theme's.
    for (auto& box : blockBoxes)
    {
        for (int i = 0; i < 8; ++i)
            box.getProperties().set ("col" + juce::String (i), juce::String::toHexString ((int) colours[(size_t) i]));
        box.repaint();
    }
    for (auto& cell : probabilityButtons)
        cell.setColours (colours);
}

void OrvexoBlkChnrGridUnitPnl::refreshProbabilityButtons()
{
    for (auto& cell : probabilityButtons)
        cell.refreshFromTree();
}

// Works in two passes: it first copies the stored flags inside tryReadTree, then compares them
// with what the button shows. A read that fails therefore leaves the button untouched. The key
// list must have at least BcRndSelPanel::numTargets entries, as the same index runs over both.
void OrvexoBlkChnrGridUnitPnl::updateRandomFlags (int column)
{
    column = juce::jlimit (0, 7, column);
    auto& button = randomizeButtons[(size_t) column];
    static const juce::Identifier keys[] = { "rnd0", "rnd1", "rnd2",  "rnd3",  "rnd4",  "rnd5",  "rnd6", "rnd7",
                                             "rnd8", "rnd9", "rnd10", "rnd11", "rnd12", "rnd13", "rnd14" };

    std::array<bool, BcRndSelPanel::numTargets> stored {};
    const auto read = attacher->tryReadTree (tree,
                                             [&]
                                             {
                                                 for (int k = 0; k < BcRndSelPanel::numTargets; ++k)
                                                 {
                                                     const auto* value = tree.getPropertyPointer (
                                                         flagNames[(size_t) column][(size_t) k]);
                                                     // A property that is missing counts as off, and the
                                                     // threshold accepts flags stored as booleans as well
                                                     // as numbers.
                                                     stored[(size_t) k] = value != nullptr && (double) *value > 0.5;
                                                 }
                                             });

    // A restore on another thread holds the tree: the flags it leaves are read a moment later.
    if (! read)
    {
        retryRandomFlags (column);
        return;
    }

    auto changed = false;
    for (int k = 0; k < BcRndSelPanel::numTargets; ++k)
    {
        const auto on = stored[(size_t) k];
        const auto& key = keys[k];
        // A key not yet set counts as different even when the flag is off, so the first successful
        // read writes all the keys and repaints. Later reads repaint only on a real change.
        if (const auto* shown = button.getProperties().getVarPointer (key); shown == nullptr || (bool) *shown != on)
        {
            button.getProperties().set (key, on);
            changed = true;
        }
    }

    if (changed)
        button.repaint();
}

void OrvexoBlkChnrGridUnitPnl::retryRandomFlags (int column)
{
    // The mask holds one bit per column, and a mask that is not zero means a delayed pass is
    // already queued. Columns 3 and 5 failing in turn give 8 and then 40, with a single timer call
    // between them.
    const auto queued = flagsToRetry != 0;
    flagsToRetry |= (std::uint32_t) (1u << column);
    if (queued)
        return;

    juce::Timer::callAfterDelay (retryMs,
                                 [safe = juce::Component::SafePointer<OrvexoBlkChnrGridUnitPnl> (this)]
                                 {
                                     if (safe == nullptr)
                                         return;
                                     // The mask is cleared before the columns are read. A read
                                     // that fails again then finds it empty and queues a new pass;
                                     // cleared afterwards, the mask would look queued and that
                                     // column's retry would be lost.
                                     const auto columns = std::exchange (safe->flagsToRetry, 0u);
                                     for (int c = 0; c < numColumns; ++c)
                                         if ((columns & (1u << c)) != 0)
                                             safe->updateRandomFlags (c);
                                 });
}

void OrvexoBlkChnrGridUnitPnl::openRandomizeTargets (int column)
{
    if (! juce::isPositiveAndBelow (column, numColumns))
        return;

    auto* editor = &context.editor.getWindowComponent();
    auto& button = randomizeButtons[(size_t) column];
    auto popup =
        std::make_unique<BcRndSelPanel> (tree, randomizePrefix + juce::String (stepOf (column)), column, *this);
    const auto h = editor->getHeight();
    // The popup scales with the editor's height alone: at 810 it is 121 wide and 311 high.
    popup->setSize ((int) (0.15 * h), (int) (0.385 * h));

    const auto target = editor->getLocalArea (&button, button.getLocalBounds());
    // The call returns at once, and the box then owns the panel and deletes itself when dismissed,
    // so the reference is used only for the colours here and is not kept. The target is in the
    // editor's coordinates because the editor is the box's parent.
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (popup), target, editor);
    box.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xff222324));
    box.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xffc0c0c0));
}

void OrvexoBlkChnrGridUnitPnl::handleCommandMessage (int commandId)
{
    // Only from the randomize popup of a step of this row, while the row is shown.
    if (commandId < 1000 || commandId > 1007 || ! isVisible())
        return;

    // The id carries the column, so 1003 means column 3.
    const auto column = juce::jlimit (0, 7, commandId - 1000);
    // The click that opened the popup left the button toggled on. It is released without a
    // notification, which would otherwise count as a click and open the popup again.
    randomizeButtons[(size_t) column].setToggleState (false, juce::dontSendNotification);
    updateRandomFlags (column);
}
