#include "ChordEditMenuPanel.h"

#include "editor/OrvexoAudioProcessorEditor.h"
#include "ui_common/FindParentEditor.h"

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
    menuButton.setLookAndFeel (nullptr);
    presetButton.setLookAndFeel (nullptr);
}

void ChordEditMenuPanel::resized()
{
    auto area = getLocalBounds();
    menuButton.setBounds (area.removeFromLeft (getWidth() / 2));
    presetButton.setBounds (area);
}

void ChordEditMenuPanel::openMenu()
{
    // The chord-set menu has no items yet; the click gets as far as where the menu would open.
    auto* editor = findParentEditor (this);
    if (editor == nullptr)
        return;

    const auto position = editor->getMouseXYRelative();
    juce::ignoreUnused (position);
}
