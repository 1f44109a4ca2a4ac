/*
 * Lets one block be dragged onto another and turns the drop into a copy or a swap. The dragged
 * handle only supplies a description ending in its block number; the handle dropped on does the
 * rest. It opens a confirm window with itself as target, gets the answer back as a posted command
 * with the source in "srctrk", and passes both blocks to the context's commands. Without a context
 * the drop ends before any window opens.
 */
#include "DdItem.h"

#include "lookandfeel/KvStyleTools.h"
#include "processor/PatternCommands.h"
#include "sequencer_ui/KvConfirmWndw2.h"
#include "ui_common/ConfirmWindowTools.h"
#include "ui_common/EditorContext.h"
#include "ui_common/EditorServices.h"

namespace
{
const juce::String blockDragPrefix ("blkall");
}

// The block is limited first and the description is built from the result, which relies on block
// being declared before description: an index of 9 becomes block 7 and drags "blkall7".
DdItem::DdItem (int blockIndex, juce::String, juce::uint32 colourToUse)
    : block (juce::jlimit (0, 7, blockIndex))
    , description (blockDragPrefix + juce::String (block))
    , colour (colourToUse)
{
    background.setFill (theme->baseColours[5]);
    digit.setFill (juce::Colour (colour));
    addAndMakeVisible (background);
    addAndMakeVisible (digit);

    // The layers only draw; the handle itself takes the mouse.
    background.setInterceptsMouseClicks (false, false);
    digit.setInterceptsMouseClicks (false, false);
    setTooltip ({});
}

DdItem::~DdItem() = default;

void DdItem::setColour (juce::uint32 newColour)
{
    colour = newColour;
    digit.setFill (juce::Colour (colour));
}

void DdItem::resized()
{
    const auto w = getWidth(), h = getHeight();

    juce::Path box;
    box.addRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 2.0f);
    background.setPath (box);

    const auto area = juce::Rectangle<float> (7.0f, 7.0f, (float) (w - 14), (float) (h - 14));
    // The digit shown counts from 1, while the drag description counts from 0.
    digitPath =
        KvStyleTools::textPath (juce::String (block + 1), "Regular", area, 18.0f, juce::Justification::centred, 0.9f);

    const auto fit =
        juce::Rectangle<float> (7.0f, 7.0f, (float) juce::jmax (0, w - 14), (float) juce::jmax (0, h - 14));
    // The digit is scaled to fill the handle less 7 pixels on each side, 26 by 26 in a handle of
    // 40 by 40, so the font height of 18 does not set its final size. Without room it stays
    // unscaled, as there is nothing to fit it to.
    if (! digitPath.isEmpty() && ! fit.isEmpty())
        digitPath.applyTransform (digitPath.getTransformToScaleToFit (fit, true, juce::Justification::centred));

    digit.setPath (digitPath);
}

//==============================================================================
void DdItem::mouseEnter (const juce::MouseEvent&) {}

void DdItem::mouseExit (const juce::MouseEvent&) {}

void DdItem::mouseDown (const juce::MouseEvent&) {}

void DdItem::mouseDrag (const juce::MouseEvent& event)
{
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);

    // Drag events keep coming while the mouse moves, so a drag that is already running must not be
    // started again.
    if (container == nullptr || event.mods.isRightButtonDown() || container->isDragAndDropActive())
        return;

    const auto image = createComponentSnapshot (getLocalBounds(), true, 1.0f).convertedToFormat (juce::Image::ARGB);
    const auto scale = context != nullptr ? context->editor.getWindowScale() : 1.0f;

    // The snapshot is taken unscaled; in a window scaled by 2 the factor 0.5 makes the image
    // appear twice as large, matching the handle on screen.
    container->startDragging (description,
                              this,
                              juce::ScaledImage (image, scale > 0.0f ? 1.0 / (double) scale : 1.0),
                              true);
}

//==============================================================================
int DdItem::describedBlock (const juce::String& text)
{
    // "blkall3" gives 3, "blkall8" gives -1, and so does empty text, whose last character is 0.
    const auto last = text.getLastCharacter();
    return last >= '0' && last <= '7' ? (int) (last - '0') : -1;
}

bool DdItem::isInterestedInDragSource (const SourceDetails& details)
{
    const auto text = details.description.toString();
    // Only the prefix is compared here, so "blkallx" still counts as interesting; itemDropped
    // turns it away because it names no block.
    return (text.length() < 2 ? juce::String() : text.dropLastCharacters (1)) == blockDragPrefix;
}

void DdItem::itemDragEnter (const SourceDetails&) {}

void DdItem::itemDragExit (const SourceDetails&) {}

bool DdItem::shouldDrawDragImageWhenOver() { return true; }

void DdItem::itemDropped (const SourceDetails& details)
{
    // A handle that is gone is no source any more; a block drops nowhere on itself.
    const auto source = describedBlock (details.description.toString());

    if (details.sourceComponent == nullptr || source < 0 || source == block)
        return;

    if (context == nullptr)
        return;

    auto* editor = &context->editor.getWindowComponent();
    const auto base = theme->baseColours[0];
    const auto light = juce::Colour (0xffdddddd);
    auto window = std::make_unique<
        KvConfirmWndw2> (source, block, 0, 0, *this, "Copy or swap the blocks", base, light, base, light, light, base);

    const auto H = editor->getHeight();
    // Sized from the editor's height alone: 600 gives a window of 168 by 90.
    window->setSize ((int) (0.28 * H), (int) (0.15 * H));
    ConfirmWindowTools::launch (std::move (window), *this, *editor, base);
}

void DdItem::handleCommandMessage (int commandId)
{
    if (commandId != copyCommand && commandId != swapCommand)
        return;

    const auto source = ConfirmWindowTools::readIntProperty (this, "srctrk");

    // The property is checked again on arrival: a missing one reads as -1 and fails the range
    // test.
    if (context == nullptr || ! juce::isPositiveAndBelow (source, 8) || source == block)
        return;

    context->commands.dropBlock (source, block, commandId == copyCommand);
}
