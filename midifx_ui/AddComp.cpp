/*
 * Draws a plus sign that lights up under the mouse and opens a unit menu when pressed. resized
 * prepares the scaled path and the anchor that the menu is placed against, so paint only fills.
 * The mouse callbacks share the hover flag with paint, and openUnitMenu gives up silently when the
 * component is not inside the window and a MidiFX_Content.
 */
#include "AddComp.h"

#include "midifx_ui/FxddMenuContent.h"
#include "midifx_ui/MidiFX_Content.h"
#include "processor/PluginSettingState.h"
#include "ui_common/EditorServices.h"

AddComp::AddComp (EditorContext& contextToUse, int index) : context (contextToUse), slotIndex (index)
{
    // The anchor covers the middle of this component, so it must let clicks through for mouseDown
    // to arrive here.
    menuAnchor.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (menuAnchor);
    setTooltip (tooltipText);
}

AddComp::~AddComp() = default;

juce::Path AddComp::makePlusSign()
{
    juce::Path plus;
    plus.setUsingNonZeroWinding (true);
    plus.startNewSubPath (3.0f, 0.0f);
    // With the starting point these make the twelve corners of a plus in an 8 by 8 square, its
    // arms 2 units thick.
    const float points[][2] = { { 3, 3 }, { 0, 3 }, { 0, 5 }, { 3, 5 }, { 3, 8 }, { 5, 8 },
                                { 5, 5 }, { 8, 5 }, { 8, 3 }, { 5, 3 }, { 5, 0 } };
    for (const auto& p : points)
        plus.lineTo (p[0], p[1]);
    plus.closeSubPath();
    return plus;
}

void AddComp::mouseEnter (const juce::MouseEvent&)
{
    isHovered = true;
    repaint();
}

void AddComp::mouseExit (const juce::MouseEvent&)
{
    isHovered = false;
    repaint();
}

void AddComp::mouseDown (const juce::MouseEvent&)
{
    if (isEnabled())
        openUnitMenu();
}

// The hover light goes out whichever component is being deleted; the argument is not looked at.
void AddComp::componentBeingDeleted (juce::Component&)
{
    isHovered = false;
    repaint();
}

void AddComp::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();
    if (isHovered)
    {
        g.setColour (juce::Colours::white.withAlpha (0.1f));
        // Inset by half a pixel on each side; the max keeps the size from going negative when the
        // component has none.
        g.fillRoundedRectangle (0.5f, 0.5f, (float) std::max (w - 1, 0), (float) std::max (h - 1, 0), 2.0f);
    }
    g.setColour (juce::Colour (0xff505050));
    g.fillPath (plusPath);
}

void AddComp::resized()
{
    const auto w = getWidth(), h = getHeight();
    // Rebuilt from the 8-unit outline at each resize, so that scaling never builds on an earlier
    // scaling. Without a size it stays unscaled.
    plusPath = makePlusSign();
    if (w > 0 && h > 0)
        plusPath.applyTransform (plusPath.getTransformToScaleToFit (0.0f, 0.0f, (float) w, (float) h, true));

    // Cuts a third, rounded down, from top and bottom: a height of 30 loses 9 twice, leaving an
    // anchor 12 high at y = 9.
    const auto f = std::max (h - 2 * (int) ((float) h * 0.33f), 0);
    menuAnchor.setBounds (0, h / 2 - f / 2, std::max (w, 0), f);
}

void AddComp::openUnitMenu()
{
    // Only a unit inside the window opens anything over it.
    auto* window = &context.editor.getWindowComponent();
    if (! window->isParentOf (this))
        return;
    auto* row = findParentComponentOfClass<MidiFX_Content>();
    if (row == nullptr)
        return;

    const auto EH = window->getHeight();
    // The first two arguments follow the window's height: about 204 and 90 for a height of 600.
    auto content = std::make_unique<FxddMenuContent> ((int) (0.34f * (float) EH),
                                                      (int) (0.15f * (float) EH),
                                                      juce::Colours::white,
                                                      context.settings.blockColours[8],
                                                      *this,
                                                      row->getUnitEnables());

    juce::PopupMenu menu;
    menu.addCustomItem (1, std::move (content), nullptr, juce::String());
    // Returns at once, while the menu stays open. With the window as parent, the menu is shown
    // inside it and not as a desktop window of its own.
    menu.showMenuAsync (juce::PopupMenu::Options().withParentComponent (window).withTargetComponent (&menuAnchor));
}
