#include <gtest/gtest.h>

#include "editor/OrvexoAudioProcessorEditor.h"
#include "editor/OrvexoMainPanel.h"
#include "processor/OrvexoAudioProcessor.h"
#include "sequencer_ui/OrvexoBlkChnrMainPanel.h"
#include "sequencer_ui/OrvexoSeqMasterPanel.h"
#include "support/EditorRig.h"
#include "support/MessagePump.h"
#include "ui_common/MyScrollBar.h"
#include "ui_common/MyViewport.h"
#include "ui_common/MyViewport2.h"

namespace
{
// A viewport over content of a given size, shown in a window of its own so that wheel events can go in
// through a real peer.
template <typename ViewportType>
struct ShownViewport
{
    ShownViewport (int viewWidth, int viewHeight, int contentWidth, int contentHeight)
    {
        content.setSize (contentWidth, contentHeight);
        viewport.setScrollBarThickness (12);
        viewport.setViewedComponent (&content, false);
        viewport.setBounds (0, 0, viewWidth, viewHeight);
        window.setSize (viewWidth, viewHeight);
        window.addAndMakeVisible (viewport);
        window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        window.setVisible (true);
    }

    ~ShownViewport() { window.removeFromDesktop(); }

    void wheelOver (juce::Component& target, float deltaY)
    {
        const auto centre = window.getLocalArea (&target, target.getLocalBounds()).getCentre().toFloat();
        juce::MouseWheelDetails wheel { 0.0f, deltaY, false, false, false };
        auto* peer = window.getPeer();
        ASSERT_NE (peer, nullptr);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                centre,
                                {},
                                juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation,
                                juce::Time::currentTimeMillis());
        peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse,
                                centre,
                                juce::Time::currentTimeMillis(),
                                wheel);
    }

    void mouseAt (juce::Component& target, juce::Point<int> local, bool buttonDown)
    {
        const auto point = window.getLocalPoint (&target, local).toFloat();
        const auto mods = buttonDown ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys();
        juce::ModifierKeys::currentModifiers = mods;
        time = juce::jmax (time + 20, juce::Time::currentTimeMillis());
        window.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                            point,
                                            mods,
                                            juce::MouseInputSource::defaultPressure,
                                            juce::MouseInputSource::defaultOrientation,
                                            time);
    }

    juce::int64 time = 0;
    juce::Component window, content;
    ViewportType viewport;
};

bool settled (const MyViewport& viewport)
{
    return pumpMessagesUntil ([&] { return ! viewport.snapPending; }, 3000);
}
} // namespace

TEST (MyViewportRows, snapsToTheNearestRowAndResetsX)
{
    ShownViewport<MyViewport> shown (400, 300, 900, 4000);
    auto& viewport = shown.viewport;
    viewport.snapToRows = true;

    // A remainder of exactly 155 rounds up (466 -> 622).
    const std::pair<int, int> cases[] = { { 100, 0 },   { 154, 0 },   { 155, 311 },  { 466, 622 },
                                          { 467, 622 }, { 933, 933 }, { 1000, 933 }, { 1111, 1244 } };

    for (const auto& [from, to] : cases)
    {
        ASSERT_TRUE (settled (viewport));
        viewport.setViewPosition (250, from);
        EXPECT_EQ (viewport.getViewPositionY(), to) << "from " << from;
        EXPECT_EQ (viewport.getViewPositionX(), 0) << "from " << from;
    }
}

