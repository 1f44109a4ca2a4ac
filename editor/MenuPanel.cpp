/*
 * Lays out a row of buttons and turns their clicks into calls on the editor or, for undo and redo,
 * on the processor's commands. The preset name travels from an outside Value through
 * presetNameLabel, which is not added as a child here and serves as its holder, to the text of
 * presetButton. Save either runs its command directly or opens a small menu whose answer comes
 * back in handleMenuResult. An undo or redo first flushes pending typing, then takes the step,
 * then tells the editor whether the chain text changed.
 */
#include "MenuPanel.h"

#include "editor/KvMainMenuHandler.h"
#include "midifx_ui/MidiFX_Content.h"
#include "processor/PatternCommands.h"
#include "processor/PluginSettingState.h"
#include "ui_common/EditorServices.h"

namespace
{
constexpr int onLeft = juce::Button::ConnectedOnLeft, onRight = juce::Button::ConnectedOnRight;

/** Each channel moves towards white by the same share (0.0654206). */
juce::Colour lightened (juce::Colour c)
{
    // The result is truncated, not rounded: 0 gives 16.68 and becomes 16, 54 gives 67.15 and
    // becomes 67, and 255 stays 255. Alpha is passed on unchanged.
    const auto channel = [] (juce::uint8 v) { return (juce::uint8) (255.0 - (255.0 - v) * 0.9345794); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}

// Clears a hover or pressed look at once instead of leaving it until the button's next mouse
// event.
void setNormal (juce::Button& button) { button.setState (juce::Button::buttonNormal); }
} // namespace

MenuPanel::MenuPanel (EditorContext& contextToUse) : context (contextToUse)
{
    setUpButton (menuButton, "Menu", "menu", "Opens plugin menu", onLeft | onRight);
    // The caption stays empty here; setPresetNameValue and the label's callbacks fill it.
    setUpButton (presetButton, {}, "preset", "Selects preset", onLeft | onRight);
    setUpButton (prevButton, "<", "preset_left", "Previous preset", onLeft | onRight);
    setUpButton (nextButton, ">", "preset_right", "Next preset", onLeft | onRight);
    setUpButton (saveButton, "Save", "save", "Overwrites the existing preset", onLeft | onRight);
    setUpButton (saveAsButton, "Save as", "saveas", "Saves as a new preset", onLeft);
    setUpButton (undoButton, "Undo", "undo", "Undo", onRight);
    setUpButton (redoButton, "Redo", "redo", "Redo", onLeft);

    // Both start disabled because nothing is known of the history yet; the editor's undo timer
    // enables them.
    undoButton.setEnabled (false);
    redoButton.setEnabled (false);

    presetNameLabel.onTextChange = [this] { presetButton.setButtonText (presetNameLabel.getText()); };
    presetNameLabel.getTextValue().addListener (this);

    menuButton.onClick = [this]
    {
        setNormal (menuButton);
        context.editor.openPluginMenu (menuButton);
    };

    presetButton.onClick = [this]
    {
        context.editor.openPresetMenuAt (presetButton);
        setNormal (presetButton);
    };

    prevButton.onClick = [this] { context.editor.stepToPreset (false); };
    nextButton.onClick = [this] { context.editor.stepToPreset (true); };

    saveButton.onClick = [this]
    {
        // With nothing to overwrite yet the question would offer a choice that does not exist.
        if (context.settings.currentPresetPath.isEmpty())
            context.editor.runMenuCommand (menuOverwritePreset);
        else
            openOverWritePresetWndw();
        setNormal (saveButton);
    };

    saveAsButton.onClick = [this]
    {
        context.editor.runMenuCommand (menuSavePresetAsNew);
        setNormal (saveAsButton);
    };

    undoButton.onClick = [this] { undoOrRedo (true); };
    redoButton.onClick = [this] { undoOrRedo (false); };
}

MenuPanel::~MenuPanel()
{
    // The listener and the shared look are let go while the label, the buttons and buttonStyle are
    // all still alive.
    presetNameLabel.getTextValue().removeListener (this);

    for (auto* button :
         { &menuButton, &presetButton, &prevButton, &nextButton, &saveButton, &saveAsButton, &undoButton, &redoButton })
        button->setLookAndFeel (nullptr);
}

void MenuPanel::setUpButton (juce::TextButton& button,
                             const juce::String& caption,
                             const juce::String& componentId,
                             const juce::String& tooltip,
                             int connectedEdges)
{
    addAndMakeVisible (button);
    button.setLookAndFeel (&buttonStyle.get());
    button.getProperties().set ("outlinecolor", "ff161616");
    button.getProperties().set ("fontsize", 0.6);
    button.setColour (juce::TextButton::buttonColourId, lightened (theme->baseColours[0]));
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffcccccc));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff999999));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (0x00000000));
    button.setButtonText (caption);
    button.setComponentID (componentId);
    button.setTooltip (tooltip);
    button.setConnectedEdges (connectedEdges);
}

