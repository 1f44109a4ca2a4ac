#include <gtest/gtest.h>

#include "editor/StackBlur.h"
#include "support/EditorRig.h"

#include <algorithm>
#include <vector>

namespace
{
/** The triangular 13-tap average (weights 1..7..1, ends repeated) that the blur stands for, on the
    line's original values. */
std::vector<juce::uint8> referenceBlur (const std::vector<juce::uint8>& line)
{
    const auto n = (int) line.size();
    std::vector<juce::uint8> out (line.size());

    for (int x = 0; x < n; ++x)
    {
        juce::uint32 sum = 0;
        for (int j = -6; j <= 6; ++j)
            sum += (juce::uint32) (7 - std::abs (j)) * line[(size_t) juce::jlimit (0, n - 1, x + j)];
        out[(size_t) x] = (juce::uint8) ((sum * 335) >> 14);
    }

    return out;
}

std::vector<juce::uint8> randomLine (int length, juce::Random& random)
{
    std::vector<juce::uint8> line ((size_t) length);
    for (auto& v : line)
        v = (juce::uint8) random.nextInt (256);
    return line;
}

bool isChild (juce::Component& parent, juce::Component* child)
{
    return child != nullptr && child->getParentComponent() == &parent;
}

/** Opens the editor and lets its start-up timers run out, so nothing else moves during the test. */
OrvexoAudioProcessorEditor& openQuiet (EditorRig& rig)
{
    auto& editor = rig.open();
    EXPECT_TRUE (rig.pumpUntil ([&] { return editor.colourRefreshes >= 1; }));
    // The message's blurred picture of the window is taken once the window has settled.
    EXPECT_TRUE (EditorRig::waitUntilStill());
    return editor;
}
} // namespace

TEST (StackBlur, aLineMatchesTheTriangularAverageOfItsOriginalValues)
{
    juce::Random random (7);

    // Lengths around the stack size, where the ends and the read-ahead meet.
    for (int length : { 1, 2, 3, 6, 7, 8, 12, 13, 14, 40, 300 })
    {
        auto line = randomLine (length, random);
        const auto expected = referenceBlur (line);
        stackBlurLine (line.data(), length, 1);
        EXPECT_EQ (line, expected) << "length " << length;
    }

    // A one-pixel line keeps its value; a uniform white line stays white.
    juce::uint8 one = 201;
    stackBlurLine (&one, 1, 1);
    EXPECT_EQ (one, 201);

    std::vector<juce::uint8> white (50, 255);
    stackBlurLine (white.data(), 50, 1);
    EXPECT_EQ (white, std::vector<juce::uint8> (50, 255));

    // A strided line leaves the bytes between its values alone.
    std::vector<juce::uint8> strided { 10, 99, 250, 99, 30, 99 };
    const auto expected = referenceBlur ({ 10, 250, 30 });
    stackBlurLine (strided.data(), 3, 2);
    EXPECT_EQ (strided, (std::vector<juce::uint8> { expected[0], 99, expected[1], 99, expected[2], 99 }));
}

TEST (StackBlur, imagesBlurEveryRowThenEveryColumnOfEachChannel)
{
    juce::Random random (11);

    for (auto format : { juce::Image::ARGB, juce::Image::RGB, juce::Image::SingleChannel })
    {
        SCOPED_TRACE ((int) format);
        const int w = 23, h = 17;
        juce::Image image (format, w, h, false);
        juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
        const auto channels = data.pixelStride;

        // Rows of bytes as stored; blurred by the reference, rows first, then columns.
        std::vector<std::vector<std::vector<juce::uint8>>> expected ((size_t) channels);
        for (int ch = 0; ch < channels; ++ch)
        {
            auto& rows = expected[(size_t) ch];
            for (int y = 0; y < h; ++y)
            {
                auto row = randomLine (w, random);
                for (int x = 0; x < w; ++x)
                    data.getPixelPointer (x, y)[ch] = row[(size_t) x];
                rows.push_back (referenceBlur (row));
            }
            for (int x = 0; x < w; ++x)
            {
                std::vector<juce::uint8> column;
                for (int y = 0; y < h; ++y)
                    column.push_back (rows[(size_t) y][(size_t) x]);
                column = referenceBlur (column);
                for (int y = 0; y < h; ++y)
                    rows[(size_t) y][(size_t) x] = column[(size_t) y];
            }
        }

        stackBlur (image);

        int wrong = 0;
        for (int ch = 0; ch < channels; ++ch)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    wrong += data.getPixelPointer (x, y)[ch] != expected[(size_t) ch][(size_t) y][(size_t) x];
        EXPECT_EQ (wrong, 0);
    }
}

