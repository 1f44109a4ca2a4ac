/*
 * Tests the hover and playhead fades of buttons, sliders and combo boxes, the clock that step
 * widgets share, and dragging a block button onto a block menu. Widgets get made-up mouse events
 * and hand-called ticks, so a fade depends on the number of ticks and not on elapsed time. The
 * results are read back from the "fade" and "bgc" properties and from the JUCE colour ids. The
 * frame rate comes from a theme shared by the widgets, so a test that changes it has to put it
 * back.
 */
#include "lookandfeel/AniButton.h"
#include "lookandfeel/AniClock.h"
#include "lookandfeel/AniCombo.h"
#include "lookandfeel/AniFade.h"
#include "lookandfeel/AniSlider.h"
#include "lookandfeel/AniStepButton.h"
#include "lookandfeel/AniStepSlider.h"
#include "lookandfeel/AniStpCombo.h"
#include "lookandfeel/WindowScaleSource.h"
#include "lookandfeel/ddButtonBase.h"
#include "lookandfeel/stpBlkBMenuBase.h"
#include "support/RepaintRecorder.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// A fade-in ends on this level and a fade-out on 1 - fullLevel, so neither end is exactly 1 or 0.
constexpr float fullLevel = 0.9999999f;

// Only the press time matters to the drag tests. Its default is the zero time, which stands for a
// mouse that is not held.
juce::MouseEvent mouseEvent (juce::Component& c, juce::Time pressedAt = {})
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(),
             { 5.0f, 5.0f },
             {},
             juce::MouseInputSource::defaultPressure,
             0.0f,
             0.0f,
             0.0f,
             0.0f,
             &c,
             &c,
             now,
             { 5.0f, 5.0f },
             pressedAt,
             1,
             false };
}

// A missing property reads as 0.0 here, the same as a widget at rest; tests that need to tell the
// two apart look at the property itself.
double fade (const juce::Component& c) { return (double) c.getProperties()["fade"]; }

juce::String bgc (const juce::Component& c) { return c.getProperties()["bgc"].toString(); }

// Changes the shared theme's frame rate for one test and puts it back afterwards.
struct FrameRate
{
    explicit FrameRate (float rate) : saved (theme->frameRate) { theme->frameRate = rate; }
    ~FrameRate() { theme->frameRate = saved; }

    // Must stay declared before saved: members are initialised in declaration order, and saved
    // reads the rate through this pointer. It also keeps the shared theme alive, so widgets made
    // later in the scope see the changed rate.
    juce::SharedResourcePointer<Orvexo_ColorTheme> theme;
    float saved;
};

// Calls the callback directly, with no message loop or waiting. It works on a stopped timer too,
// so tests check isTimerRunning separately.
template <typename Widget>
void tick (Widget& w, int times = 1)
{
    for (int i = 0; i < times; ++i)
        w.timerCallback();
}
} // namespace

