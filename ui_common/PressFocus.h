#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The keyboard focus a press moves, as JUCE moves it before a component's mouseDown, for the step lanes
    that take every press of a drag themselves.

    JUCE asks at each level it walks whether the window is showing, and on X11 each answer is a round
    trip to the display server (several per press, the most of a press's time on a busy machine). A
    component that has just been pressed is in a showing window, so here the walk takes that as known
    and asks only about windows other than the pressed one's. The component then lets JUCE take no focus
    at a press (setMouseClickGrabsKeyboardFocus (false)) and calls moveAsAClickWould() first in its
    mouseDown. The focus goes where JUCE's would: to the first ancestor that wants it, or to the first
    component of the nearest level that has one, unless it already lies within that level; a focus that
    moves is reported to the components as changed directly rather than by a mouse click. Message
    thread. */
class PressFocus
{
public:
    /** The component a press on it gives the keyboard focus to; null when the focus stays where it is. */
    static juce::Component* targetOfPressOn (juce::Component& pressed);

    /** Gives the focus to that component, when there is one. */
    static void moveAsAClickWould (juce::Component& pressed);
};