void MenuPanel::setPresetNameValue (juce::Value presetName)
{
    // Listeners stay registered on a Value when it is pointed at another source, so the one added
    // in the constructor keeps working. The button text is also set directly, because valueChanged
    // ignores an empty name.
    presetNameLabel.getTextValue().referTo (presetName);
    presetButton.setButtonText (presetNameLabel.getText());
}

void MenuPanel::valueChanged (juce::Value& value)
{
    // An empty name leaves the last shown one on the button.
    if (value.refersToSameSourceAs (presetNameLabel.getTextValue()) && value.toString().isNotEmpty())
        presetButton.setButtonText (value.toString());
}

//==============================================================================
void MenuPanel::openOverWritePresetWndw()
{
    // The order of the items has to agree with handleMenuResult, where index 0 overwrites and 1
    // saves as new.
    juce::PopupMenu menu;
    menu.addItem (firstMenuItemId, "Overwrite");
    menu.addItem (firstMenuItemId + 1, "Save as new");

    showPanelMenu (menu,
                   juce::PopupMenu::Options()
                       .withMinimumWidth (saveButton.getWidth())
                       .withStandardItemHeight ((int) (saveButton.getHeight() * 1.5))
                       .withParentComponent (&context.editor.getWindowComponent())
                       .withTargetComponent (&saveButton)
                       .withTargetScreenArea (saveButton.getScreenBounds()));
}

void MenuPanel::handleMenuResult (int index)
{
    // Other indices, negative ones included, run no command.
    if (index != 0 && index != 1)
        return;

    context.editor.runMenuCommand (index == 0 ? menuOverwritePreset : menuSavePresetAsNew);
}

void MenuPanel::undoOrRedo (bool undo)
{
    // Typing still held back is the last edit: written now as its own step, the undo takes it back.
    context.editor.writePendingEdits (true);

    // The text is copied out inside editState, so comparing it later needs no further access to
    // the tree.
    const auto chainText = [this]
    {
        juce::String text;
        context.commands.editState ([&] { text = context.stateTree[MidiFX_Content::chainTextId].toString(); });
        return text;
    };
    // Read after the pending edits are written and before the step is taken, so that a difference
    // comes from the step and not from the typing.
    const auto chainBefore = chainText();

    // The processor's undo and redo step only when there is a step to take, and refresh its Values.
    if (undo)
        context.commands.undo();
    else
        context.commands.redo();

    context.editor.followUndoStep (chainText() != chainBefore);
}

//==============================================================================
void MenuPanel::resized()
{
    // Undo and redo get their 85 units first, then a gap of up to 24, and the other buttons share
    // what is left. For a width of 800 that gives inner 796, rest 711 and m 687; a very narrow
    // panel leaves the others with zero width instead of negative sizes.
    const auto W = getWidth(), H = getHeight();
    const auto y = 5, rowH = std::max (0, H - 10);
    const auto inner = std::max (0, W - 4);
    const auto undoZone = std::min (inner, 85);
    const auto rest = inner - undoZone;
    const auto m = rest - std::min (rest, 24);

    // The widths are multiples of s0. With m at 687, s0 is 89 and the slots become 89, 62, 320,
    // 33, 33 and 67.
    const auto s0 = (int) (m * 0.13);
    const int wanted[] = {
        s0, (int) (s0 * 0.7), (int) (s0 * 3.6), (int) (s0 * 0.38), (int) (s0 * 0.38), (int) (s0 * 0.76)
    };

    slots.clearQuick();
    int x = 2, remaining = m;

    for (auto w : wanted)
    {
        // Clamping to what remains keeps the slots inside m however the factors are changed.
        const auto width = std::min (w, remaining);
        slots.add ({ x, y, width, rowH });
        x += width;
        remaining -= width;
    }

    // The last slot takes the rest, including what truncation lost: 687 - 604 = 83.
    slots.add ({ x, y, remaining, rowH });

    juce::TextButton* row[] = { &menuButton, &presetButton, &prevButton, &nextButton, &saveButton, &saveAsButton };

    for (int i = 0; i < 6; ++i)
    {
        // Slot 0 gets no button here, so the buttons start at slot 1. Each is inset by one unit on
        // both sides.
        const auto& slot = slots.getReference (i + 1);
        row[i]->setBounds (slot.getX() + 1, y, std::max (0, slot.getWidth() - 2), rowH);
    }

    // For a width of 800, undo covers 713 to 755 and redo 756 to 798, which leaves one unit
    // between them and two at the right edge.
    const auto u = std::min (undoZone, 43);
    undoButton.setBounds (rest + 2, y, std::max (0, u - 1), rowH);
    redoButton.setBounds (rest + 2 + u, y, undoZone - u, rowH);
}
