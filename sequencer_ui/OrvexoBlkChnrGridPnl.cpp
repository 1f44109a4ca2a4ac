/*
 * Stacks eight rows, hands them the playing step and refreshes them after a snapshot switch. Three
 * timers share one callback: a slow one starts and stops the fast poll with the grid's visibility,
 * the fast one reads the model, and a one-shot follows a parameter change. The last two both end
 * in checkSnapshot, which acts only when the row differs from the one last shown, so either may
 * come first.
 */
#include "OrvexoBlkChnrGridPnl.h"

OrvexoBlkChnrGridPnl::OrvexoBlkChnrGridPnl (EditorContext& context)
    : model (context.model), snapshotControl (context.parameters.getParameter ("I_e"))
{
    for (int r = 0; r < numRows; ++r)
    {
        rows[(size_t) r] = std::make_unique<OrvexoBlkChnrGridUnitPnl> (context, r);
        addAndMakeVisible (*rows[(size_t) r]);
    }

    // The rows read their cells of this snapshot when they are bound.
    shownSnapshot = model.blockChainer.currentRow;
    // An unknown parameter ID gives null; the playhead poll then still notices a switch.
    if (snapshotControl != nullptr)
        snapshotControl->addListener (this);
    startTimer (showingTimer, 500);
}

OrvexoBlkChnrGridPnl::~OrvexoBlkChnrGridPnl()
{
    // The listener goes first, so no callback can start a timer again once they are stopped.
    if (snapshotControl != nullptr)
        snapshotControl->removeListener (this);
    stopTimer (snapshotTimer);
    stopTimer (playheadTimer);
    stopTimer (showingTimer);
    for (auto& row : rows)
        row.reset();
}

void OrvexoBlkChnrGridPnl::resized()
{
    auto area = getLocalBounds().reduced (2, 0);
    area.removeFromLeft (2);

    // Row 2 starts at 622 and is 299 high. A panel lower than 311 uses its own height as the
    // pitch.
    const auto h = juce::jmin (getHeight(), rowPitch);
    for (int r = 0; r < numRows; ++r)
        rows[(size_t) r]->setBounds (area.getX(), r * h, juce::jmax (0, area.getWidth()), juce::jmax (0, h - rowGap));
}

void OrvexoBlkChnrGridPnl::timerCallback (int timerId)
{
    if (timerId == showingTimer)
    {
        // The playhead is polled only while the grid can be seen.
        const auto showing = isShowing();
        if (showing && ! isTimerRunning (playheadTimer))
            startTimer (playheadTimer, 45);
        else if (! showing && isTimerRunning (playheadTimer))
            stopTimer (playheadTimer);
    }
    else if (timerId == playheadTimer)
    {
        auto& chainer = model.blockChainer;
        // Reading and clearing the flag is one atomic step and the cell is read afterwards, so a
        // flag raised in between survives to the next poll.
        if (chainer.cellChanged.exchange (0, std::memory_order_acquire) != 0)
            showPlayingStep (chainer.playingCell);

        checkSnapshot();
    }
    else if (timerId == snapshotTimer)
    {
        stopTimer (snapshotTimer);
        checkSnapshot();
    }
}

void OrvexoBlkChnrGridPnl::parameterValueChanged (int, float)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        startTimer (snapshotTimer, 1);
}

void OrvexoBlkChnrGridPnl::checkSnapshot()
{
    // The model's row changes when the processor has loaded the snapshot, which may be a moment after
    // the parameter changed.
    const auto snapshot = (int) model.blockChainer.currentRow;
    if (snapshot != shownSnapshot)
    {
        shownSnapshot = snapshot;
        refreshUnboundDisplays (true);
    }
}

void OrvexoBlkChnrGridPnl::showPlayingStep (int chainStep)
{
    // Anything outside the grid lights nothing.
    const auto s =
        juce::isPositiveAndBelow (chainStep, numRows * OrvexoBlkChnrGridUnitPnl::numColumns) ? chainStep : -1;
    // Step 19 lights column 3 of row 2, and the other rows get -1.
    for (int r = 0; r < numRows; ++r)
        rows[(size_t) r]->setPlayheadColumn (s >= 0 && s / 8 == r ? s % 8 : -1);
}

void OrvexoBlkChnrGridPnl::refreshUnboundDisplays (bool withRandomFlags)
{
    for (auto& row : rows)
    {
        row->refreshProbabilityButtons();
        if (withRandomFlags)
            for (int column = 0; column < OrvexoBlkChnrGridUnitPnl::numColumns; ++column)
                row->updateRandomFlags (column);
    }
}

void OrvexoBlkChnrGridPnl::updateColours (const std::array<juce::uint32, 9>& colours)
{
    for (auto& row : rows)
        row->updateColours (colours);
}
