/*
 * Turns a mouse press into a file drag to other programs. The press writes the current clip to
 * disk and, if that succeeds, passes the file's path to the system drag. The icon's fill shows the
 * tile's state, and a disabled tile ignores the mouse.
 */
#include "DdMidiFileItem.h"

#include "ClipFileWriter.h"
#include "ExternalFileDrag.h"
#include "lookandfeel/OrvexoIcons.h"
#include "processor/PatternCommands.h"
#include "ui_common/EditorContext.h"

DdMidiFileItem::DdMidiFileItem() : iconPath (OrvexoIcons::load (OrvexoIcons::musicFile))
{
    addAndMakeVisible (icon);
    icon.setFill (juce::Colour (restingFill));
    // The icon is only drawn; the tile takes the mouse.
    icon.setInterceptsMouseClicks (false, false);
    setTooltip ("Drag the generated Midi file into a Midi channel in any DAW.");
}

DdMidiFileItem::~DdMidiFileItem() = default;

void DdMidiFileItem::setContext (EditorContext& contextToUse) { context = &contextToUse; }

void DdMidiFileItem::resized()
{
    const juce::Rectangle<float> area (2.0f,
                                       2.0f,
                                       (float) juce::jmax (getWidth() - 4, 0),
                                       (float) juce::jmax (getHeight() - 4, 0));

    // Scales a copy, so repeated resizing always starts from the original shape. An empty area or
    // icon has no usable scale and draws nothing.
    auto fitted = iconPath;
    if (! area.isEmpty() && ! iconPath.isEmpty())
        fitted.applyTransform (iconPath.getTransformToScaleToFit (area, true, juce::Justification::centred));
    else
        fitted.clear();

    icon.setPath (fitted);
}

void DdMidiFileItem::mouseEnter (const juce::MouseEvent&)
{
    if (isEnabled())
        icon.setFill (juce::Colour (hoverFill));
}

void DdMidiFileItem::mouseExit (const juce::MouseEvent&)
{
    if (isEnabled())
        icon.setFill (juce::Colour (restingFill));
}

// Enabling goes back to the resting fill even with the mouse over the tile; hover shows at the
// next enter.
void DdMidiFileItem::enablementChanged() { icon.setFill (juce::Colour (isEnabled() ? restingFill : disabledFill)); }

void DdMidiFileItem::mouseDown (const juce::MouseEvent&)
{
    if (! isEnabled())
        return;

    // This fill stays until the mouse enters or leaves, or the enabled state changes.
    icon.setFill (juce::Colour (pressedFill));
    writeFileAndDrag();
}

// The drag is handed to the system on the press.
void DdMidiFileItem::mouseDrag (const juce::MouseEvent&) {}

bool DdMidiFileItem::writeFileAndDrag()
{
    // A tile without a context has no clip: the file holds only the track name.
    const ClipSequence noClip;
    const auto* clip = context != nullptr ? &context->commands.getClipSequence() : &noClip;

    const auto file = ClipFileWriter::write (*clip);
    if (file == juce::File())
        return false;

    // Nothing is cleaned up when the drag ends: the file stays until a later write replaces it.
    return ExternalFileDrag::start ({ file.getFullPathName() }, false, this, [] {});
}
