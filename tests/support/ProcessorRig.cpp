/*
 * Plays the processor without a real host, with time counted in samples, so a run doesn't depend
 * on the clock. In the rig, scheduled keys go into hostMidi, processBlock replaces them with its
 * output in the same buffer, and that output is stored in messages with absolute sample times.
 * Each block then moves the play head, so pattern edits made between blocks act from the next one.
 * playNoteOns is a shorter run of its own with a local play head.
 */
#include "support/ProcessorRig.h"

#include "processor/OrvexoProcessorTestSeam.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

juce::Optional<juce::AudioPlayHead::PositionInfo> DrivenPlayHead::getPosition() const
{
    PositionInfo info;
    info.setIsPlaying (playing);
    info.setBpm (bpm);
    info.setPpqPosition (ppq);
    if (looping)
    {
        info.setIsLooping (true);
        info.setLoopPoints (LoopPoints { loopStart, loopEnd });
    }
    return info;
}

std::vector<juce::MidiMessage> playNoteOns (juce::AudioProcessor& processor, int numSamples)
{
    constexpr int blockSize = 512;
    DrivenPlayHead head;
    processor.setPlayHead (&head);
    processor.prepareToPlay (48000.0, blockSize);

    std::vector<juce::MidiMessage> noteOns;
    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer midi;
    for (int done = 0; done < numSamples; done += blockSize)
    {
        midi.clear();
        processor.processBlock (audio, midi);
        // Whole blocks can run past the end: for 1000 samples two blocks cover 1024, and a note at
        // offset 490 of the second, sample 1002, is dropped.
        for (const auto meta : midi)
            if (meta.getMessage().isNoteOn() && done + meta.samplePosition < numSamples)
                noteOns.push_back (meta.getMessage());
        head.ppq += blockSize * head.bpm / (60.0 * 48000.0);
    }

    head.playing = false;
    midi.clear();
    processor.processBlock (audio, midi);
    // The play head is local, so the processor must let go of its address before this returns.
    processor.setPlayHead (nullptr);
    return noteOns;
}

std::vector<int> noteNumbers (const std::vector<juce::MidiMessage>& noteOns)
{
    std::vector<int> notes;
    for (const auto& m : noteOns)
        notes.push_back (m.getNoteNumber());
    return notes;
}

ProcessorRig::ProcessorRig (HostKind kind, int maxBlock) : hostKind (kind)
{
    processor.setPlayHead (&head);
    processor.prepareToPlay (sampleRate, maxBlock);
    // A fixed seed makes random choices repeat from run to run.
    OrvexoProcessorTestSeam::mainEngine (processor).setRandomSeed (1);
    hostMidi.ensureSize (2048);
}

void ProcessorRig::param (const juce::String& id, float value)
{
    const auto index = processor.getParamIds().indexOf (id);
    // A failed ASSERT leaves only this method; the calling test goes on with the parameter unset.
    ASSERT_GE (index, 0) << id;
    processor.setParameterValue (index, value);
}

void ProcessorRig::cell (const juce::String& id, int value)
{
    processor.setTreeProperty (processor.getMasterTree(), id, value);
}

void ProcessorRig::weight (const juce::String& id, float value)
{
    processor.setTreeProperty (processor.getMasterTree(), id, value);
}

void ProcessorRig::text (const juce::String& id, const juce::String& value)
{
    processor.setTreeProperty (processor.getMasterTree(), id, value);
}

void ProcessorRig::pumpMessages (int milliseconds) { pumpPastTimersDueWithin (milliseconds); }

void ProcessorRig::key (long at, const juce::MidiMessage& message) { keys.push_back ({ at, message }); }

std::vector<RigMessage> ProcessorRig::block (int n)
{
    // A block that would cross the loop end is cut there. At 120 bpm with ppq 3.99 and the end at
    // 4, the 0.01 left is 240 samples, so 512 becomes 240. At least one sample is played, so run()
    // always advances.
    if (head.playing && head.looping && head.ppq + n * head.bpm / (60.0 * sampleRate) > head.loopEnd + 1.0e-9)
        n = juce::jmax (1, (int) std::llround ((head.loopEnd - head.ppq) * 60.0 * sampleRate / head.bpm));

    hostMidi.clear();
    // Each key falls into exactly one block, as the end is excluded. A key scheduled before the
    // current sample is never sent.
    for (const auto& k : keys)
        if (k.first >= sample && k.first < sample + n)
            hostMidi.addEvent (k.second, (int) (k.first - sample));

    juce::AudioBuffer<float> audio (2, n);
    processor.processBlock (audio, hostMidi);

    std::vector<RigMessage> result;
    for (const auto meta : hostMidi)
    {
        EXPECT_GE (meta.samplePosition, 0);
        EXPECT_LT (meta.samplePosition, n);
        // Shorter messages, such as a program change, are not recorded, since three bytes are
        // read.
        if (meta.numBytes >= 3)
            result.push_back ({ sample + meta.samplePosition, meta.data[0], meta.data[1], meta.data[2] });
    }
    messages.insert (messages.end(), result.begin(), result.end());

    sample += n;
    if (head.playing)
    {
        head.ppq += n * head.bpm / (60.0 * sampleRate);
        // The margin absorbs rounding in the summed ppq, which could otherwise stop just short of
        // the end and miss the jump.
        if (head.looping && head.ppq >= head.loopEnd - 1.0e-9)
            head.ppq = head.loopStart;
    }
    return result;
}

void ProcessorRig::run (long samples, int blockSize)
{
    // block() moves sample itself and may play less than asked at a loop end, so the loop goes by
    // sample and not by a count of blocks. 1000 samples run as 512 and 488.
    for (const auto end = sample + samples; sample < end;)
        block ((int) std::min<long> (blockSize, end - sample));
}

std::vector<std::pair<long, int>> ProcessorRig::noteOns() const
{
    std::vector<std::pair<long, int>> result;
    for (const auto& m : messages)
        if (m.isNoteOn())
            result.push_back ({ m.at, m.data1 });
    return result;
}
