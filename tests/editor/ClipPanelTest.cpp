#include <gtest/gtest.h>

#include "editor/ClipFileWriter.h"
#include "editor/ExternalFileDrag.h"
#include "editor/OrvexoClipPanel.h"
#include "processor/OrvexoProcessorTestSeam.h"
#include "support/EditorContextFixture.h"
#include "support/EditorRig.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using Rect = juce::Rectangle<int>;

/** Stands in for the system's file drag while it lives and records every drag asked for. */
struct RecordedDrags
{
    struct Drag
    {
        juce::StringArray files;
        bool canMoveFiles;
        juce::Component* source;
    };

    RecordedDrags()
    {
        ExternalFileDrag::setStarter (
            [this] (const juce::StringArray& files, bool canMove, juce::Component* source, std::function<void()>)
            {
                drags.push_back ({ files, canMove, source });
                return true;
            });
    }

    ~RecordedDrags() { ExternalFileDrag::setStarter ({}); }

    std::vector<Drag> drags;
};

struct Event
{
    int tick;
    std::vector<int> bytes;
};

/** The events of a one-track MIDI file with their absolute ticks; running status is filled in. */
std::vector<Event> readTrack (const juce::MemoryBlock& file)
{
    std::vector<Event> events;
    const auto* d = static_cast<const juce::uint8*> (file.getData());
    const auto size = file.getSize();
    size_t p = 22; // header chunk and the track chunk's id and length
    int tick = 0, status = 0;

    const auto vlq = [&]
    {
        int value = 0;
        while (p < size)
        {
            const auto b = d[p++];
            value = (value << 7) | (b & 0x7f);
            if ((b & 0x80) == 0)
                break;
        }
        return value;
    };

    while (p < size)
    {
        tick += vlq();
        Event e { tick, {} };
        if (d[p] >= 0x80)
            status = d[p++];
        e.bytes.push_back (status);

        if (status == 0xff)
        {
            e.bytes.push_back (d[p++]);
            const auto length = vlq();
            for (int i = 0; i < length && p < size; ++i)
                e.bytes.push_back (d[p++]);
        }
        else
        {
            const auto kind = status & 0xf0;
            const auto dataBytes = (kind == 0xc0 || kind == 0xd0) ? 1 : 2;
            for (int i = 0; i < dataBytes && p < size; ++i)
                e.bytes.push_back (d[p++]);
        }
        events.push_back (e);
    }
    return events;
}

std::vector<int> nameEvent()
{
    std::vector<int> out { 0xff, 0x03 };
    for (auto c : juce::String ("Pattern Data"))
        out.push_back ((int) c);
    return out;
}

juce::MemoryBlock juceFile (const juce::MidiMessageSequence& clip)
{
    auto track = clip;
    track.addEvent (juce::MidiMessage::textMetaEvent (3, "Pattern Data"), 0.0);
    juce::MidiFile file;
    file.setTicksPerQuarterNote (960);
    file.addTrack (track);
    juce::MemoryOutputStream out;
    file.writeTo (out, 1);
    return out.getMemoryBlock();
}

juce::MemoryBlock contents (const juce::File& f)
{
    juce::MemoryBlock block;
    f.loadFileAsData (block);
    return block;
}

void writeCrop (const juce::Image& window, Rect area, const juce::String& name)
{
    auto file = EditorRig::screenshotFolder().getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    EXPECT_TRUE (out.openedOk() && png.writeImageToStream (window.getClippedImage (area), out));
}

/** Clicks Generate and waits for the tile; the time from the click to the tile showing, in ms. */
double generateAndWait (EditorRig& rig, OrvexoClipPanel& clip)
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    rig.clickOn (clip.generateButton);
    EXPECT_FALSE (EditorRig::showing (clip.dragTile));
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return EditorRig::showing (clip.dragTile); }, 5000));
    return juce::Time::getMillisecondCounterHiRes() - start;
}

void press (EditorRig& rig, const juce::Component& c)
{
    rig.mouseDown (rig.centreOf (c));
    rig.mouseUp (rig.centreOf (c));
}
} // namespace

