/*
 * Stacks the block chainer above three slots for the mode panels and passes the state tree and the
 * main mode down to them. Trig and latch get identical bounds, so updateMainMode() has to run
 * after construction, which leaves all five panels visible, to show just one of them.
 */
#include "OrvexoSidePanelMain.h"

#include "ui_common/EditorServices.h"

OrvexoSidePanelMain::OrvexoSidePanelMain (EditorContext& contextToUse)
    : context (contextToUse)
    , blockChainer (context)
    , trigPanel (context)
    , repeatPanel (context)
    , clipPanel (context)
    , latchPanel (context)
{
    addAndMakeVisible (blockChainer);
    addAndMakeVisible (trigPanel);
    addAndMakeVisible (repeatPanel);
    addAndMakeVisible (clipPanel);
    addAndMakeVisible (latchPanel);
}

OrvexoSidePanelMain::~OrvexoSidePanelMain() = default;

void OrvexoSidePanelMain::setValueTree (juce::ValueTree stateTree)
{
    tree = stateTree;
    blockChainer.setValueTree (tree);
    clipPanel.setValueTree (tree);
}

void OrvexoSidePanelMain::updateMainMode()
{
    const auto mode = context.editor.getMainMode();
    // A negative mode would hide all four panels.
    clipPanel.setVisible (mode == 0);
    trigPanel.setVisible (mode == 0);
    repeatPanel.setVisible (mode == 0);
    latchPanel.setVisible (mode > 0);
}

void OrvexoSidePanelMain::resized()
{
    const auto w = juce::jmax (getWidth(), 0);
    const auto h = juce::jmax (getHeight(), 0);
    const auto inner = juce::jmax (w - 20, 0);
    // Each slot gives up 4 px of height, 2 above and 2 below the panel.
    const auto slot = [] (int size) { return juce::jmax (size - 4, 0); };

    const auto chainerHeight = juce::jmin (h, (int) ((float) h * theme->sidePanelUpperFactor));
    blockChainer.setBounds (0, 0, w, chainerHeight);

    const auto rest = h - chainerHeight;
    // Rounding leftovers end up in the last slot: a rest of 300 gives 99 for the third, 100 for
    // the half and 101 for the clip panel, which are 95, 96 and 97 px after the gaps.
    const auto third = juce::jmin (rest, (int) (rest * 0.333333));
    const auto lower = rest - third;
    const auto half = juce::jmin (lower, (int) (lower * 0.5));

    trigPanel.setBounds (10, chainerHeight + 2, inner, slot (third));
    latchPanel.setBounds (10, chainerHeight + 2, inner, slot (third));
    repeatPanel.setBounds (10, chainerHeight + third + 2, inner, slot (half));
    clipPanel.setBounds (10, chainerHeight + third + half + 2, inner, slot (lower - half));
}
