/*
 * Lays out the chord tiles and their selectors, draws the titles as one glyph path, and turns a
 * chord type into MIDI notes. The constructor binds the selectors and the velocity knob to host
 * parameters, so the panel keeps no copy of the choices. getChordNotes() reads root, octave and
 * inversion afresh on each call, which is how a drag picks up the current settings. Auditioning
 * takes another path: previewChord() hands just the chord type to the command interface, and only
 * while the panel sits inside the editor window.
 */
#include "ChordEditPanel.h"

#include "lookandfeel/OrvexoFonts.h"
#include "processor/PatternCommands.h"
#include "ui_common/EditorServices.h"
#include "ui_common/PanelHelpers.h"

#include <algorithm>

namespace
{
// Adds one centred line to the shared arrangement; text too wide for the box is squeezed to no
// less than 80 % of its width.
void addTitle (juce::GlyphArrangement& glyphs,
               const juce::String& text,
               const juce::String& typeface,
               float pointHeight,
               juce::Rectangle<int> box)
{
    const auto font = juce::Font (OrvexoFonts::getTypefaceForName (typeface)).withPointHeight (pointHeight);
    glyphs.addFittedText (font,
                          text,
                          (float) box.getX(),
                          (float) box.getY(),
                          (float) box.getWidth(),
                          (float) box.getHeight(),
                          juce::Justification::centred,
                          1,
                          0.8f);
}
} // namespace

ChordEditPanel::ChordEditPanel (EditorContext& contextToUse) : context (contextToUse)
{
    auto& state = context.parameters;
    const auto c = theme->extraColours[1];
    textShape.setFill (juce::Colour (0xffdddddd));
    lineShape.setFill (ChordSelectorBase::scaled (c, 0.5555556f));
    for (auto* shape : { &lineShape, &textShape })
    {
        shape->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*shape);
    }
    backgroundColour = c;

    addAndMakeVisible (poolPanel);

    addAndMakeVisible (rootSelector);
    addAndMakeVisible (octaveSelector);
    addAndMakeVisible (inversionSelector);
    rootSelector.setAttachment (state, "Z_k");
    octaveSelector.setAttachment (state, "Z_l");
    inversionSelector.setAttachment (state, "Z_m");

    setupKnob (velocityKnob, {}, juce::Colour (0xff101010), juce::Colour (0xff101010), 1.2, *this);
    velocityKnob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xff101010));
    velocityKnob.setLookAndFeel (&knobStyle.get());
    velocityKnob.setTooltip ("Sets the preview velocity");
    // Without this parameter the knob stays unattached, and the reset in the destructor then has
    // nothing to do.
    if (state.getParameter ("Z_n") != nullptr)
        velocityAttachment =
            std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, "Z_n", velocityKnob);

    addAndMakeVisible (cornerLabel);
    cornerLabel.setEditable (false, false, false);
    cornerLabel.setLookAndFeel (&cornerStyle.get());

    setUpTextButton (dropHereButton,
                     "Drop Here",
                     false,
                     0.7f,
                     2.0f,
                     juce::Colour (0xffc0c0c0),
                     juce::Colour (0xff353738),
                     juce::Colour (0xff353738),
                     juce::Colour (0xff939393),
                     *this);
    dropHereButton.setLookAndFeel (&flatButtonStyle.get());
    dropHereButton.baseOnColour = juce::Colour (0xffc0c0c0);
    dropHereButton.baseOffColour = juce::Colour (0xff353738);
    dropHereButton.onBrighten = 0.5f;
    dropHereButton.onClick = [this] { openChordPrevMenu(); };

    menuPanel.setContext (context);
    addAndMakeVisible (menuPanel);
}

// The style pointers are declared after the widgets that use them, so they are destroyed first.
// Each widget has to let go of its style here, before that happens.
ChordEditPanel::~ChordEditPanel()
{
    velocityAttachment.reset();
    velocityKnob.setLookAndFeel (nullptr);
    cornerLabel.setLookAndFeel (nullptr);
    dropHereButton.setLookAndFeel (nullptr);
}

void ChordEditPanel::paint (juce::Graphics& g) { g.fillAll (backgroundColour); }

void ChordEditPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    const float fontScale = theme->uiScale;

    // Heights are cut from what is left, so the parts cannot add up to more than the panel. At H =
    // 500, top is 264 and rest 236; the hint strip q takes 59 of that, leaving r = 177 for the
    // selectors.
    const int top = juce::jmin (H, (int) (0.529 * H));
    const int rest = H - top;

    juce::Path lines;
    lines.addRectangle (1.0f, (float) juce::jmax (top - 2, 0) + 1.5f, (float) juce::jmax (W - 2, 0), 1.0f);

    const int t2 = juce::jmax (top - 2, 0);
    const int strip = juce::jmin (t2, (int) (0.08 * t2));
    const int p = t2 - strip;
    const int gap = juce::jmin (p, (int) (0.01 * p));
    poolPanel.setBounds (3, gap + 1, juce::jmax (W - 6, 0), juce::jmax (p - gap, 0));

    const int q = juce::jmin (rest, (int) (0.25 * rest));
    lines.addRectangle (0.0f, (float) (H - q), (float) W, (float) q);
    const int s = juce::jmin (W, q);
    cornerLabel.setBounds (W - s, H - q, s, q);

    juce::GlyphArrangement glyphs;
    addTitle (glyphs, hintText, "Thin", 0.53f * (float) q * fontScale, { 0, H - q, W - s, q });

    const int r = rest - q;
    const int titleUnit = (int) (0.2 * r);
    const int t = juce::jmin (juce::jmax (r, 0), (int) (0.8 * titleUnit));
    const float titleHeight = 0.8f * (float) titleUnit * fontScale;

    // Each width is a share of the remainder, and the velocity column takes what the rounding
    // leaves. At W = 600: 180, then 214 of 420, then 84 of 206, then 122, which adds up to 600
    // again.
    const int rootW = juce::jmin (W, (int) (0.3 * W));
    const int r1 = W - rootW;
    const int octW = juce::jmin (r1, (int) (0.51 * r1));
    const int r2 = r1 - octW;
    const int invW = juce::jmin (r2, (int) (0.41 * r2));
    const int velW = r2 - invW;

    addTitle (glyphs, "Root Note", "Regular", titleHeight, { 4, top, juce::jmax (rootW - 8, 0), t });
    rootSelector.setBounds (4, top + t, juce::jmax (rootW - 8, 0), r - t);

    // This side margin is a share of the height r, not of the column width, so a tall, narrow
    // panel shrinks the octave selector.
    const int m = (int) (0.05 * r);
    addTitle (glyphs, "Octave", "Regular", titleHeight, { rootW + m, top, juce::jmax (octW - 2 * m, 0), t });
    octaveSelector.setBounds (rootW + m,
                              top + t + titleUnit,
                              juce::jmax (octW - 2 * m, 0),
                              juce::jmax (r - t - 2 * titleUnit, 0));

    addTitle (glyphs, "Inversion", "Regular", titleHeight, { rootW + octW + 4, top, juce::jmax (invW - 8, 0), t });
    inversionSelector.setBounds (rootW + octW + 9, top + t + 4, juce::jmax (invW - 18, 0), juce::jmax (r - t - 8, 0));

    addTitle (glyphs, "Preview Velocity", "Regular", titleHeight, { rootW + octW + invW, top, velW, t });
    const int kh = r - t, mx = (int) (0.3 * velW), my = (int) (0.18 * kh);
    velocityKnob.setBounds (rootW + octW + invW + mx,
                            top + t + my,
                            juce::jmax (velW - 2 * mx, 0),
                            juce::jmax (kh - 2 * my, 0));

    // The titles become a single outline here, so any change of text, size or theme scale needs
    // another resized() to show.
    juce::Path text;
    glyphs.createPath (text);
    textShape.setPath (text);
    lineShape.setPath (lines);
}

// Root index 2 and octave index 5 give a base of 62, so intervals 0, 4, 7 become 62, 66, 69.
// Inversion index 1 then lifts 62 by an octave, giving 66, 69, 74.
void ChordEditPanel::getChordNotes (std::vector<int>& notes, int chordType)
{
    notes = table->getChordIntervals (chordType);

    const int base = rootSelector.getSelectedIndex() + 12 * octaveSelector.getSelectedIndex();
    for (auto& note : notes)
        note += base;

    for (int pass = 0; pass < inversionSelector.getSelectedIndex(); ++pass)
    {
        // Each pass raises the note that is lowest at that moment, so the order must be right
        // before front() is read. When the raised note would pass 127 the chord is left as it is.
        std::sort (notes.begin(), notes.end());
        if (! notes.empty() && notes.front() + 12 <= 127)
        {
            notes.front() += 12;
            std::sort (notes.begin(), notes.end());
        }
    }

    // Near the top of the range a chord loses the notes MIDI cannot carry, rather than playing or
    // storing other notes in their place.
    notes.erase (std::remove_if (notes.begin(), notes.end(), [] (int note) { return note > 127; }), notes.end());

    // Padding comes after the erase, so dropped notes turn into -1 as well: 124, 128, 131 ends as
    // 124 and four times -1.
    while (notes.size() < 5)
        notes.push_back (-1);
}

void ChordEditPanel::previewChord (int chordType)
{
    if (context.editor.getWindowComponent().isParentOf (this))
        context.commands.auditionChord (chordType);
}

juce::PopupMenu ChordEditPanel::buildChordPrevMenu() const
{
    juce::PopupMenu menu;
    for (int type = 0; type < SharedTable::numChordTypes; ++type)
    {
        // Ids start at 1 because a popup menu reports 0 when it is dismissed without a choice.
        menu.addItem (type + 1, table->getChordName (type));
        if (type == 9)
            menu.addColumnBreak();
    }
    return menu;
}

void ChordEditPanel::openChordPrevMenu()
{
    const auto& window = context.editor.getWindowComponent();
    if (! window.isParentOf (this) || window.getWidth() <= 0 || window.getHeight() <= 0)
        return;

    // The menu returns at once and answers later, when the panel may be gone; the callback
    // therefore holds a weak pointer and checks it before use.
    buildChordPrevMenu().showMenuAsync (juce::PopupMenu::Options()
                                            .withTargetComponent (&dropHereButton)
                                            .withMousePosition()
                                            .withMinimumWidth (160)
                                            .withStandardItemHeight (28)
                                            .withMaximumNumColumns (16),
                                        [safe = juce::Component::SafePointer<ChordEditPanel> (this)] (int result)
                                        {
                                            if (safe != nullptr && result > 0)
                                                safe->previewChord (result - 1);
                                        });
}