TEST (MyViewportRows, ignoresChangesWhileASnapSettlesAndBlocksSteps)
{
    ShownViewport<MyViewport> shown (400, 300, 400, 4000);
    auto& viewport = shown.viewport;
    viewport.snapToRows = true;
    viewport.setSingleStepSizes (0, 156); // as the block chainer starts

    viewport.setViewPosition (0, 300);
    EXPECT_EQ (viewport.getViewPositionY(), 311);
    EXPECT_TRUE (viewport.snapPending);
    EXPECT_EQ (viewport.getVerticalScrollBar().getSingleStepSize(), 0.0);

    // Within the 60 ms the view stays where it is put.
    viewport.setViewPosition (0, 400);
    EXPECT_EQ (viewport.getViewPositionY(), 400);

    ASSERT_TRUE (settled (viewport));
    EXPECT_EQ (viewport.getVerticalScrollBar().getSingleStepSize(), 311.0);
    EXPECT_EQ (viewport.getHorizontalScrollBar().getSingleStepSize(), 0.0);

    viewport.setViewPosition (0, 500);
    EXPECT_EQ (viewport.getViewPositionY(), 622);
}

TEST (MyViewport, neitherModeSnapsWhileItsScrollBarIsHeld)
{
    for (const bool rows : { true, false })
    {
        ShownViewport<MyViewport> shown (500, 300, rows ? 300 : 3000, rows ? 4000 : 200);
        auto& viewport = shown.viewport;
        viewport.snapToRows = rows;
        auto& bar = rows ? viewport.getVerticalScrollBar() : viewport.getHorizontalScrollBar();
        ASSERT_TRUE (bar.isVisible());
        SCOPED_TRACE (rows ? "rows" : "pages");
        ASSERT_TRUE (settled (viewport)); // the snap of the first visible-area change is over

        // Press on the middle of the thumb and drag it a little: the view follows the thumb, unsnapped.
        // (A page viewport is still on its first page: nothing has moved it sideways yet.)
        const auto length = (double) (rows ? bar.getHeight() : bar.getWidth());
        const auto centre = (int) (length * bar.getCurrentRange().getStart() / bar.getMaximumRangeLimit()
                                   + length * bar.getCurrentRangeSize() / bar.getMaximumRangeLimit() * 0.5);
        const auto before = rows ? viewport.getViewPositionY() : viewport.getViewPositionX();
        const auto thumb = rows ? juce::Point<int> (6, centre) : juce::Point<int> (centre, 6);
        const auto moved = thumb + (rows ? juce::Point<int> (0, 20) : juce::Point<int> (20, 0));
        shown.mouseAt (bar, thumb, false);
        shown.mouseAt (bar, thumb, true);
        shown.mouseAt (bar, moved, true);
        const auto position = [&] { return rows ? viewport.getViewPositionY() : viewport.getViewPositionX(); };
        EXPECT_TRUE (pumpMessagesUntil ([&] { return position() != before; }, 3000));

        const auto held = position();
        EXPECT_GT (held, before);
        EXPECT_NE (held % (rows ? MyViewport::rowHeight : MyViewport::pageWidth), 0);
        EXPECT_NE (held, 1);
        shown.mouseAt (bar, moved, false);
        juce::ModifierKeys::currentModifiers = {};
    }
}

TEST (MyViewportPages, aMoveTurnsToThePageInItsDirection)
{
    ShownViewport<MyViewport> shown (500, 300, 3000, 200);
    auto& viewport = shown.viewport;
    EXPECT_EQ (viewport.getViewPositionX(), 0); // a fresh view stays where it is

    // Within half a page of a page this is the flip by the remainder; further out the direction of the
    // move decides, where the remainder would send the view against it.
    const std::pair<int, int> cases[] = {
        { 100, 1072 }, // right from the first page
        { 600, 1 }, // back left from the second
        { 0, 1 }, // left of the first page: stays on it (the remainder said 1072)
        { 1100, 1072 }, { 1700, 1072 }, // right beyond the second page: stays on it (the remainder said 1)
        { 300, 1 }, // a long move back (the remainder said 1072)
        { 700, 1072 }, // right past the middle (the remainder said 1)
        { 2200, 1072 },
    };

    for (const auto& [to, snapped] : cases)
    {
        const auto from = viewport.getViewPositionX();
        viewport.setViewPosition (to, 0);
        EXPECT_EQ (viewport.getViewPositionX(), snapped) << "from " << from << " to " << to;
    }

    // A change that moves nothing sideways leaves the view, on a page or between them.
    shown.viewport.setBounds (0, 0, 480, 300);
    EXPECT_EQ (viewport.getViewPositionX(), 1072);
}