TEST (AniFade, PeriodBrighteningAndLevels)
{
    // The rate is cut to a whole number before the division: 33.9 counts as 33 and gives 30, where
    // dividing by 33.9 itself would give 29. A rate below 1 is cut to 0 and gives the period 0,
    // which means no timer.
    EXPECT_EQ (AniFade::timerPeriodMs (40.0f), 25);
    EXPECT_EQ (AniFade::timerPeriodMs (33.9f), 30); // 1000 / 33
    EXPECT_EQ (AniFade::timerPeriodMs (1.0f), 1000);
    EXPECT_EQ (AniFade::timerPeriodMs (0.5f), 0);
    EXPECT_EQ (AniFade::timerPeriodMs (0.0f), 0);

    // 255 - (255 - c) / (1 + f k), truncated, alpha kept.
    EXPECT_EQ (AniFade::brighten (juce::Colour (0x80353738), 0.5f, fullLevel).getARGB(), 0x8078797au);
    EXPECT_EQ (AniFade::brighten (juce::Colour (0xff353738), 0.5f, 0.1f).getARGB(), 0xff3e4041u);
    EXPECT_EQ (AniFade::brighten (juce::Colour (0xff28292a), 0.133f, 1.0f).getARGB(), 0xff414243u);
    EXPECT_EQ (AniFade::brighten (juce::Colour (0xff28292a), 0.0f, 1.0f).getARGB(), 0xff28292au);
    // Transparent black is brightened as well: 255 - 255 / 1.35 is 66.1, cut to 66 or 0x42, while
    // the alpha stays 0.
    EXPECT_EQ (AniFade::brighten (juce::Colour (0x00000000), 0.7f, 0.5f).getARGB(), 0x00424242u);

    float progress = 0.0f;
    juce::Array<float> in, out;
    for (int i = 0; i < 10; ++i)
        in.add (AniFade::advance (progress, false));
    // Progress counts up from 0 in both directions and only the returned level is mirrored, so the
    // fade-out needs its own start at 0.
    progress = 0.0f;
    for (int i = 0; i < 10; ++i)
        out.add (AniFade::advance (progress, true));

    EXPECT_FLOAT_EQ (in.getFirst(), 0.1f);
    EXPECT_FLOAT_EQ (in.getLast(), fullLevel);
    EXPECT_FLOAT_EQ (out.getFirst(), 0.9f);
    EXPECT_FLOAT_EQ (out.getLast(), 1.0f - fullLevel);
    EXPECT_GE (progress, 1.0f); // the tenth tick completes the fade
}

TEST (AniButton, FadesInOverTenTicksAndPublishesFadeAndColours)
{
    AniButton button;
    button.baseOnColour = juce::Colour (0xffc0c0c0);
    button.baseOffColour = juce::Colour (0xff353738);
    // Strength 0 leaves the on colour at its base through the whole fade, so the two colours can
    // be told apart below.
    button.onBrighten = 0.0f;
    button.offBrighten = 0.5f;
    EXPECT_EQ (fade (button), 0.0);

    button.mouseEnter (mouseEvent (button));
    EXPECT_TRUE (button.isTimerRunning());
    // 25 ms means that the theme's normal rate cuts to 40 whole frames a second.
    EXPECT_EQ (button.getTimerInterval(), 25);

    tick (button);
    EXPECT_NEAR (fade (button), 0.1, 1e-6);
    EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId).getARGB(), 0xff3e4041u);
    EXPECT_EQ (button.findColour (juce::TextButton::buttonOnColourId).getARGB(), 0xffc0c0c0u);

    tick (button, 9);
    EXPECT_NEAR (fade (button), fullLevel, 1e-6);
    EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId).getARGB(), 0xff78797au);
    // The tenth tick sets the last level but leaves the timer running; the end of the fade is
    // acted on one tick later.
    EXPECT_TRUE (button.isTimerRunning());

    tick (button); // the eleventh tick only stops the timer
    EXPECT_FALSE (button.isTimerRunning());
    EXPECT_NEAR (fade (button), fullLevel, 1e-6);
}

TEST (AniButton, LeavingRestartsFromTheOtherEndAndEndsInTheNormalState)
{
    AniButton button;
    button.baseOffColour = juce::Colour (0xff353738);
    button.offBrighten = 0.5f;

    button.mouseEnter (mouseEvent (button));
    tick (button, 3); // left before the fade-in completes
    button.mouseExit (mouseEvent (button));
    // Leaving turns the direction round and starts progress again at 0, so the level jumps from
    // 0.3 to 0.9 on the next tick instead of going back from where it was.
    EXPECT_EQ (button.fadingOut, 1);
    EXPECT_EQ (button.progress, 0.0f);

    tick (button);
    EXPECT_NEAR (fade (button), 0.9, 1e-6); // not the 0.3 it had reached

    // Put in the hover state by hand to show when the fade resets it: the tenth tick still leaves
    // buttonOver, the eleventh sets buttonNormal.
    button.setState (juce::Button::buttonOver);
    tick (button, 9);
    EXPECT_NEAR (fade (button), 1.0 - fullLevel, 1e-6);
    // The last level is just above 0, and cutting the channels to whole numbers brings back the
    // exact base colour.
    EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId).getARGB(), 0xff353738u);
    EXPECT_EQ (button.getState(), juce::Button::buttonOver);

    tick (button);
    EXPECT_FALSE (button.isTimerRunning());
    EXPECT_EQ (button.getState(), juce::Button::buttonNormal);
}

