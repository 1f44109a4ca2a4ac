/*
 * Puts two buttons side by side in one shared style and sends the left one's click to a handler
 * that returns early while no editor context is set.
 */
#include "ChordEditMenuPanel.h"

#include "ui_common/EditorContext.h"
#include "ui_common/EditorServices.h"

ChordEditMenuPanel::ChordEditMenuPanel()
{
    for (auto* button : { &menuButton, &presetButton })
    {
        button->setLookAndFeel (&buttonStyle.get());
        addAndMakeVisible (*button);
    }
    menuButton.setButtonText ("Menu");
    presetButton.setButtonText ("Preset");
    menuButton.onClick = [this] { openMenu(); };
}

ChordEditMenuPanel::~ChordEditMenuPanel()
{
    // JUCE asserts in debug builds if a look-and-feel is destroyed while components still use it,
    // so both let go first.
    menuButton.setLookAndFeel (nullptr);
    presetButton.setLookAndFeel (nullptr);
}

// Only the address is kept, so the context must outlive its use here.
void ChordEditMenuPanel::setContext (EditorContext& contextToUse) { context = &contextToUse; }

void ChordEditMenuPanel::resized()
{
    auto area = getLocalBounds();
    // removeFromLeft() also shrinks area, so the second button takes the remainder: a width of 101
    // splits into 50 and 51.
    menuButton.setBounds (area.removeFromLeft (getWidth() / 2));
    presetButton.setBounds (area);
}

void ChordEditMenuPanel::openMenu()
{
    // The chord-set menu has no items yet; the click gets as far as where the menu would open.
    if (context == nullptr)
        return;

    auto& window = context->editor.getWindowComponent();
    if (! window.isParentOf (this))
        return;

    const auto position = window.getMouseXYRelative();
    juce::ignoreUnused (position);
}