TEST (MyViewportPages, contentShorterThanTheSecondPageNeverAlternates)
{
    // Largest view position 800: the second page is as far as the content goes.
    ShownViewport<MyViewport> shown (500, 300, 1300, 200);
    auto& viewport = shown.viewport;

    viewport.setViewPosition (600, 0);
    EXPECT_EQ (viewport.getViewPositionX(), 800);

    viewport.setViewPosition (300, 0);
    EXPECT_EQ (viewport.getViewPositionX(), 1);

    // Nothing is left pending: the loop runs and the view stays.
    pumpPastTimersDueWithin (100);
    EXPECT_EQ (viewport.getViewPositionX(), 1);
}

TEST (MyViewportPages, contentNarrowerThanTheViewStaysAtZero)
{
    ShownViewport<MyViewport> shown (500, 300, 400, 300);
    shown.viewport.setViewPosition (300, 0);
    EXPECT_EQ (shown.viewport.getViewPositionX(), 0);
}

TEST (MyScrollBarWheel, aTinyDeltaMovesOneWholeStep)
{
    ShownViewport<MyViewport2> shown (400, 300, 1400, 3000);
    auto& viewport = shown.viewport;
    viewport.setSingleStepSizes (100, 40);

    ASSERT_NE (dynamic_cast<MyScrollBar*> (&viewport.getVerticalScrollBar()), nullptr);
    ASSERT_TRUE (viewport.getVerticalScrollBar().isVisible());

    // Down by one step for a wheel delta far below one notch.
    shown.wheelOver (viewport.getVerticalScrollBar(), -0.01f);
    EXPECT_TRUE (pumpMessagesUntil ([&] { return viewport.getViewPositionY() == 40; }, 3000))
        << viewport.getViewPositionY();

    // A full notch (0.35) moves 3.5 steps, upwards.
    viewport.setViewPosition (0, 400);
    shown.wheelOver (viewport.getVerticalScrollBar(), 0.35f);
    EXPECT_TRUE (pumpMessagesUntil ([&] { return viewport.getViewPositionY() == 260; }, 3000))
        << viewport.getViewPositionY();

    // The horizontal bar follows the vertical wheel.
    viewport.setViewPosition (0, 0);
    shown.wheelOver (viewport.getHorizontalScrollBar(), -0.01f);
    EXPECT_TRUE (pumpMessagesUntil ([&] { return viewport.getViewPositionX() == 100; }, 3000))
        << viewport.getViewPositionX();
    EXPECT_EQ (viewport.getViewPositionY(), 0);
}

TEST (MyScrollBarWheel, stopsAtTheEnds)
{
    ShownViewport<MyViewport2> shown (400, 300, 300, 700);
    auto& viewport = shown.viewport;
    viewport.setSingleStepSizes (0, 311);
    viewport.setViewPosition (0, 300);

    shown.wheelOver (viewport.getVerticalScrollBar(), -0.2f);
    EXPECT_TRUE (pumpMessagesUntil ([&] { return viewport.getViewPositionY() == 400; }, 3000))
        << viewport.getViewPositionY();
}

namespace
{
/** Where a scroll bar's thumb lies along the bar (bar pixels), as JUCE places it: no buttons, the
    thumb's length in proportion to the visible range. */
juce::Range<int> thumbSpan (const juce::ScrollBar& bar)
{
    const auto length = bar.isVertical() ? bar.getHeight() : bar.getWidth();
    const auto total = bar.getRangeLimit().getLength(), visible = bar.getCurrentRangeSize();
    const auto size = juce::jmin (length, juce::roundToInt (total > 0.0 ? visible * length / total : (double) length));
    const auto start = total > visible ? juce::roundToInt ((bar.getCurrentRangeStart() - bar.getRangeLimit().getStart())
                                                           * (length - size) / (total - visible))
                                       : 0;
    return { start, start + size };
}

/** Writes the window around the bar, as the user sees it, into the screenshots folder. */
void writeAround (const juce::Image& window, juce::Rectangle<int> area, const juce::String& name)
{
    auto file = EditorRig::screenshotFolder().getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    EXPECT_TRUE (png.writeImageToStream (window.getClippedImage (area.getIntersection (window.getBounds())), out));
}
} // namespace

