/*
 * Works out which component a press would focus and moves the focus there. The search starts at
 * the pressed component and climbs through its parents, with the pressed component's top-level
 * window passed along for the showing checks.
 */
#include "PressFocus.h"

namespace
{
/** Component::isShowing(), with the pressed window taken as showing. */
bool isShowingBeside (const juce::Component& component, const juce::Component& pressedTop)
{
    auto* c = &component;
    for (; c->getParentComponent() != nullptr; c = c->getParentComponent())
        if (! c->isVisible())
            return false;

    // The loop has stopped at the top-level component; any other window than the pressed one still
    // gets the full JUCE check.
    return c == &pressedTop ? c->isVisible() && c->isOnDesktop() : component.isShowing();
}

/** Component::grabKeyboardFocusInternal()'s walk, returning where the focus would go. */
juce::Component* walk (juce::Component& c, bool canTryParent, juce::Component* focused, const juce::Component& top)
{
    if (! isShowingBeside (c, top))
        return nullptr;

    if (c.getWantsKeyboardFocus() && (c.isEnabled() || c.getParentComponent() == nullptr))
        return &c;

    if (focused != nullptr && c.isParentOf (focused) && isShowingBeside (*focused, top))
        return nullptr;

    // The default component is tried without climbing: if it refused the focus and went back up to
    // this level, the two could call each other endlessly.
    if (auto traverser = c.createKeyboardFocusTraverser())
        if (auto* defaultComponent = traverser->getDefaultComponent (&c))
            return walk (*defaultComponent, false, focused, top);

    if (canTryParent && c.getParentComponent() != nullptr)
        return walk (*c.getParentComponent(), true, focused, top);

    return nullptr;
}
} // namespace

juce::Component* PressFocus::targetOfPressOn (juce::Component& pressed)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    auto* target = walk (pressed, true, focused, *pressed.getTopLevelComponent());
    // A target that already has the focus counts as no move.
    return target != focused ? target : nullptr;
}

void PressFocus::moveAsAClickWould (juce::Component& pressed)
{
    if (auto* target = targetOfPressOn (pressed))
        target->grabKeyboardFocus();
}
