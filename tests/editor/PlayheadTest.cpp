/*
 * Plays the processor block by block under a driven play head and checks which steps the open
 * editor lights, what it repaints and which pixels result. Transport moves the model's play
 * position on the test's own thread, while the columns take that position over later, so the tests
 * play first, then pump the message loop until a column reports the step. playheadLanes gathers a
 * column's differently built strips and rows into one list, so that lit steps can be counted and
 * located in the same way everywhere. The last test stops the playhead timer and calls the fade
 * ticks itself, which makes its frames repeatable.
 */
#include <gtest/gtest.h>

#include "lookandfeel/KvPaintKeeper.h"
#include "lookandfeel/KvSoftwareRenderer.h"
#include "sequencer_ui/ArpTpPanel.h"
#include "sequencer_ui/Mbutton.h"
#include "sequencer_ui/Mslider.h"
#include "sequencer_ui/OrvexoSeqMasterPanel.h"
#include "sequencer_ui/PtchMslider.h"
#include "support/EditorRig.h"
#include "support/FadeTicks.h"
#include "support/PeerPaint.h"
#include "support/ProcessorRig.h"
#include "support/RepaintRecorder.h"

#include <cstring>
#include <functional>
#include <vector>

namespace
{
/** The host's transport around the rig's processor: it plays blocks of 512 samples on this thread,
    moving the play head with them (120 bpm unless changed). */
struct Transport
{
    // The processor keeps a plain pointer to head, so a Transport is declared after its rig: it is
    // then destroyed first and takes the pointer back while the processor still exists.
    explicit Transport (EditorRig& r) : rig (r) { rig.processor().setPlayHead (&head); }
    ~Transport() { rig.processor().setPlayHead (nullptr); }

    // Plays whole blocks, so it overshoots by up to one block: at 120 bpm a block is about 0.0213
    // beats, and 0.05 beats take three blocks, 0.064 beats. The head must be playing, because a
    // stopped one does not advance and the loop would not end.
    void playBeats (double beats)
    {
        const auto end = head.ppq + beats;
        while (head.ppq < end)
            block();
    }

    void block()
    {
        // The block is processed before the head moves, so the processor sees the position at
        // which the block starts.
        rig.processBlock (512);
        if (head.playing)
            head.ppq += 512.0 * head.bpm / (60.0 * 48000.0);
    }

    EditorRig& rig;
    DrivenPlayHead head;
};

// One row of step controls under a name for failure messages. Just one of the two vectors is
// filled, and isLit and step choose by whether sliders is empty. The pointers belong to the
// column, so a lane must not outlive it.
struct PlayheadLane
{
    juce::String name;
    std::vector<AniStepFade<juce::Slider>*> sliders;
    std::vector<AniStepFade<juce::TextButton>*> buttons;

    int litCount() const
    {
        int n = 0;
        for (auto* s : sliders)
            n += s->playing ? 1 : 0;
        for (auto* b : buttons)
            n += b->playing ? 1 : 0;
        return n;
    }

    // The index is not checked; callers pass a step that the lane has.
    bool isLit (int step) const
    {
        return ! sliders.empty() ? sliders[(size_t) step]->playing : buttons[(size_t) step]->playing;
    }