// The panels give the bars of the chainer, the rack and the sequencer area a white background colour,
// but the looks that draw them paint no background: the user sees the track and thumb over the panel
// behind.
TEST (MyViewportInTheEditor, theBarsShowTheirThumbAndTrackOverThePanelBehind)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    {
        // At 100 % a bar pixel is a window pixel.
        juce::StringPairArray settings;
        settings.set ("window_scalefactor", "1.0");
        rig.writeSettings (settings);
    }
    {
        // Nine units are wider than the rack's view, so its bar shows.
        auto tree = rig.processor().getMasterTree();
        const StateLock::Scope lock (rig.processor().getStateLock());
        tree.setProperty ("H_Z_a", "FX:10 20 30 40 50 60 70 80 90", nullptr);
    }
    auto& editor = rig.open();
    auto& rack = editor.mainPanel->midiFxRack;
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return rack.content.rebuilds >= 2 && rack.content.units.size() == 9; }));
    auto* chainer = rig.find<OrvexoBlkChnrMainPanel>();
    ASSERT_NE (chainer, nullptr);
    rig.moveOutside(); // no hover brightening
    pumpPastTimersDueWithin (400);
    EXPECT_TRUE (rig.pumpUntil ([&] { return rig.fadesAtRest(); }));

    struct Case
    {
        const char* name;
        juce::ScrollBar& bar;
        bool drawsTrack; // the rack's look draws a 2 px track line across the middle
    };
    const Case cases[] = { { "chainer", chainer->viewport.getVerticalScrollBar(), false },
                           { "rack", rack.viewport.getHorizontalScrollBar(), true },
                           { "sequencer", editor.mainPanel->sequencerArea.viewport.getHorizontalScrollBar(), true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& bar = c.bar;
        ASSERT_TRUE (EditorRig::showing (bar));
        EXPECT_EQ (bar.findColour (juce::ScrollBar::backgroundColourId), juce::Colour (0xffffffff));
        EXPECT_EQ (bar.findColour (juce::ScrollBar::thumbColourId), juce::Colour (0xff555555));

        const auto shown = rig.screenshot (juce::String ("scrollbar-") + c.name + "-window");
        bar.setVisible (false);
        const auto behind = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
        bar.setVisible (true);
        writeAround (shown, rig.bounds (bar).expanded (40), juce::String ("scrollbar-") + c.name);

        const auto vertical = bar.isVertical();
        const auto length = vertical ? bar.getHeight() : bar.getWidth();
        const auto across = vertical ? bar.getWidth() : bar.getHeight();
        const auto thumb = thumbSpan (bar);
        ASSERT_GT (thumb.getLength(), 60);
        ASSERT_LT (thumb.getEnd(), length - 40) << "the view starts at the first row or page";

        // Bar pixel (along, at) in window pixels.
        const auto pixel = [&] (const juce::Image& image, int along, int at)
        {
            const auto local = vertical ? juce::Point<float> ((float) at + 0.5f, (float) along + 0.5f)
                                        : juce::Point<float> ((float) along + 0.5f, (float) at + 0.5f);
            const auto p = rig.pointIn (bar, local).toInt();
            return image.getPixelAt (p.x, p.y);
        };

        // Past the thumb: the panel behind shows, not white; on the rack the dark track crosses it.
        const auto free = (thumb.getEnd() + length) / 2;
        for (int at = 0; at < across; ++at)
        {
            const auto onTrack = c.drawsTrack && (at == across / 2 - 1 || at == across / 2);
            const auto seen = pixel (shown, free, at);
            if (onTrack)
                EXPECT_EQ (seen, juce::Colour (0xff282828)) << at;
            else
                EXPECT_EQ (seen, pixel (behind, free, at)) << at;
            EXPECT_NE (seen, juce::Colour (0xffffffff)) << at;
        }

        // On the thumb, clear of its grip and its rounded ends: the thumb colour.
        const auto onThumb = thumb.getStart() + (c.drawsTrack ? across + 4 : thumb.getLength() / 2);
        EXPECT_EQ (pixel (shown, onThumb, c.drawsTrack ? across / 2 + 3 : across / 2), juce::Colour (0xff555555));
    }
}

