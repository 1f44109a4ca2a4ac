#include "OrvexoAudioProcessor.h"

#include "processor/EditorCommandIds.h"
#include "processor/HostKind.h"
#include "processor/SnapshotNodes.h"
#include "processor/StateXmlWriter.h"
#include "processor/UndoStep.h"
#include "processor/UntrustedXml.h"

#include <memory>
#include <optional>

namespace
{
enum TimerIds
{
    timerBlockDrop = 4,
    timerRackRebuild = 5,
    timerUndoRedoRefresh = 8
};

// What the key scan leaves to the message thread, in the order of keyRequests' list.
enum KeyRequests
{
    requestTransposeWriteBack,
    requestKeyLearnReady
};

// A destructor on another thread than the message thread cannot stop a timer callback that the message
// thread has just picked; once a message posted now has been delivered, any such callback is over. The
// wait is bounded: a message thread that is stuck (or gone) costs a fifth of a second, never a hang.
void waitForMessageThreadToPass()
{
    // JUCE's own check under its lock: the destructor is never on the audio thread, and a thread the
    // loop has just left must still wait here.
    if (juce::MessageManager::existsAndIsCurrentThread()
        || juce::MessageManager::getInstanceWithoutCreating() == nullptr)
        return;

    auto passed = std::make_shared<juce::WaitableEvent>();
    if (juce::MessageManager::callAsync ([passed] { passed->signal(); }))
        passed->wait (200);
}
} // namespace

OrvexoAudioProcessor::OrvexoAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , KvParamBase ("Orvexo", *this)
    , keyRequests ({ { 50, [this] { setParameterValue (1648, (float) model.midiFx.tpAmount); } },
                     { 300, [this] { model.learnedNotesReady = 1; } } })
{
    restoring = true;
    operationHost.messageThread.markCurrentThreadIfMessageThread();

    for (auto& value : lastSnapValues)
        value.store (std::numeric_limits<float>::quiet_NaN());

    heldNotes.reserve (maxHeldNotes);
    previewNotes.reserve (maxPreviewNotes);
    previewNoteOffs.reserve (maxPreviewNoteOffs);

    settings.presetName = "Preset";

    model.setParameterRanges (paramProfile.ids, paramProfile.ranges);
    setupParameters();
    settings.loadSettings();

    model.trigNote = settings.midiTrigNote;
    model.transposeBaseNote = settings.midiTpNote;
    model.repeatNote = settings.midiRptNote;

    mainEngine.setAlignStart (hostAlignsStart (currentHostKind()));

    // Four scale snapshots, every key of the scale on.
    for (int s = 0; s < 4; ++s)
    {
        juce::ValueTree snapshot ("snp" + juce::String (s));
        for (int k = 1; k <= 7; ++k)
            snapshot.setProperty ("J_C_d" + juce::String (k), 1, nullptr);
        for (int k = 1; k <= 5; ++k)
            snapshot.setProperty ("J_C_e" + juce::String (k), 1, nullptr);
        masterTree.appendChild (snapshot, nullptr);
    }

    model.midiFx.scale.tree = masterTree;
    model.midiFx.scale.treeGuard = &processorLock;
    model.midiFx.scale.startTimer (ScaleData::reloadTimer, 100);

    masterTree.addListener (this);
    // Controls bound to this tree edit through this instance's undo history and lock.
    paramAttacher->addTreeOwner (masterTree, undoManager, processorLock);
    scheduleTimer (timerUndoRedoRefresh, 1000);
    undoManager.setMaxNumberOfStoredUnits (4096, 64);

    // The snapshot timer reads the flag under the lock, and may already tick on JUCE's message thread.
    const StateLock::Scope scope (processorLock);
    restoring = false;

    // Every parameter counts as edited once it is made: written now, where nothing differs from its tree,
    // the first undo step (a musician's first press on a lane) writes only what it changes.
    operationHost.commitParameterEdits();
}

OrvexoAudioProcessor::~OrvexoAudioProcessor()
{
    // First, while every member is still there: a host may destroy the instance on another thread than
    // the one running its timers, or set up the next instance meanwhile.
    stopEverythingForDestruction();

    paramAttacher->removeTreeOwner (masterTree);
    masterTree.removeListener (this);
}

