#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "lookandfeel/KvCLAF_DdButton.h"
#include "lookandfeel/KvGuiBase.h"
#include "lookandfeel/ddButtonBase.h"

#include <array>

/** The row of ten drag blocks of the block chainer: blocks "0".."7" stand for Block1..Block8, "8" for
    Random and "9" for None; dragging one onto a chain step's block menu or probability cell assigns it.
    Message thread. */
class OrvexoBlkChnrDdBlk : public KvGuiBase
{
public:
    OrvexoBlkChnrDdBlk();
    ~OrvexoBlkChnrDdBlk() override;

    static constexpr int numBlocks = 10;
    static constexpr int randomBlock = 8;

    void resized() override;

    /** Blocks 0..7 take the eight block colours; the Random block shows them as stripes. */
    void updateColours (const std::array<juce::uint32, 9>& colours);
    /** The theme's nine block colours, the Random block's stripes too; the None block takes the ninth as
        well. */
    void applyThemeColours();

    ddButtonBase& block (int i) { return *blocks[juce::jlimit (0, numBlocks - 1, i)]; }

    juce::SharedResourcePointer<KvCLAF_DdButton> style;
    juce::DrawablePath outline;

private:
    static void colourBlock (ddButtonBase& block, juce::Colour c);

    juce::OwnedArray<ddButtonBase> blocks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvexoBlkChnrDdBlk)
};
