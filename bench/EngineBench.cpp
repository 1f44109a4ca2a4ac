// Cost of the block path: processBlock at 48 kHz in 64-sample blocks for the default pattern and for the
// busiest one, next to a bare JUCE processor that writes one note per block; and the clip render of 128
// bars of the busiest pattern. Run by hand, in a Release build:
//   ./EngineBench [seconds of audio per pass] [live]
// "live" leaves out the clip render (for profiling the block path on its own).
#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/HostKind.h"
#include "processor/OrvexoAudioProcessor.h"
#include "processor/OrvexoProcessorTestSeam.h"

#include "BenchPatterns.h"
#include "StubProcessor.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 64;

using Clock = std::chrono::steady_clock;

// A processor that only reads the play head and writes one note, on and off, per block.
class BareProcessor : public StubProcessor
{
public:
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override
    {
        juce::ScopedNoDenormals noDenormals;
        buffer.clear();
        auto note = 60;
        if (auto* head = getPlayHead())
            if (const auto position = head->getPosition())
                note = 48 + (int) position->getPpqPosition().orFallback (0.0) % 24;

        midi.clear();
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
        midi.addEvent (juce::MidiMessage::noteOff (1, note), buffer.getNumSamples() - 1);
    }

    using StubProcessor::processBlock;
};

struct PlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (playing);
        info.setBpm (120.0);
        info.setPpqPosition (ppq);
        return info;
    }

    bool playing = true;
    double ppq = 0.0;
};

struct BlockFigures
{
    double medianUs = 0, p999Us = 0, worstUs = 0, rawWorstUs = 0, perSecondMs = 0, eventsPerSecond = 0;
};

// Plays the same stretch of the timeline several times through processBlock the way a host does: one
// audio buffer and one MIDI buffer of its own, the play head moved block by block, a short stop between
// passes. A block's cost is the least it took in any pass, which leaves out the time the thread was
// descheduled on a busy machine; the raw worst block is kept as well.
BlockFigures measure (juce::AudioProcessor& processor, double seconds, int passes)
{
    PlayHead head;
    processor.setPlayHead (&head);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (2048);

    const auto warmBlocks = (int) (sampleRate / blockSize);
    const auto blocks = (int) (seconds * sampleRate / blockSize);
    std::vector<double> best ((size_t) blocks, 1.0e30), passTotals;
    BlockFigures figures;
    long events = 0;

    for (int pass = 0; pass < passes; ++pass)
    {
        head.playing = false;
        for (int b = 0; b < 2; ++b)
            processor.processBlock (audio, midi);
        head.playing = true;

        double total = 0;
        for (int b = 0; b < warmBlocks + blocks; ++b)
        {
            head.ppq = (double) b * blockSize * 2.0 / sampleRate;
            midi.clear();

            const auto start = Clock::now();
            processor.processBlock (audio, midi);
            const auto us = std::chrono::duration<double, std::micro> (Clock::now() - start).count();

            if (b >= warmBlocks)
            {
                auto& slot = best[(size_t) (b - warmBlocks)];
                slot = std::min (slot, us);
                figures.rawWorstUs = std::max (figures.rawWorstUs, us);
                total += us;
                events += pass == 0 ? midi.getNumEvents() : 0;
            }
        }
        passTotals.push_back (total);
    }

    processor.setPlayHead (nullptr);

    std::sort (passTotals.begin(), passTotals.end());
    std::sort (best.begin(), best.end());
    figures.medianUs = best[best.size() / 2];
    figures.p999Us = best[(size_t) ((double) (best.size() - 1) * 0.999)];
    figures.worstUs = best.back();
    figures.perSecondMs = passTotals[passTotals.size() / 2] / 1000.0 / seconds;
    figures.eventsPerSecond = (double) events / seconds;
    return figures;
}

void print (const char* label, const BlockFigures& f, const BlockFigures* bare)
{
    constexpr double blockUs = blockSize * 1.0e6 / sampleRate;
    std::printf ("%-24s %8.2f us %8.4f %%  %8.2f us  %8.2f us %8.3f %%  %8.2f us  %8.3f ms = %7.4f %%  %6.0f",
                 label,
                 f.medianUs,
                 100.0 * f.medianUs / blockUs,
                 f.p999Us,
                 f.worstUs,
                 100.0 * f.worstUs / blockUs,
                 f.rawWorstUs,
                 f.perSecondMs,
                 f.perSecondMs / 10.0,
                 f.eventsPerSecond);
    if (bare != nullptr)
        std::printf ("  x%.1f / x%.1f", f.medianUs / bare->medianUs, f.perSecondMs / bare->perSecondMs);
    std::printf ("\n");
}

double renderMedianMs (OrvexoAudioProcessor& processor, int bars, int rounds, int& events)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i)
    {
        const auto start = Clock::now();
        OrvexoProcessorTestSeam::clipEngine (processor).reset();
        OrvexoProcessorTestSeam::clipEngine (processor).render (bars);
        times.push_back (std::chrono::duration<double, std::milli> (Clock::now() - start).count());
    }
    events = OrvexoProcessorTestSeam::clipEngine (processor).getClip().getNumEvents();
    std::sort (times.begin(), times.end());
    return times[times.size() / 2];
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    setHostKindOverride (HostKind::otherKnown);
    const double seconds = argc > 1 ? std::max (1.0, std::atof (argv[1])) : 20.0;
    const bool liveOnly = argc > 2 && juce::String (argv[2]) == "live";

    const int passes = 5;
    std::printf ("processBlock at %.0f kHz in %d-sample blocks (%.1f us of audio each), %.0f s of audio, best of %d "
                 "passes per block\n",
                 sampleRate / 1000.0,
                 blockSize,
                 blockSize * 1.0e6 / sampleRate,
                 seconds,
                 passes);

    BareProcessor bare;
    const auto bareFigures = measure (bare, seconds, passes);

    OrvexoAudioProcessor defaultPattern;
    const auto defaultFigures = measure (defaultPattern, seconds, passes);

    OrvexoAudioProcessor busiest;
    benchpatterns::makeBusiestPattern (busiest);
    const auto busyFigures = measure (busiest, seconds, passes);

    std::printf ("%-24s %8s %10s  %11s  %20s  %11s  %21s  %6s  %s\n",
                 "",
                 "median",
                 "of RT",
                 "p99.9",
                 "worst (of RT)",
                 "raw worst",
                 "per s of audio (core)",
                 "MIDI/s",
                 "vs bare: median / per s");
    print ("bare JUCE, 1 note/block", bareFigures, nullptr);
    print ("default pattern", defaultFigures, &bareFigures);
    print ("busiest pattern", busyFigures, &bareFigures);

    for (const int renderBlock : { blockSize, 512 })
    {
        if (liveOnly)
            break;

        busiest.prepareToPlay (sampleRate, renderBlock);
        int events = 0;
        const auto ms = renderMedianMs (busiest, 128, 9, events);
        std::printf ("clip render, 128 bars of the busiest pattern at 120 bpm, %d-sample render blocks: median %.1f ms "
                     "(%d events)\n",
                     renderBlock,
                     ms,
                     events);
    }

    setHostKindOverride (std::nullopt);
    return 0;
}
