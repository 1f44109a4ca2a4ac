/*
 * Shows which MIDI keys trigger, transpose and repeat, and lets the user choose them in three
 * boxes. The constructor fills the boxes from the settings; a change starts a short timer, whose
 * callback writes the notes to the settings and the model and then notifies the owner. resized()
 * places the keyboard and the boxes, and painting reads the key positions and the box selections
 * directly. In every box the item id is the note plus 1, because a ComboBox uses id 0 for no
 * selection.
 */
#include "KvMidiMapPanel.h"

#include "engine/MasterData.h"
#include "lookandfeel/OrvexoFonts.h"
#include "ui_common/EditorServices.h"
#include "ui_common/PanelHelpers.h"

namespace
{
juce::Font regularFont (float pointHeight)
{
    return juce::Font (OrvexoFonts::getTypefaceForName ("Regular")).withPointHeight (pointHeight);
}

// In the order of the Box enum, as are labels, boxes and the two note arrays in timerCallback(); a
// change to one order must be made in all of them.
constexpr const char* labelTexts[] = { "Midi Trig ( Uses 1 key )",
                                       "Midi Transpose ( Uses 25 keys )",
                                       "Midi Repeat ( Uses 1 key )" };
} // namespace

KvMidiMapPanel::KvMidiMapPanel (EditorContext& contextToUse, juce::Component& ownerComponent)
    : context (contextToUse), owner (&ownerComponent)
{
    keyboard.setAvailableRange (0, 127);
    keyboard.setScrollButtonsVisible (false);
    keyboard.setBlackNoteLengthProportion (1.0f);
    // The keyboard is only a picture here: clicks pass through it and play no notes.
    keyboard.setInterceptsMouseClicks (false, false);
    keyboard.setColour (juce::MidiKeyboardComponent::whiteNoteColourId, juce::Colour (0xffd0d0d0));
    keyboard.setColour (juce::MidiKeyboardComponent::blackNoteColourId, juce::Colour (0xff040404));
    keyboard.setColour (juce::MidiKeyboardComponent::keySeparatorLineColourId, juce::Colour (0xff040404));
    keyboard.setColour (juce::MidiKeyboardComponent::keyDownOverlayColourId, juce::Colour (0xffe4dd43));
    // An alpha of 00 makes these parts fully transparent, which hides the keyboard's hover tint,
    // shadow and own labels.
    for (int id : std::initializer_list<int> { juce::MidiKeyboardComponent::mouseOverKeyOverlayColourId,
                                               juce::MidiKeyboardComponent::upDownButtonBackgroundColourId,
                                               juce::MidiKeyboardComponent::upDownButtonArrowColourId,
                                               juce::MidiKeyboardComponent::shadowColourId,
                                               juce::MidiKeyboardComponent::textLabelColourId })
        keyboard.setColour (id, juce::Colour (0x00dddddd));
    addAndMakeVisible (keyboard);

    const auto labelBackground = scaledColour (background, 0.7692308f);
    const auto boxBackground = scaledColour (background, 0.6666667f);

    for (size_t i = 0; i < labels.size(); ++i)
    {
        auto& label = labels[i];
        label.setText (labelTexts[i], juce::dontSendNotification);
        label.setEditable (false);
        label.setJustificationType (juce::Justification (36));
        label.setLookAndFeel (&labelStyle.get());
        label.getProperties().set ("fnth", 16.0);
        label.getProperties().set ("bgcolor", labelBackground.toString());
        label.setColour (juce::Label::backgroundColourId, labelBackground);
        label.setColour (juce::Label::textColourId, juce::Colour (0xffa0a0a0));
        addAndMakeVisible (label);

        auto& box = boxes[i];
        box.setName ("");
        box.setLookAndFeel (&menuStyle.get());
        box.setJustificationType (juce::Justification (36));
        box.getProperties().set ("fontsize", 0.68);
        box.getProperties().set ("index", (int) i);
        box.setColour (juce::ComboBox::backgroundColourId, boxBackground);
        box.setColour (juce::ComboBox::arrowColourId, juce::Colour (0x90c0c0c0));
        box.setColour (juce::ComboBox::textColourId, juce::Colour (0xffc0c0c0));
        addAndMakeVisible (box);
    }

    // The boxes are filled before onChange is attached, and without notification, so opening the
    // panel stores nothing.
    fillBox (boxes[trigBox], numTrigNotes, context.settings.midiTrigNote);
    fillBox (boxes[transposeBox], numRangeNotes, context.settings.midiTpNote);
    fillBox (boxes[repeatBox], numRangeNotes, context.settings.midiRptNote);

    // Starting a running timer restarts its countdown, so several quick changes lead to one store,
    // 100 ms after the last.
    for (auto& box : boxes)
        box.onChange = [this] { startTimer (applyTimer, applyDelayMs); };
}

KvMidiMapPanel::~KvMidiMapPanel()
{
    // The styles are shared objects that the labels and boxes merely point to, so they are
    // detached before the members are destroyed.
    stopTimer (applyTimer);
    for (auto& label : labels)
        label.setLookAndFeel (nullptr);
    for (auto& box : boxes)
        box.setLookAndFeel (nullptr);
}

