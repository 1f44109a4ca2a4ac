/*
 * Keeps the row of effect units and the insert slots between them in step with a chain text stored
 * in the state tree. Edits go from the units to the text, through the command object that guards
 * the state and usually as one undo step; a rebuild goes the other way, from the text to the
 * units. There is one slot more than there are units, so the slots must be rebuilt whenever the
 * number of units changes. Folds may be written a little later by a timer, and such a write gives
 * way if the stored text has changed since it was scheduled.
 */
#include "MidiFX_Content.h"

#include "midifx_ui/MidiFX_MainPanel.h"
#include "midifx_ui/MidiFxUnitFactory.h"
#include "processor/PatternCommands.h"
#include "processor/PluginSettingState.h"
#include "ui_common/ScaleKeyBroadcaster.h"

#include <algorithm>

const juce::Identifier MidiFX_Content::chainTextId ("H_Z_a");

namespace
{
/** One rack edit as one undo step: parameter values still pending belong to the step before; those the
    edit sets (a unit's reset) are written into the step's own transaction when it ends. */
class RackUndoStep
{
public:
    // The depth is counted up even when the step stays inactive, for example during an undo, so
    // that the destructor can count it down unconditionally. Only the outermost step is active.
    RackUndoStep (juce::UndoManager& um, juce::AudioProcessorValueTreeState& state, int& depthToUse)
        : undoManager (um), parameters (state), depth (depthToUse), active (depth++ == 0 && ! um.isPerformingUndoRedo())
    {
        if (active)
        {
            // The flush must come before the new transaction, or earlier knob moves would be
            // undone together with this edit.
            flushParameters();
            undoManager.beginNewTransaction();
        }
    }

    ~RackUndoStep()
    {
        if (active)
            flushParameters();
        --depth;
    }

private:
    // Called for its side effect: copyState first writes the current parameter values into the
    // tree. The copy itself is thrown away.
    void flushParameters() { juce::ignoreUnused (parameters.copyState()); }

    juce::UndoManager& undoManager;
    juce::AudioProcessorValueTreeState& parameters;
    int& depth; // steps inside another add nothing: a removal stays one step
    const bool active;

    JUCE_DECLARE_NON_COPYABLE (RackUndoStep)
};

/** The leading decimal integer of a token, 0 when it has none; large values saturate. */
juce::int64 leadingInteger (const juce::String& token)
{
    // "31x" gives 31, "-31" gives -31, and "x31" or a sign alone gives 0.
    auto p = token.getCharPointer();
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = (p.getAndAdvance() == '-');

    juce::int64 value = 0;
    bool any = false;
    while (p.isDigit())
    {
        any = true;
        // Limiting at each digit keeps value x 10 far inside 64 bits, however long the token is,
        // and lets the caller's cast of v / 10 fit an int.
        value = std::min<juce::int64> (value * 10 + (juce::int64) (p.getAndAdvance() - '0'), 1000000000);
    }
    return any ? (negative ? -value : value) : 0;
}
} // namespace

MidiFX_Content::MidiFX_Content (MidiFX_MainPanel& parent, EditorContext& contextToUse)
    : mainPanel (parent)
    , context (contextToUse)
    , parameters (contextToUse.parameters)
    , undoManager (contextToUse.undoManager)
{
    // The first rebuild is delayed, and the weak reference turns it into nothing if the row is
    // deleted before then.
    juce::Timer::callAfterDelay (300,
                                 [safe = juce::WeakReference<MidiFX_Content> (this)]
                                 {
                                     if (auto* row = safe.get())
                                         row->rebuildFromState();
                                 });
}

MidiFX_Content::~MidiFX_Content()
{
    // No timer may fire into a row that is being taken apart. Clearing the master reference at the
    // end makes the weak pointers to this row null.
    stopTimer (writeChainTimer);
    stopTimer (scaleKeysTimer);
    units.clear();
    insertSlots.clear();
    masterReference.clear();
}

