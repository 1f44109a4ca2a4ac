#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/SharedTable.h"
#include "lookandfeel/Orvexo_ColorTheme.h"

#include <array>
#include <vector>

/** One tile of the chord pool: a chord type's name and a move icon in a thin border. Dragging it
    starts a "chord" drag carrying the chord built on the pool window's root, octave and inversion;
    a double-click auditions the chord through the processor. */
class ChordItem
    : public juce::Component
    , public juce::SettableTooltipClient
{
public:
    ChordItem();
    ~ChordItem() override;

    void setIndex (int index);
    int getIndex() const noexcept { return itemIndex; }
    void updateShapes();

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The drag description: "chord" and the notes, the first right after the prefix, each further
        one after a space. */
    static juce::String dragDescription (const std::vector<int>& notes);

    /** The name's text margin: a share of the tile height. */
    float textMarginFactor() const noexcept { return itemIndex < 4 ? 0.245f : 0.29f; }

    const juce::DrawablePath& getShape (int index) const { return shapes[(size_t) index]; }

private:
    juce::Image makeDragImage() const;

    int itemIndex = 0;
    juce::SharedResourcePointer<Orvexo_ColorTheme> theme;
    juce::SharedResourcePointer<SharedTable> table;
    juce::Colour hoverColour { 0xff000000 };
    juce::Path namePath;
    std::array<juce::DrawablePath, 3> shapes; // border, name, icon
    juce::DrawableComposite shapeHolder;
    juce::Rectangle<float> tileArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChordItem)
};
