#pragma once

#include <juce_core/juce_core.h>

/** Tells the block columns that the current scale snapshot's keys changed, so each copies the key map and
    rebuilds its step captions. The scale panel and the rack's scale unit send it; the columns listen.
    Message thread; listeners are called at once, in the order they were added. */
class ScaleKeyBroadcaster
{
public:
    struct Listener
    {
        virtual ~Listener() = default;
        virtual void scaleKeysChanged() = 0;
    };

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    void sendScaleKeysChanged()
    {
        listeners.call ([] (Listener& l) { l.scaleKeysChanged(); });
    }

private:
    juce::ListenerList<Listener> listeners;
};