TEST (AniButton, DisabledButtonRestsWithItsBaseColours)
{
    juce::Component parent;
    AniButton button;
    parent.addAndMakeVisible (button);
    button.baseOnColour = juce::Colour (0xff111111);
    button.baseOffColour = juce::Colour (0xff222222);
    // Leftovers of an unfinished hover: wrong colours, a level of 0.6 and a running timer. Each
    // has to be cleared by the single mouse exit below, without a tick.
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colours::red);
    button.setColour (juce::TextButton::buttonColourId, juce::Colours::blue);
    button.getProperties().set ("fade", 0.6);
    button.startTimer (25);

    // The button's own enabled flag stays set, so this passes only if the widget asks for the
    // state it inherits from its parents.
    parent.setEnabled (false); // disabled through its parent
    button.mouseExit (mouseEvent (button));

    EXPECT_FALSE (button.isTimerRunning());
    EXPECT_EQ (fade (button), 0.0);
    EXPECT_EQ (button.findColour (juce::TextButton::buttonOnColourId).getARGB(), 0xff111111u);
    EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId).getARGB(), 0xff222222u);
}

TEST (AniWidgets, FrameRateBelowOneOnlyStopsTheTimers)
{
    // The period for this rate is 0, so a hover event stops a running timer and starts none.
    const FrameRate slow (0.5f);

    AniButton button;
    AniSlider slider;
    AniCombo combo;
    button.startTimer (25);
    slider.startTimer (25);
    button.getProperties().set ("fade", 0.4);

    button.mouseEnter (mouseEvent (button));
    slider.mouseExit (mouseEvent (slider));
    combo.mouseEnter (mouseEvent (combo));

    EXPECT_FALSE (button.isTimerRunning());
    EXPECT_FALSE (slider.isTimerRunning());
    EXPECT_FALSE (combo.isTimerRunning());
    // The level stays where it was, unlike for a disabled button, whose exit sets it to 0.
    EXPECT_EQ (fade (button), 0.4);
}

TEST (AniWidgets, FrameRateIsReadAtEveryStart)
{
    AniSlider slider;
    slider.mouseEnter (mouseEvent (slider));
    EXPECT_EQ (slider.getTimerInterval(), 25);

    // Changed while the first fade is still running: the exit restarts the timer with 1000 / 100 =
    // 10 ms, so a period kept from construction or from the first start would fail here.
    const FrameRate fast (100.0f);
    slider.mouseExit (mouseEvent (slider));
    EXPECT_EQ (slider.getTimerInterval(), 10);
}

TEST (AniSlider, FadesAndIgnoresTheMouseWhileDisabled)
{
    AniSlider slider;
    slider.setEnabled (false);
    slider.mouseEnter (mouseEvent (slider));
    EXPECT_FALSE (slider.isTimerRunning());
    EXPECT_EQ (slider.progress, 0.0f);

    slider.setEnabled (true);
    slider.mouseEnter (mouseEvent (slider));
    tick (slider, 2);
    EXPECT_NEAR (fade (slider), 0.2, 1e-6);

    slider.setEnabled (false); // a running fade goes on to its end
    tick (slider, 8);
    EXPECT_NEAR (fade (slider), fullLevel, 1e-6);
    // Ignored while disabled, so the direction stays inwards and the slider keeps its full level.
    // AniButton differs: its exit while disabled clears the look.
    slider.mouseExit (mouseEvent (slider));
    EXPECT_EQ (slider.fadingOut, 0);
    tick (slider);
    EXPECT_FALSE (slider.isTimerRunning());
}

