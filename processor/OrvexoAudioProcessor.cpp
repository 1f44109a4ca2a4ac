#include "OrvexoAudioProcessor.h"

#include "editor/OrvexoAudioProcessorEditor.h"

namespace
{
enum TimerIds
{
    timerTransposeWriteBack = 1,
    timerKeyLearnReady = 2,
    timerBlockDrop = 4,
    timerRackRebuild = 5,
    timerUndoRedoRefresh = 8
};

enum EditorCommands
{
    commandRebuildRack = 1002,
    commandRefreshUndoRedo = 1004
};

// Room for the MIDI of a dense block; the buffer grows only in prepareToPlay.
constexpr size_t midiBytesPerSample = 4;
} // namespace

OrvexoAudioProcessor::OrvexoAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , KvParamBase ("Orvexo", *this)
{
    restoring = true;

    paramAttacher->undoManager = &undoManager;

    const char* watched[] = { "I_e", "A_c", "B_c", "C_c", "D_c", "E_c", "F_c", "G_c", "H_c", "J_C_f" };
    for (int i = 0; i < 10; ++i)
        watchedParamIds[i] = watched[i];

    presetName = "Preset";
    snapshotClipboard.srcBlock = -1;
    snapshotClipboard.srcSnap = -1;

    setupParameters();
    loadSettings();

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

    masterTree.addListener (this);
    scheduleTimer (timerUndoRedoRefresh, 1000);
    undoManager.setMaxNumberOfStoredUnits (4096, 64);

    restoring = false;
}

OrvexoAudioProcessor::~OrvexoAudioProcessor()
{
    for (auto id :
         { timerTransposeWriteBack, timerKeyLearnReady, timerBlockDrop, timerRackRebuild, timerUndoRedoRefresh })
        stopTimer (id);

    masterTree.removeListener (this);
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
    if (currentBlockSize >= maximumExpectedSamplesPerBlock && sampleRate == currentSampleRate && ! forcePrepare)
        return;

    currentSampleRate = sampleRate;
    currentBlockSize = maximumExpectedSamplesPerBlock;

    outputMidi.ensureSize ((size_t) juce::jmax (maximumExpectedSamplesPerBlock, 1) * midiBytesPerSample);

    preparedBlockSize = maximumExpectedSamplesPerBlock;
    forcePrepare = false;
}

void OrvexoAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();
    if (numSamples > preparedBlockSize)
    {
        forcePrepare = true;
        prepareToPlay (currentSampleRate, numSamples);
    }

    buffer.clear();

    outputMidi.clear();

    if (numSamples > 0)
    {
        // The pattern's notes are generated into outputMidi here once the engines are in place.
    }

    // Incoming MIDI never reaches the host's output; swapping keeps both buffers' storage.
    midiMessages.swapWith (outputMidi);
}

//==============================================================================
juce::AudioProcessorEditor* OrvexoAudioProcessor::createEditor()
{
    return new OrvexoAudioProcessorEditor (*this, juce::Value (presetName), &undoManager);
}

int OrvexoAudioProcessor::getMainMode()
{
    float mode = 0.0f;
    getParameterValue (mode, 0);
    return (int) mode;
}

//==============================================================================
void OrvexoAudioProcessor::scheduleTimer (int timerId, int intervalMs) { startTimer (timerId, intervalMs); }

void OrvexoAudioProcessor::timerCallback (int timerId)
{
    switch (timerId)
    {
        case timerRackRebuild:
            stopTimer (timerId);
            if (auto* editor = getActiveEditor())
                editor->postCommandMessage (commandRebuildRack);
            break;

        case timerUndoRedoRefresh:
            stopTimer (timerId);
            if (auto* editor = getActiveEditor())
                editor->postCommandMessage (commandRefreshUndoRedo);
            break;

        default:
            break;
    }
}

void OrvexoAudioProcessor::parameterChanged (const juce::String&, float) {}

void OrvexoAudioProcessor::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) {}

//==============================================================================
void OrvexoAudioProcessor::setTreeProperty (juce::ValueTree tree, const juce::String& name, int value)
{
    if (tree.isValid())
        tree.setProperty (name, value, undoManager.isPerformingUndoRedo() ? nullptr : &undoManager);
}

void OrvexoAudioProcessor::setTreeProperty (juce::ValueTree tree, const juce::Identifier& name, float value)
{
    if (tree.isValid())
        tree.setProperty (name, (double) value, undoManager.isPerformingUndoRedo() ? nullptr : &undoManager);
}

void OrvexoAudioProcessor::setTreeProperty (juce::ValueTree tree, const juce::String& name, float value)
{
    setTreeProperty (tree, juce::Identifier (name), value);
}

void OrvexoAudioProcessor::setTreeProperty (juce::ValueTree tree, const juce::String& name, const juce::String& value)
{
    if (tree.isValid())
        tree.setProperty (name, value, undoManager.isPerformingUndoRedo() ? nullptr : &undoManager);
}

//==============================================================================
void OrvexoAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement root (productId);
    writeStateXml (root, {});
    copyXmlToBinary (root, destData);
}

void OrvexoAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto document = getXmlFromBinary (data, sizeInBytes))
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
    root.setTagName (productId);
    root.setAttribute ("pluginVersion", parseVersion (pluginVersionText));
    root.setAttribute ("pname", presetName.toString());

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
    restoring = true;
    bool accepted = false;

    if (document != nullptr && document->hasTagName (productId)
        && (float) document->getDoubleAttribute ("pluginVersion", 0.0) >= 0.99998f)
    {
        accepted = true;

        presetName = document->hasAttribute ("pname") ? document->getStringAttribute ("pname") : presetNameToUse;
        if (presetName.toString().isEmpty())
            presetName = "Preset";

        if (auto* mainParams = document->getChildByName ("mainparams"))
        {
            const auto newParams = juce::ValueTree::fromXml (*mainParams);

            // Snapshot parameters first, so every later value lands in the restored snapshots.
            const auto restoreFirst = [&] (int index, float fallback)
            {
                const auto node = newParams.getChildWithProperty ("id", paramIds[index]);
                if (node.isValid())
                    setParameterValue (index, node.hasProperty ("value") ? (float) node["value"] : fallback);
            };

            for (int b = 0; b < 8; ++b)
                restoreFirst (snapParamIndex[b], paramProfile.getDefault (snapParamIndex[b]));
            restoreFirst (1640, 0.0f);

            parameters.replaceState (newParams);
        }

        if (auto* tree = document->getChildByName ("mastertree"))
        {
            const auto newTree = juce::ValueTree::fromXml (*tree);
            if (newTree != masterTree)
                masterTree.copyPropertiesAndChildrenFrom (newTree, nullptr);
        }
    }

    restoring = false;
    firstRestorePending = false;
    undoManager.clearUndoHistory();
    scheduleTimer (timerRackRebuild, 10);
    scheduleTimer (timerUndoRedoRefresh, 500);
    return accepted;
}