TEST (ClipPanelLayout, boxButtonAndTileInTheSidePanelSlot)
{
    OrvexoAudioProcessor processor;
    EditorContextFixture fixture (processor);
    OrvexoClipPanel clip (fixture.context);

    // The side panel's clip slot at the design height: 428 × 46.
    clip.setSize (428, 46);
    EXPECT_EQ (clip.barSize.getBounds(), Rect (114, 9, 99, 28));
    EXPECT_EQ (clip.generateButton.getBounds(), Rect (237, 9, 99, 28));
    EXPECT_EQ (clip.dragTile.getBounds(), Rect (376, 9, 24, 28));
    const auto caption = clip.caption.getPath().getBounds();
    EXPECT_FALSE (caption.isEmpty());
    EXPECT_GE (caption.getX(), 8.0f);
    EXPECT_LE (caption.getRight(), 94.0f);

    // The icon fills the tile inside a 2-unit margin.
    const auto icon = clip.dragTile.icon.getPath().getBounds();
    EXPECT_GE (icon.getX(), 2.0f - 0.01f);
    EXPECT_LE (icon.getRight(), 22.0f + 0.01f);
    EXPECT_TRUE (juce::approximatelyEqual (icon.getHeight(), 24.0f)
                 || juce::approximatelyEqual (icon.getWidth(), 20.0f));

    clip.setSize (0, 0);
    EXPECT_EQ (clip.barSize.getWidth(), 0);
    EXPECT_EQ (clip.dragTile.getWidth(), 0);
    EXPECT_TRUE (clip.caption.getPath().isEmpty());
}

TEST (ClipPanel, barSizeBoxReadsOneToOneHundredTwentyEightBars)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& editor = rig.open();
    auto& clip = editor.sidePanel->getClipPanel();
    auto& box = clip.barSize;
    const auto shown = [&] { return box.getTextFromValue (box.getValue()); };

    EXPECT_EQ (shown(), "Size 1 Bar");
    EXPECT_EQ (rig.tooltip (box), "Sets the clip bar size.");
    EXPECT_EQ (rig.tooltip (clip.generateButton), "Generates a Midi clip.");
    EXPECT_EQ (rig.tooltip (clip.dragTile), "Drag the generated Midi file into a Midi channel in any DAW.");
    EXPECT_EQ (EditorRig::text (clip.generateButton), "Generate");
    EXPECT_FALSE (EditorRig::showing (clip.dragTile));

    // The state tree's "Z_h" (a preset, a host) and the box follow each other.
    const char* const texts[] = { "Size 1 Bar",  "Size 2 Bar",  "Size 4 Bar",  "Size 8 Bar",
                                  "Size 16 Bar", "Size 32 Bar", "Size 64 Bar", "Size 128 Bar" };
    for (int v = 0; v < 8; ++v)
    {
        rig.processor().getMasterTree().setProperty ("Z_h", v, nullptr);
        EXPECT_EQ (shown(), texts[v]);
        EXPECT_EQ (clip.getBars(), 1 << v);
    }

    // A user drags the box down to the smallest size and up to the largest.
    const auto centre = rig.centreOf (box);
    rig.drag (centre, centre.translated (0.0f, 300.0f));
    EXPECT_EQ (shown(), "Size 1 Bar");
    EXPECT_EQ ((int) rig.treeProperty ("Z_h"), 0);
    rig.drag (centre, centre.translated (0.0f, -300.0f));
    EXPECT_EQ (shown(), "Size 128 Bar");
    EXPECT_EQ ((int) rig.treeProperty ("Z_h"), 7);
}

