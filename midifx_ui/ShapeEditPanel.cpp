#include "midifx_ui/ShapeEditPanel.h"

#include "midifx_ui/MfxUnitColour.h"
#include "processor/PatternCommands.h"

#include <cmath>

const std::array<const char*, ShapeEditPanel::numPoints> ShapeEditPanel::propertyNames { "J_E_c", "J_E_d", "J_E_e" };

namespace
{
juce::Identifier veloCoordinateName (int pointIndex, int coordinate)
{
    return juce::String (ShapeEditPanel::propertyNames[(size_t) pointIndex]) + juce::String (coordinate);
}

void addVeloGridLine (juce::Path& path, float x, float y, float w, float h)
{
    if (w > 0.0f && h > 0.0f)
        path.addRectangle (x, y, w, h);
}
} // namespace

ShapeEditPanel::ShapeEditPanel (EditorContext& contextToUse, FxVeloPanel& ownerToUse)
    : context (contextToUse), model (contextToUse.model), owner (ownerToUse), undoManager (contextToUse.undoManager)
{
    for (auto* drawable : { &minorGrid, &outlineGrid, &curve })
    {
        drawable->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (drawable);
    }

    minorGrid.setFill (juce::Colour (0xff505050));
    outlineGrid.setFill (juce::Colour (0xff959595));
    curve.setFill (mfxLightened (theme->baseColours[10], 0.9090909f));
}

ShapeEditPanel::~ShapeEditPanel()
{
    stopTimer (writeTimer);
    // A restore on the host's thread calls the listeners with the state held.
    context.commands.editState ([this] { valueTree.removeListener (this); });
    cancelPendingUpdate();
    draggedPoint = nullptr;
    points.clear();
}

juce::UndoManager* ShapeEditPanel::treeUndoManager() const { return &undoManager; }

//==============================================================================
void ShapeEditPanel::setValueTree (juce::ValueTree tree)
{
    context.commands.editState (
        [this, &tree]
        {
            valueTree.removeListener (this);
            valueTree = tree;
            valueTree.addListener (this);
        });
    followPending = false;
    rebuildPoints();
}

juce::Point<float> ShapeEditPanel::storedValue (int pointIndex) const
{
    // A preset may carry anything: what is not a number in 0..1 reads as the default.
    const auto read = [&] (int coordinate)
    {
        const auto fallback = defaultCoordinate (pointIndex);
        if (! valueTree.isValid())
            return fallback;

        const auto v = (double) valueTree.getProperty (veloCoordinateName (pointIndex, coordinate), (double) fallback);
        return std::isfinite (v) ? (float) juce::jlimit (0.0, 1.0, v) : fallback;
    };

    return { read (1), read (2) };
}

void ShapeEditPanel::rebuildPoints()
{
    draggedPoint = nullptr;
    points.clear();

    for (int i = 0; i < numPoints; ++i)
        points.push_back (std::make_unique<ShaperPathPoint> (*this, i, storedValue (i)));

    const auto shown = isEnabled();
    for (auto& point : points)
    {
        addChildComponent (*point);
        point->setVisible (shown);
        point->setMouseCursor (juce::MouseCursor::NoCursor);
    }

    resized();
}

void ShapeEditPanel::writeDefaults()
{
    if (! valueTree.isValid())
        return;

    context.commands.editState (
        [this]
        {
            const juce::ScopedValueSetter<bool> own (writingTree, true);

            for (int i = 0; i < numPoints; ++i)
                for (int coordinate = 1; coordinate <= 2; ++coordinate)
                    valueTree.setProperty (veloCoordinateName (i, coordinate), (double) defaultCoordinate (i), nullptr);
        });
}

void ShapeEditPanel::resetCurve()
{
    stopTimer (writeTimer);
    draggedPoint = nullptr;
    points.clear();
    writeDefaults();
    rebuildPoints();
    resized();
}

void ShapeEditPanel::setCurveColour (juce::uint32 argb)
{
    curve.setFill (mfxLightened (juce::Colour (argb), 0.9090909f));

    for (auto& point : points)
        point->setPointColour (argb);
}

