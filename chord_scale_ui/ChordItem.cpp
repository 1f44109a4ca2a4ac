/*
 * Draws a chord tile from three vector shapes and starts the drag or the audition for its chord
 * type. setIndex() turns the chord name into an outline, and updateShapes() fits that outline, the
 * border and the icon to the tile area which resized() computed. The tile stores no notes: on a
 * drag or double-click it looks up the enclosing ChordEditPanel and does nothing when there is
 * none.
 */
#include "ChordItem.h"

#include "ChordEditPanel.h"
#include "lookandfeel/OrvexoFonts.h"
#include "lookandfeel/OrvexoIcons.h"

ChordItem::ChordItem()
{
    setTooltip ({});
    shapes[0].setFill (theme->extraColours[2]);
    shapes[1].setFill (theme->extraColours[3]);
    shapes[2].setFill (theme->extraColours[3]);
    // The shapes cover the tile, so they must let the mouse through for hover, drag and
    // double-click to reach the tile itself.
    for (auto& shape : shapes)
        shape.setInterceptsMouseClicks (false, false);
    shapeHolder.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (shapeHolder);
}

ChordItem::~ChordItem()
{
    // A composite deletes its children; the shapes are members.
    shapeHolder.removeAllChildren();
}

// The name lookup is clamped to the table's range but itemIndex keeps the value as given, and that
// value later goes to the panel as the chord type.
void ChordItem::setIndex (int index)
{
    itemIndex = index;

    const auto font = juce::Font (OrvexoFonts::getTypefaceForName ("Numb4")).withPointHeight (18.0f * theme->uiScale);
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (font,
                          table->getChordName (juce::jlimit (0, SharedTable::numChordTypes - 1, index)),
                          0.0f,
                          0.0f,
                          200.0f,
                          100.0f,
                          juce::Justification::centredLeft,
                          1,
                          0.5f);
    // createPath() appends, so without the clear a second setIndex() would draw both names on top
    // of each other.
    namePath.clear();
    glyphs.createPath (namePath);
    updateShapes();
}

void ChordItem::updateShapes()
{
    // This only detaches the shapes, which are members, so that they can be added again below in a
    // fixed order.
    shapeHolder.removeAllChildren();

    const auto x = tileArea.getX(), y = tileArea.getY(), w = tileArea.getWidth(), h = tileArea.getHeight();

    juce::Path border;
    border.addRoundedRectangle (x, y, w, h, 2.0f, 2.0f, true, true, true, true);
    juce::Path outline;
    // The shapes are painted by filling, so the border line is first converted into the outline of
    // a one-pixel stroke.
    juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (outline, border);
    shapes[0].setPath (outline);

    const float m = 0.05f * w;
    const float iw = juce::jmax (w - 2.0f * m, 0.0f);
    // The icon gets a column at the right, four pixels wider than the tile is high; the gap g uses
    // those four up, so the icon box stays square. For w = 100 and h = 30: m = 5, s = 34, the name
    // gets 56 pixels and the icon box is 21 by 21.
    const float s = juce::jmin (iw, h + 4.0f);
    const float k = textMarginFactor();

    if (! namePath.isEmpty())
    {
        auto name = namePath;
        const juce::Rectangle<float> box (x + m,
                                          y + k * h,
                                          juce::jmax (iw - s, 0.0f),
                                          juce::jmax (h - 2.0f * k * h, 0.0f));
        if (! box.isEmpty())
            name.applyTransform (name.getTransformToScaleToFit (box, true, juce::Justification::centred));
        shapes[1].setPath (name);
    }

    auto icon = OrvexoIcons::load (OrvexoIcons::moveArrowsLarge);
    icon.setUsingNonZeroWinding (true);
    const float p = 0.15f * h;
    const float q = juce::jmax (s - 2.0f * p, 0.0f);
    const float g = juce::jmin (q, 4.0f);
    const juce::Rectangle<float> iconBox (x + m + iw - s + p + g, y + p, q - g, juce::jmax (h - 2.0f * p, 0.0f));
    if (! iconBox.isEmpty() && ! icon.isEmpty())
        icon.applyTransform (icon.getTransformToScaleToFit (iconBox, true, juce::Justification::centred));
    shapes[2].setPath (icon);

    for (auto& shape : shapes)
        shapeHolder.addAndMakeVisible (shape);
}