void OrvexoAudioProcessor::stopEverythingForDestruction()
{
    for (auto id : { timerBlockDrop, timerRackRebuild, timerUndoRedoRefresh })
        stopTimer (id);
    keyRequests.stop();

    model.midiFx.scale.stopTimer (ScaleData::reloadTimer);
    model.midiFx.stopTimer (MidiFxData::curveTimer);
    model.midiFx.stopTimer (MidiFxData::chainTimer);

    // Queued switches are dropped: applied now, they would call into a host that is destroying us.
    snapshotSwitches.shutDown();

    // A callback already running does its work under the lock: it is over once the lock is free.
    {
        const StateLock::Scope waitForCallbacks (processorLock);
        model.midiFx.scale.treeGuard = nullptr;
    }

    waitForMessageThreadToPass();
}

//==============================================================================
const juce::String OrvexoAudioProcessor::getName() const { return "Orvexo"; }

double OrvexoAudioProcessor::getTailLengthSeconds() const { return std::numeric_limits<double>::infinity(); }

const juce::String OrvexoAudioProcessor::getProgramName (int)
{
    // A VST3 program list whose only program has no name is refused by validators.
    return "Default";
}

bool OrvexoAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    if (! layouts.inputBuses.isEmpty() && layouts.inputBuses.getReference (0).size() > 0)
        return false;

    if (layouts.outputBuses.isEmpty())
        return false;

    return layouts.outputBuses.getReference (0).size() == 2;
}

//==============================================================================
void OrvexoAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    if (currentBlockSize >= maximumExpectedSamplesPerBlock && sampleRate == currentSampleRate)
        return;

    currentSampleRate = sampleRate;
    currentBlockSize = maximumExpectedSamplesPerBlock;

    // The buffer grows only here.
    outputMidi.ensureSize (MainEngine::outputBytesFor (maximumExpectedSamplesPerBlock));

    mainEngine.prepare (sampleRate, maximumExpectedSamplesPerBlock);
    clipEngine.prepare (sampleRate, maximumExpectedSamplesPerBlock);

    preparedBlockSize = maximumExpectedSamplesPerBlock;
}

void OrvexoAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();

    buffer.clear();

    outputMidi.clear();

    // A host that never prepared gets silence: nothing on this thread may allocate.
    if (numSamples > 0 && preparedBlockSize > 0)
    {
        juce::Optional<juce::AudioPlayHead::PositionInfo> position;
        if (auto* head = getPlayHead())
            position = head->getPosition();

        playBlockWithKeys (midiMessages, position, numSamples);
        addAuditionEvents (outputMidi, numSamples);
    }

    // Incoming MIDI never reaches the host's output; swapping keeps both buffers' storage.
    midiMessages.swapWith (outputMidi);
}

//==============================================================================
juce::AudioProcessorEditor* OrvexoAudioProcessor::createEditor() { return EditorFactory::createEditor (*this); }

// Hosts ask before they open a window; without an installed factory there is none to open.
bool OrvexoAudioProcessor::hasEditor() const { return EditorFactory::isInstalled(); }

int OrvexoAudioProcessor::getMainMode()
{
    float mode = 0.0f;
    getParameterValue (mode, 0);
    return (int) mode;
}

//==============================================================================
void OrvexoAudioProcessor::stopTriggeredPlayback()
{
    model.playingSnapshot = -1;
    model.stepChanged = 1;
    model.trigOn = 0;
}

void OrvexoAudioProcessor::playBlockWithKeys (const juce::MidiBuffer& keys,
                                              const juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                                              int numSamples)
{
    // The block plays in stretches that end where a key arrives, so a key takes effect at its own
    // sample (a trigger stop, the last key released) whatever the host's block size. A stretch longer
    // than the prepared size is split by the engine.
    KeyScan scan;
    scan.mode = model.mainMode;

    const auto sampleOf = [numSamples] (const juce::MidiMessageMetadata& m)
    { return juce::jlimit (0, numSamples - 1, m.samplePosition); };

    auto next = keys.cbegin();
    const auto end = keys.cend();

    for (int start = 0; start < numSamples;)
    {
        for (; next != end && sampleOf (*next) <= start; ++next)
            handleKey (*next, scan);

        auto stop = numSamples;
        for (auto k = next; k != end; ++k)
        {
            if (isKey (*k))
            {
                stop = sampleOf (*k);
                break;
            }
        }

        mainEngine.process (outputMidi, heldNotes, position, stop - start, start);
        start = stop;
    }

    finishKeyScan (scan);
}