    juce::Component& step (int i) const
    {
        // Both branches are cast to the shared base because a conditional expression needs one
        // common type.
        return ! sliders.empty() ? static_cast<juce::Component&> (*sliders[(size_t) i])
                                 : static_cast<juce::Component&> (*buttons[(size_t) i]);
    }
};

/** The lanes of a column that show the playhead, and the lock row, which does not. */
std::vector<PlayheadLane> playheadLanes (OrvexoSeqUnitPanel& c, bool showingOnly)
{
    std::vector<PlayheadLane> lanes;
    const auto addStrip = [&] (const char* name, Mslider& strip)
    {
        // A strip hidden by the mode or the CC selection stays dark, so callers that expect one
        // lit step in each lane ask for the showing ones.
        if (showingOnly && ! strip.isShowing())
            return;
        PlayheadLane lane { name, {}, {} };
        for (auto& s : strip.steps)
            lane.sliders.push_back (&s);
        lanes.push_back (lane);
    };
    const auto addRow = [&] (const char* name, Mbutton& row)
    {
        if (showingOnly && ! row.isShowing())
            return;
        PlayheadLane lane { name, {}, {} };
        for (auto& b : row.buttons)
            lane.buttons.push_back (&b);
        lanes.push_back (lane);
    };

    // The pitch strip and the transpose knobs keep their steps in members of other names than
    // Mslider does, so their lanes are filled by hand.
    if (! showingOnly || c.pitchStrip->isShowing())
    {
        PlayheadLane pitch { "pitch", {}, {} };
        for (auto& s : c.pitchStrip->sliders)
            pitch.sliders.push_back (&s);
        lanes.push_back (pitch);
    }
    if (! showingOnly || c.arpTranspose->isShowing())
    {
        PlayheadLane transpose { "arp transpose", {}, {} };
        for (auto& k : c.arpTranspose->knobs)
            transpose.sliders.push_back (&k);
        lanes.push_back (transpose);
    }
    addStrip ("arp key", *c.arpKeyStrip);
    addStrip ("octave", *c.octaveStrip);
    addStrip ("velocity", *c.velocityStrip);
    addStrip ("gate", *c.gateStrip);
    addStrip ("chance", *c.chanceStrip);
    addStrip ("divide", *c.divideStrip);
    // All four CC strips are offered under one name; with showingOnly, the hidden ones drop out.
    for (int i = 0; i < 4; ++i)
        addStrip ("cc", *c.ccStrips[(size_t) i]);
    addRow ("chord", *c.chordRow);
    addRow ("scale", *c.scaleRow);
    addRow ("on/off", *c.onOffRow);
    addRow ("slur", *c.slurRow);
    return lanes;
}

int litStepsOfLockRow (OrvexoSeqUnitPanel& c)
{
    int n = 0;
    for (auto& b : c.lockRow->buttons)
        n += b.playing ? 1 : 0;
    return n;
}

OrvexoSeqMasterPanel& openArea (EditorRig& rig)
{
    rig.open();
    auto& area = rig.editor().mainPanel->sequencerArea;
    // An EXPECT, as ASSERT can return only from a function without a result.
    EXPECT_TRUE (rig.pumpUntil ([&] { return area.column (7).mainMode == 0; }));
    pumpPastTimersDueWithin (350);
    return area;
}
} // namespace

