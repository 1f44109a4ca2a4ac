#pragma once

// The least a plug-in with an editor costs: a processor that makes no sound and an editor of a few
// sliders, for benches that give the editor's cost over that of an idle plug-in window.
#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

namespace bench
{
class MinimalEditor : public juce::AudioProcessorEditor
{
public:
    explicit MinimalEditor (juce::AudioProcessor& p) : juce::AudioProcessorEditor (p)
    {
        for (auto& s : sliders)
        {
            s.setSliderStyle (juce::Slider::RotaryVerticalDrag);
            s.setRange (0.0, 1.0);
            addAndMakeVisible (s);
        }
        setSize (400, 120);
    }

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
    std::array<juce::Slider, 4> sliders;
};

class MinimalProcessor : public juce::AudioProcessor
{
public:
    MinimalProcessor() : juce::AudioProcessor (BusesProperties().withOutput ("Out", juce::AudioChannelSet::stereo())) {}

    const juce::String getName() const override { return "minimal"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
    {
        // As a host-driven instrument would: asks the transport, makes silence.
        if (auto* head = getPlayHead())
            (void) head->getPosition();
        buffer.clear();
    }

    juce::AudioProcessorEditor* createEditor() override { return new MinimalEditor (*this); }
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
};
} // namespace bench
