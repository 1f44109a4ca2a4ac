#pragma once

#include "AniButton.h"

#include <optional>

/** A block item of the block chainer's drag row: an AniButton that, held for more than 200 ms and then
    dragged, drags "blk" followed by its item index out to the block combo boxes. */
class ddButtonBase : public AniButton
{
public:
    explicit ddButtonBase (int itemIndex);
    ~ddButtonBase() override;

    void mouseDrag (const juce::MouseEvent& event) override;

    /** The press must last longer than this before a drag starts. */
    static constexpr int holdBeforeDragMs = 200;

    const int itemIndex;

protected:
    /** The user's window scale, from the WindowScaleSource above the button; none outside one. */
    virtual std::optional<float> findWindowScale();

    /** Hands the drag to the container; the image is shown scaled by the window scale. */
    virtual void
        startDrag (juce::DragAndDropContainer& container, const juce::var& description, const juce::ScaledImage& image);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ddButtonBase)
};