TEST (Playhead, lightsThePlayingStepInEveryLaneOfThePlayingColumnUntilStopped)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& area = openArea (rig);
    auto& model = rig.processor().getModel();
    Transport transport (rig);

    // Checks all eight columns, not just the playing one, so a step left lit in another block
    // fails too. A step of -1 means that nothing may be lit anywhere.
    const auto expectLit = [&] (int block, int step, const char* when)
    {
        for (int b = 0; b < 8; ++b)
        {
            auto& column = area.column (b);
            EXPECT_EQ (litStepsOfLockRow (column), 0) << when;
            for (auto& lane : playheadLanes (column, true))
            {
                EXPECT_EQ (lane.litCount(), b == block && step >= 0 ? 1 : 0)
                    << when << " block " << b << " " << lane.name;
                if (b == block && step >= 0)
                {
                    EXPECT_TRUE (lane.isLit (step)) << when << " " << lane.name << " step " << step;
                }
            }
        }
    };

    // The first sixteenth of the default pattern: block A, step 0.
    transport.playBeats (0.05);
    ASSERT_EQ (model.playPosition.block(), 0);
    ASSERT_EQ (model.playPosition.step(), 0);
    // The model has moved as soon as playBeats returns, but the column follows only when the
    // message loop runs.
    ASSERT_TRUE (rig.pumpUntil ([&] { return area.column (0).getPlayingStep() == 0; }));
    expectLit (0, 0, "first step");
    // Also keeps expectLit from passing on an empty list of lanes.
    EXPECT_GE (playheadLanes (area.column (0), true).size(), 11u) << "pitch, four rows, five strips, one CC";

    // It follows the play position, one sixteenth a step.
    for (int step : { 1, 2, 3 })
    {
        // A quarter beat takes 12 blocks, 0.256 beats. With the 0.064 already played, the head
        // stands 0.32, 0.576 and 0.832 beats from the start after the three rounds, so the small
        // overshoots never add up to a wrong step.
        transport.playBeats (0.25);
        const auto played = model.playPosition.read();
        ASSERT_EQ (played.step, step);
        ASSERT_TRUE (rig.pumpUntil ([&] { return area.column (played.block).getPlayingStep() == step; }));
        expectLit (played.block, step, "moving");
    }

    // Stopping clears it.
    transport.head.playing = false;
    // The processor learns of the stop only from the next block it processes.
    transport.block();
    ASSERT_TRUE (rig.pumpUntil ([&] { return area.column (0).getPlayingStep() == -1; }));
    expectLit (-1, -1, "stopped");
    EXPECT_EQ (model.playPosition.step(), -1);

    // A step outside the lanes from a damaged position lights nothing.
    model.playPosition.publish (0, 9);
    // The position is published by hand and polled directly, without a processed block or a wait
    // for the timer.
    model.stepChanged = 1;
    area.mainPanel.pollPlayPosition();
    expectLit (-1, -1, "step 9");
    model.playPosition.publish (12, 1);
    model.stepChanged = 1;
    area.mainPanel.pollPlayPosition();
    expectLit (-1, -1, "block 12");
}

TEST (Playhead, aMoveRepaintsOnlyTheTwoChangedCellsOfEachLane)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& area = openArea (rig);
    auto& editor = rig.editor();
    auto& column = area.column (0);
    Transport transport (rig);

    transport.playBeats (0.05);
    ASSERT_TRUE (rig.pumpUntil ([&] { return column.getPlayingStep() == 0; }));
    // A fade still running from the first step would add repaints that the recorder could not tell
    // from those of the move.
    pumpPastTimersDueWithin (400); // everything at rest
    EXPECT_TRUE (rig.pumpUntil ([&] { return rig.fadesAtRest(); }));

    auto* recorder = new RepaintRecorder (editor);
    // The editor owns the recorder from here on.
    editor.setCachedComponentImage (recorder);
    recorder->areas.clear(); // installing it repaints the window once

    transport.playBeats (0.25);
    ASSERT_TRUE (rig.pumpUntil ([&] { return column.getPlayingStep() == 1; }));
    EXPECT_TRUE (rig.pumpUntil ([&] { return rig.fadesAtRest(); })); // the released step fades out meanwhile
    // A copy, because removing the recorder on the next line deletes it together with its list.
    const auto areas = recorder->areas;
    editor.setCachedComponentImage (nullptr);

    // The allowed places: steps 0 and 1 of each lane that shows the playhead.
    std::vector<juce::Rectangle<int>> cells;
    // Cells are converted to the editor's coordinates, in which the recorded areas are given.
    for (auto& lane : playheadLanes (column, true))
        for (int i : { 0, 1 })
            cells.push_back (editor.getLocalArea (&lane.step (i), lane.step (i).getLocalBounds()));

    ASSERT_FALSE (areas.empty());
    juce::int64 repainted = 0, cellArea = 0;
    for (auto& a : areas)
    {
        repainted += (juce::int64) a.getWidth() * a.getHeight();
        // The area must fit within a single cell, with one pixel of slack on each side, so one
        // rectangle joined across both steps fails.
        const auto inCell = std::any_of (cells.begin(),
                                         cells.end(),
                                         [&] (const juce::Rectangle<int>& c) { return c.expanded (1).contains (a); });
        EXPECT_TRUE (inCell) << a.toString() << " is not a changed cell";
    }
    for (auto& c : cells)
        cellArea += (juce::int64) c.getWidth() * c.getHeight();

    // Each lane repaints both cells (the fade repaints the old one a few times); nothing else.
    for (auto& c : cells)
        EXPECT_TRUE (std::any_of (areas.begin(), areas.end(), [&] (auto& a) { return c.expanded (1).intersects (a); }))
            << c.toString() << " was not repainted";
    // For information only; overlapping repaints are counted each time, so the first sum may
    // exceed the second.
    std::cout << "repainted " << areas.size() << " rectangles, " << repainted << " px for " << cells.size()
              << " cells of " << cellArea << " px\n";
}