bool OrvexoAudioProcessor::isKey (const juce::MidiMessageMetadata& metadata) noexcept
{
    const auto status = metadata.numBytes >= 2 ? (metadata.data[0] & 0xf0) : 0;
    return status == 0x80 || status == 0x90;
}

void OrvexoAudioProcessor::handleMidiInput (const juce::MidiBuffer& buffer)
{
    KeyScan scan;
    scan.mode = model.mainMode;

    for (const auto metadata : buffer)
        handleKey (metadata, scan);

    finishKeyScan (scan);
}

void OrvexoAudioProcessor::finishKeyScan (const KeyScan& scan)
{
    // Asking again restarts the delay, so a burst of keys gives one call after the last. Starting a
    // timer here would take the timer thread's lock on the audio thread.
    if (scan.transposeSet)
        keyRequests.ask (requestTransposeWriteBack);
    if (scan.keyCaptured)
        keyRequests.ask (requestKeyLearnReady);
}

void OrvexoAudioProcessor::handleKey (const juce::MidiMessageMetadata& metadata, KeyScan& scan)
{
    constexpr int transposeUnit = 1; // engine index of the TRANSP unit
    constexpr int transposeKeys = 25;

    if (! isKey (metadata))
        return;

    const int mode = scan.mode;

    const auto* data = metadata.data;
    const auto status = data[0] & 0xf0;
    const int note = data[1] & 0x7f;
    const bool press = status == 0x90 && metadata.numBytes >= 3 && data[2] > 0;

    if (mode == 1)
    {
        const auto held =
            std::find_if (heldNotes.begin(), heldNotes.end(), [note] (const HeldNote& h) { return h.note == note; });

        if (press)
        {
            if (held == heldNotes.end() && heldNotes.size() < maxHeldNotes)
            {
                heldNotes.push_back ({ metadata.samplePosition, note });
                model.heldChanged = 1;
            }
        }
        else if (held != heldNotes.end())
        {
            heldNotes.erase (std::remove_if (heldNotes.begin(),
                                             heldNotes.end(),
                                             [note] (const HeldNote& h) { return h.note == note; }),
                             heldNotes.end());
            if (! model.latch)
                model.heldChanged = 1;
        }
    }
    else if (mode == 0)
    {
        heldNotes.clear();

        if (keyLearnFirstBlock <= model.chordKeyLearnTarget && model.chordKeyLearnTarget < keyLearnBlockLimit && press)
        {
            model.learnedNotes.push (note);
            scan.keyCaptured = true;
        }

        if (model.trigMode > 0 && note == model.trigNote)
        {
            if (press)
            {
                if (! model.trigOn)
                {
                    model.trigOn = 1;
                    model.trigPressSample = metadata.samplePosition;
                }
                else if (model.trigMode == 1)
                    stopTriggeredPlayback();
            }
            else if (model.trigMode == 2)
            {
                stopTriggeredPlayback();
            }
        }

        if (model.repeatOn && note == model.repeatNote)
            model.repeatHeld = press ? 1 : 0;

        const auto& fx = model.midiFx;
        if (press && fx.hasUnit (transposeUnit) && fx.tpPower && fx.tpMidiTrig && model.transposeBaseNote <= note
            && note < model.transposeBaseNote + transposeKeys)
        {
            model.midiFx.tpAmount = note - model.transposeBaseNote;
            scan.transposeSet = true;
        }
    }
}

void OrvexoAudioProcessor::buildChordPreviewNotes (std::vector<int>& notes)
{
    float root = 0.0f, octave = 0.0f, inversion = 0.0f;
    getParameterValue (root, 1699);
    getParameterValue (octave, 1700);
    getParameterValue (inversion, 1701);
    getParameterValue (chordPreviewLevel, 1702);

    notes.clear();
    const int type = chordPreviewType.load();
    if (! juce::isPositiveAndBelow (type, (int) sharedTable->chordIntervals.size()))
        return;

    const auto& intervals = sharedTable->chordIntervals[(size_t) type];
    const int raised = (int) inversion;
    const int count = (int) intervals.size();
    const bool invert = raised >= 1 && raised <= 3 && count >= raised + 1;

    for (int i = 0; i < count && notes.size() < notes.capacity(); ++i)
    {
        // A note above the MIDI range is left out, as the chord tiles leave it out: never another note.
        const auto note = (int) root + 12 * (int) octave + intervals[(size_t) i] + (invert && i < raised ? 12 : 0);
        if (juce::isPositiveAndBelow (note, 128))
            notes.push_back (note);
    }
}

