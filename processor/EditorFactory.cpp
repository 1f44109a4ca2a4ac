#include "processor/EditorFactory.h"

#include <atomic>

namespace
{
// Hosts may build instances on several threads at once; each entry point installs the same values.
std::atomic<EditorFactory::Create> installedCreate { nullptr };
std::atomic<EditorFactory::HoldResources> installedHold { nullptr };
} // namespace

void EditorFactory::install (Create create, HoldResources holdResources) noexcept
{
    installedHold.store (holdResources);
    installedCreate.store (create);
}

bool EditorFactory::isInstalled() noexcept { return installedCreate.load() != nullptr; }

juce::AudioProcessorEditor* EditorFactory::createEditor (OrvexoAudioProcessor& processor)
{
    if (auto create = installedCreate.load())
        return create (processor);

    return nullptr;
}

std::shared_ptr<void> EditorFactory::holdResources()
{
    if (auto hold = installedHold.load())
        return hold();

    return {};
}
