/*
 * Searches upwards from the component's parent, so the editor itself gives null.
 */
#include "FindParentEditor.h"

#include "editor/OrvexoAudioProcessorEditor.h"

OrvexoAudioProcessorEditor* findParentEditor (juce::Component* component)
{
    return component != nullptr ? component->findParentComponentOfClass<OrvexoAudioProcessorEditor>() : nullptr;
}
