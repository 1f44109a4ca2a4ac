/*
 * Shows a combo box's choices in a call-out box over the editor in place of JUCE's popup menu.
 * Opening it refreshes the ticks, builds and launches the window, and starts a timer whose single
 * callback lets the combo open again.
 */
#include "KeyboardMenu.h"

#include "KeyboardMenu_PopupWndw.h"
#include "editor/OrvexoAudioProcessorEditor.h"
#include "sequencer_ui/FindParentEditor.h"

KeyboardMenu::KeyboardMenu() = default;

KeyboardMenu::~KeyboardMenu() { juce::MultiTimer::stopTimer (reopenTimer); }

void KeyboardMenu::showPopup()
{
    if (auto* root = getRootMenu())
    {
        const auto selectedId = getSelectedId();
        // The iterator also enters submenus. Entries with id 0, such as separators, cannot be
        // selected and are skipped.
        for (juce::PopupMenu::MenuItemIterator iterator (*root, true); iterator.next();)
        {
            auto& item = iterator.getItem();
            if (item.itemID != 0)
                item.isTicked = (item.itemID == selectedId);
        }
    }

    auto* editor = findParentEditor (this);
    if (editor == nullptr)
        return;

    auto popup = std::make_unique<KeyboardMenu_PopupWndw> (*this, getSelectedItemIndex(), colourIndex);
    popup->setPopupColour (popupColour);
    // The popup scales with the editor: a 1000 by 700 editor gives 180 by 140.
    popup->setSize ((int) (editor->getWidth() * 0.18), (int) (editor->getHeight() * 0.2));

    // The box becomes a child of the editor, so the area it points at must be in the editor's
    // coordinates.
    const auto area = editor->getLocalArea (this, getLocalBounds());
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (popup), area, editor);
    box.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xff1d1d1d));
    box.setColour (juce::BubbleComponent::outlineColourId, popupColour.darker (0.2f));
    box.setAlwaysOnTop (true);

    juce::MultiTimer::startTimer (reopenTimer, 1000);
}

void KeyboardMenu::timerCallback (int timerId)
{
    // Stopping the timer first makes it a one-shot; otherwise it would close the combo again at
    // one-second intervals.
    juce::MultiTimer::stopTimer (timerId);
    // No JUCE menu closes to clear the combo's active flag; without this it would not open again.
    hidePopup();
}
