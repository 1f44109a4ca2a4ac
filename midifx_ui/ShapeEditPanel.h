#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/MasterData.h"
#include "lookandfeel/KvGuiBase.h"
#include "midifx_ui/ShaperPathPoint.h"
#include "ui_common/EditorContext.h"
#include "ui_common/KvParamAttacher.h"

#include <array>
#include <atomic>
#include <memory>
#include <vector>

class FxVeloPanel;

/** The VELOCITY unit's curve editor: a grid with three draggable points joined by two straight lines,
    kept as six properties of "mastertree" (x and y of each point).

    A drag moves only the point and the drawn curve; the tree is written once the movement pauses for
    100 ms (and at the release), through the processor's undo manager, and each drag starts an undo step
    of its own. The editor follows the tree: a change of the six properties made elsewhere (undo, redo,
    a preset, a reset) moves the points to the stored values and drops any pending write of the old ones.
    Message thread, except that a host may restore the state on a thread of its own: such a change is
    followed on the message thread, and no write of the old points goes out before it is.
*/
class ShapeEditPanel
    : public KvGuiBase
    , public juce::MultiTimer
    , private juce::ValueTree::Listener
    , private juce::AsyncUpdater
{
public:
    ShapeEditPanel (EditorContext& context, FxVeloPanel& owner);
    ~ShapeEditPanel() override;

    /** Keeps the tree, follows its point properties and builds the points from it. */
    void setValueTree (juce::ValueTree tree);

    /** Builds the three points from the tree (defaults where a property or the tree is missing). */
    void rebuildPoints();

    /** Sets the six properties to the straight diagonal, as no undo step. */
    void writeDefaults();

    /** Back to the straight diagonal: defaults written, points rebuilt. */
    void resetCurve();

    void setCurveColour (juce::uint32 argb);
    void updateCurve();
    void updatePointValue();
    void writePointsToTree();

    /** The points hand their presses, drags and releases on here, in the editor's coordinates; a press
        starts dragging the point that made itself draggedPoint. */
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void enablementChanged() override;
    void resized() override;
    void timerCallback (int timerId) override;

    static constexpr int writeTimer = 2;
    static constexpr int followTimer = 3;
    static constexpr int margin = 8;
    static constexpr int numPoints = 3;
    static const std::array<const char*, numPoints> propertyNames;

    /** The stored value of point i when the tree has none: the straight diagonal. */
    static float defaultCoordinate (int pointIndex) { return (float) pointIndex * 0.5f; }

    EditorContext& context;
    MasterData& model;
    FxVeloPanel& owner;
    juce::UndoManager& undoManager;

    std::vector<std::unique_ptr<ShaperPathPoint>> points;
    juce::ValueTree valueTree;
    ShaperPathPoint* draggedPoint = nullptr;
    juce::ComponentDragger dragger;
    juce::Rectangle<float> area;
    float curveThickness = 2.666664f;

    juce::DrawablePath minorGrid, outlineGrid, curve;
    juce::SharedResourcePointer<KvParamAttacher> attacher;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeRedirected (juce::ValueTree& tree) override;
    void handleAsyncUpdate() override;
    void treeChanged();
    void followWhenUnlocked();
    void writePointsLocked();

    bool isPointProperty (const juce::Identifier& property) const;
    juce::Point<float> storedValue (int pointIndex) const;
    void followTree();
    void rebuildGrid();
    void placePoints();
    void rebuildCurvePath();
    juce::UndoManager* treeUndoManager() const;

    bool writingTree = false; // our own writes are not changes "made elsewhere"
    std::atomic<bool> followPending { false }; // a change from another thread waits for the message thread

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShapeEditPanel)
};
