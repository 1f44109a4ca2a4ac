#include <gtest/gtest.h>

#include "sequencer_ui/OrvexoSeqMasterPanel.h"
#include "support/EditorRig.h"
#include "support/ProcessorRig.h"

#include <vector>

namespace
{
juce::StringPairArray settings (std::initializer_list<std::pair<const char*, const char*>> values)
{
    juce::StringPairArray out;
    for (auto& [key, value] : values)
        out.set (key, value);
    return out;
}

bool isScale (const juce::AffineTransform& t, float k)
{
    return std::abs (t.mat00 - k) < 1e-5f && std::abs (t.mat11 - k) < 1e-5f && t.mat01 == 0.0f && t.mat10 == 0.0f
           && t.mat02 == 0.0f && t.mat12 == 0.0f;
}

/** The children's design bounds and the scale the editor gives them. */
void expectDesignLayout (OrvexoAudioProcessorEditor& editor, int designWidth, int x0)
{
    const auto scale = (float) editor.getWidth() / (float) designWidth;
    EXPECT_EQ (editor.background.getBounds(), juce::Rectangle<int> (x0, 0, designWidth, 986));
    EXPECT_EQ (editor.sidePanel->getBounds(), juce::Rectangle<int> (x0, 0, 448, 986));
    EXPECT_EQ (editor.mainPanel->getBounds(), juce::Rectangle<int> (x0 + 448, 0, designWidth - 448, 986));

    for (juce::Component* child : { (juce::Component*) &editor.background,
                                    (juce::Component*) editor.sidePanel.get(),
                                    (juce::Component*) editor.mainPanel.get() })
        EXPECT_TRUE (isScale (child->getTransform(), scale)) << child->getComponentID();
}
/** Where two pictures of one size differ: the bounds of the differing pixels, empty when none do. */
juce::Rectangle<int> differingArea (const juce::Image& a, const juce::Image& b)
{
    juce::Rectangle<int> area;
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (da.getPixelColour (x, y) != db.getPixelColour (x, y))
                area = area.getUnion ({ x, y, 1, 1 });
    return area;
}

juce::Image picture (juce::Component& c) { return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f); }
} // namespace

// The editor pushes the stored colours to its panels a moment after it opened. Its first frame must
// already look that way, or parts of it change colour in view: with the colours as they come and with
// colours of the user's own.
TEST (EditorWindow, theFirstFrameAlreadyShowsTheColoursPushedAfterOpening)
{
    EDITOR_RIG_SCREEN (2560, 1600);

    const auto own = settings ({ { "blkcol1", "ff2e8b57" },
                                 { "blkcol2", "ffd2691e" },
                                 { "blkcol3", "ff4169e1" },
                                 { "blkcol4", "ffc71585" },
                                 { "blkcol5", "ff808000" },
                                 { "blkcol6", "ff20b2aa" },
                                 { "blkcol7", "ffb22222" },
                                 { "blkcol8", "ff9370db" },
                                 { "blkcol9", "ffdaa520" } });

    for (const auto* stored : { (const juce::StringPairArray*) nullptr, &own })
    {
        SCOPED_TRACE (stored == nullptr ? "colours as they come" : "the user's own colours");
        EditorRig rig;
        if (stored != nullptr)
            rig.writeSettings (*stored);
        auto& editor = rig.openWithoutMessages();
        ASSERT_EQ (editor.colourRefreshes, 0);
        if (stored != nullptr)
        {
            ASSERT_EQ (rig.processor().getSettings().blockColours[2], juce::Colour (0xff4169e1));
        }

        struct Part
        {
            juce::String name;
            juce::Component* component;
            juce::Image first;
        };
        std::vector<Part> parts;
        auto& area = editor.mainPanel->sequencerArea;
        for (int b = 0; b < OrvexoSeqMainPanel::numColumns; ++b)
        {
            auto& header = area.column (b).header;
            parts.push_back ({ "snapshot row " + juce::String (b), &header.snapshots, {} });
            parts.push_back ({ "direction row " + juce::String (b), &header.direction, {} });
        }
        auto& chainer = editor.sidePanel->getBlockChainer();
        parts.push_back ({ "chainer drag blocks", &chainer.dragBlocks, {} });
        parts.push_back ({ "chainer grid", &chainer.getGrid(), {} });
        parts.push_back ({ "window", &editor, {} });

        for (auto& part : parts)
            part.first = picture (*part.component);

        editor.refreshColours();

        for (auto& part : parts)
        {
            const auto changed = differingArea (part.first, picture (*part.component));
            EXPECT_TRUE (changed.isEmpty()) << part.name << " changed in " << changed.toString();
        }
    }
}