TEST (Playhead, pollsOnlyWhileTheAreaIsOnScreen)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& area = openArea (rig);
    auto& row = area.mainPanel;

    ASSERT_TRUE (rig.pumpUntil ([&] { return row.isTimerRunning (OrvexoSeqMainPanel::playheadTimer); }, 2000));
    EXPECT_EQ (row.getTimerInterval (OrvexoSeqMainPanel::playheadTimer), 45);

    // Hides the editor, not the row: the row's own visible flag stays set, and only whether it is
    // showing changes.
    rig.editor().setVisible (false);
    EXPECT_TRUE (rig.pumpUntil ([&] { return ! row.isTimerRunning (OrvexoSeqMainPanel::playheadTimer); }, 2000));
    rig.editor().setVisible (true);
    EXPECT_TRUE (rig.pumpUntil ([&] { return row.isTimerRunning (OrvexoSeqMainPanel::playheadTimer); }, 2000));
}

TEST (Playhead, inArpModeTheArpeggiatorsLanesLightAndHiddenLanesStayDark)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& area = openArea (rig);
    auto& column = area.column (0);
    Transport transport (rig);

    rig.automate ("Z_a", 1.0f);
    ASSERT_TRUE (rig.pumpUntil ([&] { return column.mainMode == 1; }));

    // A held key plays the arpeggiator; the keys reach the processor in the block's MIDI.
    transport.block();
    // Transport::block offers no way to pass a note, so this block is built here and the head is
    // moved on by the same amount afterwards.
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer keys;
    keys.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    rig.processor().processBlock (audio, keys);
    transport.head.ppq += 512.0 * transport.head.bpm / (60.0 * 48000.0);
    // This takes 15 blocks, 0.32 beats, which is longer than a sixteenth. No note-off is sent, so
    // the key stays held throughout.
    transport.playBeats (0.3);
    ASSERT_GE (rig.processor().getModel().playPosition.step(), 0);
    ASSERT_TRUE (rig.pumpUntil ([&] { return column.getPlayingStep() >= 0; }));
    // The test does not fix which step is reached; it compares the lanes with the one the column
    // reports.
    const auto step = column.getPlayingStep();

    for (auto& lane : playheadLanes (column, true))
        EXPECT_EQ (lane.litCount(), 1) << lane.name;
    EXPECT_TRUE (column.arpKeyStrip->steps[(size_t) step].playing);
    EXPECT_TRUE (column.arpTranspose->knobs[(size_t) step].playing);
    EXPECT_EQ (column.pitchStrip->playingStep, -1) << "hidden in ARP mode";
    EXPECT_EQ (column.chordRow->getPlayingStep(), -1);
    EXPECT_EQ (column.ccStrips[1]->getPlayingStep(), -1) << "only the selected CC lane shows";

    // Back in SEQ mode the pitch lane shows the step at once.
    rig.automate ("Z_a", 0.0f);
    // No block is played after the switch, so the step shown must come from the position the
    // column already holds.
    ASSERT_TRUE (rig.pumpUntil ([&] { return column.mainMode == 0; }));
    EXPECT_EQ (column.pitchStrip->playingStep, column.getPlayingStep());
    EXPECT_EQ (column.arpKeyStrip->getPlayingStep(), -1);
}

