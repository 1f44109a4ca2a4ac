#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "AniClock.h"
#include "AniFade.h"
#include "KvComponentProps.h"
#include "KvPaintKeeper.h"
#include "Orvexo_ColorTheme.h"

#include <functional>
#include <type_traits>
#include <utility>

/** The hover fade and playhead light that every step widget of the sequencer lanes shares, on top of
    the JUCE widget it derives from.

    The look is published as "fade" and as the background colour text "bgc" (baseColour brightened at
    the current level), which the widget's style paints. A widget that shows the level in some other
    way than a repaint overrides showLit() and showFadeStep().

    The fades tick on the editor's one animation clock (AniClock), not on a timer of each widget's own:
    every lane's step fades then reach the window in the same frame. */
template <class Widget>
class AniStepFade
    : public Widget
    , private AniClock::Client
{
public:
    ~AniStepFade() override { stopTimer(); }

    /** Lights the step at once (on) or lets it go back: to the hover look at once when the mouse is over
        it, else through a fade-out from full. */
    void setPlaying (bool on)
    {
        playing = on;

        if (on || hovered)
        {
            brighten = on ? 0.133f : 0.048f;
            stopTimer();
            showLevel (1.0f, brighten);
            showLit();
            return;
        }

        brighten = 0.048f;
        startFade (true);
    }

    void mouseEnter (const juce::MouseEvent&) override
    {
        if (! this->isEnabled())
            return;

        if (hovered)
        {
            enteredWhileHovered();
            return;
        }

        hovered = true;

        if (! playing)
            startFade (false);
    }

    void mouseExit (const juce::MouseEvent&) override
    {
        if (! this->isEnabled() || ! hovered)
            return;

        hovered = false;

        if (! playing)
            startFade (true);
    }

    /** One frame of the fade, as the clock calls it. */
    void timerCallback()
    {
        if (progress >= 1.0f)
        {
            stopTimer();
            return;
        }

        const auto level = AniFade::advance (progress, fadingOut != 0);
        showLevel (level, brighten);
        showFadeStep (level);
    }

    /** Whether the widget's fade is on the clock. */
    bool isTimerRunning() const noexcept { return clock->isTicking (*this); }

    /** The clock's period while the fade runs, else 0. */
    int getTimerInterval() const noexcept { return isTimerRunning() ? clock->getPeriodMs() : 0; }

    juce::SharedResourcePointer<Orvexo_ColorTheme> theme;
    juce::Colour baseColour { 0x00000000 };
    float brighten = 0.045f;
    juce::int32 fadingOut = 0;
    float progress = 0.0f;
    bool hovered = false;
    bool playing = false;

protected:
    AniStepFade() { keepPaint(); }

    /** The widget made with these constructor arguments. */
    template <typename... WidgetArgs>
    explicit AniStepFade (WidgetArgs&&... args) : Widget (std::forward<WidgetArgs> (args)...)
    {
        keepPaint();
    }

    void showLevel (float level, float strength)
    {
        this->getProperties().set (KvPropIds::fade, (double) level);
        KvComponentProps::setColour (*this, KvPropIds::bgc, AniFade::brighten (baseColour, strength, level));
    }

    /** After the playhead (or the hover look) has been switched on at full level. */
    virtual void showLit() { this->repaint(); }

    /** After each tick of a fade, at the level just published. */
    virtual void showFadeStep (float) { this->repaint(); }

    /** The mouse entered again while the widget still counted as hovered. */
    virtual void enteredWhileHovered() {}

private:
    /** Each fade level, the light and the resting look are painted once and then put back as painted
        (KvPaintKeeper); what the widget's properties do not hold of its look is hashed here. */
    void keepPaint()
    {
        this->setCachedComponentImage (new KvPaintKeeper (*this, [this] { return widgetLookHash(); }));
    }

    juce::uint64 widgetLookHash() const
    {
        juce::uint64 h = 0;
        const auto add = [&h] (juce::uint64 v) { h = (h ^ v) * 0x100000001b3ull; };

        if constexpr (std::is_base_of_v<juce::Slider, Widget>)
        {
            for (auto v : { this->getValue(), this->getMinimum(), this->getMaximum() })
                add ((juce::uint64) std::hash<double>() (v));
            add ((juce::uint64) this->getSliderStyle());
        }
        else if constexpr (std::is_base_of_v<juce::Button, Widget>)
        {
            add (this->getToggleState() ? 1u : 0u);
            add ((juce::uint64) this->getState());
            add ((juce::uint64) this->getButtonText().hashCode64());
        }
        else if constexpr (std::is_base_of_v<juce::ComboBox, Widget>)
        {
            add ((juce::uint64) this->getSelectedId());
            add ((juce::uint64) this->getText().hashCode64());
        }

        return h;
    }

    void animationTick() override { timerCallback(); }

    void stopTimer() { clock->leave (*this); }

    void startFade (bool out)
    {
        fadingOut = out ? 1 : 0;
        progress = 0.0f;

        if (const auto period = AniFade::timerPeriodMs (theme->frameRate); period > 0)
            clock->join (*this, period);
        else
            stopTimer();
    }

    juce::SharedResourcePointer<AniClock> clock;

    JUCE_DECLARE_NON_COPYABLE (AniStepFade)
};
