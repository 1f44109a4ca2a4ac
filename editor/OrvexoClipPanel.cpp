/*
 * Turns a bar-size value into a clip length, has the processor render it and offers the result for
 * dragging. The box is bound to the state tree in setValueTree; generate reads it through getBars
 * and passes the count to the pattern commands. The end of the render is found by polling: one
 * timer watches the model's clipRendering, then a second, single-shot one reads clipReady and
 * decides whether the tile appears.
 */
#include "OrvexoClipPanel.h"

#include "lookandfeel/KvStyleTools.h"
#include "processor/PatternCommands.h"
#include "ui_common/PanelHelpers.h"

namespace
{
// The label and the rendered length both go through this clamp, so they agree: 3 gives 1 << 3 = 8
// bars, and a value of 9 is held at 7, which is 128 bars.
int barSizeIndex (double value) { return juce::jlimit (0, 7, (int) value); }

} // namespace

OrvexoClipPanel::OrvexoClipPanel (EditorContext& contextToUse) : context (contextToUse), model (context.model)
{
    setComponentID ("OrvexoClipPanel");
    dragTile.setContext (context);

    addAndMakeVisible (caption);
    caption.setFill (theme->extraColours[0]);
    caption.setInterceptsMouseClicks (false, false);

    // Added hidden; the tile becomes visible only from timerCallback.
    addChildComponent (dragTile);

    const auto thumb = theme->baseColours[3];
    setupKnob (barSize, "Bar Size", thumb, scaledColour (thumb, 0.5555556f), 0.9, *this);
    barSize.setColour (juce::Slider::textBoxTextColourId, theme->baseColours[4]);
    barSize.setLookAndFeel (&sizeBoxStyle.get());
    barSize.setTooltip ("Sets the clip bar size.");

    setUpTextButton (generateButton,
                     "Generate",
                     false,
                     0.9f,
                     2.0f,
                     juce::Colour (0xffc0c0c0),
                     juce::Colour (0xff353738),
                     juce::Colour (0xff353738),
                     juce::Colour (0xff939393),
                     *this);
    generateButton.setLookAndFeel (&flatButtonStyle.get());
    generateButton.baseOnColour = juce::Colour (0xffc0c0c0);
    generateButton.onBrighten = 0.5f;
    generateButton.baseOffColour = juce::Colour (0xff353738);
    generateButton.getProperties().set ("fnth", 16.0);
    generateButton.setTooltip ("Generates a Midi clip.");
    generateButton.onClick = [this] { generate(); };
}

OrvexoClipPanel::~OrvexoClipPanel()
{
    // The range covers both timer ids, 0 and 3; stopping an id that is not running does nothing.
    for (int id = 0; id <= 3; ++id)
        stopTimer (id);

    barSize.setLookAndFeel (nullptr);
    generateButton.setLookAndFeel (nullptr);
}

juce::String OrvexoClipPanel::barSizeText (double value)
{
    return "Size " + juce::String (1 << barSizeIndex (value)) + " Bar";
}

int OrvexoClipPanel::getBars() const { return 1 << barSizeIndex (barSize.getValue()); }

void OrvexoClipPanel::setValueTree (juce::ValueTree tree)
{
    paramAttacher->attachSlider (tree, "Z_h", 0.0f, juce::NormalisableRange<double> (0.0, 7.0, 1.0, 1.0), barSize);
    // Set after the attach call, so this formatter is the one left in place.
    barSize.textFromValueFunction = [] (double value) { return barSizeText (value); };
    barSize.repaint();
}

void OrvexoClipPanel::generate()
{
    // Hidden before the new render starts, so an earlier clip's tile is not on offer meanwhile.
    dragTile.setVisible (false);

    context.commands.renderClip (getBars());

    startTimer (renderWatchTimer, 300);
}

void OrvexoClipPanel::timerCallback (int timerId)
{
    if (timerId == renderWatchTimer)
    {
        // Still rendering: the timer keeps running and looks again 300 ms later.
        if (model.clipRendering != 0)
            return;

        stopTimer (renderWatchTimer);
        startTimer (showTileTimer, 100);
    }
    else if (timerId == showTileTimer)
    {
        stopTimer (showTileTimer);
        dragTile.setVisible (model.clipReady != 0);
    }
}

void OrvexoClipPanel::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    // Each piece is cut from what the previous one left, and jmin and jmax keep the sizes from
    // going negative. At 400 x 50 the caption column takes 88, leaving 304 after the gap; box and
    // button get 115 each, and the tile is 18 wide, from 354 to 372.
    const auto e = juce::jmin (w, (int) (w * 0.22));
    const juce::Rectangle<float> captionArea (8.0f, 0.0f, (float) juce::jmax (e - 8, 0), (float) h);
    caption.setPath (captionArea.isEmpty() ? juce::Path()
                                           : KvStyleTools::textPath ("MIDI CLIP",
                                                                     "Medium",
                                                                     captionArea,
                                                                     18.0f,
                                                                     juce::Justification::centredLeft,
                                                                     0.8f));

    auto rest = w - e;
    const auto gap = juce::jmin (rest, 8);
    const auto x1 = e + gap;
    rest -= gap;

    const auto s = juce::jmin (rest, (int) (rest * 0.38));
    const auto x2 = x1 + s;
    rest -= s;

    const auto b = juce::jmin (rest, s);
    const auto x3 = x2 + b;
    rest -= b;

    const auto boxHeight = juce::jmax (h - 18, 0);
    barSize.setBounds (x1 + 12, 9, juce::jmax (s - 24, 0), boxHeight);
    generateButton.setBounds (x2 + 12, 9, juce::jmax (b - 24, 0), boxHeight);
    dragTile.setBounds (x3 + 28, 9, juce::jmax (juce::jmax (rest - 16, 0) - 40, 0), boxHeight);
}