TEST (AniCombo, BrightensItsBackgroundAndWritesNoFade)
{
    // With no base colour or strength set, one tick replaces the red with transparent black: the
    // background is worked out from baseColour, not from the colour already there.
    AniCombo unset;
    unset.setColour (juce::ComboBox::backgroundColourId, juce::Colours::red);
    unset.mouseEnter (mouseEvent (unset));
    tick (unset);
    EXPECT_EQ (unset.findColour (juce::ComboBox::backgroundColourId).getARGB(), 0x00000000u);
    EXPECT_FALSE (unset.getProperties().contains ("fade"));

    AniCombo combo;
    combo.baseColour = juce::Colour (0xff353738);
    combo.brighten = 0.5f;
    combo.mouseEnter (mouseEvent (combo));
    tick (combo, 10);
    EXPECT_EQ (combo.findColour (juce::ComboBox::backgroundColourId).getARGB(), 0xff78797au);
}

//==============================================================================
TEST (StepWidgets, ConstructorsPublishTheRestingLook)
{
    AniStepButton button;
    AniStepSlider slider;
    AniStpCombo combo;

    EXPECT_EQ (bgc (button), "ff27282c");
    EXPECT_EQ (bgc (slider), "ff28292a"); // the theme's step colour
    // The unset base colour is transparent black, whose hex text has no leading zeros.
    EXPECT_EQ (bgc (combo), "0");
    for (const juce::Component* c :
         { (juce::Component*) &button, (juce::Component*) &slider, (juce::Component*) &combo })
    {
        // The type is checked because an absent property would also pass the comparison with 0.0.
        EXPECT_TRUE (c->getProperties()["fade"].isDouble());
        EXPECT_EQ (fade (*c), 0.0);
    }

    // The step slider hands a dragged value back unchanged, without snapping it to a step.
    EXPECT_EQ (slider.snapValue (0.123456, juce::Slider::absoluteDrag), 0.123456);
}

TEST (StepWidgets, PlayheadLightsAtOnceAndFadesAfterLeaving)
{
    AniStepSlider slider;
    slider.thumbColour = juce::Colour (0xffaabbcc);

    // Entering and leaving starts a fade-out, so there is a running timer for the playhead to
    // stop.
    slider.mouseEnter (mouseEvent (slider));
    slider.mouseExit (mouseEvent (slider));
    ASSERT_TRUE (slider.isTimerRunning());

    slider.setPlaying (true);
    EXPECT_FALSE (slider.isTimerRunning());
    EXPECT_EQ (fade (slider), 1.0);
    EXPECT_EQ (bgc (slider), "ff414243"); // 0xff28292a brightened by 0.133
    EXPECT_EQ (slider.findColour (juce::Slider::thumbColourId).getARGB(), 0xffaabbccu);
    EXPECT_FLOAT_EQ (slider.brighten, 0.133f);

    slider.setPlaying (false); // the mouse is elsewhere
    EXPECT_TRUE (slider.isTimerRunning());
    // The playhead lights with strength 0.133; once it leaves, the weaker hover strength of 0.048
    // takes over, so the first fading tick drops by more than the level alone would.
    EXPECT_FLOAT_EQ (slider.brighten, 0.048f);
    EXPECT_EQ (fade (slider), 1.0); // the timer does the rest

    tick (slider);
    EXPECT_NEAR (fade (slider), 0.9, 1e-6);
    EXPECT_EQ (bgc (slider), "ff303132"); // brightened by 0.048 at 0.9
    // The thumb's alpha is rounded, while the colour channels are cut: 0.97 x 255 is 247.35 and
    // gives 247, and at the end 0.7 x 255 is 178.5 and gives 179.
    EXPECT_EQ (slider.findColour (juce::Slider::thumbColourId).getAlpha(), 247); // 0.7 + 0.3 x 0.9

    tick (slider, 9);
    EXPECT_NEAR (fade (slider), 1.0 - fullLevel, 1e-6);
    EXPECT_EQ (bgc (slider), "ff28292a");
    EXPECT_EQ (slider.findColour (juce::Slider::thumbColourId).getAlpha(), 179); // 0.7
    tick (slider);
    EXPECT_FALSE (slider.isTimerRunning());
}

