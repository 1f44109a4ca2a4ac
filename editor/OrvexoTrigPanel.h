#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "TrigModeButton.h"
#include "engine/MasterData.h"
#include "engine/SharedTable.h"
#include "lookandfeel/KvGuiBase.h"
#include "ui_common/EditorContext.h"

/** The MIDI trigger panel of the side panel: the title "MIDI TRIG", the OFF / 1 / 2 switch of "Z_i" and,
    while the switch is not off, the caption naming the trigger key note from the user settings. */
class OrvexoTrigPanel
    : public KvGuiBase
    , public juce::MultiTimer
{
public:
    explicit OrvexoTrigPanel (EditorContext& context);
    ~OrvexoTrigPanel() override;

    void resized() override;
    void timerCallback (int timerId) override;

    /** Reads the trigger key note from the user settings and rebuilds the caption. */
    void updateTrigNote();

    void setCaptionVisible (bool shouldBeVisible);

    static constexpr float titleFactor = 0.22f;

    juce::SharedResourcePointer<SharedTable> sharedTable;
    juce::String noteText { "-" };
    TrigModeButton modeSwitch;
    juce::DrawablePath titlePath;
    juce::DrawablePath captionPath;

private:
    EditorContext& context;
    MasterData& model;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvexoTrigPanel)
};
