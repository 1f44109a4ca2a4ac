#include "engine/MainEngine.h"

#include "engine/MasterData.h"

#include <cmath>

namespace
{
double validTempo (double bpm) noexcept
{
    return std::isfinite (bpm) ? juce::jmax (bpm, StepClock::minTempo) : StepClock::minTempo;
}

double fractionOf (double x) noexcept { return x - std::floor (x); }

// The held keys of a block that has none. Made at start-up: a function-local static would be made on
// the audio thread, where its first use takes the guard and registers its destructor (which may
// allocate).
const std::vector<HeldNote> noKeys;

// What a three-byte message takes in a MidiBuffer: its sample, its size and its bytes.
constexpr size_t storedMessageBytes = sizeof (juce::int32) + sizeof (juce::uint16) + 3;

// Room kept for the note-offs still to come in a long block: many more notes than ever sound at once,
// and a stop burst.
constexpr size_t noteOffReserve = (256 + 128) * storedMessageBytes;

bool isNoteOff (const juce::MidiMessageMetadata& m) noexcept
{
    const auto status = m.numBytes >= 3 ? (m.data[0] & 0xf0) : 0;
    return status == 0x80 || (status == 0x90 && m.data[2] == 0);
}

// Appends block to output, offset samples later. Note-offs always go in; other messages only while
// reservedBytes stay free of the room the output has, so it does not grow for them.
void appendLater (juce::MidiBuffer& output,
                  const juce::MidiBuffer& block,
                  int offset,
                  size_t room,
                  size_t reservedBytes)
{
    for (const auto m : block)
    {
        const auto needed = static_cast<size_t> (output.data.size()) + storedMessageBytes + reservedBytes;
        if (isNoteOff (m) || needed <= room)
            output.addEvent (m.data, m.numBytes, m.samplePosition + offset);
    }
}

void addNoteOff (juce::MidiBuffer& output, int channel, int note, int sample)
{
    const juce::uint8 bytes[] = { static_cast<juce::uint8> (0x80 + juce::jlimit (0, 15, channel - 1)),
                                  static_cast<juce::uint8> (juce::jlimit (0, 127, note)),
                                  0 };
    output.addEvent (bytes, 3, sample);
}
} // namespace

MainEngine::MainEngine (MasterData* modelToUse)
    : sequencer (modelToUse), fxChain (modelToUse), output (modelToUse), model (modelToUse)
{
    // The model may not be built yet: nothing here reads it. Everything is sized in prepare.
}

MainEngine::~MainEngine() = default;

void MainEngine::sizeBuffers()
{
    chainRamp.assign (static_cast<size_t> (blockSize) + 1, 0.0); // and the next block's first sample
    barRamp.assign (static_cast<size_t> (blockSize), 0.0);
    fxRamp.setSize (1, blockSize);
    blockMidi.ensureSize (outputBytesFor (blockSize));
}

void MainEngine::prepare (double newSampleRate, int newBlockSize)
{
    sampleRate =
        std::isfinite (newSampleRate) ? juce::jmax (newSampleRate, StepClock::minSampleRate) : StepClock::minSampleRate;
    blockSize = juce::jmax (1, newBlockSize);

    sequencer.prepare (sampleRate, blockSize);
    fxChain.prepare (sampleRate, blockSize);

    sizeBuffers();

    const auto tempo = validTempo (model != nullptr ? model->bpm.get() : 120.0);
    for (auto* clock : { &chainClock, &barClock })
    {
        clock->prepare (sampleRate);
        clock->setTempo (tempo);
    }
    sequencer.setTempo (tempo);

    events.reserve (eventCapacity);
    output.prepare (eventCapacity);

    reset();

    // A host that is already playing (an offline bounce) starts with a restart in the first block.
    restartPending = true;
}

void MainEngine::reset()
{
    restartPending = false;
    lastSixteenth = -1;
    triggerArmed = false;
    sequencer.reset (false);
    chainClock.reset();
    barClock.reset();
    std::fill (chainRamp.begin(), chainRamp.end(), 0.0);
    std::fill (barRamp.begin(), barRamp.end(), 0.0);
    fxRamp.clear();
}

void MainEngine::setRandomSeed (juce::int64 seed)
{
    sequencer.setRandomSeed (seed);
    fxChain.setRandomSeed (seed + 1000);
}

void MainEngine::endSoundingNotes (juce::MidiBuffer& out)
{
    for (const auto& s : output.getSounding())
        addNoteOff (out, s.channel, s.note, 0);

    output.clear();
}

void MainEngine::restart (juce::MidiBuffer& out)
{
    // What still sounds from before the stop ends here, so no old tie can swallow a new note.
    endSoundingNotes (out);
    reset();
    sequencer.reset (true);
}

