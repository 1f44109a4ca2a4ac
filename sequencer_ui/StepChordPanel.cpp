/*
 * Keeps five note pickers in step with one step's five chord-note parameters and lays them out
 * above an "Edit" button. The attachments made in setAttachment carry values both ways, so
 * setChordNote and the edit window only change a picker and the parameter follows. Colours start
 * at setColour, which passes them on to the pickers and the button. The context is needed only for
 * the edit window, the end of key learn and the pickers' own popups.
 */
#include "StepChordPanel.h"

#include "chord_scale_ui/ChordModeEditPanel.h"
#include "lookandfeel/KvStyleTools.h"
#include "processor/PatternCommands.h"
#include "ui_common/EditorContext.h"
#include "ui_common/EditorServices.h"
#include "ui_common/PanelHelpers.h"

// Block and step are clamped to 0..7 before use. The block colour is read through the clamped
// blockIndex, which works because blockIndex is declared before stepColour and theme belongs to
// the base class, built earlier.
StepChordPanel::StepChordPanel (int block, int step, MasterData& modelToUse)
    : blockIndex (juce::jlimit (0, 7, block))
    , stepIndex (juce::jlimit (0, 7, step))
    , stepColour (theme->blockColours[(size_t) blockIndex])
    , model (modelToUse)
{
    for (auto& menu : noteMenus)
    {
        addAndMakeVisible (menu);
        menu.setName ("NoteMenu");
        menu.getProperties().set ("fontsize", 1.5);
        menu.setLookAndFeel (&menuStyle.get());
        menu.colourIndex = blockIndex;
        menu.setColour (juce::ComboBox::backgroundColourId, KvStyleTools::scaled (theme->baseColours[5], 0.6666667f));
        // The items have to exist before setAttachment, because a ComboBoxAttachment spreads the
        // parameter's range over the items it finds: with items 0..128, value 61 selects item 61.
        menu.fillNoteItems();
    }

    addAndMakeVisible (editButton);
    editButton.setButtonText ("Edit");
    editButton.setTooltip ({});
    editButton.setLookAndFeel (&buttonStyle.get());
    editButton.onClick = [this] { openChordEditWindow(); };

    // stepColour already holds this colour; the call hands it to the pickers and the button.
    setColour (stepColour);
}

StepChordPanel::~StepChordPanel()
{
    for (auto& attachment : attachments)
        attachment.reset();

    // The shared styles are declared after the pickers and the button and so are released before
    // them. Without this the controls would still refer to a look and feel that may already be
    // deleted.
    for (auto& menu : noteMenus)
        menu.setLookAndFeel (nullptr);
    editButton.setLookAndFeel (nullptr);
}

void StepChordPanel::setAttachment (juce::AudioProcessorValueTreeState& state)
{
    const auto prefix = blockPrefix (blockIndex);

    for (int k = 0; k < numNotes; ++k)
    {
        // The old attachment goes before the new one is made, so two never listen to the same
        // picker. A note whose parameter does not exist stays unbound.
        attachments[(size_t) k].reset();
        const auto id = prefix + noteLetters[k] + juce::String (stepIndex);

        if (state.getParameter (id) != nullptr)
            attachments[(size_t) k] =
                std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (state,
                                                                                          id,
                                                                                          noteMenus[(size_t) k]);
    }
}

void StepChordPanel::setColour (juce::Colour colour)
{
    stepColour = colour;

    for (auto& menu : noteMenus)
    {
        // 0x1a of 255 is about a tenth, so the outline is only a faint tint of the step colour.
        menu.setColour (juce::ComboBox::outlineColourId, colour.withAlpha ((juce::uint8) 0x1a));
        menu.setColour (juce::ComboBox::textColourId, lightenedColour (colour, 0.625f));
        menu.popupColour = colour;
    }

    colourEditButton();
}