TEST (MessageWindow, laysItsTextsOutInsideItsMargin)
{
    struct Case
    {
        const char* subText;
        juce::Rectangle<int> text, sub;
    };

    // 700 × 280: margin 36, 628 × 208, less its bottom tenth (20); a second text takes the lower half.
    const Case cases[] = {
        { "", { 36, 36, 628, 188 }, {} },
        { "second", { 36, 36, 628, 94 }, { 36, 130, 628, 94 } },
    };

    for (const auto& c : cases)
    {
        KvMessageWindow window ("text", c.subText, 0.15f, {}, {}, {}, {}, {}, {});
        window.setSize (700, 280);
        EXPECT_EQ (window.textArea, c.text) << c.subText;
        EXPECT_EQ (window.subTextArea, c.sub) << c.subText;
    }

    KvMessageWindow tiny ("text", "", 0.15f, {}, {}, {}, {}, {}, {});
    tiny.setSize (2, 2);
    EXPECT_EQ (tiny.textArea, juce::Rectangle<int> (0, 0, 2, 2));
}

TEST (BlurOverlay, paintsBlackWithoutAPictureAndStretchesOneOverItsBounds)
{
    BlurComp blur;
    blur.setSize (40, 20);
    EXPECT_EQ (blur.createComponentSnapshot (blur.getLocalBounds()).getPixelAt (20, 10), juce::Colour (0xff000000));

    // A 4 × 2 picture, left half red and right half blue, covers all of a 40 × 20 component.
    juce::Image picture (juce::Image::ARGB, 4, 2, true);
    picture.clear ({ 0, 0, 2, 2 }, juce::Colours::red);
    picture.clear ({ 2, 0, 2, 2 }, juce::Colours::blue);
    blur.blurImage = juce::ScaledImage (picture, 0.7);
    const auto shot = blur.createComponentSnapshot (blur.getLocalBounds());
    EXPECT_EQ (shot.getPixelAt (2, 2), juce::Colours::red);
    EXPECT_EQ (shot.getPixelAt (37, 17), juce::Colours::blue);
}