TEST (EditorWindow, opensAtTheStoredScaleInBothWidths)
{
    EDITOR_RIG_SCREEN (2560, 1600);

    struct Case
    {
        const char* scale; // nullptr: no settings file at all
        const char* wide;
        int width, height;
    };

    // 1602 × 986.832 design units times the scale, truncated; a scale below 0.25 counts as 0.25.
    const Case cases[] = { { nullptr, "0", 1121, 690 },
                           { "0.7", "1", 1638, 690 },
                           { "0.35", "0", 560, 345 },
                           { "0.1", "0", 400, 246 },
                           { "0.1", "1", 585, 246 } };

    for (auto& c : cases)
    {
        EditorRig rig;
        if (c.scale != nullptr)
            rig.writeSettings (settings ({ { "window_scalefactor", c.scale }, { "widemode", c.wide } }));

        auto& editor = rig.open();
        SCOPED_TRACE (juce::String (c.scale == nullptr ? "none" : c.scale) + " wide " + c.wide);
        EXPECT_EQ (editor.getWidth(), c.width);
        EXPECT_EQ (editor.getHeight(), c.height);
        EXPECT_EQ (rig.peer().getBounds().getWidth(), c.width);
        expectDesignLayout (editor, juce::String (c.wide) == "1" ? 2340 : 1602, 0);
    }
}

TEST (EditorWindow, wideButtonWidensTheWindowAndStoresTheLayout)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& editor = rig.open();

    auto* wide = rig.findButton ("WIDE");
    ASSERT_NE (wide, nullptr);
    EXPECT_EQ (rig.tooltip (*wide), "Toggles the wide panel mode on/off");

    // Let the size be stored first (200 ms after the first layout): storing the truncated 1121 as a scale
    // of 1121 / 1602 made the wide window 1637 wide.
    ASSERT_TRUE (rig.pumpUntil ([&] { return ! editor.isTimerRunning (OrvexoAudioProcessorEditor::storeSizeTimer); }));
    EXPECT_FLOAT_EQ (rig.processor().getSettings().scaleFactor, 0.7f);

    rig.clickOn (*wide);
    EXPECT_EQ (editor.getWidth(), 1638);
    EXPECT_EQ (editor.getHeight(), 690);
    EXPECT_EQ (rig.readSetting ("widemode"), "1");
    expectDesignLayout (editor, 2340, 0);

    // The main panel grew to the right; the WIDE button itself stays where it was on the window.
    EXPECT_NEAR (rig.boundsF (*editor.mainPanel).getRight(), 1638.0f, 0.5f);

    rig.clickOn (*wide);
    EXPECT_EQ (editor.getWidth(), 1121);
    EXPECT_EQ (rig.readSetting ("widemode"), "0");

    // Reopened, the editor keeps the stored layout, and the button shows it once it has been read.
    rig.clickOn (*wide);
    rig.close();
    auto& reopened = rig.open();
    EXPECT_EQ (reopened.getWidth(), 1638);
    ASSERT_TRUE (rig.pumpUntil ([&] { return rig.findButton ("WIDE")->getToggleState(); }));
}

TEST (EditorWindow, aScreenSmallerThanTheWindowShrinksItToTheUserArea)
{
    EDITOR_RIG_SCREEN (1000, 600);
    EditorRig rig;
    auto& editor = rig.open();

    // 1121 × 690 does not fit 600 high: both sides shrink by 1 − 94 / 690.
    EXPECT_EQ (editor.getHeight(), 596);
    EXPECT_EQ (editor.getWidth(), 968);
    expectDesignLayout (editor, 1602, 2);

    // The shift is 2 design units, so the side panel starts 2 × scale pixels into the window.
    EXPECT_NEAR (rig.boundsF (*editor.sidePanel).getX(), 2.0f * 968.0f / 1602.0f, 0.01f);
    rig.screenshot ("editor-shrunk-1000x600");
}

TEST (EditorWindow, aWideWindowShrinksToTheScreenWidth)
{
    EDITOR_RIG_SCREEN (1280, 1024);
    EditorRig rig;
    rig.writeSettings (settings ({ { "window_scalefactor", "0.7" }, { "widemode", "1" } }));
    auto& editor = rig.open();

    // 1638 + 4 > 1280: f = 1 − 362 / 1638.
    EXPECT_EQ (editor.getWidth(), 1276);
    EXPECT_EQ (editor.getHeight(), 538);
    expectDesignLayout (editor, 2340, 2);
}

TEST (EditorWindow, storesTheSizeTwoHundredMillisecondsAfterAResize)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& editor = rig.open();
    ASSERT_TRUE (rig.pumpUntil ([&] { return rig.readSetting ("window_width") == "1121"; }));

    const auto start = juce::Time::getMillisecondCounterHiRes();
    editor.setSize (801, 493);
    EXPECT_EQ (rig.readSetting ("window_width"), "1121");

    ASSERT_TRUE (rig.pumpUntil ([&] { return rig.readSetting ("window_width") == "801"; }));
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, 180.0);
    EXPECT_EQ (rig.readSetting ("window_height"), "493");
    EXPECT_NEAR (rig.readSetting ("window_scalefactor").getDoubleValue(), 801.0 / 1602.0, 1e-6);
    expectDesignLayout (editor, 1602, 0);

    // The next editor opens at that scale.
    rig.close();
    EXPECT_EQ (rig.open().getWidth(), 801);
}