void OrvexoAudioProcessor::addAuditionEvents (juce::MidiBuffer& out, int numSamples)
{
    constexpr int auditionLength = 8000;

    if (chordPreviewRequested)
    {
        buildChordPreviewNotes (previewNotes);

        const auto velocity = (juce::uint8) juce::jlimit (0, 127, (int) std::nearbyint (chordPreviewLevel * 127.0f));
        for (auto x : previewNotes)
        {
            const int note = juce::jlimit (0, 127, x);
            out.addEvent (juce::MidiMessage::noteOn (1, note, velocity), numSamples - 1);
            if (previewNoteOffs.size() < maxPreviewNoteOffs)
                previewNoteOffs.push_back ({ note, numSamples + auditionLength });
        }
        chordPreviewRequested = false;
    }

    for (auto& pending : previewNoteOffs)
    {
        pending.samplesLeft -= numSamples;
        if (pending.samplesLeft <= 0)
            out.addEvent (juce::MidiMessage::noteOff (1, pending.note, (juce::uint8) 0),
                          juce::jmin (pending.samplesLeft + numSamples, numSamples - 1));
    }

    previewNoteOffs.erase (std::remove_if (previewNoteOffs.begin(),
                                           previewNoteOffs.end(),
                                           [] (const PreviewNoteOff& p) { return p.samplesLeft <= 0; }),
                           previewNoteOffs.end());
}

float OrvexoAudioProcessor::getPropertyAsFloat (juce::ValueTree tree, juce::Identifier name, float defaultValue)
{
    return SnapshotNodes::read (tree, name, defaultValue);
}

//==============================================================================
void OrvexoAudioProcessor::scheduleTimer (int timerId, int intervalMs) { startTimer (timerId, intervalMs); }

void OrvexoAudioProcessor::timerCallback (int timerId)
{
    operationHost.messageThread.markCurrentThread();

    switch (timerId)
    {
        case timerBlockDrop:
        {
            // While a state call holds the lock the timer keeps running: the drop lands on its next tick.
            const StateLock::TryScope lock (processorLock);
            if (! lock.isLocked())
                break;

            stopTimer (timerId);
            finishBlockDrop();
            break;
        }

        case timerRackRebuild:
            stopTimer (timerId);
            if (auto* editor = getActiveEditor())
                editor->postCommandMessage (EditorCommandIds::rebuildMidiFxRackCommand);
            break;

        case timerUndoRedoRefresh:
            stopTimer (timerId);
            if (auto* editor = getActiveEditor())
                editor->postCommandMessage (EditorCommandIds::refreshUndoRedoCommand);
            break;

        default:
            break;
    }
}

void OrvexoAudioProcessor::parameterChanged (const juce::String& parameterId, float newValue)
{
    operationHost.noteParameterEdit (parameterId);

    if (const int watched = snapshotSwitches.findWatched (parameterId); watched >= 0)
    {
        // JUCE notifies the first set of each parameter even when its value stays (a host syncs every
        // parameter once at load): a value this parameter already had asks for no switch.
        if (lastSnapValues[watched].exchange (newValue) == newValue)
            return;

        // This runs under JUCE's listener lock of the parameter, so the processor lock is only tried. The
        // switch runs here on a thread that holds the lock already (a restore, an operation) and on the
        // message thread when the lock is free; otherwise (host automation on another thread, or a
        // state call busy elsewhere) it and the model's part of this change are queued and applied on
        // the message thread, in order. Posting never locks or allocates.
        const bool holds = processorLock.isHeldByCurrentThread();
        std::optional<StateLock::TryScope> lock;

        if (! holds && operationHost.messageThread.isCurrentThread())
            lock.emplace (processorLock);

        if (! holds && ! (lock.has_value() && lock->isLocked()))
        {
            snapshotSwitches.post (watched, newValue);
            return;
        }

        const bool undoOrRedo = undoManager.isPerformingUndoRedo();

        // Undo and redo restore the snapshot nodes and the parameters themselves.
        if (! restoring && ! undoOrRedo)
            snapshotSwitches.applySwitch (watched, newValue);
    }

    if (undoManager.isPerformingUndoRedo() && processorLock.isHeldByCurrentThread())
        snapshotSwitches.requestModelResync();

    model.parameterChanged (parameterId, newValue);
}

