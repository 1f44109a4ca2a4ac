/*
 * Renders the pattern offline into a clip, block by block on a beat position that starts at 0. For
 * each block the chain clock makes a ramp, the sequencer turns it into events, and the output
 * writes these and the due note-offs as MIDI for the clip. While the sequencer runs it calls back
 * into noteGroupAdded, which sends each new group of notes through the FX chain. The block state
 * that callback reads must therefore be set before sequencer.process.
 */
#include "engine/MidiFileGenerator.h"

#include "engine/MasterData.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int eventCapacity = 1024;

// Also keeps the divisions by tempo in render away from zero and NaN.
double validTempo (double bpm) noexcept
{
    return std::isfinite (bpm) ? juce::jmax (bpm, StepClock::minTempo) : StepClock::minTempo;
}
} // namespace

MidiFileGenerator::MidiFileGenerator (MasterData* modelToUse)
    : output (modelToUse), sequencer (modelToUse), fxChain (modelToUse), model (modelToUse)
{
    // The model may not be built yet: nothing here reads it.
    // Lists are sized in prepare (or by the first render), so an instance costs little until used.
    sequencer.setPublishing (false);
}

MidiFileGenerator::~MidiFileGenerator() = default;

void MidiFileGenerator::sizeBuffers()
{
    chainRamp.assign (static_cast<size_t> (blockSize) + 1, 0.0); // and the next block's first sample
    fxRamp.setSize (1, blockSize);
    blockMidi.ensureSize (4096);
}

// The buffers are sized before the closing reset, which fills them with zeros.
void MidiFileGenerator::prepare (double newSampleRate, int newBlockSize)
{
    sampleRate =
        std::isfinite (newSampleRate) ? juce::jmax (newSampleRate, StepClock::minSampleRate) : StepClock::minSampleRate;
    blockSize = juce::jmax (1, newBlockSize);
    sizeBuffers();
    events.reserve (eventCapacity);
    output.prepare (eventCapacity);
    // Lets render skip its own call, which would use the default or last given sizes.
    prepared = true;

    const auto tempo = validTempo (model != nullptr ? model->bpm.get() : 120.0);
    chainClock.prepare (sampleRate);
    chainClock.setTempo (tempo);
    sequencer.prepare (sampleRate, blockSize);
    sequencer.setTempo (tempo);
    fxChain.prepare (sampleRate, blockSize);
    clip.prepare (sampleRate, blockSize);

    reset();
}

void MidiFileGenerator::reset()
{
    std::fill (chainRamp.begin(), chainRamp.end(), 0.0);
    fxRamp.clear();
    restartPending = false;
    output.clear();
    chainClock.reset();
    sequencer.reset (false);
    clip.begin();
}

void MidiFileGenerator::setRandomSeed (juce::int64 seed)
{
    // The chain gets a distant seed, so its units don't draw the same numbers as a sequencer
    // source seeded nearby.
    sequencer.setRandomSeed (seed);
    fxChain.setRandomSeed (seed + 1000);
}

// Called by the sequencer during process, with the new notes from firstIndex to the end of the
// list.
void MidiFileGenerator::noteGroupAdded (std::vector<NoteEvent>& list, size_t firstIndex)
{
    const auto n = juce::jlimit (1, blockSize, renderSamples);

    // The units' view of the chain ramp, made only in blocks that have notes.
    if (! fxRampFilled && blockRamp != nullptr)
    {
        blockRamp->copyTo (fxRamp.getWritePointer (0), juce::jmin (n, fxRamp.getNumSamples()));
        fxRampFilled = true;
    }

    const juce::dsp::AudioBlock<float> rampBlock (fxRamp);
    // True means the first note of a divided step was dropped, so the repeats still pending for it
    // must go too.
    if (fxChain.processGroup (rampBlock.getSubBlock (0, static_cast<size_t> (n)), list, firstIndex, noKeys, n))
        sequencer.clearSubNotes();
}

void MidiFileGenerator::render (int bars)
{
    if (model == nullptr)
        return;

    // A render without an earlier prepare sizes itself from the current sampleRate and blockSize.
    if (! prepared)
        prepare (sampleRate, blockSize);

    bars = juce::jlimit (1, 4096, bars);

    // The tempo of the whole clip, taken once.
    const auto tempo = validTempo (static_cast<float> (model->bpm));
    clip.setBars (bars);
    clip.setTempo (tempo);
    clip.begin();

    chainClock.setTempo (tempo);
    sequencer.setTempo (tempo);
    model->clipRendering = 1;
    model->clipReady = 0;

    // One block more than the clip, for the closing note-offs.
    auto remaining = 4LL * bars * static_cast<long long> (60.0 / tempo * sampleRate) + blockSize;
    // At 120 BPM and 48000 Hz a beat is 24000 samples, so one bar takes 96000 samples plus a
    // block, and each sample advances 1/24000 beat.
    const auto beatsPerSample = tempo / (60.0 * sampleRate);
    auto position = 0.0;

    // Clears what an earlier render left, so each clip starts without old notes or clock phase.
    output.clear();
    chainClock.reset();
    sequencer.reset (true);

    SequencerCore::Transport transport; // no host loop, no repeat key, no held keys

    while (remaining > 0)
    {
        // The last block may be shorter than blockSize.
        const auto m = static_cast<int> (std::min<long long> (remaining, blockSize));
        remaining -= m;

        const auto& row =
            model->blockChainer
                .rows[juce::jlimit (0, BcData::numRows - 1, static_cast<int> (model->blockChainer.currentRow))];
        chainClock.setRate (StepClock::divisionRate (row.speed, tempo));
        // The phase is derived from the beat position in each block, so a change of row speed
        // stays aligned to the timeline.
        chainClock.setPhaseFromBeats (position);
        const auto chainPhases = chainClock.renderRamp (chainRamp.data(), m + 1);

        events.clear();
        transport.ppqPosition = position;
        renderSamples = m;
        blockRamp = &chainPhases;
        // Makes the first note group of this block convert the new ramp; later groups reuse it.
        fxRampFilled = false;
        sequencer.process (chainPhases, events, noKeys, transport, m, this);
        // The ramp is only lent for the call, so the pointer must not outlive this block.
        blockRamp = nullptr;

        blockMidi.clear();
        output.writeEvents (blockMidi, events, m);
        // Remaining was already reduced, so this is the final block: every open note is closed
        // here, as no later block could do it.
        if (remaining <= 0)
            output.flushNoteOffs (blockMidi, m);
        else
            output.processNoteOffs (blockMidi, m);

        clip.addBlock (blockMidi, position, m);
        position += m * beatsPerSample;
    }

    // Published before clipReady is set, so whoever sees the flag finds the finished clip.
    clip.publish();
    model->clipRendering = 0;
    model->clipReady = 1;
}
