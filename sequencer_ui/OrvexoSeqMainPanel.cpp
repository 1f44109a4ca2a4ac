/*
 * Builds the block columns, lays them side by side and moves the playhead across them. A slow
 * timer runs for the panel's whole life and starts or stops a fast one as the row comes on or goes
 * off screen. The fast one reads the engine's play position when its changed flag is up, and hands
 * each column a step or a snapshot to light.
 */
#include "OrvexoSeqMainPanel.h"

#include "processor/PluginSettingState.h"

OrvexoSeqMainPanel::OrvexoSeqMainPanel (EditorContext& contextToUse)
    : context (contextToUse), model (&contextToUse.model)
{
    for (int b = 0; b < numColumns; ++b)
    {
        columns[(size_t) b] = std::make_unique<OrvexoSeqUnitPanel> (context, b);
        addAndMakeVisible (*columns[(size_t) b]);
    }

    startTimer (visibilityTimer, visibilityInterval);
}

OrvexoSeqMainPanel::~OrvexoSeqMainPanel()
{
    stopTimer (playheadTimer);
    stopTimer (visibilityTimer);
}

bool OrvexoSeqMainPanel::isWideMode() { return context.settings.wideMode; }

// Doing nothing here ends a wheel event at this panel, where juce::Component's own version would
// pass it up to the parent.
void OrvexoSeqMainPanel::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) {}

void OrvexoSeqMainPanel::resized()
{
    const auto columnWidth = isWideMode() ? 224 : 266;
    auto remaining = juce::jmax (getWidth(), 0);
    auto x = 0;

    for (int b = 0; b < numColumns; ++b)
    {
        // With 266 px columns in a 500 px row, the second column gets a 2 px gap and 232 px, and
        // the rest come out 0 wide.
        const auto gap = b == 0 ? 0 : juce::jmin (remaining, 2);
        const auto width = juce::jmin (remaining - gap, columnWidth);
        columns[(size_t) b]->setBounds (x + gap, 0, width, getHeight());
        x += gap + width;
        remaining -= gap + width;
    }
}

void OrvexoSeqMainPanel::timerCallback (int timerId)
{
    if (timerId == playheadTimer)
        pollPlayPosition();
    else if (timerId == visibilityTimer)
        checkVisibility();
}

void OrvexoSeqMainPanel::checkVisibility()
{
    const auto showing = isShowing();

    if (showing && ! isTimerRunning (playheadTimer))
        startTimer (playheadTimer, playheadInterval);
    else if (! showing && isTimerRunning (playheadTimer))
        stopTimer (playheadTimer);
}

void OrvexoSeqMainPanel::pollPlayPosition()
{
    // The exchange pairs with the engine's store of the flag, which comes after the position.
    if (model->stepChanged.exchange (0, std::memory_order_acquire) == 0)
        return;

    const auto position = model->playPosition.read();
    const auto playingBlock = position.block;

    if (position.step < 0)
    {
        // A negative step darkens every column, and only the column named by the position pulses
        // the snapshot read here.
        const auto snapshot = model->playingSnapshot.get();

        for (int b = 0; b < numColumns; ++b)
        {
            columns[(size_t) b]->setPlayingStep (-1);
            columns[(size_t) b]->setPlayingSnapshot (b == playingBlock ? snapshot : -1);
        }
        return;
    }

    // A step beyond the lanes would light nothing; a block outside 0..7 lights no column.
    const auto step = position.step < OrvexoSeqUnitPanel::numSteps ? position.step : -1;

    for (int b = 0; b < numColumns; ++b)
    {
        columns[(size_t) b]->setPlayingStep (b == playingBlock ? step : -1);
        columns[(size_t) b]->setPlayingSnapshot (-1);
    }
}
