#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A combo box that builds its text label again only when what the label is made from has changed.

    JUCE's box makes a new label at every change of its parents, and a panel is built from the leaves
    up, so each box of a deep panel makes one label per level above it while the editor opens; it does
    the same at every colour set on the box. The label is made from the box's look and two of its
    colours (JUCE reads neither from the parents): a change of parents, or of another colour, that
    leaves those as they were keeps the label (the box still repaints for a colour). A new look
    rebuilds it as in JUCE. Message thread. */
class KeptLabelComboBox : public juce::ComboBox
{
public:
    explicit KeptLabelComboBox (const juce::String& boxName = {});
    ~KeptLabelComboBox() override;

    void lookAndFeelChanged() override;
    void parentHierarchyChanged() override;
    void colourChanged() override;

private:
    struct LabelSource
    {
        const juce::LookAndFeel* look = nullptr;
        juce::Colour text, highlight;

        bool operator== (const LabelSource& other) const noexcept
        {
            return look == other.look && text == other.text && highlight == other.highlight;
        }
    };

    LabelSource currentSource() const;

    LabelSource builtFrom;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeptLabelComboBox)
};
