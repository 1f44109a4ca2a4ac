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
    // The window's own panels (editor/) ask these.
    /** The plug-in window: the floating windows, call-outs and menus of the panels sit in it. */
    /** The main mode the window follows: 0 SEQ, 1 ARP. */
    virtual int getMainMode() = 0;
    /** Applies the main mode to the whole window (the SEQ / ARP switch asks). */
    virtual void applyPlayMode() = 0;
    /** Sizes the window for the stored scale and layout width (WIDE asks). */
    virtual void applyLayoutWidth() = 0;
    virtual void closeChordPool() = 0;
    virtual void closeColourEditor() = 0;
    virtual void closeMessage() = 0;
    /** Pushes the stored user colours to every panel that shows them. */
    virtual void applyUserColours() = 0;
    /** The trigger, transpose and repeat key notes changed: the panels that name them refresh. */
    virtual void refreshKeyNotes() = 0;
    virtual void openPluginMenu (juce::Button& button) = 0;
    virtual void openPresetMenuAt (juce::Button& button) = 0;
    virtual void stepToPreset (bool next) = 0;
    /** A command of the plug-in, preset or save menus (KvMainMenuHandler's ids). */
    virtual void runMenuCommand (int id) = 0;
    /** Writes what the panels still hold back on a timer (before an undo: as its own step). */
    virtual void writePendingEdits (bool asUndoStep) = 0;
    /** After an undo or redo: the size is stored and the chainer's unbound displays follow shortly, and
        the MIDI FX rack follows the chain when the step changed it. */
    virtual void followUndoStep (bool chainChanged) = 0;
};
