#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "lookandfeel/AniSlider.h"
#include "lookandfeel/KvCLAF_RsButton.h"
#include "lookandfeel/KvCLAF_SizeBox.h"
#include "lookandfeel/KvGuiBase.h"
#include "ui_common/KvParamAttacher.h"

#include <array>
#include <vector>

struct EditorContext;

/** The randomizer popup of one sequencer block, shown in a call-out box by the block's column header.

    One row per randomizer lane (pitch, chord, on/off, slur, octave, velocity, gate, chance, divide, CC)
    and an ALL row, laid out ALL first: dice (re-roll the lane of the block's current snapshot), reset
    (back to the defaults), lock (keep the lane out of ALL) and an amount knob; then an opacity knob for
    the call-out box. Amounts and locks are "mastertree" properties per block ("K_" + block prefix +
    "a"/"b" + row), the opacity one property shared by all blocks ("K_Z_a"); a missing one is created
    with its default when the popup binds it. The work is the processor's randomizeBlock. Message
    thread only.
*/
class BlkUnitRndPnl : public KvGuiBase
{
public:
    static constexpr int numLanes = 10; // rows 0..9; row 10 is ALL
    static constexpr int allRow = 10;
    static constexpr int numRows = 11;

    BlkUnitRndPnl (EditorContext& context,
                   int block,
                   int mainMode,
                   juce::ValueTree tree,
                   juce::Colour colour,
                   juce::Component& opener);
    ~BlkUnitRndPnl() override;

    void resized() override;

    /** The caption of a row (0..10) in a main mode (1: the arpeggiator's). */
    static juce::String rowCaption (int row, int mainMode);

    /** The property names of a row's amount and lock, and of the shared opacity. */
    static juce::String amountProperty (int block, int row);
    static juce::String lockProperty (int block, int row);
    static constexpr const char* opacityProperty = "K_Z_a";

    /** The text of an amount or opacity value: the whole percent, truncated ("50%"). */
    static juce::String percentText (double value);

    // Lookups first: the widgets below use them until they are destroyed.
    juce::SharedResourcePointer<KvCLAF_RsButton> buttonStyle;
    juce::SharedResourcePointer<KvCLAF_SizeBox> knobStyle;
    juce::SharedResourcePointer<KvParamAttacher> attacher;

    const int block;
    const int mode;
    int orientation = 0; // 0 a bar of columns, 1 a strip of rows; set by the opener before the first layout
    const juce::Colour colour;

    juce::DrawablePath captions;
    std::vector<juce::Rectangle<float>> captionRects;

    std::array<juce::TextButton, numRows> diceButtons, resetButtons;
    std::array<juce::TextButton, numLanes> lockButtons;
    std::array<AniSlider, numLanes> amountKnobs;
    AniSlider opacityKnob;

    juce::ValueTree tree;
    juce::Component& opener;

private:
    void layOutColumns();
    void layOutRows();
    void setCaptions (const juce::Rectangle<float>& opacityArea, float captionPoints, float opacityPoints);
    void runRandomizer (int row, int resetMode);
    void applyOpacity();

    EditorContext& context;
    juce::Path captionPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BlkUnitRndPnl)
};
