/*
 * Draws one curve point and passes its mouse input to the editor. A press first sets the drag
 * limits, then makes this point the editor's draggedPoint, and only then forwards the event,
 * because the editor ignores presses, drags and releases while draggedPoint is null. The editor
 * moves the component and clears draggedPoint on release.
 */
#include "midifx_ui/ShaperPathPoint.h"

#include "midifx_ui/MfxUnitColour.h"
#include "midifx_ui/ShapeEditPanel.h"

ShaperPathPoint::ShaperPathPoint (ShapeEditPanel& editorToUse, int pointIndex, juce::Point<float> initialValue)
    : editor (editorToUse), index (pointIndex), value (initialValue)
{
    pointColour = theme->baseColours[10].getARGB();
    constrainer.lockFirstX = index == 0;
    constrainer.lockLastX = index == ShapeEditPanel::numPoints - 1;
    setMouseCursor (juce::MouseCursor::NoCursor);
    setSize (size, size);
}

ShaperPathPoint::~ShaperPathPoint() = default;

void ShaperPathPoint::setPointColour (juce::uint32 argb)
{
    pointColour = argb;
    repaint();
}

void ShaperPathPoint::resized()
{
    // The inset leaves a 14 pixel dot, so the highlighted outline, 1.4 thick with half of it
    // outside the ellipse, still fits the component.
    dotArea = getLocalBounds().toFloat().reduced (1.0f);
    constrainer.setMinimumOnscreenAmounts (getHeight() / 2, getWidth() / 2, getHeight() / 2, getWidth() / 2);
}

void ShaperPathPoint::mouseEnter (const juce::MouseEvent&) { repaint(); }

void ShaperPathPoint::mouseExit (const juce::MouseEvent&)
{
    if (! isMouseOverOrDragging())
        repaint();
}

void ShaperPathPoint::mouseDown (const juce::MouseEvent& event)
{
    // Returning before draggedPoint is set means a right press starts no drag.
    if (event.mods.isRightButtonDown())
        return;

    // Point 0 may go anywhere on the area (its x is locked anyway); the others stay strictly between
    // their neighbours' centres.
    const auto& area = editor.area;
    const auto m = ShapeEditPanel::margin;

    if (index == 0)
    {
        constrainer.limits = { m, m, (int) area.getWidth(), (int) area.getHeight() };
    }
    else
    {
        const auto& points = editor.points;
        const auto pc = points[(size_t) index - 1]->getBounds().getCentreX();
        const auto nc = (size_t) index + 1 < points.size() ? points[(size_t) index + 1]->getBounds().getCentreX()
                                                           : m + (int) area.getWidth();
        // With neighbour centres at 100 and 200 the limits start at 101 and are 98 wide, ending at
        // 199. Neighbours that nearly touch still give a width of 1.
        constrainer.limits = { pc + 1, m, std::max (nc - pc - 2, 1), (int) area.getHeight() };
    }

    editor.draggedPoint = this;
    editor.mouseDown (event.getEventRelativeTo (&editor));
    repaint();
}

void ShaperPathPoint::mouseDrag (const juce::MouseEvent& event)
{
    editor.mouseDrag (event.getEventRelativeTo (&editor));
}

void ShaperPathPoint::mouseUp (const juce::MouseEvent& event)
{
    editor.mouseUp (event.getEventRelativeTo (&editor));
    // The editor has cleared draggedPoint by now, so the dot returns to its plain look unless the
    // mouse is still over it.
    repaint();
}

void ShaperPathPoint::mouseDoubleClick (const juce::MouseEvent&) {}

void ShaperPathPoint::paint (juce::Graphics& g)
{
    const auto colour = juce::Colour (pointColour);
    const auto r = dotArea;

    if (isMouseOver() || editor.draggedPoint == this)
    {
        g.setColour (colour);
        g.fillEllipse (r.reduced (r.getWidth() * 0.25f));
        g.setColour (mfxLightened (colour, 0.5882353f).withAlpha ((juce::uint8) 0xcc));
        g.drawEllipse (r, std::max (0.1f * r.getWidth(), 1.0f));
    }
    else
    {
        g.setColour (colour);
        g.fillEllipse (r);
        g.setColour (theme->baseColours[12]);
        g.drawEllipse (r, 1.0f);
    }
}
