#include "KeptLabelComboBox.h"

// The base class has just built the label from the look the box has now.
KeptLabelComboBox::KeptLabelComboBox (const juce::String& boxName)
    : juce::ComboBox (boxName), builtFrom (currentSource())
{
}

KeptLabelComboBox::~KeptLabelComboBox() = default;

KeptLabelComboBox::LabelSource KeptLabelComboBox::currentSource() const
{
    // The colours the base class gives its label, read as it reads them.
    return { &getLookAndFeel(),
             findColour (juce::ComboBox::textColourId),
             findColour (juce::TextEditor::highlightColourId) };
}

void KeptLabelComboBox::lookAndFeelChanged()
{
    juce::ComboBox::lookAndFeelChanged();
    builtFrom = currentSource();
}

void KeptLabelComboBox::parentHierarchyChanged()
{
    if (currentSource() == builtFrom)
        return;

    juce::ComboBox::parentHierarchyChanged();
}