TEST (MessageWindow, showsCentredAndScaledWithTheBlurArrivingAboutATenthOfASecondLater)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& editor = openQuiet (rig);
    ASSERT_EQ (editor.getWidth(), 1121); // the "100%" size, scale 0.7
    auto& overlay = *editor.blurOverlay;
    EXPECT_FALSE (isChild (editor, &overlay));

    // The picture is taken inside the call (painting the whole editor, slow in a debug build); the hand-over
    // is a 100 ms timer started at its end.
    editor.showMessage ("Nothing to see here\nSecond line");
    const auto shownAt = juce::Time::getMillisecondCounterHiRes();
    EXPECT_EQ (editor.getTimerInterval (OrvexoAudioProcessorEditor::blurHandOverTimer), 100);
    auto* window = editor.messageWindow.get();
    ASSERT_TRUE (isChild (editor, window));
    EXPECT_TRUE (window->isAlwaysOnTop());
    EXPECT_EQ (window->getText(), "Nothing to see here\nSecond line");
    EXPECT_EQ (window->getBounds(), juce::Rectangle<int> (560 - 350, 345 - 140, 700, 280));

    // Scaled by the window scale (about 0.7) about the editor's centre: about 490 × 196 on the screen,
    // still centred.
    const auto scale = rig.processor().getSettings().scaleFactor;
    ASSERT_NEAR (scale, 0.7f, 0.001f);
    const auto onScreen = rig.boundsF (*window);
    EXPECT_NEAR (onScreen.getWidth(), 700.0f * scale, 0.01f);
    EXPECT_NEAR (onScreen.getHeight(), 280.0f * scale, 0.01f);
    EXPECT_NEAR (onScreen.getCentreX(), 560.0f, 0.5f);
    EXPECT_NEAR (onScreen.getCentreY(), 345.0f, 0.5f);

    // The blurred picture is taken at once, at the window's pixel size.
    EXPECT_EQ (editor.blurImage.getBounds(), editor.getLocalBounds());

    // Nothing has run the message loop yet, so the blur is not there. The checks above may take a while on
    // a loaded machine: it is due about a tenth of a second after the call, or soon after the loop runs
    // again. It may come earlier than 100 ms after the call: JUCE's timer thread counts a new timer's wait
    // from its own last wake-up, which can lie well before the call, so only the upper bound is checked.
    EXPECT_FALSE (isChild (editor, &overlay));
    const auto loopRunsAfter = juce::Time::getMillisecondCounterHiRes() - shownAt;
    ASSERT_TRUE (rig.pumpUntil ([&] { return overlay.isVisible() && isChild (editor, &overlay); }));
    const auto now = juce::Time::getMillisecondCounterHiRes();
    const auto blurAfter = now - shownAt;
    EXPECT_LT (blurAfter, std::max (600.0, loopRunsAfter + 500.0));
    std::cout << "blur overlay after " << blurAfter << " ms" << std::endl;

    // Over every panel, under the message, stretched over the design-size bounds.
    auto& children = editor.getChildren();
    EXPECT_GT (children.indexOf (&overlay), children.indexOf (editor.mainPanel.get()));
    EXPECT_GT (children.indexOf (&overlay), children.indexOf (editor.sidePanel.get()));
    EXPECT_LT (children.indexOf (&overlay), children.indexOf (window));
    const auto overlayArea = rig.boundsF (overlay);
    EXPECT_NEAR (overlayArea.getX(), 0.0f, 0.01f);
    EXPECT_NEAR (overlayArea.getY(), 0.0f, 0.01f);
    EXPECT_NEAR (overlayArea.getWidth(), (float) editor.getWidth(), 1.0f);
    EXPECT_NEAR (overlayArea.getHeight(), (float) editor.getHeight(), 1.0f);
    EXPECT_EQ (overlay.blurImage.getScale(), (double) rig.processor().getSettings().scaleFactor);
    EXPECT_TRUE (overlay.blurImage.getImage().isValid());

    // The panels take no clicks while it shows: the colour button lies under the overlay.
    EXPECT_EQ (rig.componentAt (rig.centreOf (editor.mainPanel->colourButton)), &overlay);
    rig.screenshot ("message-window-blur");

    // A click on the message removes it and the overlay.
    rig.clickOn (*window);
    EXPECT_EQ (editor.messageWindow, nullptr);
    EXPECT_FALSE (isChild (editor, &overlay));
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_EQ (rig.componentAt (rig.centreOf (editor.mainPanel->colourButton)), &editor.mainPanel->colourButton);
}