juce::String KvMidiMapPanel::noteName (int note) const { return sharedTable->getNoteNameForHost (note); }

void KvMidiMapPanel::fillBox (juce::ComboBox& box, int numNotes, int selectedNote)
{
    for (int note = 0; note < numNotes; ++note)
    {
        box.addItem (noteName (note), note + 1);

        // One octave per popup column.
        if ((note + 1) % 12 == 0 && note + 1 < numNotes)
            box.getRootMenu()->addColumnBreak();
    }

    // A stored note outside the list (an old or hand-edited file) selects the nearest one, never none.
    box.setSelectedId (juce::jlimit (0, numNotes - 1, selectedNote) + 1, juce::dontSendNotification);
}

void KvMidiMapPanel::timerCallback (int timerId)
{
    if (timerId != applyTimer)
        return;

    // A MultiTimer keeps firing until stopped; this makes it a single shot. The repaint moves the
    // markers to the new notes.
    stopTimer (applyTimer);
    repaint();

    // The owner goes with the editor, and the context with it: a box that outlived them stores nothing.
    if (owner == nullptr)
        return;

    // The context may be touched only after the owner check above, as it goes away together with
    // the editor.
    auto& settings = context.settings;
    int* settingsNotes[] = { &settings.midiTrigNote, &settings.midiTpNote, &settings.midiRptNote };
    RelaxedAtomic<int>* modelNotes[] = { &context.model.trigNote,
                                         &context.model.transposeBaseNote,
                                         &context.model.repeatNote };

    // Writes all three notes, whichever box changed. For each one the settings are saved and the
    // model updated before the panels refresh. An id of 61 is stored as note 60.
    for (size_t i = 0; i < boxes.size(); ++i)
    {
        const auto id = boxes[i].getSelectedId();
        if (id <= 0)
            continue; // a box without a selection keeps its stored note

        *settingsNotes[i] = id - 1;
        settings.saveSettings();
        *modelNotes[i] = id - 1;
        context.editor.refreshKeyNotes();
    }

    // Posted, not called directly, so the owner handles the command after this callback has
    // returned.
    owner->postCommandMessage (keyNoteStoredCommand);
}

//==============================================================================
void KvMidiMapPanel::resized()
{
    const auto W = getWidth(), H = getHeight();

    // The keyboard part takes 65% of the height, and 15% of the remainder is left as a gap. A
    // height of 400 gives 260, a gap of 21 and a lower area of 119 starting at 281.
    const auto c = std::min (H, (int) ((float) H * 0.65f));
    keyboardArea = { 0, 0, W, c };
    const auto a = H - c;
    const auto d = std::min (a, (int) ((float) a * 0.15f));
    lowerArea = { 0, c + d, W, a - d };

    // Notes 0 to 127 span 75 white keys, hence 75 * k + 1 for the full width. At W = 1000, k is
    // 0.013 * 980 = 12.74 and the keyboard is about 956 wide and centred. The key width never
    // falls below one pixel.
    const auto k = std::max (0.013f * ((float) W - 2.0f * 0.01f * (float) W), 1.0f);
    keyboard.setKeyWidth (k);
    keyboard.setBounds (juce::roundToInt (0.5f * (float) W - (75.0f * k + 1.0f) / 2.0f),
                        juce::roundToInt (0.15f * (float) c),
                        juce::roundToInt (75.0f * k + 1.0f),
                        juce::roundToInt (0.315f * (float) c));

    const auto C = lowerArea.getHeight(), D = lowerArea.getY();
    const auto e = (int) ((float) C * 0.2f);
    const auto f = std::max (C - 2 * e, 0);
    const auto lh = std::min (f, (int) ((float) f * 0.4f));
    const auto m = (int) ((float) W * 0.01f);
    const auto A = std::max (W - 2 * m, 0);
    // Three columns of 30% with gaps of 4%, centred as a group. At W = 1000, m is 10, A 980, cw
    // 294 and gap 39, so the columns start at 20, 353 and 686. Each box is about a third of its
    // column (q = 100) and centred under its label.
    const auto cw = (int) ((float) A * 0.3f);
    const auto gap = (int) ((float) A * 0.04f);
    const auto x0 = m + (int) ((float) (A - 2 * gap - 3 * cw) * 0.5f);
    const auto hb = std::min (f - lh, (int) ((float) (f - lh) * 0.65f));
    const auto q = std::max (cw - 2 * (int) (0.33f * (float) cw), 0);

    for (size_t i = 0; i < labels.size(); ++i)
    {
        const auto x = x0 + (int) i * (cw + gap);
        labels[i].setBounds (x, D + e, cw, lh);
        labels[i].getProperties().set ("fnth", 0.63 * lh);
        boxes[i].setBounds (x + cw / 2 - q / 2, D + e + f - hb, q, hb);
    }

    const auto kb = keyboard.getBounds().toFloat();
    // The strip ends a little above the keyboard. Taking the smaller value for its top keeps the
    // height from going negative in a low panel.
    const auto stripBottom = kb.getY() - 0.07f * kb.getHeight();
    const auto stripY = std::min (stripBottom, (float) (int) ((float) H * 0.02f));
    cLabelStrip = { kb.getX(), stripY, kb.getWidth(), stripBottom - stripY };
}