void MidiFX_Content::mouseDown (const juce::MouseEvent&) {}
// The base class would pass the wheel on to the parent component; this empty version ends it here.
void MidiFX_Content::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) {}
// Nothing is placed here, because layoutRow sets the bounds of the units and slots.
void MidiFX_Content::resized() {}

void MidiFX_Content::timerCallback (int timerId)
{
    if (timerId == writeChainTimer)
    {
        // These timers repeat until stopped, so each is stopped at once to act a single time.
        stopTimer (writeChainTimer);
        // A chain changed elsewhere in the meantime (an undo, a restore) wins over the units shown: the
        // rebuild that follows it shows that chain.
        if (stateTree[chainTextId].toString() == pendingWriteBase)
            writeChainText (true, true);
    }
    else if (timerId == scaleKeysTimer)
    {
        stopTimer (scaleKeysTimer);
        // A removed SCALE unit was reset: the columns go back to showing every key.
        context.scaleKeys.sendScaleKeysChanged();
    }
}

//==============================================================================
std::vector<MidiFX_Content::ChainEntry> MidiFX_Content::parseChainText (const juce::String& storedText)
{
    // Each token is the unit id times 10 plus the fold flag: "31" is unit 3 folded, "30" is unit 3
    // open, and a last digit above 1 also counts as folded. The first three characters are skipped
    // without a check. Invalid ids are dropped, and of a repeated id only the first entry counts.
    const auto text = storedText.isEmpty() ? juce::String (defaultChainText) : storedText;

    juce::StringArray tokens;
    tokens.addTokens (text.substring (3), " \n\r\t", "");
    tokens.removeEmptyStrings (false);

    std::vector<ChainEntry> entries;
    for (const auto& token : tokens)
    {
        const auto v = leadingInteger (token);
        const auto id = (int) (v / 10);
        const auto remainder = (int) (v % 10);
        const auto fold = remainder < 0 ? 0 : (remainder <= 1 ? remainder : 1);

        if (! isValidMidiFxId (id))
            continue;
        if (std::any_of (entries.begin(), entries.end(), [id] (const ChainEntry& e) { return e.id == id; }))
            continue;
        entries.push_back ({ id, fold });
    }
    return entries;
}

juce::String MidiFX_Content::makeChainText() const
{
    // An empty rack gives "FX:", which is not an empty text, so it reads back as no units and not
    // as the default chain.
    juce::String text ("FX:");
    for (size_t i = 0; i < units.size(); ++i)
    {
        if (i > 0)
            text << " ";
        text << juce::String ((int) units[i]->midiFxId) << (units[i]->folded ? "1" : "0");
    }
    return text;
}

void MidiFX_Content::writeChainToState()
{
    // What a pending deferred write would write is written now.
    stopTimer (writeChainTimer);
    writeChainText (false, true);
}

void MidiFX_Content::scheduleChainWrite()
{
    // Remembers the text this edit started from, for the timer to compare. Another call within the
    // 50 ms restarts the wait, so a quick series of folds ends in one write.
    pendingWriteBase = stateTree[chainTextId].toString();
    startTimer (writeChainTimer, 50);
}

void MidiFX_Content::writeChainText (bool fromTimer, bool undoable)
{
    if (! stateTree.isValid())
        return;

    // The text is taken from the units as they are now, so a write covers every change made since
    // it was scheduled.
    const auto text = makeChainText();

    const auto write = [this, &text, undoable]
    {
        // An unchanged text returns before the undo step is made, so it opens no empty
        // transaction.
        if (stateTree[chainTextId].toString() == text && stateTree.hasProperty (chainTextId))
            return;
        if (! undoable)
        {
            stateTree.setProperty (chainTextId, text, nullptr);
            return;
        }
        const RackUndoStep step (undoManager, parameters, undoStepDepth);
        // While an undo or redo runs, the change is made without the undo manager, so it does not
        // add to the history being replayed.
        stateTree.setProperty (chainTextId, text, undoManager.isPerformingUndoRedo() ? nullptr : &undoManager);
    };

    if (fromTimer)
    {
        // A timer never waits for the state: a busy one tries again on a later tick.
        if (! context.commands.tryEditState (write))
            startTimer (writeChainTimer, 50); // keeps pendingWriteBase
        return;
    }

    context.commands.editState (write);
}