int MainEngine::firstUnitStart (const StepClock::Ramp& ramp, int numSamples, int& lastUnit, int from) const
{
    auto previous = lastUnit;

    // After a reset the first sample starts a unit only when it lies on a unit's start.
    if (previous < 0)
    {
        const auto x = ramp[0] * StepClock::unitsPerCycle;
        previous = std::abs (x - std::round (x)) < 1.0e-7 ? -1 : SequencerCore::unitOfPhase (ramp[0]);
    }

    // Changes before from are passed over; each sample is compared with the one before it.
    if (from > 0)
        previous = SequencerCore::unitOfPhase (ramp[from - 1]);

    const auto first = ramp.nextUnitChange (from, numSamples, previous);
    if (first >= numSamples)
    {
        lastUnit = previous; // no change: every sample holds it
        return -1;
    }

    lastUnit = SequencerCore::unitOfPhase (ramp[numSamples - 1]);
    return first;
}

void MainEngine::noteGroupAdded (std::vector<NoteEvent>& list, size_t firstIndex)
{
    const auto n = juce::jmax (1, blockSamples);

    // The units' view of the chain ramp, made only in blocks that have notes.
    if (! fxRampFilled && blockRamp != nullptr)
    {
        blockRamp->copyTo (fxRamp.getWritePointer (0), juce::jmin (n, fxRamp.getNumSamples()));
        fxRampFilled = true;
    }

    const juce::dsp::AudioBlock<float> rampBlock (fxRamp);

    if (fxChain.processGroup (rampBlock.getSubBlock (0, static_cast<size_t> (n)),
                              list,
                              firstIndex,
                              blockHeld != nullptr ? *blockHeld : noKeys,
                              n))
        sequencer.clearSubNotes();
}

void MainEngine::processStopped (juce::MidiBuffer& out, int numSamples)
{
    restartPending = true;
    firstBlock = true;
    aligned = false; // the next start is aligned again
    expectedPosition = -1.0;
    // Stopped, no step plays in either mode.
    model->playPosition.publish (model->playPosition.block(), -1);
    model->playingSnapshot = -1;
    model->stepChanged = 1;
    model->trigOn = 0;
    if (model->blockChainer.playingCell != -1)
    {
        model->blockChainer.playingCell = -1;
        model->blockChainer.cellChanged = 1;
    }

    const auto arpMode = model->mainMode == 1;
    if (arpMode)
        model->arpActive = 0;

    if (notesOn)
    {
        allNotesOffCountdown -= numSamples;
        if (allNotesOffCountdown < 0)
        {
            for (int note = 0; note < 128; ++note)
                addNoteOff (out, 1, note, 0);

            notesOn = false;
            output.clear();
        }
    }

    if (arpMode)
        output.processNoteOffs (out, numSamples);
}

juce::Optional<juce::AudioPlayHead::PositionInfo>
    MainEngine::positionAfter (const juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                               int samples,
                               double rate,
                               double fallbackBpm)
{
    if (samples == 0 || ! position.hasValue() || ! position->getIsPlaying())
        return position;

    auto info = *position;
    const auto seconds = samples / rate;

    if (const auto t = info.getTimeInSamples())
        info.setTimeInSamples (*t + samples);
    if (const auto t = info.getTimeInSeconds())
        info.setTimeInSeconds (*t + seconds);

    const auto ppq = info.getPpqPosition();
    if (! ppq.hasValue())
        return info;

    const auto hostTempo = info.getBpm();
    const auto bpm = hostTempo.hasValue() && std::isfinite (*hostTempo) && *hostTempo > 0.0 ? *hostTempo : fallbackBpm;
    const auto moved = *ppq + seconds * bpm / 60.0;
    info.setPpqPosition (moved);

    if (const auto barStart = info.getPpqPositionOfLastBarStart())
    {
        const auto signature = info.getTimeSignature().orFallback (juce::AudioPlayHead::TimeSignature {});
        const auto barLength = signature.denominator > 0 ? 4.0 * signature.numerator / signature.denominator : 0.0;
        if (barLength > 0.0 && moved >= *barStart + barLength)
            info.setPpqPositionOfLastBarStart (*barStart + std::floor ((moved - *barStart) / barLength) * barLength);
    }

    return info;
}

void MainEngine::process (juce::MidiBuffer& out,
                          const std::vector<HeldNote>& held,
                          const juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                          int numSamples,
                          int startSample)
{
    if (model == nullptr || numSamples <= 0 || ! isPrepared())
        return;

    if (startSample == 0 && numSamples <= blockSize)
    {
        playBlock (out, held, position, numSamples, 0);
        return;
    }

    // The block as prepared-size blocks of the same audio would play it.
    for (int done = 0; done < numSamples;)
    {
        const auto n = juce::jmin (blockSize, numSamples - done);
        const auto first = startSample + done;

        blockMidi.clear();
        playBlock (blockMidi, held, positionAfter (position, first, sampleRate, model->bpm), n, first);

        appendLater (out, blockMidi, first, outputBytesFor (blockSize), noteOffReserve);
        done += n;
    }
}