// The steps put back what they painted before wherever they meet the same look on the same ground; through
// two passes of the playhead over a column, every frame the window paints must still be the pixels JUCE's
// own renderer paints (where the steps paint anew), at both window sizes.
TEST (Playhead, everyFramePutBackIsThePixelsJucesRendererPaints)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    for (const auto* scale : { "0.7", "1.4" })
    {
        SCOPED_TRACE (juce::String ("window scale ") + scale);
        EditorRig rig;
        juce::StringPairArray settings;
        settings.set ("window_scalefactor", scale);
        // Written before openArea opens the editor, so that the window comes up at this scale.
        rig.writeSettings (settings);
        auto& area = openArea (rig);
        auto& editor = rig.editor();
        auto& column = area.column (0);
        ASSERT_TRUE (rig.waitUntilStill());
        area.mainPanel.stopTimer (OrvexoSeqMainPanel::playheadTimer); // the frames below light the steps

        std::vector<std::function<void()>> ticks;
        collectFadeTicks (column, ticks);
        ASSERT_FALSE (ticks.empty());

        auto* recorder = new RepaintRecorder (editor);
        editor.setCachedComponentImage (recorder); // owns it
        juce::Image ours (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
        // A deep copy; assigning the image would make both renderers draw into the same pixels.
        auto juces = ours.createCopy();
        const juce::RectangleList<int> whole (editor.getLocalBounds());
        paintAsThePeer<KvSoftwareRenderer> (editor, ours, whole);
        paintAsThePeer<juce::LowLevelGraphicsSoftwareRenderer> (editor, juces, whole);

        // Compares row by row and only the region's own bytes, since rows may be padded: 10 ARGB
        // pixels are 40 bytes. The region must lie inside both images.
        const auto samePixels = [&] (const juce::RectangleList<int>& region)
        {
            const juce::Image::BitmapData a (ours, juce::Image::BitmapData::readOnly),
                b (juces, juce::Image::BitmapData::readOnly);
            for (const auto& r : region)
                for (int y = r.getY(); y < r.getBottom(); ++y)
                    if (std::memcmp (a.getPixelPointer (r.getX(), y),
                                     b.getPixelPointer (r.getX(), y),
                                     (size_t) (r.getWidth() * a.pixelStride))
                        != 0)
                        return false;
            return true;
        };
        EXPECT_TRUE (samePixels (whole));

        int frames = 0, differing = 0;
        // Paints the areas dirtied since the last frame into both images. Both hold the previous
        // frame elsewhere, so comparing the dirty region is enough. Areas are clipped to the
        // editor to keep samePixels within the images.
        const auto frame = [&]
        {
            juce::RectangleList<int> dirty;
            for (const auto& a : recorder->areas)
                dirty.add (a.getIntersection (editor.getLocalBounds()));
            recorder->areas.clear();
            paintAsThePeer<KvSoftwareRenderer> (editor, ours, dirty);
            paintAsThePeer<juce::LowLevelGraphicsSoftwareRenderer> (editor, juces, dirty);
            ++frames;
            differing += samePixels (dirty) ? 0 : 1;
        };

        // The counts run on across the whole process, so only their growth over these frames says
        // something.
        const auto before = KvPaintKeeper::getCounts();
        // Each of the 8 steps gives 12 frames, and clearing the playhead one more: 97 in all. The
        // second pass returns to looks already painted in the first.
        for (int pass = 0; pass < 2; ++pass)
            for (int step = 0; step < 4; ++step)
            {
                column.setPlayingStep (step);
                frame();
                for (int t = 0; t < 11; ++t) // a fade's ten ticks, and the one that ends it
                {
                    for (auto& tick : ticks)
                        tick();
                    frame();
                }
            }
        column.setPlayingStep (-1);
        frame();
        const auto after = KvPaintKeeper::getCounts();
        editor.setCachedComponentImage (nullptr);

        EXPECT_EQ (differing, 0) << "of " << frames << " frames";
        // Without this, equal pixels would also result if nothing had ever been put back.
        EXPECT_GT (after.reused, before.reused);
    }
}
