#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/MasterData.h"
#include "lookandfeel/KvCLAF_Scrollbar.h"
#include "lookandfeel/KvGuiBase.h"
#include "midifx_ui/MidiFX_Content.h"
#include "ui_common/MyViewport.h"

/** The "MIDI FX" area of the main window: a horizontally scrolling view of the rack row. Message thread
    only. */
class MidiFX_MainPanel
    : public KvGuiBase
    , public juce::MultiTimer
    , public juce::ScrollBar::Listener
{
public:
    explicit MidiFX_MainPanel (EditorContext& context);
    ~MidiFX_MainPanel() override;

    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void resized() override;
    void handleCommandMessage (int commandId) override;
    void timerCallback (int timerId) override;
    void scrollBarMoved (juce::ScrollBar* scrollBar, double newRangeStart) override;

    /** Scrolls the view so that the unit with this id is in sight. */
    void scrollToUnit (int id);

    juce::SharedResourcePointer<KvCLAF_Scrollbar> scrollBarStyle;
    MyViewport viewport;
    MidiFX_Content content;
    juce::Rectangle<int> viewRect;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiFX_MainPanel)
};