//==============================================================================
bool ShapeEditPanel::isPointProperty (const juce::Identifier& property) const
{
    const auto& name = property.toString();
    if (name.length() != 6 || (name[5] != '1' && name[5] != '2'))
        return false;

    for (auto* base : propertyNames)
        if (name.startsWith (base))
            return true;

    return false;
}

void ShapeEditPanel::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree == valueTree && isPointProperty (property))
        treeChanged();
}

void ShapeEditPanel::valueTreeRedirected (juce::ValueTree&) { treeChanged(); }

void ShapeEditPanel::treeChanged()
{
    if (! juce::MessageManager::existsAndIsCurrentThread())
    {
        // A state restore on the host's thread: the components are the message thread's.
        followPending = true;
        triggerAsyncUpdate();
        return;
    }

    if (! writingTree)
        followTree();
}

void ShapeEditPanel::handleAsyncUpdate() { followWhenUnlocked(); }

void ShapeEditPanel::followWhenUnlocked()
{
    if (! followPending.load())
        return;

    // The restore may still hold the state: read the tree once it is done with it.
    if (! context.commands.tryEditState ([this] { followTree(); }))
        startTimer (followTimer, 10);
}

void ShapeEditPanel::followTree()
{
    followPending = false;

    // What is pending was computed from the old points: writing it now would undo this change.
    stopTimer (writeTimer);

    if (points.size() != (size_t) numPoints)
    {
        rebuildPoints();
        return;
    }

    draggedPoint = nullptr;
    for (int i = 0; i < numPoints; ++i)
        points[(size_t) i]->setValue (storedValue (i));

    placePoints();
    if (area.getWidth() > 10.0f && area.getHeight() > 10.0f)
        rebuildCurvePath();

    for (auto& point : points)
        point->repaint();
}

//==============================================================================
void ShapeEditPanel::resized()
{
    area = { (float) margin,
             (float) margin,
             (float) std::max (getWidth() - 2 * margin, 0),
             (float) std::max (getHeight() - 2 * margin, 0) };
    curveThickness = 2.666664f;

    placePoints();

    if (area.getWidth() > 10.0f && area.getHeight() > 10.0f)
    {
        rebuildGrid();
        updateCurve();
    }
}

void ShapeEditPanel::placePoints()
{
    const juce::Rectangle<int> limits (margin,
                                       margin,
                                       std::max (getWidth() - 2 * margin, 0),
                                       std::max (getHeight() - 2 * margin, 0));

    for (auto& point : points)
    {
        point->setBounds ((int) (area.getWidth() * point->value.x),
                          (int) ((1.0f - point->value.y) * area.getHeight()),
                          ShaperPathPoint::size,
                          ShaperPathPoint::size);
        point->constrainer.limits = limits;
    }
}

