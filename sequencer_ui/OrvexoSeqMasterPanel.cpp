/*
 * Hosts the row of block columns in a viewport that scrolls sideways and gives other code access
 * to single columns. The row's width follows the wide mode setting and its height is what the
 * scrollbar leaves free, so resized has to run again when either changes.
 */
#include "OrvexoSeqMasterPanel.h"

#include "processor/PluginSettingState.h"
#include "ui_common/EditorServices.h"

OrvexoSeqMasterPanel::OrvexoSeqMasterPanel (EditorContext& contextToUse)
    : mainPanel (contextToUse), context (contextToUse)
{
    addAndMakeVisible (viewport);
    // False leaves ownership here: mainPanel is a member, so the viewport must not delete it.
    viewport.setViewedComponent (&mainPanel, false);
    viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::never);
    viewport.setSingleStepSizes (scrollStep, scrollStep);
    viewport.setScrollBarsShown (false, true, false, false);

    auto& bar = viewport.getHorizontalScrollBar();
    bar.setAutoHide (false);
    bar.setLookAndFeel (scrollbarStyle);
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff555555));
    bar.setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0xffffffff));
}

OrvexoSeqMasterPanel::~OrvexoSeqMasterPanel()
{
    viewport.getHorizontalScrollBar().setLookAndFeel (nullptr);
    // mainPanel is declared after the viewport and so destroyed first; the viewport lets go of it
    // while both still exist.
    viewport.setViewedComponent (nullptr, false);
}

void OrvexoSeqMasterPanel::setValueTree (juce::ValueTree tree)
{
    for (int b = 0; b < OrvexoSeqMainPanel::numColumns; ++b)
        mainPanel.column (b).header.randomizerTree = tree;
}

int OrvexoSeqMasterPanel::getUnitPanelX (int block)
{
    auto* main = context.editor.getMainPanelComponent();
    if (main == nullptr || ! main->isParentOf (this))
        return 0;

    auto& unit = mainPanel.column (juce::jlimit (0, OrvexoSeqMainPanel::numColumns - 1, block));
    // Converted from the column's parent, so the result includes the scroll offset and can be
    // negative for a column scrolled off to the left.
    return main->getLocalPoint (unit.getParentComponent(), unit.getPosition()).x;
}

void OrvexoSeqMasterPanel::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    viewport.getHorizontalScrollBar().mouseWheelMove (event, wheel);
}

void OrvexoSeqMasterPanel::resized()
{
    const auto w = getWidth(), h = getHeight();
    viewport.setBounds (0, 0, w, h);

    auto thickness = (int) theme->scrollBarThickness;
    if (thickness <= 0)
        thickness = getLookAndFeel().getDefaultScrollbarWidth();
    if (viewport.getScrollBarThickness() != thickness)
        viewport.setScrollBarThickness (thickness);

    const auto wide = context.settings.wideMode;
    // Outside wide mode a 1000 px view gets a 1999 px row, two pages less a pixel; a zero width
    // would give -1 and is lifted to 0.
    const auto W = juce::jmax (wide ? w : 2 * w - 1, 0);
    mainPanel.setBounds (0, 0, W, h - juce::jmin (h, thickness));
}

void OrvexoSeqMasterPanel::timerCallback (int) {}
