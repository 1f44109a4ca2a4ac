#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include "chord_scale_ui/UserScaleList.h"

#include <array>
#include <functional>
#include <vector>

class PatternCommands;

/** What the scale editor knows about scales, without any component: the four scale snapshot nodes
    "snp0".."snp3" of "mastertree", the 41 factory scales, the user's scale files, the index of the
    current scale (0..40 factory, 41 + n user scale n, -1 none) and the recognition of a named scale in
    the active snapshot's twelve interval flags.

    Flags are relative to the root: "J_C_d1".."J_C_d7" hold the intervals 0 2 4 5 7 9 11 and
    "J_C_e1".."J_C_e5" the intervals 1 3 6 8 10; only a value reading as the integer 1 is in the scale,
    and a missing flag is not.

    Writes go through the undo manager and each user action is an undo step of its own; with the
    processor's commands given, every write runs as one of their state edits. Message thread only.
*/
class ScaleModel
{
public:
    using Intervals = std::vector<int>;

    static constexpr int numSnapshots = 4;
    static constexpr int numFactoryScales = 41;
    static constexpr int firstUserIndex = numFactoryScales;

    /** The interval each flag property stands for, "J_C_d1".."J_C_d7" then "J_C_e1".."J_C_e5". */
    static constexpr std::array<int, 12> keySemitones { 0, 2, 4, 5, 7, 9, 11, 1, 3, 6, 8, 10 };

    static constexpr const char* presetName = "Preset";
    static constexpr const char* customName = "Custom Scale";

    ScaleModel (juce::UndoManager* undoManager, PatternCommands* commands);

    /** The flag property of interval 0..11. */
    static const juce::Identifier& keyId (int interval);

    /** The flag property in property order 0..11 ("J_C_d1".."J_C_d7", "J_C_e1".."J_C_e5"). */
    static const juce::Identifier& flagId (int propertyIndex);

    static const juce::Identifier nameId, rootId, rootShiftId;
    static juce::Identifier snapshotType (int snapshot);

    /** Takes the state tree and creates the missing snapshot nodes through the undo manager. */
    void loadState (juce::ValueTree tree);

    /** The node of the active snapshot; invalid when it is missing. */
    juce::ValueTree activeNode() const;

    /** The ascending intervals whose flag is on in the node; empty for a missing node. */
    static Intervals memberListOf (const juce::ValueTree& node);
    Intervals memberList() const { return memberListOf (activeNode()); }

    static bool flagIsOne (const juce::var& value);

    /** The name the editor shows for the active snapshot: a factory or user name or "Custom Scale".
        Leaves currentIndex alone. */
    juce::String recogniseName() const;

    /** Sets currentIndex to the scale the active snapshot's flags form, where one is found. */
    void recogniseIndex();

    /** Writes factory scale index (or user scale index) into the active snapshot, creating the node when
        it is missing, and makes it current. Root and root shift stay. False when nothing was written. */
    bool applyScale (int index, bool isUser);

    /** The scale after (next) or before the current one, over the factory scales and then the user
        scales, wrapping; with no current scale it is first recognised. */
    int cycleTarget (bool next);

    /** Applies cycleTarget (next). */
    void cycle (bool next);

    /** Makes the active snapshot's remembered name current again: currentIndex from "J_C_z" (-1 when it
        names no scale). Returns the name to show, or empty to leave the shown name as it is. */
    juce::String restoreCurrentScale();

    /** The editor menu's "Initialize": the active snapshot gets every key, root C, no root shift and the
        name "Preset". */
    void initializeScale();

    /** The unit's "Initialize": every existing snapshot gets every key, root C, no root shift and name. */
    void initializeAllSnapshots (const juce::String& name);

    /** Root and root shift into the active snapshot, without an undo record. With onlyTry (timers and
        listeners) false when the state is busy and nothing was written. */
    bool storeRootInSnapshot (int root, bool rootShift, bool onlyTry = false);

    /** The twelve flags, by interval, into the active snapshot as one undo step; onlyTry as above. */
    bool writeIntervalsToSnapshot (const std::array<int, 12>& flagsByInterval, bool onlyTry = false);

    /** Key buttons (absolute pitch classes C..B) to flags by interval for this root; a root outside
        1..11 (none selected, or C) leaves them as they are. */
    static std::array<int, 12> keysToIntervals (const std::array<bool, 12>& keys, int root);

    /** A scale map (interval i is in the scale when it maps to itself) to key states for this root. */
    static std::array<bool, 12> mapToKeys (const int map[12], int root);

    int factoryIndexOf (const juce::String& name) const { return factoryNames.indexOf (name); }
    int userIndexOf (const juce::String& name) const { return user.names.indexOf (name); }
    bool isUserScaleName (const juce::String& name) const { return name.isNotEmpty() && user.names.contains (name); }

    juce::ValueTree stateTree;
    int activeSnapshot = 0; // the snapshot the editor's buttons show
    int currentIndex = -1;
    juce::StringArray factoryNames;
    std::vector<Intervals> factoryScales;
    UserScaleList user;
    juce::UndoManager* const undoManager;
    PatternCommands* const commands;

private:
    bool edit (const std::function<void()>& writes, bool onlyTry = false);
    juce::ValueTree activeNodeOrCreate();
    void writeFlags (juce::ValueTree& node, const Intervals& intervals);
    static void writeAllOn (juce::ValueTree& node, juce::UndoManager* um);

    JUCE_DECLARE_NON_COPYABLE (ScaleModel)
};