void StepChordPanel::colourEditButton()
{
    const auto b = stepColour;
    editButton.setColour (juce::TextButton::buttonOnColourId, b);
    // Alpha 0 makes the off-state background fully transparent, while the on state takes the step
    // colour itself.
    editButton.setColour (juce::TextButton::buttonColourId,
                          KvStyleTools::scaled (b, 0.2857143f).withAlpha ((juce::uint8) 0));
    editButton.setColour (juce::TextButton::textColourOnId, KvStyleTools::scaled (b, 0.33333334f));
    editButton.setColour (juce::TextButton::textColourOffId,
                          lightenedColour (KvStyleTools::scaled (b, 0.6666667f), 0.9090909f));
}

void StepChordPanel::setPlaying (bool on)
{
    for (auto& menu : noteMenus)
        menu.setPlaying (on);
}

void StepChordPanel::setChordNote (int k, int index)
{
    // Index 61 selects note 60, and k = 7 lands on picker 4. The synchronous notification lets the
    // attachment write the parameter before this returns.
    noteMenus[(size_t) juce::jlimit (0, numNotes - 1, k)].setSelectedItemIndex (juce::jlimit (0, 128, index),
                                                                                juce::sendNotificationSync);
}

void StepChordPanel::enablementChanged()
{
    // isEnabled() also takes the parents into account, so disabling an enclosing component dims
    // the pickers too. The "Edit" button's alpha is left alone.
    const auto alpha = isEnabled() ? 1.0f : 0.5f;
    for (auto& menu : noteMenus)
        menu.setAlpha (alpha);
}

void StepChordPanel::resized()
{
    const auto w = getWidth();
    const auto h = juce::jmax (0, getHeight());
    // The button takes 12 percent of the height and each picker a fifth of the rest, rounded down.
    // At 100 by 150 the button is 18 high at y = 132, and the pickers are 96 wide and 26 high at y
    // = 0, 26, 52, 78 and 104, leaving 2 pixels above the button.
    const auto b = juce::jmin (h, (int) (0.12 * h));
    const auto width = juce::jmax (0, w - 4);
    editButton.setBounds (2, h - b, width, b);

    const auto above = h - b;
    const auto r = (int) (0.2 * above);
    auto y = 0;

    // Note 5 at the top, note 1 right above the button.
    for (int k = numNotes - 1; k >= 0; --k)
    {
        noteMenus[(size_t) k].setBounds (2, y, width, juce::jmax (0, juce::jmin (r, above - y)));
        y += r;
    }
}

void StepChordPanel::setContext (EditorContext& contextToUse)
{
    context = &contextToUse;
    // The pickers open over the window too.
    for (auto& menu : noteMenus)
        menu.setContext (contextToUse);
}

void StepChordPanel::endKeyLearn()
{
    if (context != nullptr)
        context->commands.setChordKeyLearnBlock (-1);
}

void StepChordPanel::openChordEditWindow()
{
    if (context == nullptr)
        return;

    auto* editor = &context->editor.getWindowComponent();

    // The window edits the pickers' selected ids, so the pickers and the parameters follow at once.
    auto window = std::make_unique<ChordModeEditPanel> (*context,
                                                        *this,
                                                        noteMenus[0].getSelectedIdAsValue(),
                                                        noteMenus[1].getSelectedIdAsValue(),
                                                        noteMenus[2].getSelectedIdAsValue(),
                                                        noteMenus[3].getSelectedIdAsValue(),
                                                        noteMenus[4].getSelectedIdAsValue(),
                                                        blockIndex,
                                                        stepColour);
    // The call-out box fits itself around its content, so the size must be set before the launch.
    // An 1000 by 600 editor gives 820 by 240.
    window->setSize ((int) (0.82 * editor->getWidth()), (int) (0.4 * editor->getHeight()));

    // The box is a child of the editor, so the picker's bounds are converted to editor
    // coordinates.
    const auto target = editor->getLocalArea (&noteMenus[0], noteMenus[0].getLocalBounds());
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (window), target, editor);
    box.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xff171819));
    box.setColour (juce::BubbleComponent::outlineColourId, KvStyleTools::scaled (stepColour, 0.8333333f));
    box.setAlwaysOnTop (true);
}