void OrvexoAudioProcessor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    static const juce::Identifier chainText ("H_Z_a");

    if (property == chainText)
    {
        // Parsed by the MIDI FX model 100 ms later, so a burst of rack edits gives one parse.
        model.midiFx.setChainText (tree[property].toString(), 100);
        return;
    }

    if (operationHost.writerFeedsModel())
        return;

    // Stored snapshots are not what plays: only "mastertree" itself, the scale snapshots and the active
    // chainer snapshot (its block probabilities) feed the model; the operations reload what they store.
    // Undo restores nodes and parameters in an order the model cannot follow, and a removed property
    // has no value to pass on: both bring the model in line from the whole state instead.
    const bool undoOrRedo = undoManager.isPerformingUndoRedo();
    const auto* value = tree.getPropertyPointer (property);

    if (undoOrRedo || value == nullptr)
        snapshotSwitches.requestModelResync();

    const bool passes =
        undoOrRedo ? tree == masterTree : SnapshotNodes::feedsModel (tree, masterTree, model.blockChainer.currentRow);

    if (value == nullptr || ! passes)
        return;

    model.parameterChanged (property.toString(), SnapshotNodes::toFloat (*value));
}

//==============================================================================
void OrvexoAudioProcessor::switchBlockSnapshot (int storeBlock, int loadBlock, int oldSnapshot, int newSnapshot)
{
    const StateLock::Scope lock (processorLock);
    blockSnapshots.switchBlockSnapshot (storeBlock, loadBlock, oldSnapshot, newSnapshot);
}

void OrvexoAudioProcessor::initBlockSnapshot (SnapshotRef ref)
{
    const StateLock::Scope lock (processorLock);
    blockSnapshots.initBlockSnapshot (ref);
}

void OrvexoAudioProcessor::pasteBlockSnapshot (SnapshotRef source, SnapshotRef target)
{
    const StateLock::Scope lock (processorLock);
    blockSnapshots.pasteBlockSnapshot (source, target);
}

void OrvexoAudioProcessor::dropBlock (int from, int to, bool copyOnly)
{
    const StateLock::Scope lock (processorLock);
    blockDrop.dropBlock (from, to, copyOnly);
}

void OrvexoAudioProcessor::applyBlockDrop (int from, int to, bool copyOnly)
{
    const StateLock::Scope lock (processorLock);
    blockDrop.applyBlockDrop (from, to, copyOnly);
}

void OrvexoAudioProcessor::applyBlockValues (const BlockValues& values, int block)
{
    const StateLock::Scope lock (processorLock);
    blockDrop.applyBlockValues (values, block);
}

void OrvexoAudioProcessor::storeBlockSnapshot (juce::ValueTree node, int block, const BlkUnit& unit)
{
    const StateLock::Scope lock (processorLock);
    blockDrop.storeBlockSnapshot (node, block, unit);
}

void OrvexoAudioProcessor::finishBlockDrop() { blockDrop.finishBlockDrop(); }

void OrvexoAudioProcessor::randomizeBlock (int block, int lane, int resetMode)
{
    const StateLock::Scope lock (processorLock);
    blockRandomizer.randomizeBlock (block, lane, resetMode);
}

void OrvexoAudioProcessor::randomizeStepParameter (StepRandomizerContext& context, int step, int lane, float amount)
{
    const StateLock::Scope lock (processorLock);
    blockRandomizer.randomizeStepParameter (context, step, lane, amount);
}

float OrvexoAudioProcessor::randomStepValue (StepValueContext& context,
                                             bool resetMode,
                                             int lane,
                                             float current,
                                             float max,
                                             float amount,
                                             bool twoValued)
{
    return blockRandomizer.randomStepValue (context, resetMode, lane, current, max, amount, twoValued);
}

