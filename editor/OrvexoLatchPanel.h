#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/MasterData.h"
#include "lookandfeel/AniButton.h"
#include "lookandfeel/KvCLAF_DirButton.h"
#include "lookandfeel/KvGuiBase.h"
#include "ui_common/EditorContext.h"

#include <memory>

/** The latch panel of the side panel in ARP mode: the title "LATCH" and the power button of "Z_r". */
class OrvexoLatchPanel : public KvGuiBase
{
public:
    explicit OrvexoLatchPanel (EditorContext& context);
    ~OrvexoLatchPanel() override;

    void resized() override;

    static constexpr float titleFactor = 0.22f;

    juce::SharedResourcePointer<KvCLAF_DirButton> powerStyle;
    AniButton powerButton;
    juce::DrawablePath titlePath;

private:
    std::unique_ptr<juce::ButtonParameterAttachment> attachment;
    MasterData& model;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvexoLatchPanel)
};