TEST (MessageWindow, aClickBeforeTheBlurArrivesLeavesNothingBehind)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& editor = openQuiet (rig);
    auto& overlay = *editor.blurOverlay;

    // The hand-over is due 100 ms after the message opened (the picture is taken before that).
    const auto callAt = juce::Time::getMillisecondCounterHiRes();
    editor.showMessage ("Quick");
    const auto shownAt = juce::Time::getMillisecondCounterHiRes();
    std::cout << "showMessage with snapshot and blur took " << shownAt - callAt << " ms" << std::endl;
    rig.clickOn (*editor.messageWindow);
    ASSERT_LT (juce::Time::getMillisecondCounterHiRes() - shownAt, 100.0) << "the click came too late to race";
    EXPECT_EQ (editor.messageWindow, nullptr);

    // Well past the hand-over: still nothing over the panels.
    EXPECT_FALSE (rig.pumpUntil ([&] { return isChild (editor, &overlay) || overlay.isVisible(); }, 400));
    EXPECT_TRUE (pumpPastTimersDueWithin (400));
    EXPECT_FALSE (isChild (editor, &overlay) || overlay.isVisible());
    EXPECT_EQ (rig.componentAt (rig.centreOf (editor.mainPanel->colourButton)), &editor.mainPanel->colourButton);
}

TEST (MessageWindow, aSecondMessageReplacesTheFirstAndClosingTheEditorWithOneOpenIsSafe)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    auto& editor = openQuiet (rig);

    editor.showMessage ("first");
    ASSERT_TRUE (rig.pumpUntil ([&] { return editor.blurOverlay->isVisible(); }));
    editor.showMessage ("second");

    int windows = 0;
    for (auto* child : editor.getChildren())
        windows += dynamic_cast<KvMessageWindow*> (child) != nullptr;
    EXPECT_EQ (windows, 1);
    EXPECT_EQ (editor.messageWindow->getText(), "second");

    rig.close();
    EXPECT_TRUE (rig.hasSetting ("window_width"));
}

TEST (StackBlur, timeForAWindowAtTheDefaultSize)
{
    // A measurement for the record; the blur runs once per message.
    juce::Image image (juce::Image::ARGB, 1121, 690, true);
    image.clear ({ 100, 100, 300, 200 }, juce::Colours::white);
    const auto start = juce::Time::getMillisecondCounterHiRes();
    stackBlur (image);
    std::cout << "stack blur of 1121 x 690 ARGB: " << juce::Time::getMillisecondCounterHiRes() - start << " ms"
              << std::endl;
    EXPECT_EQ (image.getPixelAt (250, 200), juce::Colours::white);
    EXPECT_EQ (image.getPixelAt (50, 50).getAlpha(), 0);
}

TEST (MessageWindow, pictureAndWindowLineUpWithTheEditorAtTwiceTheSize)
{
    EDITOR_RIG_SCREEN (2560, 1600);
    EditorRig rig;
    juce::StringPairArray values;
    values.set ("window_scalefactor", "1.4");
    rig.writeSettings (values);
    auto& editor = openQuiet (rig);
    ASSERT_EQ (editor.getWidth(), 2242);

    editor.showMessage ("Twice the size");
    ASSERT_TRUE (rig.pumpUntil ([&] { return editor.blurOverlay->isVisible(); }));

    // The picture has the window's pixels; the overlay stretches it over the design size (986 high, so
    // short of the window's 986.8 by under two pixels).
    EXPECT_EQ (editor.blurImage.getBounds(), editor.getLocalBounds());
    const auto overlay = rig.boundsF (*editor.blurOverlay);
    EXPECT_NEAR (overlay.getWidth(), (float) editor.getWidth(), 1.0f);
    EXPECT_NEAR (overlay.getHeight(), (float) editor.getHeight(), 2.0f);

    const auto scale = rig.processor().getSettings().scaleFactor;
    const auto window = rig.boundsF (*editor.messageWindow);
    EXPECT_NEAR (window.getWidth(), 700.0f * scale, 0.01f);
    // Centred to within the whole pixel its top-left corner was truncated to.
    EXPECT_NEAR (window.getCentreX(), (float) editor.getWidth() * 0.5f, 1.0f);
    EXPECT_NEAR (window.getCentreY(), (float) editor.getHeight() * 0.5f, 1.0f);
    rig.screenshot ("message-window-blur-200");
}
