/*
 * Fills the note picker and opens a keyboard popup in place of the combo's own list. The notes are
 * built once in a shared object and copied into each picker's root menu. The popup belongs to its
 * call-out box and writes its choice back into the combo. The owner calls setContext and
 * fillNoteItems before the first click.
 */
#include "KeyboardMenu.h"

#include "KeyboardMenu_PopupWndw.h"
#include "processor/HostKind.h"
#include "ui_common/EditorContext.h"
#include "ui_common/EditorServices.h"

KeyboardMenu::KeyboardMenu() = default;

KeyboardMenu::~KeyboardMenu() { juce::MultiTimer::stopTimer (reopenTimer); }

// Only the address is kept, so the context has to outlive its use by the picker.
void KeyboardMenu::setContext (EditorContext& contextToUse) { context = &contextToUse; }

juce::String KeyboardMenu::octaveName (int number)
{
    return number > 0 ? "+" + juce::String (number) : juce::String (number);
}

juce::StringArray KeyboardMenu::fillNoteItems()
{
    static const char* const names[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    const int offset = -hostNoteOctaveOffset (currentHostKind());
    auto& list = *noteList;

    // The initial octaveOffset is the smallest int, which differs from a host's offset, so the
    // first call builds the list.
    if (list.octaveOffset != offset)
    {
        list.octaveOffset = offset;
        list.items.clear();
        list.octaveNames.clear();
        list.items.addItem (1, "-");

        for (int octave = 0; octave * 12 < 128; ++octave)
        {
            const int number = octave + offset;
            list.octaveNames.add (octaveName (number));

            juce::PopupMenu sub;
            // With offset -2, note 60 falls in octave 5, number 3, and becomes "C3" with id 62.
            // The last sub-menu stops at note 127 and holds eight notes.
            for (int n = octave * 12; n < juce::jmin (128, octave * 12 + 12); ++n)
                sub.addItem (n + 2,
                             (number < 0 ? "-" : "") + juce::String (names[n % 12]) + juce::String (std::abs (number)));
            list.items.addSubMenu (list.octaveNames[octave], sub);
        }
    }

    // This also drops the selection, silently, so the note has to be selected again after filling.
    clear (juce::dontSendNotification);
    *getRootMenu() = list.items;
    return list.octaveNames;
}

void KeyboardMenu::showPopup()
{
    if (auto* root = getRootMenu())
    {
        const auto selectedId = getSelectedId();
        for (juce::PopupMenu::MenuItemIterator iterator (*root, true); iterator.next();)
        {
            auto& item = iterator.getItem();
            // Entries that only open a sub-menu have id 0 and are never ticked.
            if (item.itemID != 0)
                item.isTicked = (item.itemID == selectedId);
        }
    }

    if (context == nullptr)
        return;

    auto* window = &context->editor.getWindowComponent();
    if (! window->isParentOf (this))
        return;

    auto popup = std::make_unique<KeyboardMenu_PopupWndw> (*this, getSelectedItemIndex(), colourIndex);
    popup->setPopupColour (popupColour);
    // The box fits itself around its content, so the size is set before the launch.
    popup->setSize ((int) (window->getWidth() * 0.18), (int) (window->getHeight() * 0.2));

    const auto area = window->getLocalArea (this, getLocalBounds());
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (popup), area, window);
    box.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xff1d1d1d));
    box.setColour (juce::BubbleComponent::outlineColourId, popupColour.darker (0.2f));
    box.setAlwaysOnTop (true);

    juce::MultiTimer::startTimer (reopenTimer, 1000);
}

void KeyboardMenu::timerCallback (int timerId)
{
    // A JUCE timer repeats until stopped; one tick is enough here.
    juce::MultiTimer::stopTimer (timerId);
    // No JUCE menu closes to clear the combo's active flag; without this it would not open again.
    hidePopup();
}
