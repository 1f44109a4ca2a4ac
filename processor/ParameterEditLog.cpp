#include "processor/ParameterEditLog.h"

namespace
{
const juce::Identifier parameterIdProperty ("id");
const juce::Identifier parameterValueProperty ("value");
} // namespace

ParameterEditLog::ParameterEditLog (juce::AudioProcessorValueTreeState& stateToUse, juce::UndoManager& undoManagerToUse)
    : state (stateToUse)
    , undoManager (undoManagerToUse)
    , numParameters (stateToUse.processor.getParameters().size())
    , edited (std::make_unique<std::atomic<bool>[]> ((size_t) numParameters))
{
}

void ParameterEditLog::noteEdit (const juce::String& parameterId) noexcept
{
    // The parameter state's lookup is a search of a map that never changes after construction.
    const auto* parameter = state.getParameter (parameterId);
    const int index = parameter != nullptr ? parameter->getParameterIndex() : -1;

    if (juce::isPositiveAndBelow (index, numParameters))
        edited[(size_t) index].store (true, std::memory_order_relaxed);
    else
        unplacedEdit.store (true, std::memory_order_relaxed);

    anyEdited.store (true, std::memory_order_release);
}

void ParameterEditLog::commit()
{
    if (! anyEdited.exchange (false, std::memory_order_acq_rel))
        return;

    const bool copy =
        unplacedEdit.exchange (false, std::memory_order_relaxed) || ! juce::MessageManager::existsAndIsCurrentThread();

    if (copy)
    {
        for (int i = 0; i < numParameters; ++i)
            edited[(size_t) i].store (false, std::memory_order_relaxed);

        juce::ignoreUnused (state.copyState());
        return;
    }

    refreshChildren();
    bool written = true;

    // A plain read first: an exchange of every flag is a locked write each, most of a commit's time.
    for (int i = 0; i < numParameters; ++i)
    {
        auto& flag = edited[(size_t) i];
        if (flag.load (std::memory_order_relaxed) && flag.exchange (false, std::memory_order_relaxed) && written)
            written = write (i);
    }

    // A parameter without its child in the tree: the parameter state knows better.
    if (! written)
        juce::ignoreUnused (state.copyState());
}

void ParameterEditLog::refreshChildren()
{
    if (childrenOf == state.state && (int) children.size() == numParameters)
        return;

    childrenOf = state.state;
    children.assign ((size_t) numParameters, {});
    values.resize ((size_t) numParameters, nullptr);

    for (auto child : state.state)
    {
        const auto id = child[parameterIdProperty].toString();
        if (const auto* parameter = state.getParameter (id))
        {
            if (const int index = parameter->getParameterIndex(); juce::isPositiveAndBelow (index, numParameters))
            {
                children[(size_t) index] = child;
                if (values[(size_t) index] == nullptr)
                    values[(size_t) index] = state.getRawParameterValue (id);
            }
        }
    }
}

bool ParameterEditLog::write (int index)
{
    const auto* raw = values[(size_t) index];
    auto& child = children[(size_t) index];

    if (raw == nullptr || child.getParent() != state.state)
        return false;

    // The parameter state's own value, which it sets before it tells its listeners of the change.
    const float value = raw->load();

    // As the parameter state writes it: through the history only when the tree holds another value.
    if (const auto* stored = child.getPropertyPointer (parameterValueProperty))
    {
        if ((float) *stored != value)
            child.setProperty (parameterValueProperty, value, &undoManager);
    }
    else
    {
        child.setProperty (parameterValueProperty, value, nullptr);
    }

    return true;
}