TEST (ClipPanel, generateShowsTheTileAfterTheRenderAndPressingItDragsTheFile)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    RecordedDrags seam;
    auto& editor = rig.open();
    auto& clip = editor.sidePanel->getClipPanel();
    auto& engine = OrvexoProcessorTestSeam::clipEngine (rig.processor());

    // Each size renders its number of bars; the tile shows about 0.4 s after the click.
    for (int v : { 0, 2, 5 })
    {
        SCOPED_TRACE (v);
        rig.processor().getMasterTree().setProperty ("Z_h", v, nullptr);
        const auto ms = generateAndWait (rig, clip);
        EXPECT_GE (ms, 390.0);
        EXPECT_LT (ms, 3000.0);
        const auto bars = 1 << v;
        EXPECT_NEAR (engine.getClipSequence().getEndTick(), 3840.0 * (bars - 1) + 3840.0 * 0.9997, 1.0e-6);
    }
    EXPECT_TRUE (seam.drags.empty());

    // A stale, longer "file.mid" is replaced, not appended to.
    const auto target = ClipFileWriter::clipFile();
    ASSERT_TRUE (target.getParentDirectory().isAChildOf (rig.tempFolder()));
    juce::MemoryBlock stale (200000, true);
    ASSERT_TRUE (target.replaceWithData (stale.getData(), stale.getSize()));

    // The icon lightens under the pointer and darkens on the press.
    const auto fill = [&] { return clip.dragTile.icon.getFill().colour; };
    rig.moveOnto (clip.dragTile);
    EXPECT_EQ (fill(), juce::Colour (DdMidiFileItem::hoverFill));
    press (rig, clip.dragTile);
    EXPECT_EQ (fill(), juce::Colour (DdMidiFileItem::pressedFill));
    rig.moveOutside();
    EXPECT_EQ (fill(), juce::Colour (DdMidiFileItem::restingFill));

    ASSERT_EQ (seam.drags.size(), 1u);
    const auto& drag = seam.drags.front();
    EXPECT_EQ (drag.files, juce::StringArray (target.getFullPathName()));
    EXPECT_FALSE (drag.canMoveFiles);
    EXPECT_EQ (drag.source, &clip.dragTile);
    EXPECT_EQ (target.getFileName(), "file.mid");

    // Only this user can reach the folder.
    struct stat info
    {
    };
    ASSERT_EQ (stat (target.getParentDirectory().getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_mode & 07777, 0700u);
    EXPECT_EQ (info.st_uid, geteuid());

    // Type 1, one track, 960 ticks per quarter note; the track name right after the time-0 events;
    // the end of the track last; all of it what juce::MidiFile writes for the clip.
    const auto bytes = contents (target);
    const juce::uint8 head[] = { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0x03, 0xc0, 'M', 'T', 'r', 'k' };
    ASSERT_GT (bytes.getSize(), sizeof (head));
    EXPECT_EQ (memcmp (bytes.getData(), head, sizeof (head)), 0);
    EXPECT_TRUE (bytes == juceFile (engine.getClip()));

    const auto events = readTrack (bytes);
    const auto& published = engine.getClipSequence().getPublishedEvents();
    const auto atZero =
        (size_t) std::count_if (published.begin(), published.end(), [] (const auto& e) { return e.tick <= 0.0; });
    ASSERT_GE (atZero, 2u) << "the tempo event and the first note";
    ASSERT_EQ (events.size(), published.size() + 2);
    const auto tempo = (int) (60000.0 / juce::jmax ((double) rig.processor().getModel().bpm, 10.0) * 1000.0);
    EXPECT_EQ (events[0].bytes, (std::vector<int> { 0xff, 0x51, tempo >> 16, (tempo >> 8) & 0xff, tempo & 0xff }));
    for (size_t i = 0; i < atZero; ++i)
        EXPECT_EQ (events[i].tick, 0) << i;
    EXPECT_EQ (events[atZero].tick, 0);
    EXPECT_EQ (events[atZero].bytes, nameEvent());
    EXPECT_NE (events[atZero + 1].bytes, nameEvent());
    EXPECT_EQ (events.back().bytes, (std::vector<int> { 0xff, 0x2f }));
    const juce::uint8 tail[] = { 0x00, 0xff, 0x2f, 0x00 };
    EXPECT_EQ (memcmp (static_cast<const char*> (bytes.getData()) + bytes.getSize() - 4, tail, 4), 0);

    // A second drag of the same clip gives the same file, and nothing else is left in the folder.
    press (rig, clip.dragTile);
    EXPECT_EQ (seam.drags.size(), 2u);
    EXPECT_TRUE (contents (target) == bytes);
    EXPECT_EQ (target.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);

    // Generate hides the tile until the new clip is there.
    rig.clickOn (clip.generateButton);
    EXPECT_FALSE (EditorRig::showing (clip.dragTile));
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return EditorRig::showing (clip.dragTile); }, 5000));
}

