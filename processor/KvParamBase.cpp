#include "KvParamBase.h"

KvParamBase::KvParamBase (const juce::String& productIdToUse, juce::AudioProcessor& processor)
    : parameters (processor, &undoManager, juce::Identifier (productIdToUse), createParameterLayout())
    , productId (productIdToUse)
{
    for (int b = 0; b < 8; ++b)
        snapParamIndex[b] = 14 + paramProfile.blockStride * b;

    fillMissingParameterValues();
    undoManager.clearUndoHistory();
}

void KvParamBase::fillMissingParameterValues()
{
    // JUCE's parameter state starts its flush timer before it links its parameters to their tree nodes:
    // a tick on JUCE's message thread while it builds them (a slow build, a loaded machine) takes their
    // first flush and writes it to no node, and a node left without its value saves without one. Under
    // the parameter state's lock (its copy and its replace), so a tick meanwhile waits.
    static const juce::Identifier valueKey ("value"), idKey ("id");
    auto tree = parameters.copyState();
    auto filled = false;

    for (auto child : tree)
    {
        if (child.hasProperty (valueKey))
            continue;

        // What the flush would have written: the parameter state's own value of it.
        if (auto* value = parameters.getRawParameterValue (child[idKey].toString()))
        {
            child.setProperty (valueKey, value->load(), nullptr);
            filled = true;
        }
    }

    if (filled)
        parameters.replaceState (tree);
}

KvParamBase::~KvParamBase() = default;

juce::AudioProcessorValueTreeState::ParameterLayout KvParamBase::createParameterLayout()
{
    auto group = std::make_unique<juce::AudioProcessorParameterGroup> ("global", "Global", " | ");

    // Flags by index, so building the layout does not search the index lists once per parameter.
    std::vector<bool> automatable ((size_t) numParameters, true), discrete ((size_t) numParameters, false);
    for (auto i : paramProfile.nonAutomatableIndices)
        if (juce::isPositiveAndBelow (i, numParameters))
            automatable[(size_t) i] = false;
    for (auto i : paramProfile.discreteIndices)
        if (juce::isPositiveAndBelow (i, numParameters))
            discrete[(size_t) i] = true;

    for (int i = 0; i < numParameters; ++i)
    {
        const auto attributes = juce::AudioProcessorValueTreeStateParameterAttributes()
                                    .withStringFromValueFunction (paramProfile.textFunctions[(size_t) i])
                                    .withLabel (paramProfile.labels[i])
                                    .withAutomatable (automatable[(size_t) i])
                                    .withDiscrete (discrete[(size_t) i]);

        group->addChild (
            std::make_unique<juce::AudioProcessorValueTreeState::Parameter> (juce::ParameterID (paramProfile.ids[i], 1),
                                                                             paramProfile.names[i],
                                                                             paramProfile.ranges.getReference (i),
                                                                             paramProfile.defaults[i],
                                                                             attributes));
    }

    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::move (group));
    return layout;
}

void KvParamBase::setupParameters()
{
    paramIds.clearQuick();
    paramIds.ensureStorageAllocated (numParameters);
    paramByIndex.assign ((size_t) numParameters, nullptr);

    // The processor holds the parameters in catalogue order, so index i is the i-th parameter.
    const auto& hostParams = parameters.processor.getParameters();

    for (int i = 0; i < numParameters; ++i)
    {
        const auto& id = paramProfile.ids[i];
        auto* param = dynamic_cast<juce::AudioParameterFloat*> (hostParams[i]);

        if (param != nullptr && param->getParameterID() == id)
        {
            parameters.addParameterListener (id, this);
            paramByIndex[(size_t) i] = param;
        }

        paramIds.add (id);
        parameterChanged (id, paramProfile.defaults[i]);
    }

    masterTree = juce::ValueTree ("mastertree");
    masterTree.appendChild (juce::ValueTree ("snaptree"), nullptr);
}

void KvParamBase::setParameterValue (int index, float value)
{
    if (! juce::isPositiveAndBelow (index, (int) paramByIndex.size()))
        return;

    // Values from documents and snapshot nodes may lie outside the range or not be numbers at all.
    if (auto* param = paramByIndex[(size_t) index]; param != nullptr && std::isfinite (value))
    {
        const auto& range = param->getNormalisableRange();
        const auto normalised = range.convertTo0to1 (juce::jlimit (range.start, range.end, value));

        // A write that changes nothing tells the host nothing. A host may apply the edit late: JUCE's
        // own hosting queues edits that come from a plug-in's background message thread, so one sent
        // just before a state restore would land after it and undo that part of the restore.
        if (static_cast<const juce::AudioProcessorParameter*> (param)->getValue() != normalised)
            param->setValueNotifyingHost (normalised);
    }
}

void KvParamBase::getParameterValue (float& out, int index) const
{
    if (! juce::isPositiveAndBelow (index, (int) paramByIndex.size()))
        return;

    if (auto* param = paramByIndex[(size_t) index])
        out = param->get();
}

void KvParamBase::undo()
{
    const StateLock::Scope lock (processorLock);

    if (undoManager.canUndo())
    {
        undoManager.undo();
        updateUndoRedoState();
    }
}

void KvParamBase::redo()
{
    const StateLock::Scope lock (processorLock);

    if (undoManager.canRedo())
    {
        undoManager.redo();
        updateUndoRedoState();
    }
}

void KvParamBase::updateUndoRedoState()
{
    const StateLock::Scope lock (processorLock);
    canUndo = undoManager.canUndo();
    canRedo = undoManager.canRedo();
}

double KvParamBase::parseVersion (const juce::String& text)
{
    juce::StringArray tokens;
    tokens.addTokens (text, ".", "\"");

    // The last token is a fraction whose digit count decides its weight: "33" in "1.0.33" is 0.033.
    const auto fraction = [] (const juce::String& token)
    { return token.getDoubleValue() / std::pow (10.0, (double) (juce::jmax (token.length(), 1) + 1)); };

    if (tokens.size() == 3)
        return tokens[0].getDoubleValue() + tokens[1].getDoubleValue() * 0.1 + fraction (tokens[2]);

    if (tokens.size() == 2)
        return tokens[0].getDoubleValue() + fraction (tokens[1]);

    return 1.0;
}
