/*
 * Shows a step's block weights and lets the user edit them in a popup or drop a block on the step.
 * Weights travel from the tree into component properties, and a repaint follows when one of them
 * changed. A closing popup sends a command that starts a short timer, which switches the cell off
 * and reads the tree again. A second timer repeats a read that could not get at the tree.
 */
#include "BlkProbButton.h"

#include "processor/PluginSettingState.h"
#include "processor/SnapshotNodes.h"
#include "sequencer_ui/BlkProPanel.h"
#include "sequencer_ui/OrvexoBlkChnrGridUnitPnl.h"
#include "sequencer_ui/OrvexoBlkChnrMainPanel.h"
#include "ui_common/EditorContext.h"
#include "ui_common/EditorServices.h"

BlkProbButton::BlkProbButton()
{
    setLookAndFeel (style);
    setStep (0);
    onClick = [this] { openProbabilityPopup(); };
}

BlkProbButton::~BlkProbButton()
{
    stopTimer (popupClosedTimer);
    stopTimer (retryTimer);
    setLookAndFeel (nullptr);
}

void BlkProbButton::setTree (juce::ValueTree masterTree) { tree = std::move (masterTree); }

// Changes the names alone; the bars keep their old weights until the next refreshFromTree().
void BlkProbButton::setStep (int chainStep)
{
    step = juce::jlimit (0, 63, chainStep);
    // Made once: a refresh reads 512 weights, and interning each name again costs more than the lookup.
    for (int b = 0; b < numBlocks; ++b)
        weightNames[(size_t) b] = SnapshotNodes::cellWeightName (step, b);
}

// Looks the panel up on each call, so a snapshot change needs no message to the cell.
int BlkProbButton::currentChainerSnapshot() const
{
    if (auto* panel = findParentComponentOfClass<OrvexoBlkChnrMainPanel>())
        return panel->getCurrentChainerSnapshot();
    return 0;
}

void BlkProbButton::refreshFromTree()
{
    using SN = SnapshotNodes;
    const auto snapshot = currentChainerSnapshot();

    // A missing node or weight plays as 1.0, so it shows as 1.0.
    std::array<double, numBlocks> weights {};
    const auto read =
        attacher->tryReadTree (tree,
                               [&]
                               {
                                   // A missing child yields an invalid tree, on which the next
                                   // lookup is harmless. Nothing is created here, unlike in the
                                   // popup.
                                   const auto node = tree.getChildWithName (SN::snaptreeType)
                                                         .getChildWithName (SN::chainerType)
                                                         .getChildWithName (SN::snapshotType (snapshot));
                                   for (int b = 0; b < numBlocks; ++b)
                                   {
                                       const auto* stored =
                                           node.isValid() ? node.getPropertyPointer (weightNames[(size_t) b]) : nullptr;
                                       weights[(size_t) b] = stored != nullptr ? (double) *stored : 1.0;
                                   }
                               });

    // A restore on another thread holds the tree: the weights it leaves are read a moment later.
    if (! read)
    {
        // The old bars stay up meanwhile. Each failed retry lands here again, and the first
        // successful read stops the timer.
        startTimer (retryTimer, retryMs);
        return;
    }

    stopTimer (retryTimer);

    auto& props = getProperties();
    auto changed = false;
    for (int b = 0; b < numBlocks; ++b)
    {
        static const juce::Identifier keys[] = { "val0", "val1", "val2", "val3", "val4", "val5", "val6", "val7" };
        const auto& key = keys[b];
        // A property that is not there yet counts as changed, so the first refresh fills all
        // eight.
        if (const auto* shown = props.getVarPointer (key); shown == nullptr || (double) *shown != weights[(size_t) b])
        {
            props.set (key, weights[(size_t) b]);
            changed = true;
        }
    }

    if (changed)
        repaint();
}

void BlkProbButton::setColours (const std::array<juce::uint32, 9>& colours)
{
    // Stored as hex text: 0xffa0a0a0 becomes "ffa0a0a0". The ninth colour is not used.
    for (int b = 0; b < numBlocks; ++b)
        getProperties().set ("col" + juce::String (b), juce::String::toHexString ((int) colours[(size_t) b]));
    repaint();
}

void BlkProbButton::openProbabilityPopup()
{
    // The click that switched the cell off closes nothing and opens nothing.
    if (! getToggleState())
        return;

    if (context == nullptr)
        return;

    auto* editor = &context->editor.getWindowComponent();
    auto& settings = context->settings;
    std::array<juce::uint32, 9> colours {};
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = settings.blockColours[i].getARGB();

    auto popup = std::make_unique<BlkProPanel> (tree, currentChainerSnapshot(), step, colours, this);
    popup->setBounds (juce::Rectangle<int> (200, 100).withCentre (editor->getLocalBounds().getCentre()));
    popup->setTransform (juce::AffineTransform::scale (settings.scaleFactor));

    const auto target = editor->getLocalArea (this, getLocalBounds());
    // The box owns the popup and deletes it once dismissed; the popup's destructor then sends
    // command 1000 back to this cell.
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (popup), target, editor);
    box.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xff0d0d0d));
    box.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xffa0a0a0));
}

bool BlkProbButton::isInterestedInDragSource (const SourceDetails& details)
{
    const auto dragged = details.description.toString();
    // "blk3" passes, while "blk" leaves "bl" and "blk10" leaves "blk1", so both are refused.
    return dragged.length() >= 2 && dragged.dropLastCharacters (1) == "blk";
}

void BlkProbButton::itemDropped (const SourceDetails& details)
{
    const auto dragged = details.description.toString();
    if (dragged.isEmpty())
        return;

    // "blk7" selects item 7; a last character that is no digit reads as 0.
    const auto item = juce::jlimit (0, 9, dragged.getLastCharacters (1).getIntValue());
    if (auto* row = findParentComponentOfClass<OrvexoBlkChnrGridUnitPnl>())
    {
        // Steps count through rows of eight: step 19 in row 2 is column 3. A step that does not
        // belong to the row falls outside the range and is ignored.
        const auto column = step - row->row * 8;
        if (juce::isPositiveAndBelow (column, OrvexoBlkChnrGridUnitPnl::numColumns))
            row->blockBoxes[(size_t) column].setSelectedItemIndex (item, juce::sendNotification);
    }
}

void BlkProbButton::handleCommandMessage (int commandId)
{
    // The popup closed; the cell goes off and re-reads its bars a moment later.
    if (commandId == 1000)
        startTimer (popupClosedTimer, 80);
}

void BlkProbButton::timerCallback (int timerId)
{
    // refreshFromTree() stops or restarts this timer itself, depending on whether the read
    // succeeds.
    if (timerId == retryTimer)
    {
        refreshFromTree();
        return;
    }

    if (timerId != popupClosedTimer)
        return;

    // JUCE timers repeat until stopped, and this one is meant to fire once per closed popup.
    stopTimer (popupClosedTimer);
    // Without a notification, switching off does not count as a click that would run the popup
    // code again.
    setToggleState (false, juce::dontSendNotification);
    refreshFromTree();
}