TEST (ClipPanel, aFileThatIsNotWrittenCompletelyStartsNoDrag)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    RecordedDrags seam;
    auto& editor = rig.open();
    auto& clip = editor.sidePanel->getClipPanel();
    rig.processor().getMasterTree().setProperty ("Z_h", 7, nullptr);
    generateAndWait (rig, clip);

    const auto folder = ClipFileWriter::clipFolder();
    ASSERT_NE (folder, juce::File());
    const auto target = folder.getChildFile ("file.mid");

    // The disk fills up while the file is written: the old file stays as it was and nothing is left.
    ASSERT_TRUE (target.replaceWithText ("an older clip"));
    {
        struct rlimit saved
        {
        };
        getrlimit (RLIMIT_FSIZE, &saved);
        const auto oldHandler = std::signal (SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        small.rlim_cur = 4096;
        ASSERT_EQ (setrlimit (RLIMIT_FSIZE, &small), 0);
        press (rig, clip.dragTile);
        setrlimit (RLIMIT_FSIZE, &saved);
        std::signal (SIGXFSZ, oldHandler);
    }
    EXPECT_TRUE (seam.drags.empty());
    EXPECT_EQ (target.loadFileAsString(), "an older clip");
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);

    // "file.mid" is a folder.
    ASSERT_TRUE (target.deleteFile());
    ASSERT_TRUE (target.createDirectory().wasOk());
    press (rig, clip.dragTile);
    EXPECT_TRUE (seam.drags.empty());
    EXPECT_TRUE (target.isDirectory());
    ASSERT_TRUE (target.deleteRecursively());

    // The user's folder was swapped for a link to a folder elsewhere: it is not written into.
    const auto elsewhere = rig.tempFolder().getChildFile ("elsewhere");
    ASSERT_TRUE (elsewhere.createDirectory().wasOk());
    ASSERT_TRUE (folder.deleteRecursively());
    ASSERT_EQ (symlink (elsewhere.getFullPathName().toRawUTF8(), folder.getFullPathName().toRawUTF8()), 0);
    press (rig, clip.dragTile);
    EXPECT_TRUE (seam.drags.empty());
    EXPECT_FALSE (elsewhere.getChildFile ("file.mid").exists());
    ASSERT_TRUE (folder.deleteFile());

    // A folder left with wider rights is closed down again, and the drag goes ahead.
    ASSERT_EQ (mkdir (folder.getFullPathName().toRawUTF8(), 0777), 0);
    ASSERT_EQ (chmod (folder.getFullPathName().toRawUTF8(), 0777), 0);
    press (rig, clip.dragTile);
    ASSERT_EQ (seam.drags.size(), 1u);
    struct stat info
    {
    };
    ASSERT_EQ (stat (folder.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_mode & 07777, 0700u);

    // A disabled tile does nothing.
    clip.dragTile.setEnabled (false);
    EXPECT_EQ (clip.dragTile.icon.getFill().colour, juce::Colour (DdMidiFileItem::disabledFill));
    press (rig, clip.dragTile);
    EXPECT_EQ (seam.drags.size(), 1u);
    clip.dragTile.setEnabled (true);
    EXPECT_EQ (clip.dragTile.icon.getFill().colour, juce::Colour (DdMidiFileItem::restingFill));
}

TEST (ClipPanel, outsideTheWindowItRendersThroughTheCommandsItWasHanded)
{
    EditorRig rig; // for its own temporary folder
    RecordedDrags seam;
    OrvexoAudioProcessor processor;
    EditorContextFixture fixture (processor);
    OrvexoClipPanel clip (fixture.context);
    clip.setValueTree (processor.getMasterTree());
    clip.setSize (428, 46);

    // Before any render the file holds only the track name.
    ASSERT_TRUE (clip.dragTile.writeFileAndDrag());
    ASSERT_EQ (seam.drags.size(), 1u);
    const auto events = readTrack (contents (juce::File (seam.drags[0].files[0])));
    ASSERT_EQ (events.size(), 2u);
    EXPECT_EQ (events[0].bytes, nameEvent());
    EXPECT_EQ (events[1].bytes, (std::vector<int> { 0xff, 0x2f }));

    // Generate renders the context's processor; the tile shows and drags that clip.
    clip.generate();
    EXPECT_TRUE (EditorRig::pumpUntil ([&] { return clip.dragTile.isVisible(); }, 3000));
    const auto published = OrvexoProcessorTestSeam::clipEngine (processor).getClipSequence().getNumPublishedEvents();
    EXPECT_GT (published, 0);

    ASSERT_TRUE (clip.dragTile.writeFileAndDrag());
    ASSERT_EQ (seam.drags.size(), 2u);
    EXPECT_GT (readTrack (contents (juce::File (seam.drags[1].files[0]))).size(), events.size());
}

TEST (ClipPanel, screenshotsBeforeAndAfterGenerateAtTwiceTheSize)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    juce::StringPairArray values;
    values.set ("window_scalefactor", "1.4");
    rig.writeSettings (values);
    auto& editor = rig.open();
    auto& clip = editor.sidePanel->getClipPanel();
    ASSERT_EQ (editor.getWidth(), 2242);
    rig.processor().getMasterTree().setProperty ("Z_h", 4, nullptr);
    rig.moveOutside();
    EditorRig::settle();

    auto window = rig.screenshot ("clip-panel-200-before");
    writeCrop (window, rig.bounds (clip).expanded (10), "clip-panel-200-crop-before");

    generateAndWait (rig, clip);
    rig.moveOutside();
    ASSERT_TRUE (EditorRig::pumpUntil ([&] { return ! clip.generateButton.isTimerRunning(); }, 3000));
    window = rig.screenshot ("clip-panel-200-after");
    writeCrop (window, rig.bounds (clip).expanded (10), "clip-panel-200-crop-after");

    // The tile's icon is drawn in its resting grey.
    const auto tile = rig.bounds (clip.dragTile);
    auto lit = 0;
    for (int y = tile.getY(); y < tile.getBottom(); ++y)
        for (int x = tile.getX(); x < tile.getRight(); ++x)
            lit += window.getPixelAt (x, y).getBrightness() > 0.7f ? 1 : 0;
    EXPECT_GT (lit, tile.getWidth() * tile.getHeight() / 10);
}
