#pragma once

#include "editor/OrvexoAudioProcessorEditor.h"
#include "processor/OrvexoAudioProcessor.h"
#include "support/MessagePump.h"

#include <functional>
#include <memory>
#include <vector>

/** Runs the rest of the current test on an X screen of exactly width × height pixels.

    The test program starts its own Xvfb of that size, runs this one test again in a child process on it,
    reports the child's output and result here and returns from the test body; so parallel tests never
    share a display (focus and pointer). With ORVEXO_RIG_SHARED_DISPLAY set, a display that already has
    that size is used as it is. */
#define EDITOR_RIG_SCREEN(width, height)                  \
    do                                                    \
    {                                                     \
        if (! EditorRig::runHereOnScreen (width, height)) \
            return;                                       \
    } while (false)

/** Opens the real editor on a real processor, on the desktop as a host would, and drives it as a user
    does: every mouse and key event goes in through the window's peer at window coordinates, so JUCE's
    own hit testing decides which component gets it: a hidden or covered one does not, and a disabled
    widget ignores it as JUCE's widgets do.

    Each rig has a fresh HOME and TMPDIR (the settings file lives under HOME), made when the rig is built
    and removed with it; the environment is put back afterwards. Settings written before open() are what
    the processor reads when it is created.

    Window coordinates are the editor's own pixels: the editor is the window's top-level component and
    the rig places it at the screen's top-left corner.
*/
class EditorRig
{
public:
    EditorRig();
    ~EditorRig();

    /** See EDITOR_RIG_SCREEN. True in the process that should run the test body. */
    static bool runHereOnScreen (int width, int height);

    //==============================================================================
    // The user's settings file.

    /** Where the processor keeps the settings: HOME/Korvalis/Orvexo.ini. */
    juce::File settingsFile() const;

    /** Writes keys into the settings file (creating it); call before open() to start with them. */
    void writeSettings (const juce::StringPairArray& values);

    /** A key as the file on disk holds it now; empty when the file or the key is missing. */
    juce::String readSetting (const juce::String& key) const;
    bool hasSetting (const juce::String& key) const;

    juce::File homeFolder() const { return home; }
    juce::File tempFolder() const { return temp; }

    //==============================================================================
    // Processor and editor.

    /** The processor, created on first use (after the settings written so far). */
    OrvexoAudioProcessor& processor();

    /** Creates the editor through the processor, as the host asks for it, puts it on the desktop and
        shows it; pumps the message loop until it has been painted once. */
    OrvexoAudioProcessorEditor& open();

    /** As open(), but runs no message: the editor as its window's first paint finds it, before any timer
        or asynchronous update of its own has run. */
    OrvexoAudioProcessorEditor& openWithoutMessages();

    /** Deletes the editor, as a host closing its window does. The processor stays. */
    void close();

    bool isOpen() const { return editorHolder != nullptr; }
    OrvexoAudioProcessorEditor& editor();
    juce::ComponentPeer& peer();

    /** Prepares the processor and runs one audio block on this thread (as a host's audio thread would). */
    void processBlock (int numSamples = 512);

    //==============================================================================
    // Finding components: the editor's tree first, then every other window on the desktop (call-out
    // boxes without a parent live there).

    juce::Component* findById (const juce::String& componentId) const;
    std::vector<juce::Component*> findAll (const std::function<bool (juce::Component&)>& match) const;

    template <typename T>
    T* find (int index = 0) const
    {
        auto all = findAll ([] (juce::Component& c) { return dynamic_cast<T*> (&c) != nullptr; });
        return index < (int) all.size() ? dynamic_cast<T*> (all[(size_t) index]) : nullptr;
    }

    template <typename T>
    T* find (const juce::String& componentId) const
    {
        auto all = findAll ([&] (juce::Component& c)
                            { return dynamic_cast<T*> (&c) != nullptr && c.getComponentID() == componentId; });
        return all.empty() ? nullptr : dynamic_cast<T*> (all.front());
    }

    template <typename T>
    std::vector<T*> findAllOf() const
    {
        std::vector<T*> result;
        for (auto* c : findAll ([] (juce::Component& x) { return dynamic_cast<T*> (&x) != nullptr; }))
            result.push_back (dynamic_cast<T*> (c));
        return result;
    }

    /** A text button of the editor by its text (the first in tree order). */
    juce::Button* findButton (const juce::String& text) const;

    //==============================================================================
    // What the user sees.

    /** The component's bounds in window pixels, through every transform on the way; empty when it is
        not inside the editor. */
    juce::Rectangle<int> bounds (const juce::Component& component) const;
    juce::Rectangle<float> boundsF (const juce::Component& component) const;

    /** Visible on the screen: itself and all its parents visible, and inside the editor's window. */
    static bool showing (const juce::Component& component);

    /** A button's or label's text, a combo box's shown text; empty for anything else. */
    static juce::String text (const juce::Component& component);
    static juce::String tooltip (const juce::Component& component);

    /** The component under a window point, as JUCE's hit testing finds it. */
    juce::Component* componentAt (juce::Point<float> windowPoint);