TEST (StepWidgets, ASliderRepaintsEveryNewLookEvenWhenItsThumbStays)
{
    // Hovered at full level, the thumb is already at its lit colour: lighting and leaving the playhead
    // change only the published level and background.
    AniStepSlider slider;
    slider.thumbColour = juce::Colour (0xffaabbcc);
    // JUCE drops repaints of a component that is empty or hidden, so without bounds and visibility
    // the recorder would stay empty.
    slider.setBounds (0, 0, 40, 60);
    slider.setVisible (true);
    auto* recorder = new RepaintRecorder (slider);
    slider.setCachedComponentImage (recorder); // owned by the slider

    slider.mouseEnter (mouseEvent (slider));
    tick (slider, 11);
    ASSERT_FALSE (slider.isTimerRunning());
    ASSERT_EQ (slider.findColour (juce::Slider::thumbColourId).getARGB(), 0xffaabbccu);

    // The order matters: the second change starts from the lit state that the first one leaves.
    const std::pair<const char*, std::function<void()>> changes[] = {
        { "lit while hovered", [&] { slider.setPlaying (true); } },
        { "left while hovered", [&] { slider.setPlaying (false); } },
    };

    for (const auto& [name, change] : changes)
    {
        const auto before = bgc (slider);
        // Cleared just before the change, so that repaints from the hover fade or the previous
        // case do not count.
        recorder->areas.clear();
        change();
        EXPECT_NE (bgc (slider), before) << name;
        EXPECT_FALSE (recorder->areas.empty()) << name;
    }
}

TEST (StepWidgets, LeavingThePlayheadWhileHoveredShowsTheHoverLookAtOnce)
{
    AniStepButton button;
    button.baseColour = juce::Colour (0xff1d79bf);

    button.mouseEnter (mouseEvent (button));
    button.setPlaying (true);
    button.mouseExit (mouseEvent (button)); // while playing, hover only updates the flag
    EXPECT_FALSE (button.hovered);
    EXPECT_FALSE (button.isTimerRunning());
    button.mouseEnter (mouseEvent (button));
    EXPECT_TRUE (button.hovered);
    EXPECT_FALSE (button.isTimerRunning());
    EXPECT_EQ (bgc (button), "ff3788c6"); // 0xff1d79bf brightened by 0.133

    // The mouse is back over the button, so only the strength changes and no fade is needed. The
    // red channel 0x1d, or 29, goes from 255 - 226 / 1.133, cut to 55, down to 255 - 226 / 1.048,
    // cut to 39.
    button.setPlaying (false);
    EXPECT_FALSE (button.isTimerRunning());
    EXPECT_EQ (fade (button), 1.0);
    EXPECT_EQ (bgc (button), "ff277fc1"); // brightened by 0.048: the hover look
}

TEST (StepWidgets, NeverPlayingStepStillFadesOutFromFull)
{
    AniStpCombo combo;
    combo.baseColour = juce::Colour (0xff303030);
    // No setPlaying (true) came before: the call starts a fade from the full level whatever the
    // earlier state, which is why the first tick gives 0.9.
    combo.setPlaying (false);
    ASSERT_TRUE (combo.isTimerRunning());
    tick (combo);
    EXPECT_NEAR (fade (combo), 0.9, 1e-6);

    // Later hover fades use the stronger strength left by the playhead.
    combo.mouseEnter (mouseEvent (combo));
    // Entering restarts progress at 0, so ten ticks reach the full level despite the fade-out that
    // was under way. For 0x30, or 48, 255 - 207 / 1.048 is 57.48, cut to 57 or 0x39.
    tick (combo, 10);
    EXPECT_EQ (bgc (combo), "ff393939");
}

