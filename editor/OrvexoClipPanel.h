#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "DdMidiFileItem.h"
#include "engine/MasterData.h"
#include "lookandfeel/AniButton.h"
#include "lookandfeel/AniSlider.h"
#include "lookandfeel/KvCLAF_FlatButton.h"
#include "lookandfeel/KvCLAF_SizeBox.h"
#include "lookandfeel/KvGuiBase.h"
#include "ui_common/EditorContext.h"
#include "ui_common/KvParamAttacher.h"

/** The MIDI CLIP strip of the side panel: a bar-size box (1 to 128 bars, kept as "Z_h" in the state
    tree), "Generate", which renders that many bars through the processor's clip engine, and the drag
    tile, which shows 0.4 s after a render that finished and drags the clip out as a MIDI file. */
class OrvexoClipPanel
    : public KvGuiBase
    , public juce::MultiTimer
{
public:
    explicit OrvexoClipPanel (EditorContext& context);
    ~OrvexoClipPanel() override;

    /** Binds the bar-size box to "Z_h" of the tree; called whenever the state tree is set. */
    void setValueTree (juce::ValueTree tree);

    /** Hides the tile, renders the chosen number of bars through the processor's commands and starts
        watching for the render to finish. */
    void generate();

    /** The number of bars the box stands for: 2 to the power of its value. */
    int getBars() const;

    /** "Size 1 Bar" to "Size 128 Bar" for the values 0 to 7. */
    static juce::String barSizeText (double value);

    void resized() override;
    void timerCallback (int timerId) override;

    enum TimerIds
    {
        renderWatchTimer = 0,
        showTileTimer = 3
    };

    juce::SharedResourcePointer<KvCLAF_SizeBox> sizeBoxStyle;
    juce::SharedResourcePointer<KvCLAF_FlatButton> flatButtonStyle;
    juce::SharedResourcePointer<KvParamAttacher> paramAttacher;
    AniSlider barSize;
    AniButton generateButton;
    DdMidiFileItem dragTile;
    juce::DrawablePath caption;

private:
    EditorContext& context;
    MasterData& model;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvexoClipPanel)
};