//==============================================================================
void MidiFX_Content::setStateTree (juce::ValueTree tree)
{
    stateTree = tree;

    for (auto& unit : units)
        if (const auto* entry = findMidiFxUnitEntry (unit->midiFxId); entry != nullptr && entry->keepsTreeState)
            unit->loadState (stateTree);

    // Set before the rebuild, because addUnit paints each new unit with it.
    colour = rackColour();
    rebuildFromState();
}

juce::uint32 MidiFX_Content::rackColour() const { return context.settings.blockColours[8].getARGB(); }

juce::String MidiFX_Content::storedChainText() const
{
    return stateTree.isValid() ? stateTree.getProperty (chainTextId, defaultChainText).toString()
                               : juce::String (defaultChainText);
}

void MidiFX_Content::rebuildFromState()
{
    // Discards all units and makes them afresh, unlike followStoredChain, which keeps those still
    // listed.
    ++rebuilds;
    const auto entries = parseChainText (storedChainText());

    for (auto& unit : units)
        removeChildComponent (unit.get());
    units.clear();
    removeInsertSlots();

    // addUnit stands to the left of the && below, so the remaining units are still made after one
    // has failed.
    bool complete = true;
    for (const auto& entry : entries)
        complete = addUnit ((MidiFxId) entry.id, -1) && complete;

    applyFolds (entries);
    finishRebuild (complete);
}

void MidiFX_Content::followStoredChain()
{
    // Example: with units 1, 3, 5 shown and "FX:30 10 41" stored, the existing 3 and 1 are moved
    // over in that order, 4 is created and 5 is removed. Reused units keep their component and
    // whatever it holds.
    ++rebuilds;
    const auto entries = parseChainText (storedChainText());

    auto previous = std::move (units);
    units.clear();
    removeInsertSlots();

    bool complete = true;
    for (const auto& entry : entries)
    {
        // Units already moved over leave null pointers in the old list, hence the null test here
        // and in the clean-up below.
        auto it = std::find_if (previous.begin(),
                                previous.end(),
                                [&entry] (const auto& u) { return u != nullptr && (int) u->midiFxId == entry.id; });
        if (it != previous.end())
            units.push_back (std::move (*it));
        else
            complete = addUnit ((MidiFxId) entry.id, -1) && complete;
    }

    // What the text no longer lists goes; its settings are the history's to restore, not reset here.
    for (auto& unit : previous)
        if (unit != nullptr)
            removeChildComponent (unit.get());
    previous.clear();

    applyFolds (entries);
    finishRebuild (complete);
}

void MidiFX_Content::applyFolds (const std::vector<ChainEntry>& entries)
{
    // addUnit leaves a unit open and a reused one may have an old fold, so the stored flags are
    // applied after the chain is complete.
    for (const auto& entry : entries)
        if (auto* unit = findUnit (entry.id))
        {
            unit->folded = entry.fold > 0;
            unit->requestRelayout();
        }
}

void MidiFX_Content::removeInsertSlots()
{
    for (auto& slot : insertSlots)
        removeChildComponent (slot.get());
    insertSlots.clear();
}

void MidiFX_Content::finishRebuild (bool complete)
{
    // The slots must match the new number of units before the panel lays the row out.
    rebuildInsertSlots();
    mainPanel.resized();

    // The rebuild shows the stored chain: writing it back in its clean form is no edit of the user's, so
    // it is no undo step (a new project stays without one). A unit that could not be made stays in the
    // stored chain: then nothing of this rebuild writes.
    stopTimer (writeChainTimer);
    if (complete)
        writeChainText (false, false);

    refreshLayout();
}

void MidiFX_Content::writePendingEdits (bool asUndoStep)
{
    // A fold still waiting to be written is written first, unless the stored chain changed meanwhile.
    if (isTimerRunning (writeChainTimer) && stateTree[chainTextId].toString() == pendingWriteBase)
        writeChainToState();

    for (auto& unit : units)
        unit->writePendingEdits (asUndoStep);
}