void OrvexoAudioProcessor::switchChainerSnapshot (int oldSnapshot, int newSnapshot)
{
    const StateLock::Scope lock (processorLock);
    chainerSnapshots.switchChainerSnapshot (oldSnapshot, newSnapshot);
}

void OrvexoAudioProcessor::initChainerSnapshot (int snapshot)
{
    const StateLock::Scope lock (processorLock);
    chainerSnapshots.initChainerSnapshot (snapshot);
}

void OrvexoAudioProcessor::pasteChainerSnapshot (int targetSnapshot)
{
    const StateLock::Scope lock (processorLock);
    chainerSnapshots.pasteChainerSnapshot (targetSnapshot);
}

void OrvexoAudioProcessor::switchScaleSnapshot (int oldSnapshot, int newSnapshot, juce::String name)
{
    const StateLock::Scope lock (processorLock);
    scaleSnapshots.switchScaleSnapshot (oldSnapshot, newSnapshot, name);
}

void OrvexoAudioProcessor::resetMidiFxUnit (int unit)
{
    const StateLock::Scope lock (processorLock);
    midiFxUnitReset.resetMidiFxUnit (unit);
}

void OrvexoAudioProcessor::processPendingSnapshotSwitches()
{
    const StateLock::Scope lock (processorLock);
    snapshotSwitches.processPending();
}

//==============================================================================
void OrvexoAudioProcessor::setTreeProperty (juce::ValueTree tree, const juce::String& name, int value)
{
    operationHost.setTreeProperty (tree, name, value);
}

void OrvexoAudioProcessor::setTreeProperty (juce::ValueTree tree, const juce::Identifier& name, float value)
{
    operationHost.setTreeProperty (tree, name, value);
}

void OrvexoAudioProcessor::setTreeProperty (juce::ValueTree tree, const juce::String& name, float value)
{
    operationHost.setTreeProperty (tree, name, value);
}

void OrvexoAudioProcessor::setTreeProperty (juce::ValueTree tree, const juce::String& name, const juce::String& value)
{
    operationHost.setTreeProperty (tree, name, value);
}

//==============================================================================
void OrvexoAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // Any thread. The lock keeps every writer of the trees out for the copy; the parameter copy flushes
    // pending values through the undo manager under the parameter state's own lock, which also keeps out
    // its flush timer. Nothing here waits for the message thread or the audio thread.
    const StateLock::Scope lock (processorLock);

    // The same document as writeStateXml builds, written straight to text in the wrapping that
    // copyXmlToBinary uses ("VC2!", the text length, the UTF-8 text and a terminating zero).
    destData.reset();
    {
        juce::MemoryOutputStream out (destData, false);
        out.writeInt (0x21324356);
        out.writeInt (0);

        StateXmlWriter writer (out);
        writer.openElement (productId);
        writer.attribute ("pluginVersion", parseVersion (pluginVersionText));
        writer.attribute ("pname", settings.presetName.toString());
        writer.closeOpening (true);

        const auto params = parameters.copyState();
        if (params.isValid())
            writer.writeTree (params, "mainparams");

        if (masterTree.isValid())
            writer.writeTree (masterTree);

        writer.closeElement (productId);
        out.writeByte (0);
    }

    static_cast<juce::uint32*> (destData.getData())[1] =
        juce::ByteOrder::swapIfBigEndian ((juce::uint32) destData.getSize() - 9);
}

void OrvexoAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // A blob nested too deep for the parser is ignored like one that is no document.
    if (auto document = UntrustedXml::fromBinary (data, sizeInBytes))
        restoreStateFromXml (document.get(), 0, {});
}

juce::XmlElement OrvexoAudioProcessor::createStateXml (const juce::String& name)
{
    juce::XmlElement root (productId);
    writeStateXml (root, name);
    return root;
}

void OrvexoAudioProcessor::writeStateXml (juce::XmlElement& root, const juce::String&)
{
    const StateLock::Scope lock (processorLock);

    root.setTagName (productId);
    root.setAttribute ("pluginVersion", parseVersion (pluginVersionText));
    root.setAttribute ("pname", settings.presetName.toString());

    const auto params = parameters.copyState();
    if (params.isValid())
    {
        if (auto xml = params.createXml())
        {
            xml->setTagName ("mainparams");
            root.addChildElement (xml.release());
        }
    }

    if (masterTree.isValid())
        root.addChildElement (masterTree.createXml().release());
}

