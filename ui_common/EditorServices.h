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

    // The sequencer area, its block headers and snapshot buttons, the block chainer and the chord and
    // scale panels ask these.
    /** The plug-in window itself: the parent of a panel's menus, call-outs and confirm windows. */
    virtual juce::Component& getWindowComponent() = 0;
    /** The main panel, in whose coordinates the block randomizer is placed; nullptr when there is none. */
    virtual juce::Component* getMainPanelComponent() = 0;
    /** The main panel's randomizer placement switch (0 top, 1 left) and its mode switch's index. */
    virtual int getRandomizerPlacement() = 0;
    virtual int getModeSwitchIndex() = 0;
    /** Where a block's randomizer opens: the top area, or the side area placed for the block. */
    virtual juce::Component& getBlockRandomizerHost (int block, bool sideways) = 0;
};
