// Writes what a change must not alter, for an A/B comparison of two builds: the saved state of a fully
// populated pattern (as saved, after a restore into a fresh instance, and after block, snapshot and
// chainer operations), and every MIDI event of the default and the busiest pattern played through
// processBlock. Run by hand: ./StateMidiDump <folder>; then compare the folders of both builds.
#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/BlockSnapshots.h"
#include "processor/HostKind.h"
#include "processor/OrvexoAudioProcessor.h"
#include "processor/OrvexoProcessorTestSeam.h"

#include "BenchPatterns.h"

#include <cstdio>

namespace
{
struct PlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (playing);
        info.setBpm (bpm);
        info.setPpqPosition (ppq);
        return info;
    }

    bool playing = true;
    double bpm = 120.0, ppq = 0.0;
};

void settle() { juce::MessageManager::getInstance()->runDispatchLoopUntil (400); }

bool writeState (OrvexoAudioProcessor& p, const juce::File& file)
{
    juce::MemoryBlock state;
    p.getStateInformation (state);
    return file.replaceWithData (state.getData(), state.getSize());
}

// 60 s at 48 kHz in 512-sample blocks, with a tempo change and a stop and restart half way.
bool writeMidi (OrvexoAudioProcessor& p, const juce::File& file)
{
    constexpr double rate = 48000.0;
    constexpr int block = 512;
    PlayHead head;
    p.setPlayHead (&head);
    p.prepareToPlay (rate, block);
    OrvexoProcessorTestSeam::mainEngine (p).setRandomSeed (7);

    juce::AudioBuffer<float> audio (2, block);
    juce::MidiBuffer midi;
    juce::String text;
    double ppq = 0.0;

    for (int b = 0; b < (int) (60.0 * rate / block); ++b)
    {
        head.bpm = b < 2000 ? 120.0 : 97.0;
        head.playing = b < 2600 || b > 2700;
        head.ppq = ppq;
        midi.clear();
        p.processBlock (audio, midi);
        for (const auto m : midi)
            text << (juce::int64) b * block + m.samplePosition << " " << juce::String::toHexString (m.data, m.numBytes)
                 << "\n";
        if (head.playing)
            ppq += block * head.bpm / 60.0 / rate;
    }

    p.setPlayHead (nullptr);
    return file.replaceWithText (text);
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }

    setHostKindOverride (HostKind::otherKnown);
    const juce::File out (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    out.createDirectory();
    bool ok = true;

    {
        OrvexoAudioProcessor rich;
        juce::Random random (42);
        benchpatterns::populateFullState (rich, random);
        settle();
        ok &= writeState (rich, out.getChildFile ("state-saved.bin"));

        juce::MemoryBlock state;
        rich.getStateInformation (state);
        OrvexoAudioProcessor restored;
        restored.setStateInformation (state.getData(), (int) state.getSize());
        settle();
        ok &= writeState (restored, out.getChildFile ("state-restored.bin"));

        rich.dropBlock (0, 3, true);
        settle();
        rich.dropBlock (1, 2, false);
        settle();
        rich.pasteBlockSnapshot (BlockSnapshots::makeRef (4, 2), BlockSnapshots::makeRef (5, 0));
        rich.initBlockSnapshot (BlockSnapshots::makeRef (6, 1));
        rich.initChainerSnapshot (2);
        rich.randomizeBlock (7, 10, 1);
        rich.switchBlockSnapshot (0, 0, 0, 3);
        rich.switchChainerSnapshot (0, 5);
        settle();
        ok &= writeState (rich, out.getChildFile ("state-after-operations.bin"));
    }

    {
        OrvexoAudioProcessor plain;
        settle();
        ok &= writeMidi (plain, out.getChildFile ("midi-default.txt"));

        OrvexoAudioProcessor busiest;
        benchpatterns::makeBusiestPattern (busiest);
        settle();
        ok &= writeMidi (busiest, out.getChildFile ("midi-busiest.txt"));
    }

    setHostKindOverride (std::nullopt);
    std::printf ("%s %s\n", ok ? "written to" : "FAILED writing to", out.getFullPathName().toRawUTF8());
    return ok ? 0 : 1;
}