TEST (MyViewportInTheEditor, theRackTurnsToThePageTheWheelOrThumbGoesAndShowsItsBarOnlyWhenTheRowIsWider)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    const auto setChain = [&] (const char* text)
    {
        auto tree = rig.processor().getMasterTree();
        const StateLock::Scope lock (rig.processor().getStateLock());
        tree.setProperty ("H_Z_a", text, nullptr);
    };
    setChain ("FX:10 20 30 40 50 60 70 80 90");
    auto& editor = rig.open();
    auto& rack = editor.mainPanel->midiFxRack;
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return rack.content.rebuilds >= 2 && rack.content.units.size() == 9; }));
    EditorRig::settle();

    auto& viewport = rack.viewport;
    auto& bar = viewport.getHorizontalScrollBar();
    ASSERT_TRUE (EditorRig::showing (bar));
    const auto x = [&] { return viewport.getViewPositionX(); };
    const auto last = rack.content.getWidth() - viewport.getMaximumVisibleWidth();
    // The second page lies past the end of this row: its end is the second page, as far as it goes.
    ASSERT_GT (last, 536);
    ASSERT_LT (last, MyViewport::pageWidth);
    ASSERT_LE (x(), 1);

    // A wheel turn is one message later; the snap follows it at once.
    const auto turn = [&] (float deltaY)
    {
        rig.wheel (rig.centreOf (bar), 0.0f, deltaY);
        EditorRig::settle();
    };

    turn (-0.35f); // down: 3.5 steps right, to the second page
    EXPECT_EQ (x(), last);
    turn (0.35f); // up: 3.5 steps back, which lands short of the middle; to the first page
    EXPECT_EQ (x(), 1);
    turn (0.35f); // up again, at the first page: it stays
    EXPECT_EQ (x(), 1);

    // Drag the thumb past the middle and let go there: the view stays where the thumb put it; the
    // next small turn down goes on to the second page.
    auto thumb = rig.centreOf (bar).withX (rig.boundsF (bar).getX() + 40.0f);
    rig.mouseDown (thumb);
    for (int i = 0; i < 200 && x() < 600; ++i)
    {
        thumb = thumb.translated (2.0f, 0.0f);
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys::leftButtonModifier;
        rig.mouseDrag (thumb);
        EditorRig::settle();
    }
    rig.mouseUp (thumb);
    EditorRig::settle();
    const auto dropped = x();
    ASSERT_GE (dropped, 600);
    ASSERT_LT (dropped, last - 100);
    turn (-0.01f); // down by one step of 100
    EXPECT_EQ (x(), last);

    // Two units fit: no bar, and the row has the view's full height.
    setChain ("FX:10 20");
    editor.postCommandMessage (1002);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return rack.content.units.size() == 2; }));
    EditorRig::settle();
    EXPECT_FALSE (bar.isVisible());
    EXPECT_EQ (rack.content.getHeight(), viewport.getHeight());
    EXPECT_EQ (rack.content.getWidth(), viewport.getWidth());

    setChain ("FX:10 20 30 40 50 60 70 80 90");
    editor.postCommandMessage (1002);
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return rack.content.units.size() == 9; }));
    EditorRig::settle();
    EXPECT_TRUE (EditorRig::showing (bar));
    EXPECT_EQ (rack.content.getHeight(), viewport.getHeight() - bar.getHeight());
}