void ShapeEditPanel::rebuildGrid()
{
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();

    juce::Path minor;
    for (int k = 1; k < 16; ++k)
    {
        if (k == 8)
            continue; // the half-way lines belong to the cross

        addVeloGridLine (minor, x + 0.25f, y + (float) k / 16.0f * h - 0.25f, w - 0.5f, 0.5f);
        addVeloGridLine (minor, x + (float) k / 16.0f * w - 0.25f, y + 0.25f, 0.5f, h - 0.5f);
    }
    minorGrid.setPath (minor);

    juce::Path frame;
    frame.addRectangle (area);
    juce::Path outline;
    juce::PathStrokeType (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (outline, frame);
    addVeloGridLine (outline, x + 0.25f, y + h / 2.0f - 0.25f, w - 0.5f, 0.5f);
    addVeloGridLine (outline, x + w / 2.0f - 0.25f, y + 0.25f, 0.5f, h - 0.5f);
    outlineGrid.setPath (outline);
}

void ShapeEditPanel::rebuildCurvePath()
{
    if (points.size() < 2 || area.getWidth() <= 20.0f)
        return;

    juce::Path line;
    line.startNewSubPath (points.front()->getBounds().toFloat().getCentre());
    for (size_t i = 1; i < points.size(); ++i)
        line.lineTo (points[i]->getBounds().toFloat().getCentre());

    juce::Path stroked;
    juce::PathStrokeType (curveThickness, juce::PathStrokeType::curved, juce::PathStrokeType::square)
        .createStrokedPath (stroked, line);
    curve.setPath (stroked);
}

void ShapeEditPanel::updateCurve()
{
    rebuildCurvePath();
    startTimer (writeTimer, 100);
}

//==============================================================================
void ShapeEditPanel::mouseDown (const juce::MouseEvent& event)
{
    if (draggedPoint == nullptr)
        return;

    // Each drag is an undo step of its own, not part of whatever was edited before it.
    context.commands.editState (
        [this]
        {
            if (auto* um = treeUndoManager())
                um->beginNewTransaction();
        });

    dragger.startDraggingComponent (draggedPoint, event);
}

void ShapeEditPanel::mouseDrag (const juce::MouseEvent& event)
{
    if (draggedPoint == nullptr)
        return;

    dragger.dragComponent (draggedPoint, event, &draggedPoint->constrainer);
    updatePointValue();
    updateCurve();
}

void ShapeEditPanel::mouseUp (const juce::MouseEvent&)
{
    if (draggedPoint == nullptr)
        return;

    updatePointValue();
    draggedPoint = nullptr;

    // The drag is over: write it now, so it cannot join the transaction of the next edit.
    stopTimer (writeTimer);
    writePointsToTree();
}

void ShapeEditPanel::mouseDoubleClick (const juce::MouseEvent&) {}

void ShapeEditPanel::updatePointValue()
{
    if (draggedPoint == nullptr)
        return;

    const auto b = draggedPoint->getBounds().toFloat();
    const auto x = juce::jlimit (0.0f, 1.0f, (b.getCentreX() - (float) margin) / std::max (area.getWidth(), 10.0f));
    const auto y = juce::jlimit (0.0f, 1.0f, (b.getCentreY() - (float) margin) / std::max (area.getHeight(), 10.0f));
    draggedPoint->setValue ({ x, 1.0f - y });
}

void ShapeEditPanel::writePointsToTree()
{
    if (! valueTree.isValid())
        return;

    context.commands.editState ([this] { writePointsLocked(); });
}

void ShapeEditPanel::writePointsLocked()
{
    // A change from another thread came first; its follow-up, not this write, decides the points.
    if (followPending.load())
        return;

    const juce::ScopedValueSetter<bool> own (writingTree, true);
    auto* um = treeUndoManager();

    for (size_t i = 0; i < points.size(); ++i)
    {
        const float coordinates[] = { points[i]->value.x, points[i]->value.y };

        for (int c = 0; c < 2; ++c)
        {
            const auto name = veloCoordinateName ((int) i, c + 1);
            const auto* stored = valueTree.getPropertyPointer (name);

            // The points keep floats; a stored double that rounds to the same float is the same value,
            // and rewriting it would record an undo step that changes nothing the user can see.
            if (stored != nullptr && (float) (double) *stored == coordinates[c])
                continue;

            // A missing property filled with its default is no edit of the user's (a first layout, or an
            // undo that took the properties away): written without undo, like the defaults of a reset,
            // so it never becomes a step of its own that would also drop the redo history.
            const auto isDefault = coordinates[c] == (float) i * 0.5f;
            valueTree.setProperty (name, (double) coordinates[c], stored == nullptr && isDefault ? nullptr : um);
        }
    }
}

void ShapeEditPanel::timerCallback (int timerId)
{
    stopTimer (timerId);

    if (timerId == followTimer)
    {
        followWhenUnlocked();
        return;
    }

    if (timerId != writeTimer || ! valueTree.isValid())
        return;

    // A timer never waits for the state: while another call holds it, try again shortly.
    if (! context.commands.tryEditState ([this] { writePointsLocked(); }))
        startTimer (writeTimer, 10);
}

void ShapeEditPanel::enablementChanged()
{
    const auto shown = isEnabled();
    curve.setVisible (shown);
    for (auto& point : points)
        point->setVisible (shown);
}
