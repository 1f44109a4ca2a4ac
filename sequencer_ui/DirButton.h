#pragma once

#include "lookandfeel/KvCLAF_DirButton.h"
#include "ui_common/ChoiceSwitch.h"

/** The six play-direction buttons of a block column header, over the hidden slider that carries the
    block's direction parameter: the lit button's index is the parameter value. */
class DirButton : public ChoiceSwitch
{
public:
    static constexpr int numDirections = 6;

    explicit DirButton (int block);
    ~DirButton() override;

    /** Recolours the buttons from the block colour; the lit one is drawn lighter than at construction. */
    void updateColours (juce::Colour c);

    void resized() override;

    /** The index of the lit button. */
    int selected = 0;

protected:
    void setSelectedIndex (int index) override;

private:
    void applyColours (juce::Colour on, juce::Colour c);

    juce::SharedResourcePointer<KvCLAF_DirButton> style;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirButton)
};