TEST (StepWidgets, HoverRulesAndFrameRate)
{
    AniStepButton button;
    button.setEnabled (false);
    button.mouseEnter (mouseEvent (button));
    EXPECT_FALSE (button.hovered);

    button.setEnabled (true);
    button.mouseExit (mouseEvent (button)); // not hovered: nothing
    EXPECT_FALSE (button.isTimerRunning());

    button.mouseEnter (mouseEvent (button));
    tick (button, 4);
    button.mouseEnter (mouseEvent (button)); // already hovered: the fade goes on
    // A second enter that restarted the fade would have put progress back to 0.
    EXPECT_FLOAT_EQ (button.progress, 0.4f);

    const FrameRate off (0.0f);
    button.mouseExit (mouseEvent (button));
    EXPECT_FALSE (button.isTimerRunning());
    // Leaving the playhead would normally start a fade; at rate 0 it must not start a timer
    // either.
    button.setPlaying (false);
    EXPECT_FALSE (button.isTimerRunning());
}

//==============================================================================
namespace
{
// Both a component and a drag container, so a button placed in it finds the container among its
// parents.
class DragRow
    : public juce::Component
    , public juce::DragAndDropContainer
{
};

// A row that also gives the window scale, as the editor does.
class ScaledDragRow
    : public DragRow
    , public WindowScaleSource
{
public:
    float getWindowScale() const override { return 0.5f; }
};

// A drag button whose editor lookup and drag start are observable.
class ProbeDragButton : public ddButtonBase
{
public:
    using ddButtonBase::ddButtonBase;

    // Stands in for the editor lookup; an empty value means that the button is in no editor.
    std::optional<float> windowScale = 0.5f;
    // Set to true to run the real search through the parents instead of returning windowScale.
    bool scaleFromParents = false;
    juce::StringArray descriptions;
    double imageScale = 0.0;
    juce::Rectangle<int> imageBounds;

protected:
    std::optional<float> findWindowScale() override
    {
        return scaleFromParents ? ddButtonBase::findWindowScale() : windowScale;
    }

    // Records the request and starts no real drag, so the row's own drag state says nothing about
    // a ProbeDragButton; descriptions shows whether a drag was asked for.
    void startDrag (juce::DragAndDropContainer&, const juce::var& description, const juce::ScaledImage& image) override
    {
        descriptions.add (description.toString());
        imageScale = image.getScale();
        imageBounds = image.getImage().getBounds();
        EXPECT_EQ (image.getImage().getFormat(), juce::Image::ARGB);
    }
};

juce::Time msAgo (int ms) { return juce::Time::getCurrentTime() - juce::RelativeTime::milliseconds (ms); }
} // namespace

TEST (DragButton, StartsADragOnlyAfterAPressOfMoreThan200ms)
{
    DragRow row;
    ProbeDragButton button (3);
    row.addAndMakeVisible (button);
    button.setBounds (0, 0, 40, 24);

    button.mouseDrag (mouseEvent (button, msAgo (120)));
    button.mouseDrag (mouseEvent (button, {})); // no press time: not held
    EXPECT_TRUE (button.descriptions.isEmpty());
    // The property is written when a drag starts, so a press that is too short leaves no trace.
    EXPECT_FALSE (button.getProperties().contains ("snapindex"));

    button.mouseDrag (mouseEvent (button, msAgo (260)));
    EXPECT_EQ (button.descriptions, juce::StringArray ("blk3"));
    // The description carries the button's index as given, 3, while the property holds one more.
    EXPECT_EQ ((int) button.getProperties()["snapindex"], 4);
    // The scale is 1 / 0.5: the 40 x 24 image counts two pixels per unit and so is shown at 20 x
    // 12, the size of the button in the scaled window.
    EXPECT_DOUBLE_EQ (button.imageScale, 2.0); // shown at the window scale 0.5
    EXPECT_EQ (button.imageBounds, juce::Rectangle<int> (0, 0, 40, 24));
}

