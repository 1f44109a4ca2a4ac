#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

struct EditorContext;

/** A floating window inside the editor (a child component, not a desktop window): the colour editor,
    the chord pool and the MIDI FX notepad live in one each. Its component ID says which it is, and the
    close button and Backspace close it by that ID through the editor its owner handed it (setContext).
    The notepad's owner shows it in the window itself, so it only leaves the window it sits in. */
class MyDocumentWindow
    : public juce::DocumentWindow
    , public juce::KeyListener
    , public juce::MultiTimer
{
public:
    MyDocumentWindow (const juce::String& title, juce::Colour background);
    ~MyDocumentWindow() override;

    /** Its owner calls this once when it builds the window; without it the window ignores its close
        button (the notepad aside). */
    void setContext (EditorContext& contextToUse);

    /** "colwndw" and "chordwndw" close through the editor, "npfltwndw" leaves the window it sits in;
        other IDs do nothing. */
    void closeButtonPressed() override;

    /** Backspace closes the window like its close button; the key goes on to other listeners. */
    using juce::Component::keyPressed;
    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;

    /** The window keeps its size whatever its content does. */
    void childBoundsChanged (juce::Component* child) override;

    void timerCallback (int timerId) override;

    /** Called before the close button or Backspace closes the window, so its content can write what it
        still holds back. */
    std::function<void()> onClose;

    static constexpr const char* colourWindowId = "colwndw";
    static constexpr const char* chordWindowId = "chordwndw";
    static constexpr const char* notepadWindowId = "npfltwndw";

private:
    EditorContext* context = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyDocumentWindow)
};