void KvMidiMapPanel::paint (juce::Graphics& g)
{
    const auto W = getWidth(), H = getHeight();

    g.fillAll (background);
    g.setColour (juce::Colour (background.getRed() / 3, background.getGreen() / 3, background.getBlue() / 3));
    g.drawLine (0.0f, (float) lowerArea.getY(), (float) W, (float) lowerArea.getY(), 1.0f);

    // The C keys named above the keyboard.
    g.setFont (regularFont ((float) juce::roundToInt (0.031 * H)));
    g.setColour (juce::Colour (0xff909090));
    const auto keyWidth = keyboard.getKeyWidth();

    // Every twelfth note from 0 is a C. getItemText() takes the zero-based index, which equals the
    // note itself and not its id, so the names match those in the boxes.
    for (int note = 0; note < numTrigNotes; note += 12)
    {
        const juce::Rectangle<float> cell ((float) keyboard.getX() + keyboard.getKeyStartPosition (note),
                                           cLabelStrip.getY(),
                                           keyWidth,
                                           cLabelStrip.getHeight());
        g.drawFittedText (boxes[trigBox].getItemText (note),
                          cell.toNearestInt(),
                          juce::Justification::centred,
                          1,
                          0.5f);
    }

    drawMarkers (g);
}

void KvMidiMapPanel::drawMarkers (juce::Graphics& g)
{
    const auto H = getHeight();
    const auto kx = (float) keyboard.getX();
    const auto y0 = (float) keyboard.getBottom() + 3.0f;
    const auto kh = (float) keyboard.getHeight();
    const auto textFont = regularFont ((float) juce::roundToInt (0.038 * H));
    // Key positions are relative to the keyboard component; adding kx turns them into panel
    // coordinates.
    const auto keyLeft = [&] (int note) { return kx + keyboard.getKeyStartPosition (note); };
    const auto keyCentre = [&] (int note) { return kx + keyboard.getRectangleForKey (note).getCentreX(); };

    auto stroke = [&] (const juce::Path& path)
    {
        g.setColour (juce::Colour (0xff909090));
        g.strokePath (path, juce::PathStrokeType (1.2f));
    };
    auto label = [&] (const char* text, juce::Rectangle<float> area, float minScale)
    {
        g.setFont (textFont);
        g.setColour (juce::Colour (0xffd0d0d0));
        g.drawFittedText (text, area.toNearestInt(), juce::Justification::centred, 1, minScale);
    };

    const auto tpId = boxes[transposeBox].getSelectedId();
    if (tpId >= 1 && tpId <= 128)
    {
        const auto x = keyLeft (tpId - 1) + 2.0f;
        // The start of key 25 is the width of keys 0 to 24, the 25 keys needed. It is measured at
        // the low end and used for every base note; the 5 pixels taken off keep the bracket inside
        // its keys.
        const auto w = std::max (keyboard.getKeyStartPosition (25) - 5.0f, 0.0f);
        const auto h = std::max (0.45f * kh - 4.0f, 0.0f);
        juce::Path bracket;
        bracket.startNewSubPath (x, y0);
        bracket.lineTo (x, y0 + h);
        bracket.lineTo (x + w, y0 + h);
        bracket.lineTo (x + w, y0);
        stroke (bracket);
        label ("Midi Transpose", { x, y0, w, 0.85f * h }, 0.3f);
    }

    const auto run = std::max (keyboard.getKeyStartPosition (18), 0.0f);
    const auto t = std::max (0.95f * kh - 4.0f, 0.0f);

    // Trigger and repeat hang off their key towards the middle of the keyboard.
    auto hook = [&] (int id, float depth, const char* text, float textTop, float textHeight)
    {
        // A box without a selection has id 0 and gets no marker.
        if (id < 1 || id > 128)
            return;
        const auto note = id - 1;
        const auto cx = keyCentre (note);
        // Note 10 runs to the right and note 100 to the left, so neither hook leaves the keyboard
        // at its near end.
        const auto toRight = note <= 63;
        juce::Path path;
        path.startNewSubPath (cx, y0);
        path.lineTo (cx, y0 + depth);
        path.lineTo (toRight ? cx + run : cx - run, y0 + depth);
        stroke (path);
        label (text, { toRight ? cx : cx - run, textTop, run, textHeight }, 0.5f);
    };

    // The markers reach different depths so that their horizontal lines stay apart. With a
    // keyboard height of 100 the transpose bracket ends 41 pixels below y0, the trigger hook 91
    // and the repeat hook 136. The trigger text sits just above its line, and the repeat text
    // fills the space between the two hook lines.
    hook (boxes[trigBox].getSelectedId(), t, "Midi Trigger", y0 + 0.57f * t, 0.43f * t);
    const auto r = std::max (1.4f * kh - 4.0f, 0.0f);
    hook (boxes[repeatBox].getSelectedId(), r, "Midi Repeat", y0 + 0.99f * t, std::max (r - 0.99f * t, 0.0f));
}