    /** Renders the window and writes it as name.png into the build folder's "screenshots" folder, once
        waitUntilStill() holds (a failed wait fails the test and the picture is still written). */
    juce::Image screenshot (const juce::String& name);
    static juce::File screenshotFolder();

    //==============================================================================
    // Input through the peer, at window coordinates. The *On variants aim at a component's centre (or a
    // point in its own coordinates).

    void moveMouse (juce::Point<float> windowPoint);
    void mouseDown (juce::Point<float> windowPoint, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier);
    void mouseDrag (juce::Point<float> windowPoint);
    void mouseUp (juce::Point<float> windowPoint);
    void click (juce::Point<float> windowPoint, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier);
    void doubleClick (juce::Point<float> windowPoint);
    void drag (juce::Point<float> from, juce::Point<float> to, int steps = 8);

    /** A drag-and-drop drag: as drag(), with the left button held at every step. The drag image opens
        a desktop window of its own, and on the way JUCE asks the X server for the pointer's buttons,
        which no real button holds here: the next step would then read as a release. */
    void dragAndDrop (juce::Point<float> from, juce::Point<float> to, int steps = 12);
    void wheel (juce::Point<float> windowPoint, float deltaX, float deltaY);
    void key (const juce::KeyPress& keyPress);

    /** Drops files from another program onto the window, as the platform's drag and drop does. */
    bool dropFiles (const juce::StringArray& files, juce::Point<int> windowPoint);

    juce::Point<float> centreOf (const juce::Component& component) const;
    juce::Point<float> pointIn (const juce::Component& component, juce::Point<float> local) const;
    void clickOn (const juce::Component& component, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier);
    void moveOnto (const juce::Component& component) { moveMouse (centreOf (component)); }

    /** Moves the pointer out of the window, as a user leaving it does. */
    void moveOutside();

    /** Clicks a point (in the component's own coordinates) through the peer of the window the
        component is in: a desktop window of its own, such as a call-out box without a parent. */
    void clickInItsWindow (const juce::Component& component, juce::Point<float> local);

    //==============================================================================
    // Waiting.

    /** Runs the message loop until done holds (and says whether it did before the timeout). */
    static bool pumpUntil (const std::function<bool()>& done, int timeoutMs = 10000)
    {
        return pumpMessagesUntil (done, timeoutMs);
    }

    /** Runs the message loop until every message posted before this call (and the repaints they caused)
        has been handled: one turn of the loop, without a fixed sleep. */
    static void settle();

    /** Runs the message loop until the processor's parameters and tree have stayed unchanged while every
        timer due within quietMs ran, so what the editor writes in its first moments (bindings writing
        their defaults, the rack's chain text) is done before a test takes its "before" picture. False
        after timeoutMs. */
    bool waitUntilStateIsQuiet (int quietMs = 300, int timeoutMs = 10000);

    /** True when no animated widget of the kit on the desktop is fading (their fades run by ticks, so
        they end late on a loaded machine): wait for it before looking at the rest look. */
    bool fadesAtRest() const;
    static bool desktopFadesAtRest();

    /** Runs the message loop until every window on the desktop looks as it will stay: no fade running,
        and each window's picture the same before and after every timer due within quietMs has run. The
        panels' delayed captions take up to half a second; a parameter change reaches the undo history
        with the parameter state's flush (up to half a second) and the Undo button on its next 300 ms
        poll. A picture taken then does not depend on how fast the machine is. False after timeoutMs. */
    static bool waitUntilStill (int quietMs = 1000, int timeoutMs = 30000);

    /** Moves the pointer out of the window and waits for the hover fades it leaves to end. */
    bool clearHover();

    /** True while a modal component (a menu, a dialog) is up. */
    static bool modalShowing();

    /** Chooses an item of the menu that the last event opened, as a user does with the keys: waits for the
        menu, presses Down downs times (then Right into a sub-menu with intoSubMenu) and Return, and waits
        until the menu has gone. False when no menu came up or it stayed. */
    bool chooseWithKeys (int downs, bool intoSubMenu = false);

    /** The text of the editor's message window while one is showing, else empty. */
    static juce::String shownMessage (OrvexoAudioProcessorEditor& editor);

    //==============================================================================
    // What the host sees.

    /** A parameter in its range units. */
    float parameter (const juce::String& id);

    /** Sets a parameter as a host's automation does (normalised through the parameter's range, with
        host notification), on the calling thread or, with fromOtherThread, on a thread of its own. */
    void automate (const juce::String& id, float value, bool fromOtherThread = false);

    juce::var treeProperty (const juce::String& name);

private:
    void deliver (juce::Point<float> windowPoint, juce::ModifierKeys mods);

    juce::File root, home, temp;
    juce::String savedHome, savedTemp;
    bool hadHome = false, hadTemp = false;
    std::unique_ptr<OrvexoAudioProcessor> processorHolder;
    std::unique_ptr<juce::AudioProcessorEditor> editorHolder;
    bool prepared = false;
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer midi;
    juce::int64 eventTime = 0;
};