TEST (DragButton, NeedsAContainerAndAnEditor)
{
    ProbeDragButton alone (1);
    alone.setBounds (0, 0, 40, 24);
    // Held well past the limit and with a scale at hand, so only the missing container can stop
    // the drag.
    alone.mouseDrag (mouseEvent (alone, msAgo (500)));
    EXPECT_TRUE (alone.descriptions.isEmpty());

    DragRow row;
    ProbeDragButton outsideEditor (2);
    // The opposite case: the row is a container, but no scale is found.
    outsideEditor.windowScale.reset();
    row.addAndMakeVisible (outsideEditor);
    outsideEditor.setBounds (0, 0, 40, 24);
    outsideEditor.mouseDrag (mouseEvent (outsideEditor, msAgo (500)));
    EXPECT_TRUE (outsideEditor.descriptions.isEmpty());
    EXPECT_FALSE (outsideEditor.getProperties().contains ("snapindex"));

    // Without overrides the scale is looked for among the parents: none here, so no drag.
    DragRow plainRow;
    ddButtonBase plain (0);
    plainRow.addAndMakeVisible (plain);
    plain.setBounds (0, 0, 40, 24);
    plain.mouseDrag (mouseEvent (plain, msAgo (500)));
    // A plain ddButtonBase records nothing, so the container itself is asked whether a drag began.
    EXPECT_FALSE (plainRow.isDragAndDropActive());

    // A parent that gives the scale: the drag starts, its image shown at that scale.
    ScaledDragRow scaledRow;
    ProbeDragButton scaled (4);
    scaled.scaleFromParents = true;
    scaledRow.addAndMakeVisible (scaled);
    scaled.setBounds (0, 0, 40, 24);
    scaled.mouseDrag (mouseEvent (scaled, msAgo (500)));
    EXPECT_EQ (scaled.descriptions, juce::StringArray ("blk4"));
    EXPECT_DOUBLE_EQ (scaled.imageScale, 2.0);
}

TEST (BlockMenuDrop, AcceptsBlkAndOneCharacter)
{
    stpBlkBMenuBase menu;
    // Exactly four characters are accepted, beginning with a lower-case "blk". The last one may be
    // anything, so "blkX" passes here and the drop has to cope with it.
    const std::pair<const char*, bool> cases[] = {
        { "blk0", true },    { "blk9", true }, { "blkX", true }, { "blk10", false },
        { "blkall", false }, { "blk", false }, { "", false },    { "Blk3", false },
    };

    for (const auto& [description, accepted] : cases)
        EXPECT_EQ (menu.isInterestedInDragSource ({ juce::var (description), nullptr, {} }), accepted) << description;
}

TEST (BlockMenuDrop, DropSelectsTheItemAtTheGivenPosition)
{
    stpBlkBMenuBase menu;
    // The ids run from 11 to 15 and the positions from 0 to 4, so mixing up the two would show.
    for (int i = 0; i < 5; ++i)
        menu.addItem (juce::String::charToString ((juce::juce_wchar) ('A' + i)), 11 + i);

    auto drop = [&menu] (const char* description)
    {
        menu.itemDropped ({ juce::var (description), nullptr, {} });
        return menu.getSelectedId();
    };

    EXPECT_EQ (drop ("blk3"), 14);
    EXPECT_EQ (drop ("blkX"), 11); // a letter reads as position 0
    // Five items end at position 4. The drop clears the earlier selection of 11 instead of keeping
    // it; 0 is JUCE's id for no selection.
    EXPECT_EQ (drop ("blk7"), 0); // past the end: nothing selected
    EXPECT_EQ (drop ("blk4"), 15);
}

