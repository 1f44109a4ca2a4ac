#pragma once

// The least a plug-in with an editor costs: a processor that makes no sound and an editor of a few
// sliders, for benches that give the editor's cost over that of an idle plug-in window. Made animated,
// the editor also repaints one of its sliders at the step fades' frame rate while the transport plays:
// the least that showing a playhead costs through JUCE's window at that rate.
#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>

namespace bench
{
class MinimalEditor
    : public juce::AudioProcessorEditor
    , private juce::Timer
{
public:
    /** Every 25 ms (40 frames a second), while playing() says so, the next slider is repainted. */
    MinimalEditor (juce::AudioProcessor& p, std::function<bool()> playingNow)
        : juce::AudioProcessorEditor (p), playing (std::move (playingNow))
    {
        for (auto& s : sliders)
        {
            s.setSliderStyle (juce::Slider::RotaryVerticalDrag);
            s.setRange (0.0, 1.0);
            addAndMakeVisible (s);
        }
        setSize (400, 120);

        if (playing != nullptr)
            startTimer (25);
    }

    ~MinimalEditor() override { stopTimer(); }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
    }

    void resized() override
    {
        auto area = getLocalBounds().reduced (10);
        for (auto& s : sliders)
            s.setBounds (area.removeFromLeft (area.getWidth() / 4 + 1).reduced (4));
    }

private:
    void timerCallback() override
    {
        if (! playing())
            return;

        next = (next + 1) % sliders.size();
        sliders[next].repaint();
    }

    std::array<juce::Slider, 4> sliders;
    std::function<bool()> playing;
    size_t next = 0;
};

class MinimalProcessor : public juce::AudioProcessor
{
public:
    explicit MinimalProcessor (bool animatedEditor = false)
        : juce::AudioProcessor (BusesProperties().withOutput ("Out", juce::AudioChannelSet::stereo()))
        , animated (animatedEditor)
    {
    }

    const juce::String getName() const override { return "minimal"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
    {
        // As a host-driven instrument would: asks the transport, makes silence.
        auto playingNow = false;
        if (auto* head = getPlayHead())
            if (const auto position = head->getPosition())
                playingNow = position->getIsPlaying();
        transportPlaying.store (playingNow, std::memory_order_relaxed);
        buffer.clear();
    }

    juce::AudioProcessorEditor* createEditor() override
    {
        if (! animated)
            return new MinimalEditor (*this, nullptr);

        return new MinimalEditor (*this, [this] { return transportPlaying.load (std::memory_order_relaxed); });
    }
    bool hasEditor() const override { return true; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    double getTailLengthSeconds() const override { return 0.0; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

private:
    const bool animated;
    std::atomic<bool> transportPlaying { false };
};
} // namespace bench