void MidiFX_Content::enableAllUnits()
{
    for (auto& unit : units)
        unit->setEnabled (true);
    for (auto& slot : insertSlots)
        slot->setVisible (true);
}

bool MidiFX_Content::addUnit (MidiFxId id, int index)
{
    // The only failure is a factory that makes nothing for the id; the row is then left unchanged.
    auto unit = createMidiFxUnit (id, context);
    if (unit == nullptr)
        return false;

    if (const auto* entry = findMidiFxUnitEntry (id); entry->keepsTreeState && stateTree.isValid())
        unit->loadState (stateTree);

    addAndMakeVisible (*unit);
    unit->applyUnitColour (colour);
    unit->folded = false;

    // The unique pointer is moved into the list below, so a plain pointer is kept for the
    // relayout, which must come after the unit has its place.
    auto* raw = unit.get();
    // An index of -1 or one past the end appends. Otherwise the unit goes in front of the one now
    // at that index, which matches slot i lying before unit i.
    if (index < 0 || index >= (int) units.size())
        units.push_back (std::move (unit));
    else
        units.insert (units.begin() + index, std::move (unit));

    raw->requestRelayout();
    return true;
}

void MidiFX_Content::insertUnit (MidiFxId id, int slotIndex)
{
    if (! isValidMidiFxId (id))
        return;

    // A type can be in the rack once. If it is already there nothing is added, but the panel still
    // scrolls to it.
    if (findUnit (id) == nullptr)
        addUnit (id, slotIndex);

    rebuildInsertSlots();
    refreshLayout();
    mainPanel.scrollToUnit (id);
    // Written last, when the order is final; if nothing was added, the text is the same and no
    // undo step results.
    writeChainToState();
}

void MidiFX_Content::moveUnit (MidiFxId moved, MidiFxId target)
{
    const auto positionOf = [this] (int id)
    {
        for (size_t i = 0; i < units.size(); ++i)
            if ((int) units[i]->midiFxId == id)
                return (int) i;
        return -1;
    };

    const auto from = positionOf (moved);
    const auto to = positionOf (target);

    // A unit that is not in the rack (or no place to go) moves nothing.
    if (from < 0 || to < 0)
        return;

    // The target index is taken before the removal. In 1 2 3 4, moving 1 onto 3 gives 2 3 1 4,
    // behind the target, while moving 4 onto 2 gives 1 4 2 3, in front of it.
    if (units.size() > 1 && from != to)
    {
        auto unit = std::move (units[(size_t) from]);
        units.erase (units.begin() + from);
        units.insert (units.begin() + std::min (to, (int) units.size()), std::move (unit));
        refreshLayout();
    }

    writeChainToState();
}

void MidiFX_Content::removeUnit (MidiFxId id)
{
    context.commands.editState (
        [this, id]
        {
            // Opened around the whole removal, so the step inside writeChainToState is a nested
            // one: the parameter reset and the new chain text are undone together.
            const RackUndoStep step (undoManager, parameters, undoStepDepth);

            auto it = std::find_if (units.begin(), units.end(), [id] (const auto& u) { return u->midiFxId == id; });
            if (it != units.end())
            {
                (*it)->initialize();
                // The unit is still alive here, as its own initialize has to run before it is
                // erased. The command counts units from 0, so id 3 is passed as 2.
                context.commands.resetMidiFxUnit ((int) id - 1);
                if (id == midiFxScale)
                    startTimer (scaleKeysTimer, 50);

                removeChildComponent (it->get());
                units.erase (it);
                rebuildInsertSlots();
                refreshLayout();
            }

            // Inside the lambda, so the chain text is written before the undo step closes.
            writeChainToState();
        });
}

//==============================================================================
void MidiFX_Content::rebuildInsertSlots()
{
    removeInsertSlots();

    // The <= makes one slot more than there are units: slot i inserts before unit i, and the last
    // one appends.
    for (size_t i = 0; i <= units.size(); ++i)
    {
        auto slot = std::make_unique<AddComp> (context, (int) i);
        addAndMakeVisible (*slot);
        insertSlots.push_back (std::move (slot));
    }
}