//==============================================================================
namespace
{
struct CountingClient : AniClock::Client
{
    void animationTick() override
    {
        // Counted before onTick runs, so a client that leaves the clock from inside its tick still
        // has that tick counted.
        ++ticks;
        if (onTick)
            onTick();
    }

    int ticks = 0;
    std::function<void()> onTick;
};
} // namespace

TEST (AniClock, TicksEveryClientInOneBeatAndJoinsLateOnesAtTheNearestBeat)
{
    AniClock clock;
    CountingClient first, early, late, leaving;

    clock.joinAt (first, 25, 1000.0); // starts the beat: the next one is due at 1025
    EXPECT_EQ (clock.getPeriodMs(), 25);
    // One period after joining would be 1035, and the beat at 1025 is nearer to that than the one
    // at 1050. For the client that joins at 1020 it would be 1045, so 1050 is nearer.
    clock.joinAt (early, 25, 1010.0); // the next beat is 15 ms away: it ticks then
    clock.joinAt (late, 25, 1020.0); // only 5 ms away: it waits for the one after
    leaving.onTick = [&] { clock.leave (leaving); };
    clock.joinAt (leaving, 25, 1001.0);

    clock.beat (1025.0);
    EXPECT_EQ (first.ticks, 1);
    EXPECT_EQ (early.ticks, 1);
    EXPECT_EQ (late.ticks, 0);
    EXPECT_EQ (leaving.ticks, 1);
    EXPECT_FALSE (clock.isTicking (leaving)); // left from inside its own tick

    clock.beat (1050.0);
    EXPECT_EQ (first.ticks, 2);
    EXPECT_EQ (late.ticks, 1);
    EXPECT_EQ (leaving.ticks, 1);

    // Joining again starts over by the same rule; the last to leave stops the clock.
    clock.joinAt (first, 25, 1070.0);
    clock.beat (1075.0);
    // It joined again 5 ms before this beat and so misses it, although it had ticked on the
    // earlier ones.
    EXPECT_EQ (first.ticks, 2);
    for (auto* c : { &first, &early, &late })
        clock.leave (*c);
    EXPECT_EQ (clock.getPeriodMs(), 0);
}

TEST (AniClock, StepWidgetsFadeOnTheSharedClockAndLeaveItWhenDone)
{
    // The same instance that the step widgets use, so beating it by hand moves their fades.
    juce::SharedResourcePointer<AniClock> clock;
    AniStepSlider slider;
    AniStepButton button;

    slider.setPlaying (true);
    slider.setPlaying (false);
    // Never lit, yet it starts from the full level like the slider, so the two must stay equal on
    // every beat below.
    button.setPlaying (false);
    ASSERT_TRUE (slider.isTimerRunning() && button.isTimerRunning());
    EXPECT_EQ (slider.getTimerInterval(), 25);

    for (int beat = 1; beat <= 10; ++beat)
    {
        clock->beat (juce::Time::getMillisecondCounterHiRes());
        // On the tenth beat the sum of 1.0 is held to fullLevel, as the fade itself does, so the
        // expected level ends just above 0.
        EXPECT_NEAR (fade (slider), 1.0 - juce::jmin (beat * 0.1, (double) fullLevel), 1e-6) << beat;
        EXPECT_EQ (fade (button), fade (slider)) << beat;
    }

    clock->beat (juce::Time::getMillisecondCounterHiRes()); // the eleventh only ends the fades
    EXPECT_FALSE (slider.isTimerRunning());
    EXPECT_FALSE (button.isTimerRunning());
    EXPECT_EQ (clock->getPeriodMs(), 0);

    // A widget that goes away while fading leaves the clock with it.
    {
        AniStpCombo combo;
        combo.setPlaying (false);
        ASSERT_TRUE (combo.isTimerRunning());
    }
    // The destroyed combo was the last client. Had it stayed registered, the period would still be
    // set and a later beat would call a dead object.
    EXPECT_EQ (clock->getPeriodMs(), 0);
}