TEST (EditorWindow, aNarrowWindowKeepsItsChildrenWhereTheyWere)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& editor = rig.open();
    editor.setSize (300, 185);
    EXPECT_TRUE (isScale (editor.mainPanel->getTransform(), 1121.0f / 1602.0f));
    editor.setSize (301, 185);
    EXPECT_TRUE (isScale (editor.mainPanel->getTransform(), 301.0f / 1602.0f));
}

TEST (EditorWindow, closingStoresTheSize)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    rig.open().setSize (700, 431);
    rig.close();
    EXPECT_EQ (rig.readSetting ("window_width"), "700");
    EXPECT_NEAR (rig.readSetting ("window_scalefactor").getDoubleValue(), 700.0 / 1602.0, 1e-6);
}

TEST (EditorWindow, undoRedoRefreshStartsOnCommandAndAtStartUp)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& editor = rig.open();

    // The editor posts 1004 to itself 210 ms after it was built.
    EXPECT_TRUE (rig.pumpUntil ([&] { return editor.isTimerRunning (OrvexoAudioProcessorEditor::undoRedoTimer); }));

    editor.stopTimer (OrvexoAudioProcessorEditor::undoRedoTimer);
    editor.postCommandMessage (1003);
    rig.settle();
    EXPECT_FALSE (editor.isTimerRunning (OrvexoAudioProcessorEditor::undoRedoTimer));
    editor.postCommandMessage (1004);
    rig.settle();
    EXPECT_EQ (editor.getTimerInterval (OrvexoAudioProcessorEditor::undoRedoTimer), 300);
}

TEST (EditorWindow, droppedPresetFilesLoadByTheirExactSuffix)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& editor = rig.open();

    auto folder = rig.tempFolder().getChildFile ("presets.orvexo");
    folder.createDirectory();
    // Without a stored name the preset takes the file's.
    auto document = rig.processor().createStateXml ({});
    document.removeAttribute ("pname");

    auto write = [&] (const juce::String& name)
    {
        auto file = folder.getChildFile (name);
        EXPECT_TRUE (document.writeTo (file));
        return file.getFullPathName();
    };

    const auto centre = editor.getLocalBounds().getCentre();
    struct Case
    {
        juce::String file;
        bool loads;
    };

    // The suffix is the file name's own: the folder's ".orvexo" never counts.
    const Case cases[] = { { write ("Upper.ORVEXO"), false },
                           { write ("no suffix"), false },
                           { write ("back\\slash.orvexo"), true },
                           { write ("Dropped Song.orvexo"), true } };

    for (auto& c : cases)
    {
        rig.processor().getSettings().setPresetName ("before");
        rig.dropFiles ({ c.file }, centre);
        EXPECT_EQ (rig.processor().getSettings().getPresetName() != "before", c.loads) << c.file;
        if (c.loads)
        {
            EXPECT_EQ (rig.processor().getSettings().getPresetName(),
                       juce::File (c.file).getFileNameWithoutExtension());
            EXPECT_EQ (rig.processor().getSettings().currentPresetPath, c.file);
        }
    }
}

TEST (EditorWindow, everyHostGetsTheCornerButFlStudioCannotResizeTheWindow)
{
    EDITOR_RIG_SCREEN (2560, 1600);

    for (auto kind : { HostKind::reaper, HostKind::flStudio })
    {
        HostKindScope host (kind);
        EditorRig rig;
        auto& editor = rig.open();
        EXPECT_EQ (editor.isResizable(), kind != HostKind::flStudio);
        ASSERT_NE (rig.find<juce::ResizableCornerComponent>(), nullptr);
        EXPECT_TRUE (rig.showing (*rig.find<juce::ResizableCornerComponent>()));

        // The limits follow the design width, the aspect the window.
        auto* constrainer = editor.getConstrainer();
        ASSERT_NE (constrainer, nullptr);
        EXPECT_EQ (constrainer->getMinimumWidth(), 400);
        EXPECT_EQ (constrainer->getMinimumHeight(), 246);
        EXPECT_EQ (constrainer->getMaximumWidth(), 6408);
        EXPECT_EQ (constrainer->getMaximumHeight(), 3947);
        EXPECT_NEAR (constrainer->getFixedAspectRatio(), 1121.0 / 690.0, 1e-9);
    }
}

// Opening the editor is no edit: its panels write the defaults of missing tree properties as they bind,
// but Undo has nothing to take back and no parameter moves.
TEST (EditorWindow, openingRecordsNoUndoStepAndMovesNoParameter)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& processor = rig.processor();
    processor.getUndoManager().clearUndoHistory();
    const auto paramsBefore = processor.getParameterState().copyState().createXml()->toString();

    rig.open();
    ASSERT_TRUE (rig.waitUntilStateIsQuiet());

    EXPECT_FALSE (processor.getUndoManager().canUndo()) << processor.getUndoManager().getUndoDescription();
    EXPECT_EQ (processor.getParameterState().copyState().createXml()->toString(), paramsBefore);
}
