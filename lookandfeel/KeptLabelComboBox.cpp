#include "KeptLabelComboBox.h"

#include "KvColourIds.h"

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
             KvColourIds::find (*this, juce::ComboBox::textColourId),
             KvColourIds::find (*this, juce::TextEditor::highlightColourId) };
}

void KeptLabelComboBox::lookAndFeelChanged()
{
    juce::ComboBox::lookAndFeelChanged();
    builtFrom = currentSource();
}

void KeptLabelComboBox::colourChanged()
{
    if (currentSource() == builtFrom)
    {
        repaint();
        return;
    }

    juce::ComboBox::colourChanged();
}

void KeptLabelComboBox::parentHierarchyChanged()
{
    if (currentSource() == builtFrom)
        return;

    juce::ComboBox::parentHierarchyChanged();
}
