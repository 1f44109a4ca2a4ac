/*
 * Turns a long press and drag into a JUCE drag-and-drop of the button's own picture. mouseDrag
 * starts one only after the hold time, container and window scale checks pass; the last step and
 * the scale lookup are virtual, so a subclass can replace either.
 */
#include "ddButtonBase.h"

#include "WindowScaleSource.h"

ddButtonBase::ddButtonBase (int index) : itemIndex (index) {}

ddButtonBase::~ddButtonBase() = default;

void ddButtonBase::mouseDrag (const juce::MouseEvent& event)
{
    AniButton::mouseDrag (event);

    // A short press stays an ordinary click.
    if (event.getLengthOfMousePress() <= holdBeforeDragMs)
        return;

    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);

    // Drag events keep coming during one press, so a drag already running must not be started
    // again.
    if (container == nullptr || container->isDragAndDropActive())
        return;

    const auto scale = findWindowScale();

    if (! scale.has_value())
        return;

    // One higher than the index in the description: item 3 sets 4 here but is dragged as "blk3".
    getProperties().set ("snapindex", itemIndex + 1);

    const auto image = createComponentSnapshot (getLocalBounds(), true, 1.0f).convertedToFormat (juce::Image::ARGB);
    // ScaledImage divides by its factor, so a window scale of 2 gives 0.5 and the picture shows at
    // twice its size. A scale of zero or less counts as 1.
    const auto imageScale = *scale > 0.0f ? 1.0 / (double) *scale : 1.0;
    startDrag (*container, "blk" + juce::String (itemIndex), juce::ScaledImage (image, imageScale));
}

std::optional<float> ddButtonBase::findWindowScale()
{
    if (auto* source = findParentComponentOfClass<WindowScaleSource>())
        return source->getWindowScale();

    return std::nullopt;
}

void ddButtonBase::startDrag (juce::DragAndDropContainer& container,
                              const juce::var& description,
                              const juce::ScaledImage& image)
{
    container.startDragging (description, this, image, true);
}
