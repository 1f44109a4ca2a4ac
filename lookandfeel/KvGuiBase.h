#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Orvexo_ColorTheme.h"

#include <functional>

/** The base of every panel: a component holding the shared theme, with one entry point through which
    the panel's popup menus hand back their choice.

    Menus opened through showPanelMenu() (or given menuResultCallback()) number their items from 1000;
    a choice reaches handleMenuResult() as the item's position (id − 1000). Dismissing a menu, or an id
    of 999 or less, calls nothing. The callback holds only a safe pointer to the panel, so a panel
    deleted while its menu is open is never called.
*/
class KvGuiBase : public juce::Component
{
public:
    KvGuiBase();
    ~KvGuiBase() override;

    /** Receives a popup choice as its item position (item id − 1000). Does nothing here. */
    virtual void handleMenuResult (int index);

    /** Spare entry point with an empty body; nothing calls it. */
    virtual void handleSpareAction();

    /** The result callback for a menu of this panel, as showMenuAsync takes it. */
    std::function<void (int)> menuResultCallback();

    /** Shows a menu whose choices go to handleMenuResult(). */
    void showPanelMenu (juce::PopupMenu menu, const juce::PopupMenu::Options& options);

    static constexpr int firstMenuItemId = 1000;

    juce::SharedResourcePointer<Orvexo_ColorTheme> theme;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvGuiBase)
};

/** Makes a slider the standard rotary knob of the panels: a visible child of the parent on top of its
    other children, no text box, dragged both ways, with the two colours and the "fontface" "Medium"
    and "fontsize" properties its style reads. The name is not used. Range, value and style are the
    caller's. */
void setupKnob (juce::Slider& slider,
                const juce::String& name,
                juce::Colour thumbColour,
                juce::Colour textBoxOutlineColour,
                double fontSize,
                juce::Component& parent);
