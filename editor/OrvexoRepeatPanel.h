#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/MasterData.h"
#include "engine/SharedTable.h"
#include "lookandfeel/AniButton.h"
#include "lookandfeel/KvCLAF_DirButton.h"
#include "lookandfeel/KvGuiBase.h"
#include "ui_common/EditorContext.h"

#include <memory>

/** The MIDI repeat panel of the side panel: the title "MIDI REPEAT", the power button of "Z_p" and,
    while it is on, the caption naming the repeat key note from the user settings. */
class OrvexoRepeatPanel
    : public KvGuiBase
    , public juce::MultiTimer
{
public:
    explicit OrvexoRepeatPanel (EditorContext& context);
    ~OrvexoRepeatPanel() override;

    void resized() override;
    void timerCallback (int timerId) override;

    /** Reads the repeat key note from the user settings and rebuilds the caption. */
    void updateRepeatNote();

    static constexpr float titleFactor = 0.24f;

    juce::SharedResourcePointer<KvCLAF_DirButton> powerStyle;
    juce::SharedResourcePointer<SharedTable> sharedTable;
    juce::String noteText { "-" };
    AniButton powerButton;
    juce::DrawablePath titlePath;
    juce::DrawablePath captionPath;

private:
    std::unique_ptr<juce::ButtonParameterAttachment> attachment;
    EditorContext& context;
    MasterData& model;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvexoRepeatPanel)
};