bool OrvexoAudioProcessor::restoreStateFromXml (const juce::XmlElement* document,
                                                int,
                                                const juce::String& presetNameToUse)
{
    // Any thread; see getStateInformation.
    const StateLock::Scope lock (processorLock);

    // Snapshot switches that host automation queued before this call come first, as they would have on
    // the next tick; applied after it, they would switch away from the restored snapshots, if only for a
    // moment. Only those: switches queued meanwhile wait for the next tick, so the restore ends whatever
    // the automation does. They record no undo, as the history is cleared below anyway.
    {
        const juce::ScopedValueSetter<bool> noUndo (operationHost.undoSuspended, true);
        snapshotSwitches.processPending();
    }

    restoring = true;
    const bool accepted = document != nullptr && document->hasTagName (productId)
                          && (float) document->getDoubleAttribute ("pluginVersion", 0.0) >= 0.99998f;

    if (accepted)
        restoreAcceptedDocument (*document, presetNameToUse);

    restoring = false;
    firstRestorePending = false;
    clearUndoHistoryUnderParameterLock();
    scheduleTimer (timerRackRebuild, 10);
    scheduleTimer (timerUndoRedoRefresh, 500);
    model.midiFx.scaleUpdatesHeld = 0;
    return accepted;
}

void OrvexoAudioProcessor::clearUndoHistoryUnderParameterLock()
{
    // The parameter state writes pending parameter values through the undo manager on its own timer,
    // under its own lock, on the message thread: this may run on another thread, so the history is only
    // touched under that lock. The copy writes what the restore set (it belongs to the load, not to a
    // step), and handing the state its own tree changes nothing but clears the history.
    juce::ignoreUnused (parameters.copyState());
    parameters.replaceState (parameters.state);
}

void OrvexoAudioProcessor::restoreAcceptedDocument (const juce::XmlElement& document,
                                                    const juce::String& presetNameToUse)
{
    // What the MIDI FX lock keeps: the unit settings and scale rows, and every MIDI FX parameter as the
    // host sees it (the model does not hold all of them).
    MidiFxData savedFx;
    model.midiFx.copyTo (savedFx);
    float savedFxParams[lastMidiFxParam - firstMidiFxParam + 1];
    for (int i = firstMidiFxParam; i <= lastMidiFxParam; ++i)
        getParameterValue (savedFxParams[i - firstMidiFxParam], i);

    const auto version = (float) document.getDoubleAttribute ("pluginVersion", 0.0);

    auto& presetName = settings.presetName;
    presetName = document.hasAttribute ("pname") ? document.getStringAttribute ("pname") : presetNameToUse;
    if (presetName.toString().isEmpty())
        presetName = "Preset";

    const auto lockIsOn = [this]
    { return masterTree.isValid() && getPropertyAsFloat (masterTree, "Z_s", 0.0f) > 0.5f; };

    if (auto* mainParams = document.getChildByName ("mainparams"))
    {
        const bool lock = lockIsOn();
        auto newParams = juce::ValueTree::fromXml (*mainParams);
        keepFiniteParameterValues (newParams);

        // Snapshot parameters first, so every later value lands in the restored snapshots.
        const auto restoreFirst = [&] (int index, float fallback)
        {
            const auto node = newParams.getChildWithProperty ("id", paramIds[index]);
            if (node.isValid())
                setParameterValue (index, getPropertyAsFloat (node, "value", fallback));
        };

        for (int b = 0; b < 8; ++b)
            restoreFirst (snapParamIndex[b], paramProfile.getDefault (snapParamIndex[b]));
        restoreFirst (chainerSnapParam, 0.0f);

        if (! firstRestorePending && lock)
            model.midiFx.scaleUpdatesHeld = 1;

        parameters.replaceState (newParams);
    }

    const bool lock = lockIsOn();
    const auto saved = masterTree.createCopy();

    if (auto* treeXml = document.getChildByName ("mastertree"))
    {
        const auto newTree = juce::ValueTree::fromXml (*treeXml);
        if (newTree != masterTree)
            masterTree.copyPropertiesAndChildrenFrom (newTree, nullptr);

        // Documents before 1.02 kept the first scale snapshot's root in the parameters only.
        auto firstScale = masterTree.getChildWithName ("snp0");
        auto& scale = model.midiFx.scale;
        if (version < 1.02f && scale.currentRow == 0 && firstScale.isValid())
        {
            firstScale.setProperty ("J_C_b", scale.roots[0].root.get(), nullptr);
            firstScale.setProperty ("J_C_c", scale.roots[0].rootShift ? 1.0 : 0.0, nullptr);
        }

        model.loadFromTree (masterTree);
    }

    // The lock setting itself survives every load after the first; written only where the restored
    // tree says otherwise, so a state set back unchanged saves the same bytes.
    if (! firstRestorePending && lock != lockIsOn())
        masterTree.setProperty ("Z_s", lock ? 1.0 : 0.0, nullptr);

    if (! firstRestorePending && lock)
        restoreLockedMidiFx (saved, savedFx, savedFxParams);

    // JUCE notifies only the values that changed; the model must end equal to the parameters and the
    // tree whatever it held before, so everything is pushed once more.
    for (int i = 0; i < numParameters; ++i)
    {
        float value = 0.0f;
        getParameterValue (value, i);
        model.parameterChanged (paramIds[i], value);
    }
    model.loadWorkingCopyFromTree (masterTree);
}