void ChordItem::resized()
{
    shapeHolder.setBounds (getLocalBounds());
    // The one-pixel inset leaves room for the outer half of the border stroke, which the
    // component's edge would otherwise clip.
    tileArea = juce::Rectangle<float> (1.0f,
                                       1.0f,
                                       (float) juce::jmax (getWidth() - 2, 0),
                                       (float) juce::jmax (getHeight() - 2, 0));
    updateShapes();
}

void ChordItem::paint (juce::Graphics& g)
{
    if (isMouseOver (false))
    {
        g.setColour (hoverColour.withAlpha ((juce::uint8) 0x59));
        g.fillRoundedRectangle (getLocalBounds().toFloat(), 4.0f);
    }
}

// paint() reads the hover state, so entering and leaving must each ask for a redraw.
void ChordItem::mouseEnter (const juce::MouseEvent&) { repaint(); }

void ChordItem::mouseExit (const juce::MouseEvent&) { repaint(); }

void ChordItem::mouseDown (const juce::MouseEvent&) {}

// The notes 60, 64, 67, -1, -1 give "chord60 64 67 -1 -1"; the padding stays in the text.
juce::String ChordItem::dragDescription (const std::vector<int>& notes)
{
    juce::String text ("chord");
    for (size_t i = 0; i < notes.size(); ++i)
        text << (i == 0 ? "" : " ") << notes[i];
    return text;
}

juce::Image ChordItem::makeDragImage() const
{
    const int w = getWidth();
    const int hh = (int) (1.5 * getHeight());
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    const double f = display != nullptr ? display->scale : 1.0;

    // The name is drawn at display resolution, then reduced to 40 % of the box. A tile of 100 by
    // 30 at scale 2 gives a canvas of 200 by 90 and an image of 40 by 19.
    const int iw = juce::jmax (juce::roundToInt (w * f), 1), ih = juce::jmax (juce::roundToInt (hh * f), 1);
    juce::Image canvas (juce::Image::ARGB, iw, ih, true);
    if (! namePath.isEmpty())
    {
        juce::Graphics g (canvas);
        auto name = namePath;
        name.applyTransform (name.getTransformToScaleToFit (0.0f,
                                                            0.0f,
                                                            (float) (w * f),
                                                            (float) (hh * f),
                                                            true,
                                                            juce::Justification::centred));
        g.setColour (juce::Colour (0xffe0e0e0));
        g.fillPath (name);
    }

    const int outW = juce::jmax (0, w - 2 * (int) (0.3 * w));
    const int outH = juce::jmax (0, hh - 2 * (int) (0.3 * hh));
    if (outW == 0 || outH == 0)
        return {};
    return canvas.rescaled (outW, outH);
}

void ChordItem::mouseDrag (const juce::MouseEvent&)
{
    auto* panel = findParentComponentOfClass<ChordEditPanel>();
    if (panel == nullptr)
        return;

    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);
    // Drag events keep arriving while the mouse moves; only the first may start a drag.
    if (container == nullptr || container->isDragAndDropActive())
        return;

    std::vector<int> notes;
    panel->getChordNotes (notes, itemIndex);
    container->startDragging (dragDescription (notes), this, juce::ScaledImage (makeDragImage(), 1.0), true);
}

void ChordItem::mouseDoubleClick (const juce::MouseEvent&)
{
    if (auto* panel = findParentComponentOfClass<ChordEditPanel>())
        panel->previewChord (itemIndex);
}
