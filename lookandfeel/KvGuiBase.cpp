/*
 * Carries a popup menu's choice back to the panel that opened it, and gives sliders the panels'
 * common knob set-up. A panel overrides handleMenuResult and opens its menu with showPanelMenu;
 * the choice arrives later through the callback.
 */
#include "KvGuiBase.h"

KvGuiBase::KvGuiBase() = default;

KvGuiBase::~KvGuiBase() = default;

void KvGuiBase::handleMenuResult (int) {}

void KvGuiBase::handleSpareAction() {}

std::function<void (int)> KvGuiBase::menuResultCallback()
{
    return [safeThis = juce::Component::SafePointer<KvGuiBase> (this)] (int itemId)
    {
        // JUCE reports 0 for a dismissed menu, which the range check drops; item id 1003 arrives
        // as 3.
        if (itemId >= firstMenuItemId && safeThis != nullptr)
            safeThis->handleMenuResult (itemId - firstMenuItemId);
    };
}

void KvGuiBase::showPanelMenu (juce::PopupMenu menu, const juce::PopupMenu::Options& options)
{
    // This returns at once, before anything is chosen, so work that depends on the choice belongs
    // in handleMenuResult.
    menu.showMenuAsync (options, menuResultCallback());
}

void setupKnob (juce::Slider& slider,
                const juce::String&,
                juce::Colour thumbColour,
                juce::Colour textBoxOutlineColour,
                double fontSize,
                juce::Component& parent)
{
    // No text box before anything that rebuilds it: each rebuild makes a label and its colours.
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // The parent does not take ownership, so the caller keeps the slider alive.
    parent.addAndMakeVisible (slider);
    slider.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    slider.setColour (juce::Slider::textBoxOutlineColourId, textBoxOutlineColour);
    slider.setColour (juce::Slider::thumbColourId, thumbColour);
    slider.getProperties().set ("fontface", "Medium");
    slider.getProperties().set ("fontsize", fontSize);
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
}