void OrvexoAudioProcessor::keepFiniteParameterValues (juce::ValueTree& newParams)
{
    // A document may carry values like "nan" or "inf"; JUCE would hand them to the parameter as they are.
    static const juce::Identifier idProperty ("id"), valueProperty ("value");

    for (auto child : newParams)
    {
        if (! child.hasProperty (valueProperty))
            continue;

        const auto value = getPropertyAsFloat (child, valueProperty, 0.0f);
        if (std::isfinite (value))
            continue;

        if (auto* param = parameters.getParameter (child[idProperty].toString()))
            child.setProperty (valueProperty, param->convertFrom0to1 (param->getValue()), nullptr);
        else
            child.removeProperty (valueProperty, nullptr);
    }
}

void OrvexoAudioProcessor::restoreLockedMidiFx (const juce::ValueTree& saved,
                                                const MidiFxData& savedFx,
                                                const float* savedFxParams)
{
    const auto restoreParams = [&] (int first, int last)
    {
        for (int i = first; i <= last; ++i)
            setParameterValue (i, savedFxParams[i - firstMidiFxParam]);
    };

    masterTree.setProperty ("H_Z_a", saved.getProperty ("H_Z_a", juce::String()), nullptr);
    restoreParams (1645, 1649);

    for (int index : { 1650, 1653, 1651, 1652 })
        restoreParams (index, index);

    static const char* keyIds[] = { "J_C_d1", "J_C_d2", "J_C_d3", "J_C_d4", "J_C_d5", "J_C_d6",
                                    "J_C_d7", "J_C_e1", "J_C_e2", "J_C_e3", "J_C_e4", "J_C_e5" };

    for (int s = 0; s < ScaleData::numRows; ++s)
    {
        model.midiFx.scale.setRow (s, savedFx.scale.getRow (s));

        const juce::Identifier nodeType ("snp" + juce::String (s));
        const auto savedNode = saved.getChildWithName (nodeType);
        if (! savedNode.isValid())
            continue;

        auto node = masterTree.getChildWithName (nodeType);
        if (! node.isValid())
        {
            node = juce::ValueTree (nodeType);
            masterTree.appendChild (node, nullptr);
        }

        node.setProperty ("J_C_b", savedNode.getProperty ("J_C_b", 0), nullptr);
        node.setProperty ("J_C_c", savedNode.getProperty ("J_C_c", 0), nullptr);
        node.setProperty ("J_C_z", savedNode.getProperty ("J_C_z", juce::String()), nullptr);
        for (auto* key : keyIds)
            node.setProperty (key, savedNode.getProperty (key, 1), nullptr);
    }

    restoreParams (1654, 1687);
    masterTree.setProperty ("J_G_b", saved.getProperty ("J_G_b", juce::String()), nullptr);
    restoreParams (1688, 1697);
}
