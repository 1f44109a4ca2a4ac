/*
 * Starts a drag of files out of the window, through an installed replacement function if there is
 * one, otherwise through JUCE.
 */
#include "ExternalFileDrag.h"

namespace
{
// Created on first use, so it works whatever the order of static initialisation; it starts empty,
// which selects JUCE.
ExternalFileDrag::Starter& currentStarter()
{
    static ExternalFileDrag::Starter starter;
    return starter;
}
} // namespace

bool ExternalFileDrag::start (const juce::StringArray& files,
                              bool canMoveFiles,
                              juce::Component* source,
                              std::function<void()> onDone)
{
    if (auto& starter = currentStarter())
        return starter (files, canMoveFiles, source, std::move (onDone));

    return juce::DragAndDropContainer::performExternalDragDropOfFiles (files, canMoveFiles, source, std::move (onDone));
}

void ExternalFileDrag::setStarter (Starter newStarter) { currentStarter() = std::move (newStarter); }