void MainEngine::playBlock (juce::MidiBuffer& out,
                            const std::vector<HeldNote>& held,
                            const juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                            int numSamples,
                            int firstSample)
{
    const auto n = numSamples;
    model->loopWrapped = 0;

    const auto keysHeldBefore = keysWereHeld;
    keysWereHeld = ! held.empty();
    // A press later than this block waits for the block that holds it.
    const auto pressSample = model->trigPressSample.get() - firstSample;
    const auto triggerPressedAt = juce::jlimit (0, n, pressSample);
    if (pressSample < n)
        model->trigPressSample = 0;

    auto plays = false;
    auto restarted = false;
    auto ppq = 0.0;

    if (position.hasValue() && position->getIsPlaying())
    {
        const auto hostPosition = position->getPpqPosition();
        if (hostPosition.hasValue() && std::isfinite (*hostPosition))
        {
            plays = true;
            ppq = *hostPosition;

            // A start a hair before a beat counts as the beat.
            if (restartPending && 1.0 - fractionOf (ppq) < 0.001)
                ppq = std::ceil (ppq);
            model->ppqPosition = ppq;

            const auto loop = position->getLoopPoints();
            const auto looping =
                position->getIsLooping() && loop.hasValue() && ppq >= loop->ppqStart && ppq < loop->ppqEnd;
            model->isLooping = looping ? 1 : 0;
            if (looping)
            {
                model->loopStart = static_cast<float> (loop->ppqStart);
                model->loopEnd = static_cast<float> (loop->ppqEnd);
            }

            // Without a tempo from the host the last one stays.
            const auto hostTempo = position->getBpm();
            if (hostTempo.hasValue() && std::isfinite (*hostTempo) && *hostTempo > 0.0 && *hostTempo != model->bpm)
            {
                model->bpm = *hostTempo;
                const auto tempo = validTempo (*hostTempo);
                model->bpmInverse = 1.0 / tempo;
                chainClock.setTempo (tempo);
                barClock.setTempo (tempo);
                sequencer.setTempo (tempo);

                // A cell on this block's first sample was begun in the block before, at the old tempo.
                if (const auto length = sequencer.retimeBoundaryPass(); length >= 0)
                    output.retimeDeferred (length);
            }

            if (ppq < 0.0)
                plays = false; // pre-roll

            if (plays && alignStart.load() && ! aligned)
            {
                firstBlock = false;
                if (fractionOf (ppq) < 0.09)
                    aligned = true;
                else
                    plays = false;
            }

            if (plays && restartPending)
            {
                restart (out);
                restarted = true;
            }
        }
    }

    model->isPlaying = plays ? 1 : 0;

    if (! plays)
    {
        processStopped (out, n);
        return;
    }

    notesOn = true;
    allNotesOffCountdown = stopBurstDelay;

    const auto arpMode = model->mainMode == 1;
    const auto tempo = validTempo (model->bpm);
    const auto wasStarted = model->trigStarted != 0;

    // A change of main mode while playing starts the chain afresh, on the grid of the new mode.
    if (arpMode != lastArpMode)
    {
        lastArpMode = arpMode;
        sequencer.reset (true);
        triggerArmed = false;
        restarted = true;
    }

    // Host loop.
    if (model->isLooping)
    {
        const auto end = ppq + n * tempo / (60.0 * sampleRate);
        const auto loopEnd = static_cast<double> (model->loopEnd);
        const auto left = static_cast<float> (loopEnd - end);

        // A MIDI trigger must be given again after the loop wraps.
        if (end < loopEnd && left < 0.1f)
        {
            model->trigOn = 0;
            model->trigStarted = 0;
        }

        if (left < 0.05f)
            loopArmed = true;

        if (loopArmed)
        {
            if (end > loopEnd)
                model->loopWrapped = 1;

            const auto loopStart = static_cast<double> (model->loopStart);
            if (ppq == loopStart || ppq - loopStart < 0.5 || ppq <= lastPosition)
            {
                loopArmed = false;
                if (! arpMode)
                {
                    // What was due at the loop end belongs to the timeline before the jump.
                    endSoundingNotes (out);
                    reset();
                    restarted = true;
                }
            }
        }

        lastPosition = ppq;
    }

    // A jump of the host position while playing (a seek) starts the chain afresh at the new position, as
    // a loop wrap does; in the arpeggiator and with a MIDI trigger the chain runs from the trigger.
    if (! restarted && ! arpMode && model->trigMode == 0 && expectedPosition >= 0.0
        && std::abs (ppq - expectedPosition) > seekTolerance)
    {
        endSoundingNotes (out);
        reset();
        restarted = true;
    }
    expectedPosition = ppq + n * tempo / (60.0 * sampleRate);

    // Sixteenths of the bar clock: a trigger starts only on one.
    barClock.setRate (StepClock::barRate (tempo));
    barClock.setPhaseFromBeats (ppq);
    const auto barPhases = barClock.renderRamp (barRamp.data(), n);

    // A trigger in this block (the trigger key, or the first keys in the arpeggiator) starts on a
    // sixteenth at or after it, never on one that passed before it.
    auto pressedAt = arpMode ? 0 : triggerPressedAt;
    if (arpMode && ! keysHeldBefore && ! held.empty())
    {
        pressedAt = held.front().samplePos;
        for (const auto& h : held)
            pressedAt = juce::jmin (pressedAt, h.samplePos);
        pressedAt = juce::jlimit (0, n, pressedAt - firstSample);
    }

    // Only a trigger that can arm looks for the sixteenth; otherwise the bar clock's last unit is kept.
    const auto arms = arpMode ? (model->arpActive == 0 && ! held.empty())
                              : (model->trigMode >= 1 && model->trigOn != 0 && model->trigStarted == 0);
    if (! arms)
    {
        lastSixteenth = SequencerCore::unitOfPhase (barPhases[n - 1]);
    }
    else if (const auto sixteenth = firstUnitStart (barPhases, n, lastSixteenth, pressedAt); sixteenth >= 0)
    {
        triggerArmed = true;
        triggerSample = sixteenth;
    }

    auto triggerStart = false;
    const auto startOnTrigger = [&]
    {
        triggerStart = true;
        lastPosition = -1.0;
        sequencer.reset (false);
        sequencer.setStartOffset (triggerSample);
    };

    if (arpMode)
    {
        if (triggerArmed && ! held.empty())
        {
            if (model->arpActive == 0)
                startOnTrigger();
            model->arpActive = 1;
        }
        else if (model->latch == 0)
        {
            model->arpActive = 0;
            if (held.empty())
                triggerArmed = false;
        }
    }
    else
    {
        model->arpActive = 0;
        if (model->trigMode >= 1 && triggerArmed)
        {
            if (model->trigOn != 0 && model->trigStarted == 0)
            {
                startOnTrigger();
                model->trigStarted = 1;
            }
            else if (model->trigOn == 0)
            {
                model->trigStarted = 0;
            }
        }
        else if (model->trigOn == 0)
        {
            model->trigStarted = 0;
        }

        if (model->trigOn == 0)
            triggerArmed = false;

        // A trigger that stops generation lets tied notes go, as releasing the keys does in ARP mode.
        if (wasStarted && model->trigStarted == 0)
            output.releaseTied();
    }

    events.clear();
    const auto generates = arpMode ? model->arpActive != 0 : (model->trigMode == 0 || model->trigStarted != 0);

    if (generates)
    {
        const auto& row =
            model->blockChainer.rows[juce::jlimit (0, BcData::numRows - 1, model->blockChainer.currentRow.get())];
        const auto speed = juce::jlimit (0, 6, row.speed.get());
        model->chainSpeedFactor = SequencerCore::speedFactor (speed);

        // The arpeggiator's chain clock runs four times faster: four units make one chain step.
        chainClock.setRate (arpMode ? StepClock::beatDivisionRate (speed, tempo)
                                    : StepClock::divisionRate (speed, tempo));
        chainClock.setPhaseFromBeats (ppq);
        auto chainPhases = chainClock.renderRamp (chainRamp.data(), n + 1);

        // Measured from the trigger, so the chain's first unit begins on the trigger's sixteenth.
        if (arpMode || model->trigMode >= 1)
        {
            if (triggerStart)
                triggerPhase = chainPhases[juce::jlimit (0, n - 1, triggerSample)];

            chainPhases.setOrigin (triggerPhase);
        }

        if (restarted && ! arpMode && model->trigMode == 0)
            sequencer.setResyncPending (true);

        SequencerCore::Transport transport;
        transport.ppqPosition = ppq;
        transport.loopWrapped = model->loopWrapped != 0;
        transport.repeatHeld = model->repeatHeld != 0;
        transport.arpActive = model->arpActive != 0;

        blockHeld = &held;
        blockSamples = n;
        blockRamp = &chainPhases;
        fxRampFilled = false;
        sequencer.process (chainPhases, events, held, transport, n, this);
        blockRamp = nullptr;
        blockHeld = nullptr;
    }

    output.writeEvents (out, events, n);

    if (arpMode && held.empty() && model->latch == 0)
    {
        output.releaseTied();
        model->playingSnapshot = -1;
        model->stepChanged = 1;
        sequencer.reset (true);
    }

    output.processNoteOffs (out, n);
}
