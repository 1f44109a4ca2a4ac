/*
 * Closes a floating child window from its close button or Backspace, by a route chosen from its
 * component ID. The window listens to its own keys, so both end in closeButtonPressed.
 */
#include "MyDocumentWindow.h"

#include "ui_common/EditorContext.h"
#include "ui_common/EditorServices.h"

MyDocumentWindow::MyDocumentWindow (const juce::String& title, juce::Colour background)
    : juce::DocumentWindow (title, background, juce::DocumentWindow::maximiseButton, false)
{
    addKeyListener (this);
}

MyDocumentWindow::~MyDocumentWindow()
{
    stopTimer (0);
    removeKeyListener (this);
}

void MyDocumentWindow::setContext (EditorContext& contextToUse) { context = &contextToUse; }

void MyDocumentWindow::closeButtonPressed()
{
    const auto id = getComponentID();

    // Handled before the context check, since the notepad needs no editor to close.
    if (id == notepadWindowId)
    {
        auto* window = getParentComponent();
        if (window == nullptr)
            return;

        // Runs while the window still has its parent, before it is taken out.
        if (onClose != nullptr)
            onClose();

        window->removeChildComponent (this);
        return;
    }

    if (context == nullptr)
        return;

    if (onClose != nullptr)
        onClose();

    if (id == colourWindowId)
        context->editor.closeColourEditor();
    else if (id == chordWindowId)
        context->editor.closeChordPool();
}

bool MyDocumentWindow::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    if (key.getKeyCode() == juce::KeyPress::backspaceKey)
        closeButtonPressed();

    return false;
}

// The base class would resize the window to fit its content here.
void MyDocumentWindow::childBoundsChanged (juce::Component*) {}

void MyDocumentWindow::timerCallback (int) {}
