#include <gtest/gtest.h>

#include "lookandfeel/AniStepFade.h"
#include "sequencer_ui/OrvexoSeqMasterPanel.h"
#include "support/EditorRig.h"

#include <vector>

namespace
{
/** The step widgets of a column that are on screen. */
struct ColumnSteps
{
    std::vector<AniStepFade<juce::Slider>*> sliders;
    std::vector<AniStepFade<juce::TextButton>*> buttons;
    std::vector<AniStepFade<juce::ComboBox>*> combos;

    template <typename Fn>
    void forEach (Fn&& fn) const
    {
        for (auto* s : sliders)
            fn (*s);
        for (auto* b : buttons)
            fn (*b);
        for (auto* c : combos)
            fn (*c);
    }

    size_t size() const { return sliders.size() + buttons.size() + combos.size(); }
};

template <typename T>
void collect (juce::Component& c, std::vector<T*>& into)
{
    if (auto* w = dynamic_cast<T*> (&c); w != nullptr && EditorRig::showing (c))
        into.push_back (w);
    for (auto* child : c.getChildren())
        collect (*child, into);
}

void writePng (const juce::Image& image, const juce::String& name)
{
    auto folder = EditorRig::screenshotFolder();
    folder.createDirectory();
    auto file = folder.getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    EXPECT_TRUE (out.openedOk() && png.writeImageToStream (image, out)) << file.getFullPathName();
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}
} // namespace

// Every step of the first column lit by the playhead and then let go, frame by frame: the frames are
// written as step-fade-<size>-<frame>.png for comparing two builds, and the eleventh tick, which only
// ends the fade, shows what the tenth showed.
TEST (StepFadeFrames, aReleasedStepFadesOverTenFramesAtBothWindowSizes)
{
    EDITOR_RIG_SCREEN (2560, 1600);

    for (const auto& size : { std::pair<const char*, const char*> { "100", "0.7" }, { "200", "1.4" } })
    {
        EditorRig rig;
        juce::StringPairArray values;
        values.set ("window_scalefactor", size.second);
        rig.writeSettings (values);
        auto& editor = rig.open();
        auto& area = editor.mainPanel->sequencerArea;
        ASSERT_TRUE (rig.pumpUntil ([&] { return area.column (7).mainMode == 0; }));
        rig.moveOutside();
        ASSERT_TRUE (rig.pumpUntil ([&] { return rig.fadesAtRest(); })); // every hover and opening fade at rest
        ASSERT_TRUE (rig.waitUntilStill()); // and what the opening's timers show yet, so that runs compare

        auto& column = area.column (0);
        ColumnSteps steps;
        collect (column, steps.sliders);
        collect (column, steps.buttons);
        collect (column, steps.combos);
        ASSERT_GE (steps.sliders.size() + steps.buttons.size(), 40u) << size.first; // four steps in a dozen lanes

        const auto crop = rig.bounds (column);
        const auto frame = [&] (int n)
        {
            auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f).getClippedImage (crop);
            writePng (image, juce::String ("step-fade-") + size.first + "-" + juce::String (n).paddedLeft ('0', 2));
            return image;
        };

        const auto rest = frame (0);
        steps.forEach ([] (auto& w) { w.setPlaying (true); });
        const auto lit = frame (1);
        steps.forEach ([] (auto& w) { w.setPlaying (false); });

        std::vector<juce::Image> ticks;
        for (int t = 1; t <= 11; ++t)
        {
            steps.forEach ([] (auto& w) { w.timerCallback(); });
            ticks.push_back (frame (1 + t));
        }

        EXPECT_FALSE (samePixels (rest, lit)) << size.first;
        EXPECT_FALSE (samePixels (lit, ticks[0])) << size.first;
        EXPECT_FALSE (samePixels (ticks[0], ticks[9])) << size.first;
        EXPECT_TRUE (samePixels (ticks[9], ticks[10])) << size.first;
        steps.forEach ([size] (auto& w) { EXPECT_FALSE (w.isTimerRunning()) << size.first; });
    }
}
