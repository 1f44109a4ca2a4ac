/*
 * Turns mouse gestures on a snapshot button into a click, a menu choice or a drag, and turns a
 * drop from another button into a question. Nothing is copied here: the menu result and the
 * confirmed drop both go to the enclosing PatternButton row, looked up when they arrive. A drop
 * passes itemDropped, the confirm window and then handleCommandMessage, which calls the row. Menu,
 * drag and confirmation all need the context, so setContext has to come first.
 */
#include "SnapButtonBase.h"

#include "sequencer_ui/KvConfirmWndw.h"
#include "sequencer_ui/PatternButton.h"
#include "ui_common/ConfirmWindowTools.h"
#include "ui_common/EditorContext.h"
#include "ui_common/EditorServices.h"

// The snapshot number indexes snapshotNames directly when a drop asks its question, so a lettered
// button needs 0..7.
SnapButtonBase::SnapButtonBase (int block, int snapshot, bool blockSnapshot)
    : blockIndex (block), snapshotIndex (snapshot), isBlockSnapshot (blockSnapshot)
{
}

SnapButtonBase::~SnapButtonBase() = default;

juce::String SnapButtonBase::dragDescription() const { return isBlockSnapshot ? "blksnap" : "bcsnap"; }

//==============================================================================
void SnapButtonBase::mouseDown (const juce::MouseEvent& event)
{
    if (juce::ModifierKeys::currentModifiers.isRightButtonDown())
    {
        // The base class never sees this press, so the right button cannot start a click; the
        // matching test in mouseUp keeps the release from it as well.
        openSnapshotMenu();
        return;
    }

    AniButton::mouseDown (event);
}

void SnapButtonBase::mouseUp (const juce::MouseEvent& event)
{
    // A right press only opened the menu; it never clicks.
    if (event.mods.isRightButtonDown())
    {
        setState (juce::Button::buttonNormal);
        return;
    }

    AniButton::mouseUp (event);
}

void SnapButtonBase::mouseDrag (const juce::MouseEvent& event)
{
    // A short press stays a click.
    if (event.getLengthOfMousePress() <= holdBeforeDragMs)
        return;

    // Dragging works only below a parent that is a DragAndDropContainer. Drag events keep coming
    // while the mouse moves, so the active check below stops a second drag from starting on top of
    // the first.
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);

    if (context == nullptr || container == nullptr || container->isDragAndDropActive())
        return;

    // The picture is taken at the button's own unscaled size. ScaledImage divides by its scale, so
    // passing 1 / window scale enlarges it to match the window: at 1.5 a 30 pixel wide picture
    // shows 45 wide. A scale of zero or less falls back to 1.
    const auto image = createComponentSnapshot (getLocalBounds(), true, 1.0f).convertedToFormat (juce::Image::ARGB);
    const auto scale = context->editor.getWindowScale();

    // The snapshot number is stored one-based and the block number zero-based: button "C", index
    // 2, stores 3. Code on the drop side subtracts the 1 again, so both ends must change together.
    getProperties().set ("snapindex", snapshotIndex + 1);
    getProperties().set ("blkindex", blockIndex);

    container->startDragging (dragDescription(),
                              this,
                              juce::ScaledImage (image, scale > 0.0f ? 1.0 / (double) scale : 1.0),
                              true);
}