void MidiFX_Content::refreshLayout()
{
    // The command message is delivered later by the message loop, while resized lays the row out
    // now.
    mainPanel.postCommandMessage (1000);
    mainPanel.resized();
}

int MidiFX_Content::layoutRow (juce::Rectangle<int> area)
{
    // Example for a height of 210: gap g = 6, slot width s = 14, element height e = 198. One unit
    // of factor 1.55 is 325 wide, so the slot is at x = 6, the unit at 26 and the last slot at
    // 357, ending at 371. With an area width of 900 the margin is 13 and the result 384.
    const auto h = area.getHeight(), w = area.getWidth();
    const auto g = std::max ((int) ((float) h * 0.03f), 2);
    const auto s = std::max ((int) ((float) h * 0.07f), 0);
    const auto e = std::max (h - 2 * g, 0);

    elementBounds.clear();
    const auto n = insertSlots.size() + units.size();
    int x = g;
    for (size_t j = 0; j < n; ++j)
    {
        int width = s;
        // Slots and units alternate, beginning with a slot: position 3 is unit 1 and position 4 is
        // slot 2.
        if ((j % 2) == 1)
        {
            const auto unitIndex = j / 2;
            if (unitIndex < units.size())
            {
                const auto& unit = *units[unitIndex];
                const auto f = unit.folded ? foldedWidthFactor : unit.widthFactor;
                width = std::max ((int) ((float) h * f), 0);
            }
        }
        elementBounds.emplace_back (x, g, width, e);
        x += width + g;
    }

    // The width the row needs, which may be more than the area offers; the units are not shrunk to
    // fit.
    const auto needed =
        (elementBounds.empty() ? 0 : elementBounds.back().getRight()) + std::max ((int) ((float) w * 0.015f), 5);

    for (size_t j = 0; j < elementBounds.size(); ++j)
    {
        const auto& r = elementBounds[j];
        if ((j % 2) == 1)
        {
            if (j / 2 < units.size())
                units[j / 2]->setBounds (r);
        }
        else if (j / 2 < insertSlots.size())
        {
            insertSlots[j / 2]->setBounds (r.getX(), r.getY() + 1, r.getWidth(), std::max (e - 2, 0));
        }
    }

    slotWidth = elementBounds.empty() ? 0 : elementBounds.front().getWidth();
    return needed;
}

//==============================================================================
std::array<bool, numMidiFxUnits> MidiFX_Content::getUnitEnables() const
{
    std::array<bool, numMidiFxUnits> enables;
    // Index id - 1, the order of the menu's buttons: a type is offered until a unit of it is in
    // the rack.
    enables.fill (true);
    for (const auto& unit : units)
        if (isValidMidiFxId (unit->midiFxId))
            enables[(size_t) unit->midiFxId - 1] = false;
    return enables;
}

MidiFX_Content::UnitSpan MidiFX_Content::getUnitSpan (MidiFxId id) const
{
    // Filled as width, right edge and left edge; a unit that is not in the rack gives a default
    // span.
    if (const auto* unit = findUnit (id))
        return { unit->getWidth(), unit->getRight(), unit->getX() };
    return {};
}

MidiFxPanelBase* MidiFX_Content::findUnit (int id) const
{
    for (const auto& unit : units)
        if ((int) unit->midiFxId == id)
            return unit.get();
    return nullptr;
}

void MidiFX_Content::updateUnitColours()
{
    // Kept in the member too, so units added later get the same colour.
    colour = rackColour();
    for (auto& unit : units)
        unit->applyUnitColour (colour);
}

void MidiFX_Content::updateMainMode()
{
    for (auto& unit : units)
        if (unit->midiFxId == midiFxTranspose)
            unit->updateMainMode();
}

void MidiFX_Content::updateMidiTransposeNote()
{
    for (auto& unit : units)
        if (unit->midiFxId == midiFxTranspose)
            unit->updateMidiTransposeNote();
}
