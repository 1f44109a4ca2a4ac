#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "lookandfeel/AniSlider.h"
#include "lookandfeel/KvCLAF_SizeBox2.h"
#include "midifx_ui/MidiFxPanelBase.h"
#include "midifx_ui/OutRngButton.h"

#include <array>
#include <memory>

class MasterData;

/** The RANGE unit (id 7): a note range and a velocity range, each a "Lo" and a "Hi" value box, outside
    which the unit blocks notes. Its captions are one glyph path. */
class FxRangePanel : public MidiFxPanelBase
{
public:
    explicit FxRangePanel (EditorContext& context);
    ~FxRangePanel() override;

    void resized() override;
    void initialize() override;
    void setUnitColour (juce::uint32 colour) override;
    void updatePowerState() override;

    /** Binds Power, the choice and the four boxes, then applies the power state. */
    void setAttachment (juce::AudioProcessorValueTreeState& state);

    juce::DrawablePath labels;

    /** Bound to "J_I_b". Laid out nowhere: the engine always removes out-of-range notes, so the unit
        offers no choice that would change nothing. */
    OutRngButton outOfRange;

    /** [0] Lo, [1] Hi. */
    std::array<AniSlider, 2> noteKnobs, velocityKnobs;

private:
    juce::SharedResourcePointer<KvCLAF_SizeBox2> boxStyle;
    std::array<std::unique_ptr<juce::SliderParameterAttachment>, 4> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxRangePanel)
};