void SnapButtonBase::openSnapshotMenu()
{
    if (context == nullptr)
        return;

    auto* editor = &context->editor.getWindowComponent();

    juce::PopupMenu menu;
    menu.addItem (1, "Copy");
    menu.addItem (2, "Paste");
    menu.addItem (3, "Clear");

    // Sizes follow the editor's width: at 1000 pixels the menu is at least 75 wide with items 20
    // high. With the editor as parent the menu opens inside it, not as a desktop window of its
    // own.
    const auto options = juce::PopupMenu::Options()
                             .withMinimumWidth ((int) (editor->getWidth() * 0.075))
                             .withStandardItemHeight ((int) (editor->getWidth() * 0.02))
                             .withParentComponent (editor)
                             .withTargetComponent (this);

    // Either may be gone when the menu closes; then the choice acts on nothing.
    menu.showMenuAsync (options,
                        [button = juce::Component::SafePointer<SnapButtonBase> (this),
                         editorHeld = juce::Component::SafePointer<juce::Component> (editor)] (int result)
                        {
                            if (button == nullptr || editorHeld == nullptr)
                                return;

                            // Closing the menu without choosing gives result 0, which is passed to
                            // the row like any other.
                            if (auto* row = button->findParentComponentOfClass<PatternButton>())
                                row->snapshotMenuAction (result, *button);
                        });

    // The menu is asynchronous, so this runs as soon as it is requested, not after a choice.
    setState (juce::Button::buttonNormal);
}

void SnapButtonBase::handleCommandMessage (int commandId)
{
    if (commandId != confirmCommand)
        return;

    auto* row = findParentComponentOfClass<PatternButton>();

    if (context != nullptr && row != nullptr)
        row->confirmedDrop (*this);
}

//==============================================================================
bool SnapButtonBase::isInterestedInDragSource (const SourceDetails& details)
{
    return details.description.toString() == dragDescription();
}

bool SnapButtonBase::isOwnDrag (const SourceDetails& details) const
{
    // The block must match too, as each row has a snapshot with the same index. The kind needs no
    // test, since isInterestedInDragSource has already turned away other descriptions.
    return PatternButton::dragSourceBlockIndex (details) == blockIndex
           && PatternButton::dragSourceSnapIndex (details) - 1 == snapshotIndex;
}

void SnapButtonBase::itemDragEnter (const SourceDetails& details)
{
    if (PatternButton::dragSourceSnapIndex (details) >= 1 && ! isOwnDrag (details))
        setState (juce::Button::buttonOver);
}

void SnapButtonBase::itemDragExit (const SourceDetails&) { setState (juce::Button::buttonNormal); }

bool SnapButtonBase::shouldDrawDragImageWhenOver() { return true; }

void SnapButtonBase::itemDropped (const SourceDetails& details)
{
    const auto source = PatternButton::dragSourceSnapIndex (details) - 1;
    const auto sourceBlock = PatternButton::dragSourceBlockIndex (details);

    // A source that is gone reads -1; the names are looked up only inside their table.
    const auto valid = juce::isPositiveAndBelow (source, PatternButton::numSnapshots)
                       && juce::isPositiveAndBelow (sourceBlock, PatternButton::numSnapshots);

    // A drop on the button it came from ends here as well, so it asks nothing.
    if (! valid || isOwnDrag (details))
    {
        setState (juce::Button::buttonNormal);
        return;
    }

    if (context != nullptr)
    {
        auto& editor = context->editor.getWindowComponent();
        const auto base = theme->baseColours[0];
        const auto light = juce::Colour (0xffdddddd);
        auto window = std::make_unique<KvConfirmWndw> (sourceBlock,
                                                       blockIndex,
                                                       source,
                                                       snapshotIndex,
                                                       *this,
                                                       "Copy Snapshot from " + snapshotNames[(size_t) source] + " into "
                                                           + snapshotNames[(size_t) snapshotIndex] + " ?",
                                                       base,
                                                       light,
                                                       base,
                                                       light,
                                                       light,
                                                       base);

        // Size and transform are set before the launch because the window's ownership moves away
        // there. The layout stays 254 by 102 and only the transform grows: a scale of 1.5 shows it
        // at 381 by 153.
        const auto scale = context->editor.getWindowScale();
        window->setSize (254, 102);
        window->setTransform (juce::AffineTransform::scale (scale, scale));
        ConfirmWindowTools::launch (std::move (window), *this, editor, base);
    }

    setState (juce::Button::buttonNormal);
}
