/*
 * Reads back the operands that a confirm window leaves on its target, and opens such a window in a
 * call-out box.
 */
#include "ConfirmWindowTools.h"

namespace ConfirmWindowTools
{
int readIntProperty (const juce::Component* component, const juce::Identifier& name)
{
    if (component == nullptr)
        return -1;

    const auto* value = component->getProperties().getVarPointer (name);
    // Text that is not a number gives 0, so -1 marks only an absent value or a stored -1.
    return value != nullptr ? value->toString().getIntValue() : -1;
}

juce::CallOutBox& launch (std::unique_ptr<juce::Component> window,
                          juce::Component& target,
                          juce::Component& editor,
                          juce::Colour boxBackground)
{
    // The box is a child of the editor, so the target's bounds are converted to the editor's
    // coordinates.
    const auto area = editor.getLocalArea (&target, target.getLocalBounds());
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (window), area, &editor);
    box.setColour (juce::BubbleComponent::backgroundColourId, boxBackground);
    box.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xff808080));
    box.setAlwaysOnTop (true);
    return box;
}
} // namespace ConfirmWindowTools
