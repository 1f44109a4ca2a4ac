#include "MyDocumentWindow.h"

#include "editor/OrvexoAudioProcessorEditor.h"
#include "ui_common/FindParentEditor.h"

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

void MyDocumentWindow::closeButtonPressed()
{
    auto* editor = findParentEditor (this);
    if (editor == nullptr)
        return;

    if (onClose != nullptr)
        onClose();

    const auto id = getComponentID();

    if (id == colourWindowId)
        editor->closeColourWindow();
    else if (id == chordWindowId)
        editor->closeChordWindow();
    else if (id == notepadWindowId)
        editor->removeChildComponent (this);
}

bool MyDocumentWindow::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    if (key.getKeyCode() == juce::KeyPress::backspaceKey)
        closeButtonPressed();

    return false;
}

void MyDocumentWindow::childBoundsChanged (juce::Component*) {}

void MyDocumentWindow::timerCallback (int) {}
