#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What a panel asks of the plug-in window it sits in: the window's own answers (its message window,
    menus, scale). The editor implements it; panels reach it through their EditorContext. Message
    thread. */
class EditorServices
{
public:
    virtual ~EditorServices() = default;

    /** The window's scale (1 at the design size). */
    virtual float getWindowScale() const = 0;

    /** Shows the text in the plug-in's own message window. */
    virtual void showMessage (const juce::String& text) = 0;

    // Asked by the MIDI FX rack: its unit and insert menus and the notepad's note window open over it.
    /** The window component that menus and floating windows are added to; null outside a window. */
    virtual juce::Component* getPopupParent() = 0;
};
