#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "lookandfeel/AniStepFade.h"

#include <functional>
#include <vector>

/** One fade tick of every step widget in a component, on screen or not (a tick of one at rest does
    nothing), so that a test or a bench can run the animation clock's frames itself. */
inline void collectFadeTicks (juce::Component& c, std::vector<std::function<void()>>& ticks)
{
    if (auto* s = dynamic_cast<AniStepFade<juce::Slider>*> (&c))
        ticks.push_back ([s] { s->timerCallback(); });
    else if (auto* b = dynamic_cast<AniStepFade<juce::TextButton>*> (&c))
        ticks.push_back ([b] { b->timerCallback(); });
    else if (auto* x = dynamic_cast<AniStepFade<juce::ComboBox>*> (&c))
        ticks.push_back ([x] { x->timerCallback(); });

    for (auto* child : c.getChildren())
        collectFadeTicks (*child, ticks);
}
