/*
 * Polls the main mouse source on a timer and shows the tip that getTipFor finds, so moving onto a
 * component without one clears the text.
 */
#include "TooltipComponent.h"

TooltipComponent::TooltipComponent()
{
    setName ("tooltip");

    // A touch screen has no pointer resting over a control.
    if (! juce::Desktop::getInstance().getMainMouseSource().isTouch())
        startTimer (pollIntervalMs);
}

TooltipComponent::~TooltipComponent() { stopTimer(); }

void TooltipComponent::timerCallback()
{
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    auto* component = source.isMouse() ? source.getComponentUnderMouse() : nullptr;
    setText (getTipFor (component), juce::dontSendNotification);
}

juce::String TooltipComponent::getTipFor (juce::Component* component)
{
    if (component == nullptr || component->isCurrentlyBlockedByAnotherModalComponent())
        return {};

    // Parents are not asked: a child that is no TooltipClient gives an empty text even inside a
    // control with a tip.
    if (auto* client = dynamic_cast<juce::TooltipClient*> (component))
        return client->getTooltip();

    return {};
}
