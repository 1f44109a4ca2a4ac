#pragma once

#include "processor/HostKind.h"
#include "processor/OrvexoAudioProcessor.h"
#include "support/MidiRecord.h"

#include <optional>
#include <ostream>
#include <utility>
#include <vector>

/** A play head that the test moves. */
struct DrivenPlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override;

    bool playing = true;
    double bpm = 120.0;
    double ppq = 0.0;
    bool looping = false;
    double loopStart = 0.0, loopEnd = 0.0;
};

/** Plays the processor's pattern from the start with a running transport at 120 bpm for numSamples, in
    blocks of 512 at 48 kHz, then runs one block with the transport stopped; the note-ons that start
    within numSamples, in order. */
std::vector<juce::MidiMessage> playNoteOns (juce::AudioProcessor& processor, int numSamples);

/** The note numbers of note-ons. */
std::vector<int> noteNumbers (const std::vector<juce::MidiMessage>& noteOns);

/** What currentHostKind() reports while it lives. */
struct HostKindScope
{
    explicit HostKindScope (HostKind kind) { setHostKindOverride (kind); }
    ~HostKindScope() { setHostKindOverride (std::nullopt); }
};

/** A host around one processor: it moves the play head with the samples it plays, splits a block at the
    loop end and jumps back to the loop start, hands in the keys scheduled for each block in one MIDI
    buffer that it keeps (as the plug-in wrappers do), and records what comes out. The pattern is set as
    the editor sets it: parameters by id and "mastertree" properties.
*/
class ProcessorRig
{
public:
    static constexpr double sampleRate = 48000.0;

    explicit ProcessorRig (HostKind kind = HostKind::otherKnown, int maxBlock = 512);

    void param (const juce::String& id, float value);
    void cell (const juce::String& id, int value);
    void weight (const juce::String& id, float value);
    void text (const juce::String& id, const juce::String& value);

    /** Lets the model's timers (rack order, scale reload) that fall due within milliseconds run, however
        late they come. */
    static void pumpMessages (int milliseconds = 300);

    /** A key message at an absolute sample. */
    void key (long at, const juce::MidiMessage& message);
    void press (long at, int note) { key (at, juce::MidiMessage::noteOn (1, note, (juce::uint8) 100)); }
    void release (long at, int note) { key (at, juce::MidiMessage::noteOff (1, note)); }

    /** One block (shortened at the loop end); returns its messages. */
    std::vector<RigMessage> block (int numSamples);
    void run (long samples, int blockSize = 512);

    /** Note-on times and note numbers, in order. */
    std::vector<std::pair<long, int>> noteOns() const;

    HostKindScope hostKind; // first: the processor reads the host kind when it is built
    OrvexoAudioProcessor processor;
    DrivenPlayHead head;
    juce::MidiBuffer hostMidi;
    std::vector<std::pair<long, juce::MidiMessage>> keys;
    std::vector<RigMessage> messages;
    long sample = 0;
};
