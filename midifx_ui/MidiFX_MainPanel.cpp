/*
 * Hosts the rack row in a horizontally scrolling viewport. Each resize first lets the row place
 * its units and report the width it needs, then sizes the viewport, and finally gives the row
 * either its full needed width or just the view. scrollToUnit relies on the unit positions from
 * that layout, so it has to run after resized when widths have changed.
 */
#include "MidiFX_MainPanel.h"

namespace
{
enum MainPanelTimerId
{
    idleTimer = 0
};
} // namespace

MidiFX_MainPanel::MidiFX_MainPanel (EditorContext& context) : content (*this, context)
{
    addAndMakeVisible (viewport);
    // Passing false leaves the row owned by this panel as a member; the viewport must not delete
    // it.
    viewport.setViewedComponent (&content, false);
    viewport.setSingleStepSizes (100, 16);
    viewport.setScrollBarsShown (false, true, false, true);
    viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::never);

    auto& bar = viewport.getHorizontalScrollBar();
    bar.setLookAndFeel (&scrollBarStyle.get());
    // Shown only while the row is wider than the view: a row that fits is given the full height, which
    // a bar would cover.
    bar.setAutoHide (true);
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff555555));
    bar.setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0xffffffff));
    bar.addListener (this);

    juce::Timer::callAfterDelay (2000,
                                 [safe = juce::Component::SafePointer<MidiFX_MainPanel> (this)]
                                 {
                                     // The panel may be deleted during the two seconds, so the
                                     // pointer is checked first.
                                     if (safe != nullptr)
                                         safe->startTimer (idleTimer, 1000);
                                 });
}

MidiFX_MainPanel::~MidiFX_MainPanel()
{
    stopTimer (idleTimer);
    auto& bar = viewport.getHorizontalScrollBar();
    bar.removeListener (this);
    bar.setLookAndFeel (nullptr);
    viewport.setViewedComponent (nullptr, false);
}

// The empty override ends the wheel event here; the default would pass it on to the parent
// component.
void MidiFX_MainPanel::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) {}
void MidiFX_MainPanel::handleCommandMessage (int) {}
void MidiFX_MainPanel::timerCallback (int) {}

void MidiFX_MainPanel::resized()
{
    const auto W = getWidth(), H = getHeight();
    viewRect = { 1, 1, std::max (W - 2, 0), std::max (H - 2, 0) };
    const auto t = (int) theme->scrollBarThickness;

    // The row is laid out in a height reduced by the bar before it is known whether the bar will
    // show.
    const auto rowWidth = content.layoutRow ({ 1, 1, viewRect.getWidth(), std::max (viewRect.getHeight() - t, 0) });

    viewport.setBounds (viewRect);
    if (t > 0)
        viewport.setScrollBarThickness (t);
    else
        viewport.setScrollBarThickness (getLookAndFeel().getDefaultScrollbarWidth());

    // With a view 800 wide, a row needing 1000 becomes 1000 wide and gives up t pixels of height
    // to the bar; one needing 600 fills the view.
    if (viewRect.getWidth() < std::max (rowWidth, 0))
        content.setBounds (1, 1, rowWidth, viewRect.getHeight() - std::min (viewRect.getHeight(), t));
    else
        content.setBounds (viewRect);
}

void MidiFX_MainPanel::scrollBarMoved (juce::ScrollBar* scrollBar, double newRangeStart)
{
    if (scrollBar == &viewport.getHorizontalScrollBar())
        scrollBar->setCurrentRange (newRangeStart, scrollBar->getCurrentRangeSize());
}

void MidiFX_MainPanel::scrollToUnit (int id)
{
    const auto span = content.getUnitSpan ((MidiFxId) id);
    if (span.width == 0 && span.left < 0)
        return;

    const auto L = span.left, Rt = span.right;
    if (L <= 0 || Rt <= 0)
        return;

    const auto m = 2 * content.slotWidth;
    const auto vx = viewport.getViewPositionX();
    const auto vw = viewport.getWidth();

    // With slots 10 wide the margin is 20: a left edge at 50 with the view at 100 scrolls to 30,
    // and a right edge at 900 in a range of 800 scrolls to 120.
    if (L < vx)
        viewport.setViewPosition (std::max (L - m, 0), 0);
    else if (Rt > vx + vw && content.getWidth() > 0)
        viewport.setViewPosition (std::max (Rt + m - (int) viewport.getHorizontalScrollBar().getCurrentRangeSize(), 0),
                                  0);
}
