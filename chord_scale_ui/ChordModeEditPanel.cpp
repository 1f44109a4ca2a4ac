/*
 * Edits up to five notes of a chord block and loads or saves them as preset files. The note
 * pickers are bound to the caller's values, so Generate, shifting, inverting, key learn and
 * presets all reach the block's data by setting pickers. Picker index 0 means no note and index n
 * + 1 means MIDI note n; preset files store the same index. One timer relights the keyboard
 * display after a change, another polls for notes played during key learn. Preset ids, stepping
 * and Save rely on presetPaths, the list left by the latest folder scan.
 */
#include "ChordModeEditPanel.h"

#include "lookandfeel/OrvexoFonts.h"
#include "processor/FileChooserSeam.h"
#include "processor/HostKind.h"
#include "processor/PatternCommands.h"
#include "processor/PluginSettingState.h"
#include "processor/UntrustedXml.h"
#include "ui_common/EditorServices.h"
#include "ui_common/PresetFileWriter.h"

#include <algorithm>

namespace
{
// Intervals are semitones above the root and may pass the octave, as 14 does in the ninth chords.
// generateChord() uses at most five of them.
struct EditChordType
{
    const char* name;
    std::vector<int> intervals;
};

// The table's order is shared: the constructor copies the intervals into chordIntervals,
// setUpSelectors() lists the names, and generateChord() uses the menu's item index to find the
// intervals.
const EditChordType editChordTypes[] = {
    { "Major", { 0, 4, 7 } },
    { "Major 6th", { 0, 4, 7, 9 } },
    { "Major 7th", { 0, 4, 7, 11 } },
    { "Major 9th", { 0, 4, 7, 11, 14 } },
    { "Minor", { 0, 3, 7 } },
    { "Minor 6th", { 0, 3, 7, 9 } },
    { "Minor 7th", { 0, 3, 7, 10 } },
    { "Minor 9th", { 0, 3, 7, 10, 14 } },
    { "7th", { 0, 4, 7, 10 } },
    { "9th", { 0, 4, 7, 10, 14 } },
    { "7-5", { 0, 4, 6, 10 } },
    { "Diminished", { 0, 3, 6 } },
    { "Diminished 7th", { 0, 3, 6, 9 } },
    { "Argumented", { 0, 4, 8 } },
    { "Dominant 7th", { 0, 4, 7, 10 } },
};

// connectedEdges holds juce::Button flags for the sides where a button touches its neighbours in
// the grid that resized() builds, so moving a button there means changing its flags too.
struct EditButtonSpec
{
    const char* text;
    const char* tooltip;
    int connectedEdges;
};

constexpr int edgeL = juce::Button::ConnectedOnLeft, edgeR = juce::Button::ConnectedOnRight,
              edgeT = juce::Button::ConnectedOnTop, edgeB = juce::Button::ConnectedOnBottom;

// Entry i is paired with shiftAmounts[i] in setUpButtons(), so both must keep the same order.
const EditButtonSpec editShiftSpecs[] = {
    { "-12", "Shift all chord notes -12 semitones", edgeR | edgeT | edgeB },
    { "-1", "Shift all chord notes -1 semitone", edgeL | edgeR | edgeT | edgeB },
    { "+1", "Shift all chord notes +1 semitone", edgeL | edgeR | edgeT | edgeB },
    { "+12", "Shift all chord notes +12 semitones", edgeL | edgeT | edgeB },
};

const juce::Colour actionOn (0xffb0b0b0), actionOff (0xff202020), actionTextOff (0xff909090), actionTextOn (0xff000000);

void setActionColours (AniButton& button)
{
    button.setColour (juce::TextButton::buttonOnColourId, actionOn);
    button.setColour (juce::TextButton::buttonColourId, actionOff);
    button.setColour (juce::TextButton::textColourOffId, actionTextOff);
    button.setColour (juce::TextButton::textColourOnId, actionTextOn);
    button.baseOnColour = actionOn;
    button.baseOffColour = actionOff;
    button.onBrighten = 0.2f;
    button.offBrighten = 0.09f;
}

// The colour is stored as eight hex digits, "ff505050", because it travels in a button property as
// text.
juce::String outlineText() { return juce::String::toHexString ((int) 0xff505050u).paddedLeft ('0', 8); }

/** A menu's result, handed on only while the window lives. */
std::function<void (int)> resultTo (ChordModeEditPanel& panel, juce::Component* component)
{
    // The menu answers after this function has returned. An id of 0 means it was dismissed, and
    // component is passed on only once the panel is known to exist, since it points to one of the
    // panel's own buttons.
    return [safe = juce::Component::SafePointer<ChordModeEditPanel> (&panel), component] (int id)
    {
        if (safe != nullptr && id > 0)
            safe->menuHandler (id, component);
    };
}
} // namespace

// The five values carry the pickers' selected ids and stay shared with the caller. There is no
// separate apply step: closing the window neither commits nor undoes anything.
ChordModeEditPanel::ChordModeEditPanel (EditorContext& contextToUse,
                                        ChordModePanelBase& ownerPanel,
                                        juce::Value note1,
                                        juce::Value note2,
                                        juce::Value note3,
                                        juce::Value note4,
                                        juce::Value note5,
                                        int block,
                                        juce::Colour colour)
    : context (contextToUse), owner (ownerPanel), masterData (context.model), blockIndex (block), blockColour (colour)
{
    for (const auto& type : editChordTypes)
        chordIntervals.push_back (type.intervals);

    setUpKeys();

    juce::Value values[] = { note1, note2, note3, note4, note5 };
    for (int i = 0; i < 5; ++i)
    {
        auto& menu = noteMenus[(size_t) i];
        addAndMakeVisible (menu);
        menu.setLookAndFeel (&pickerStyle.get());
        menu.setContext (context);
        menu.colourIndex = juce::jlimit (0, 8, blockIndex);
        menu.popupColour = blockColour;
        menu.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff202020));
        menu.setColour (juce::ComboBox::outlineColourId, blockColour.withAlpha (0.1f));
        menu.setColour (juce::ComboBox::textColourId, blockColour.brighter (0.6f));
        menu.setColour (juce::ComboBox::arrowColourId, blockColour.darker (0.4f));
        // The items go in before the value is bound, so that an id already stored there has an
        // item to select.
        fillNoteMenu (menu);
        menu.getSelectedIdAsValue().referTo (values[i]);
        // Every change restarts the 100 ms countdown, so a chord that sets five pickers in a row
        // redraws the keys once, after the last of them.
        menu.onChange = [this] { juce::MultiTimer::startTimer (refreshTimer, 100); };

        auto& label = noteLabels[(size_t) i];
        addAndMakeVisible (label);
        label.setText ("Note" + juce::String (i + 1), juce::dontSendNotification);
        label.setLookAndFeel (&labelStyle.get());
        label.getProperties().set ("fontsize", 0.7);
        label.setJustificationType (juce::Justification::centredLeft);
        label.setColour (juce::Label::backgroundColourId, juce::Colour (0x00202020));
        label.setColour (juce::Label::textColourId, juce::Colour (0xff787878));
    }
    refreshKeys();

    setUpSelectors();
    setUpButtons();

    // These are only starting choices for Generate; the block's notes stay untouched until it is
    // clicked. Octave item 5 stands for 12 * (9 - 5) = 48, so the first Generate with these
    // settings gives 48, 52, 55.
    rootMenu.setSelectedItemIndex (0, juce::sendNotificationAsync);
    octaveMenu.setSelectedItemIndex (5, juce::sendNotificationAsync);
    chordTypeMenu.setSelectedItemIndex (0, juce::sendNotificationAsync);
}

ChordModeEditPanel::~ChordModeEditPanel()
{
    // Through the model, not the context: the window may outlive the editor that built it.
    masterData.chordKeyLearnTarget = -1;
    juce::MultiTimer::stopTimer (refreshTimer);
    juce::MultiTimer::stopTimer (learnTimer);

    // The widgets were given pointers to shared styles, and a style may be destroyed together with
    // its last user. A new widget with its own setLookAndFeel() call needs an entry here as well.
    for (auto& key : whiteKeys)
        key.setLookAndFeel (nullptr);
    for (auto& key : blackKeys)
        key.setLookAndFeel (nullptr);
    for (auto& menu : noteMenus)
        menu.setLookAndFeel (nullptr);
    for (auto& label : noteLabels)
        label.setLookAndFeel (nullptr);
    for (auto* c : std::initializer_list<juce::Component*> { &rootMenu,
                                                             &octaveMenu,
                                                             &chordTypeMenu,
                                                             &generateButton,
                                                             &rootInvButton,
                                                             &sortButton,
                                                             &eraserButton,
                                                             &keyLearnButton,
                                                             &closeButton,
                                                             &menuButton,
                                                             &presetButton,
                                                             &prevButton,
                                                             &nextButton,
                                                             &shiftButtons[0],
                                                             &shiftButtons[1],
                                                             &shiftButtons[2],
                                                             &shiftButtons[3] })
        c->setLookAndFeel (nullptr);
}

// Each picker gets the same items, and paint() uses the octave names returned by the latest call
// as captions under the keyboard.
void ChordModeEditPanel::fillNoteMenu (KeyboardMenu& menu) { octaveLabels = menu.fillNoteItems(); }

void ChordModeEditPanel::setUpKeys()
{
    const auto setUp = [this] (juce::TextButton& key, int pitchClass)
    {
        const bool white = isWhiteKey[pitchClass];
        addAndMakeVisible (key);
        key.setLookAndFeel (&keyStyle.get());
        key.setInterceptsMouseClicks (false, false); // a display only
        key.getProperties().set ("fontsize", 1.0);
        key.getProperties().set ("wkeyflag", white);
        key.getProperties().set ("dispnote", noteNames[pitchClass]);
        key.setColour (juce::TextButton::buttonOnColourId, blockColour.brighter (0.1f));
        key.setColour (juce::TextButton::buttonColourId, juce::Colour (white ? 0xff787878 : 0xff202020));
        key.setColour (juce::TextButton::textColourOffId, juce::Colour (white ? 0xff202020 : 0xff707070));
        key.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff656565));
    };

    // Notes 0 to 127 split into 75 white and 53 black keys: ten full octaves give 70 and 50, and
    // the last eight notes add 5 and 3. Both arrays are filled in rising note order, which
    // refreshKeys() and resized() count on when they compute positions.
    int w = 0, b = 0;
    for (int n = 0; n < 128; ++n)
    {
        const int p = n % 12;
        if (isWhiteKey[p])
            setUp (whiteKeys[(size_t) w++], p);
        else
            setUp (blackKeys[(size_t) b++], p);
    }
    // Black keys in front of the white ones.
    for (auto& key : blackKeys)
        key.toFront (false);
}

void ChordModeEditPanel::setUpSelectors()
{
    // Hosts name octaves differently, so the offset changes the names shown in the menu but not
    // the notes that are generated.
    const int offset = -hostNoteOctaveOffset (currentHostKind());

    struct Selector
    {
        AniCombo& box;
        const char* name;
        const char* tooltip;
    };
    // The list holds references, so the settings below act on the member boxes themselves.
    for (const auto& s : { Selector { rootMenu, "Root", "Selects the root note" },
                           Selector { octaveMenu, "Oct", "Selects the octave of chord notes" },
                           Selector { chordTypeMenu, "Chord", "Selects the chord type" } })
    {
        addAndMakeVisible (s.box);
        s.box.setName (s.name);
        s.box.setTooltip (s.tooltip);
        s.box.setLookAndFeel (&selectorStyle.get());
        s.box.getProperties().set ("fontsize", 0.5);
        s.box.getProperties().set ("fontface", "Medium");
        s.box.getProperties().set ("corner_r", true);
        s.box.getProperties().set ("corner_b", true);
        s.box.setEditableText (false);
        s.box.setJustificationType (juce::Justification::centredLeft);
        s.box.setColour (juce::ComboBox::textColourId, juce::Colour (0xffdddddd));
        s.box.setColour (juce::ComboBox::outlineColourId, juce::Colour (0x00505050));
        s.box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff202020));
        s.box.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xff999999));
        s.box.baseColour = juce::Colour (0xff202020);
        s.box.brighten = 0.09f;
    }
    chordTypeMenu.getProperties().set ("arrowsize", 0.1);

    // Item ids start at 1 because a combo box uses 0 for no selection; the code that reads the
    // choice works with item indexes instead.
    for (int i = 0; i < 12; ++i)
        rootMenu.addItem (noteNames[i], i + 1);
    // Octaves are listed from high to low, so item index i has id 10 - i and stands for octave
    // number 9 - i. generateChord() turns it back with the same 9 - i; changing the order or the
    // count here means changing it there.
    for (int id = 10; id >= 1; --id)
        octaveMenu.addItem (KeyboardMenu::octaveName (offset + id - 1), id);
    for (int i = 0; i < (int) std::size (editChordTypes); ++i)
        chordTypeMenu.addItem (editChordTypes[i].name, i + 1);
}

void ChordModeEditPanel::setUpButtons()
{
    // This gives the text buttons their shared look. The groups below call it first and then
    // override single properties, so later settings win.
    const auto setUpAction = [this] (AniButton& button, const char* text, const char* tooltip, int edges)
    {
        addAndMakeVisible (button);
        button.setButtonText (text);
        button.setTooltip (tooltip);
        button.setLookAndFeel (&buttonStyle.get());
        button.getProperties().set ("fontsize", 0.83);
        button.getProperties().set ("istextdisp", true);
        button.getProperties().set ("svgflag", false);
        button.getProperties().set ("outlinecolor", outlineText());
        button.setConnectedEdges (edges);
        setActionColours (button);
    };

    for (int i = 0; i < 4; ++i)
    {
        setUpAction (shiftButtons[(size_t) i],
                     editShiftSpecs[i].text,
                     editShiftSpecs[i].tooltip,
                     editShiftSpecs[i].connectedEdges);
        // The index is captured by value because the loop variable is gone by the time of the
        // click.
        shiftButtons[(size_t) i].onClick = [this, i] { shiftNotes (shiftAmounts[i]); };
    }
    setUpAction (generateButton, "Generate", "Generates the chord notes", edgeL | edgeB);
    generateButton.onClick = [this] { generateChord(); };
    setUpAction (rootInvButton, "Root Inv", "Inverts the current chord", edgeL | edgeR);
    rootInvButton.onClick = [this] { invertRoot(); };

    struct Bar
    {
        AniButton& button;
        const char* text;
        const char* tooltip;
        int edges;
    };
    for (const auto& bar :
         { Bar { presetButton, "Preset", "Selects the chord preset", edgeR | edgeT },
           Bar { prevButton, "<", "Cycle through all saved presets", edgeL | edgeR | edgeT },
           Bar { nextButton, ">", "Cycle through all saved presets", edgeL | edgeR | edgeT },
           Bar { menuButton, "Menu", "Saves, initializes and locates the chord presets", edgeL | edgeT } })
    {
        setUpAction (bar.button, bar.text, bar.tooltip, bar.edges);
        bar.button.getProperties().set ("fontsize", 0.85);
        // The buttons are told apart by address: every one in this row except the preset button,
        // which shows a preset's name, gets the flag.
        bar.button.getProperties().set ("svgflag", &bar.button != &presetButton);
    }
    presetButton.onClick = [this] { openPresetList(); };
    menuButton.onClick = [this] { openCommandMenu(); };
    prevButton.onClick = [this] { stepPreset (false); };
    nextButton.onClick = [this] { stepPreset (true); };

    struct Icon
    {
        juce::TextButton& button;
        const char* text;
        const char* tooltip;
    };
    for (
        const auto& icon :
        { Icon { sortButton, "Sort", "Sorts the chord notes" },
          Icon { eraserButton, "Eraser", "Clear the chord notes" },
          Icon {
              keyLearnButton,
              "Key",
              "You can set the chord notes via midi keyboard,  1, Turn on this button, 2, Press your midi keyboard keys" },
          Icon { closeButton, "Close", "Closes the chord edit window" } })
    {
        addAndMakeVisible (icon.button);
        icon.button.setButtonText (icon.text);
        icon.button.setTooltip (icon.tooltip);
        icon.button.setLookAndFeel (&iconStyle.get());
        icon.button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc8c8c8));
        icon.button.setColour (juce::TextButton::buttonColourId, juce::Colour (0x00202020));
        icon.button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff555555));
        // Only the key learn button has a visible colour for its on state; the other icons get a
        // fully transparent one.
        icon.button.setColour (juce::TextButton::textColourOnId,
                               juce::Colour (&icon.button == &keyLearnButton ? 0xffdddddd : 0x00000000));
    }
    // The button flips its state before it calls onClick, so toggleKeyLearn() reads the new state.
    keyLearnButton.setClickingTogglesState (true);
    sortButton.onClick = [this] { sortNotes(); };
    // Unlike Initialize, this keeps currentPresetPath, so stepping goes on from the last preset
    // and Save can still write to it.
    eraserButton.onClick = [this]
    {
        clearNotes();
        presetButton.setButtonText ("Preset");
    };
    keyLearnButton.onClick = [this] { toggleKeyLearn(); };
    closeButton.onClick = [this] { closeWindow(); };
}

//==============================================================================
int ChordModeEditPanel::getNoteIndex (int picker) const { return noteMenus[(size_t) picker].getSelectedItemIndex(); }

// Indexes are picker positions, not MIDI notes: 0 empties the picker and 61 selects note 60. The
// selected id is bound to the caller's value, so the block's data changes with it.
void ChordModeEditPanel::setNoteIndex (int picker, int index, juce::NotificationType notification)
{
    noteMenus[(size_t) picker].setSelectedItemIndex (index, notification);
}

// Pickers past the end of the list are set to 0, so an empty list clears all five, and entries
// after the fifth are ignored.
void ChordModeEditPanel::setIndexes (const std::vector<int>& indexes, juce::NotificationType notification)
{
    for (int i = 0; i < 5; ++i)
        setNoteIndex (i, i < (int) indexes.size() ? indexes[(size_t) i] : 0, notification);
}

void ChordModeEditPanel::timerCallback (int timerId)
{
    if (timerId == refreshTimer)
    {
        // The refresh runs once per burst of changes, so its timer stops itself; the learn timer
        // keeps polling until the button is switched off or the window goes away.
        juce::MultiTimer::stopTimer (refreshTimer);
        refreshKeys();
    }
    else if (timerId == learnTimer)
    {
        if (masterData.learnedNotesReady != 0)
            takeLearnedNotes();
    }
    else
    {
        juce::MultiTimer::stopTimer (timerId);
    }
}

void ChordModeEditPanel::refreshKeys()
{
    // Everything is switched off first because a changed picker no longer knows which key it lit
    // before.
    for (auto& key : whiteKeys)
        key.setToggleState (false, juce::dontSendNotification);
    for (auto& key : blackKeys)
        key.setToggleState (false, juce::dontSendNotification);

    for (int i = 0; i < 5; ++i)
    {
        const int index = getNoteIndex (i);
        // This covers both 0, the "no note" item, and -1, which a combo box returns when nothing
        // is selected.
        if (index < 1)
            continue;
        // An octave holds seven white and five black keys, so the octave number gives the base
        // position in either array. Index 61 is note 60: p = 0 and o = 5, which leads to white key
        // 35 + keyInOctave[0]. Two pickers on the same note light the same key.
        const int n = index - 1, p = n % 12, o = n / 12;
        auto& key =
            isWhiteKey[p] ? whiteKeys[(size_t) (7 * o + keyInOctave[p])] : blackKeys[(size_t) (5 * o + keyInOctave[p])];
        key.setToggleState (true, juce::dontSendNotification);
    }
}

// Root item 2, octave item 4 and Major give 2 + 12 * 5 = 62 as the lowest note, so the chord is
// 62, 66, 69 and the pickers go to 63, 67, 70.
void ChordModeEditPanel::generateChord()
{
    const int r = rootMenu.getSelectedItemIndex();
    const int i = octaveMenu.getSelectedItemIndex();
    const int c = chordTypeMenu.getSelectedItemIndex();

    // Clearing first matters for short chords: a triad sets three pickers, and the other two must
    // not keep notes from the previous chord.
    clearNotes();
    if (! juce::isPositiveAndBelow (c, (int) chordIntervals.size()))
        return;

    const auto& intervals = chordIntervals[(size_t) c];
    for (int j = 0; j < (int) intervals.size() && j < 5; ++j)
    {
        const int note = intervals[(size_t) j] + r + 12 * (9 - i);
        // A note above 127 is left out and its picker stays empty. Root item 11 in the top octave
        // starts at 119, so a Major 7th keeps 119, 123 and 126 but drops 130.
        if (note <= 127)
            setNoteIndex (j, note + 1, juce::sendNotification);
    }
}

// Moves each set note by the same amount and leaves empty pickers empty. A note that leaves the
// range comes back in at the other end, 128 steps away.
void ChordModeEditPanel::shiftNotes (int amount)
{
    for (int i = 0; i < 5; ++i)
    {
        const int x = getNoteIndex (i);
        if (x <= 0)
            continue;
        int n = x - 1 + amount;
        // Note 3 shifted by -12 gives -9 and lands on 119; note 120 shifted by +12 gives 132 and
        // lands on 4. The inner limits keep the result in range even for amounts larger than the
        // buttons use.
        if (n < 0)
            n = juce::jmax (0, n + 128);
        if (n > 127)
            n = juce::jmin (127, n - 128);
        setNoteIndex (i, n + 1, juce::sendNotification);
    }
}

// Raises the lowest note by an octave and rewrites the set notes in rising order from the first
// picker on, closing any gaps. Indexes 61, 65, 68 become 65, 68, 73, that is notes 64, 67, 72.
void ChordModeEditPanel::invertRoot()
{
    std::vector<int> indexes;
    for (int i = 0; i < 5; ++i)
        if (getNoteIndex (i) > 0)
            indexes.push_back (getNoteIndex (i));

    // With a single note an inversion would only be an octave shift, so fewer than two notes
    // change nothing.
    if (indexes.size() < 2)
        return;

    std::sort (indexes.begin(), indexes.end());
    // The test comes before any picker is written, so a chord too high to invert stays exactly as
    // it was.
    if (indexes.front() + 12 >= 128)
        return;
    indexes.front() += 12;

    setIndexes ({}, juce::sendNotificationAsync);
    std::sort (indexes.begin(), indexes.end());
    setIndexes (indexes, juce::sendNotificationAsync);
}

void ChordModeEditPanel::sortNotes()
{
    constexpr int empty = 500;
    std::vector<int> indexes;
    for (int i = 0; i < 5; ++i)
        indexes.push_back (getNoteIndex (i) == 0 ? empty : getNoteIndex (i));
    std::sort (indexes.begin(), indexes.end());
    for (int i = 0; i < 5; ++i)
        setNoteIndex (i, indexes[(size_t) i] == empty ? 0 : indexes[(size_t) i], juce::sendNotification);
}

void ChordModeEditPanel::clearNotes()
{
    for (int i = 0; i < 5; ++i)
        setNoteIndex (i, 0, juce::sendNotification);
}

// Gives the editor's window only while this panel is inside it. Callers take null as a sign to
// leave settings, commands and messages alone.
juce::Component* ChordModeEditPanel::findWindow() const
{
    auto& window = context.editor.getWindowComponent();
    return window.isParentOf (this) ? &window : nullptr;
}

// Two things must change together: the timer that polls for notes, and the block that the
// processor side is told to learn for, where -1 means none.
void ChordModeEditPanel::toggleKeyLearn()
{
    const bool on = keyLearnButton.getToggleState();
    if (on)
        juce::MultiTimer::startTimer (learnTimer, 100);
    else
        juce::MultiTimer::stopTimer (learnTimer);

    if (findWindow() != nullptr)
        context.commands.setChordKeyLearnBlock (on ? blockIndex : -1);
}

// Takes over the notes played while key learn was on. Played as 67, 60, 64, 60 they become 60, 64,
// 67 and set the pickers to 61, 65, 68. With more than five different notes the five lowest are
// kept.
void ChordModeEditPanel::takeLearnedNotes()
{
    std::vector<int> notes;
    {
        // The queue is emptied and the ready flag cleared under one lock, so that code holding the
        // same lock never sees one without the other. The braces end the lock before the pickers
        // are touched.
        const juce::ScopedLock sl (learnLock);
        int note = 0;
        while (masterData.learnedNotes.pop (note))
            notes.push_back (note);
        masterData.learnedNotesReady = 0;
    }
    // When the flag was set but nothing was queued, the chord on screen is kept instead of being
    // cleared.
    if (notes.empty())
        return;

    std::sort (notes.begin(), notes.end());
    // unique() removes only neighbouring duplicates, so it depends on the sort just before it.
    notes.erase (std::unique (notes.begin(), notes.end()), notes.end());

    clearNotes();
    for (int i = 0; i < juce::jmin (5, (int) notes.size()); ++i)
        setNoteIndex (i, juce::jlimit (0, 127, notes[(size_t) i]) + 1, juce::sendNotificationAsync);
}

void ChordModeEditPanel::closeWindow()
{
    // The box closes with a delay, and there is no point in relighting the keys meanwhile. The
    // destructor stops the learn timer and resets the learn target.
    juce::MultiTimer::stopTimer (refreshTimer);
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

//==============================================================================
void ChordModeEditPanel::paint (juce::Graphics& g)
{
    // The separators, label areas and label height come from resized(), so nothing is measured
    // here; before the first layout the path is empty and is skipped.
    if (! octaveSeparators.isEmpty())
    {
        g.setColour (juce::Colour (0xff606060));
        g.fillPath (octaveSeparators);
    }

    g.setColour (juce::Colour (0xff686868));
    g.setFont (juce::Font (OrvexoFonts::getTypefaceForName ("Medium")).withHeight (octaveLabelHeight).boldened());
    for (int i = 0; i < octaveLabels.size() && i < (int) octaveLabelAreas.size(); ++i)
        g.drawFittedText (octaveLabels[i], octaveLabelAreas[(size_t) i], juce::Justification::centred, 1, 0.5f);
}

// Splits the window into a keyboard band at the top, three rows of controls in the middle and the
// note pickers at the bottom. Sizes are truncated to whole pixels and the remainder is centred.
// The worked numbers below are for a window of 1200 by 400.
void ChordModeEditPanel::resized()
{
    const int W = getWidth(), H = getHeight();

    // The margin is 16 pixels for a height of 400 and never falls below 2.
    int m = (int) (0.041 * H);
    if (m < 3)
        m = 2;
    const int L = W < 5 ? 0 : W - 4;
    const int O = juce::jmax (0, H - 2 * m);

    const int t = (int) (0.021 * L);
    closeButton.setBounds (L + 2 - m - t, m + O - t, t, t);

    // The keyboard band and the octave names under it.
    const int u = juce::jmin (O, (int) (0.33 * O));
    const int a = juce::jmin (u, (int) (0.215 * u));
    const int k = u - a;
    const int v = (int) (0.0115 * L);
    // The 75 white keys have 74 one-pixel gaps between them, and half of the leftover width goes
    // to the left. With L = 1196 a key is 13 wide, the keyboard takes 975 + 74 = 1049, and x0 is 2
    // + 73 = 75.
    const int x0 = 2 + (L - 75 * v - 74) / 2;
    const auto whiteX = [&] (int i) { return x0 + i * (v + 1); };

    for (int i = 0; i < 75; ++i)
        whiteKeys[(size_t) i].setBounds (whiteX (i), m, v, k);

    const int blackH = k - juce::jmin (k, (int) (0.4 * k));
    int b = 0;
    for (int n = 0; n < 128; ++n)
    {
        const int p = n % 12;
        if (isWhiteKey[p])
            continue;
        // The note just below a black key is a white one, so p - 1 finds the key on its left. With
        // 13-pixel keys the black key starts 8 pixels into that key and is 11 wide, which centres
        // it on the gap. The loop visits black keys in the order used by setUpKeys().
        const int leftWhite = 7 * (n / 12) + keyInOctave[p - 1];
        blackKeys[(size_t) b++].setBounds (whiteX (leftWhite) + (int) (0.5 * v) + 2, m, juce::jmax (0, v - 2), blackH);
    }

    const int nameTop = m + k;
    const int octaveW = whiteX (7) - whiteX (0);
    const int lastRight = whiteX (74) + v;
    octaveSeparators.clear();
    // Eleven octave captions are needed, but the last octave ends at note 127 and has just five
    // white keys. Its area therefore runs to the right edge of the last key: 69 pixels where a
    // full octave has 98.
    for (int i = 0; i < 11; ++i)
    {
        const int x = whiteX (7 * i);
        const int w = i == 10 ? lastRight - x : octaveW;
        octaveLabelAreas[(size_t) i] = { x, nameTop, w, a };
        octaveSeparators.addRectangle ((float) x, (float) (nameTop + 1), 0.7f, (float) juce::jmax (0, a - 2));
    }
    octaveSeparators.addRectangle ((float) lastRight, (float) (nameTop + 1), 0.7f, (float) juce::jmax (0, a - 2));
    octaveLabelHeight = 0.82f * (float) a;

    // The lower area: the note band at its bottom, the three rows of controls above.
    const int R = O - u;
    const int lowX = 2 + (int) (0.25 * L);
    const int C = juce::jmax (0, L - 2 * (int) (0.25 * L));
    const int lowY = m + u;

    // The picker band takes about a third of the lower area, and the four pixels removed below
    // leave room for the offset at its top and the gap between labels and pickers. With R = 247
    // this gives K = 79 and a height of 30 for each.
    const int K = juce::jmin (R, (int) (0.32 * R));
    const int bandY = lowY + R - K + 2;
    const int h = juce::jmin (K - 4, (int) (0.4 * (K - 4)));
    const int n = (int) (0.15 * C), g = (int) (0.03 * C);
    // Five columns and four gaps are centred as a block: with C = 598 a column is 89 and a gap 17,
    // so the block is 513 wide and starts 42 pixels into the area.
    const int columnsX = lowX + (C - (5 * n + 4 * g)) / 2;
    for (int i = 0; i < 5; ++i)
    {
        const int x = columnsX + i * (n + g);
        noteLabels[(size_t) i].setBounds (x, bandY, n, h);
        // This size follows the label height, so it has to be set again on every layout.
        noteLabels[(size_t) i].getProperties().set ("fnth", 0.6 * h);
        noteMenus[(size_t) i].setBounds (x, bandY + h + 2, n, h);
    }
    const int s = juce::jmax (0, (int) (0.4 * n));
    const int pickerY = bandY + h + 2;
    keyLearnButton.setBounds (columnsX - (int) (0.33 * s) - s, pickerY, s, h);
    // These two positions are read from neighbours, so the fifth picker must be placed before the
    // sort button, and the sort button before the eraser.
    sortButton.setBounds (noteMenus[4].getRight() + g, pickerY, s, h);
    eraserButton.setBounds (sortButton.getRight() + (int) (0.33 * s), pickerY, s, h);

    const int rowsH = R - K;
    const int inset = (int) (0.12 * C);
    const int w = C - 2 * inset;
    int rest = rowsH;
    int y = lowY;
    const int firstGap = juce::jmin (rest, (int) (0.2 * rest));
    y += firstGap;
    rest -= firstGap;
    const int q = juce::jmin (rest, (int) (0.25 * rest));
    // A row is five units wide, and 5 * 0.19 stays below the full width, so a row fits even before
    // truncation. With w = 456 a unit is 86 and the row of 430 is centred.
    const int unit = (int) (0.19 * w);
    const int rowX = lowX + inset + (w - 5 * unit) / 2;

    int rowY[3] {}, rowH[3] {};
    rowY[0] = y;
    rowH[0] = q;
    y += q;
    rest -= q;
    // Each row takes its gap and height out of rest, so in a very low window the later rows shrink
    // to nothing instead of running into the pickers. At a height of 400 the rows are 33 high with
    // gaps of 8.
    for (int row = 1; row < 3; ++row)
    {
        const int gap = juce::jmin (rest, juce::jlimit (2, 8, (int) (0.25 * q)));
        y += gap;
        rest -= gap;
        rowY[row] = y;
        rowH[row] = juce::jmin (juce::jmax (rest, 0), q);
        y += rowH[row];
        rest -= rowH[row];
    }

    rootMenu.setBounds (rowX, rowY[0], unit, rowH[0]);
    octaveMenu.setBounds (rowX + unit, rowY[0], unit, rowH[0]);
    chordTypeMenu.setBounds (rowX + 2 * unit, rowY[0], 2 * unit, rowH[0]);
    generateButton.setBounds (rowX + 4 * unit, rowY[0], unit, rowH[0]);
    generateButton.getProperties().set ("fnth", 0.58 * rowH[0]);

    // The inversion button sits between the down and up shifts, so this order differs from that of
    // shiftButtons. The connected edges given in setUpButtons() match these places.
    AniButton* row2[] = { &shiftButtons[0], &shiftButtons[1], &rootInvButton, &shiftButtons[2], &shiftButtons[3] };
    for (int i = 0; i < 5; ++i)
    {
        row2[i]->setBounds (rowX + i * unit, rowY[1], unit, rowH[1]);
        row2[i]->getProperties().set ("fnth", 0.6 * rowH[1]);
    }

    const int half = (int) (0.5 * unit);
    presetButton.setBounds (rowX, rowY[2], 3 * unit, rowH[2]);
    presetButton.getProperties().set ("fnth", 0.58 * rowH[2]);
    prevButton.setBounds (rowX + 3 * unit, rowY[2], half, rowH[2]);
    nextButton.setBounds (rowX + 3 * unit + half, rowY[2], half, rowH[2]);
    // The menu button takes what the two half-width buttons leave, so the row ends flush for odd
    // units too: a unit of 87 gives halves of 43 and a menu button of 88, in total 435 = 5 * 87.
    menuButton.setBounds (rowX + 3 * unit + 2 * half, rowY[2], 2 * unit - 2 * half, rowH[2]);
}

//==============================================================================
// Chord preset files.

juce::String ChordModeEditPanel::presetTagFor (const juce::String& presetName)
{
    // "My Chord" contains a space and cannot be an XML tag, so the fixed tag is used. The real
    // name goes into the presetname attribute, and applyPresetTree() does not look at the tag at
    // all.
    return juce::XmlElement::isValidXmlName (presetName) ? presetName : juce::String ("ChordPreset");
}

// Handles the results of both menus. The fixed command ids are matched first and everything from
// firstPresetId up is a position in presetPaths, so firstPresetId has to stay above the command
// ids.
void ChordModeEditPanel::menuHandler (int id, juce::Component*)
{
    switch (id)
    {
        case 1000:
            // Save: over the loaded preset when it is one of the listed ones, else as a new file.
            if (currentPresetPath.isNotEmpty() && presetPaths.contains (currentPresetPath))
                writeChosenPreset (juce::File (currentPresetPath));
            else
                savePreset (0);
            break;
        case 1001:
            savePreset (0);
            break;
        case 1004:
            clearNotes();
            presetButton.setButtonText ("Preset");
            // Forgetting the path makes the next Save ask for a file name instead of writing the
            // empty chord over the loaded preset.
            currentPresetPath.clear();
            break;
        case 1002:
            if (findWindow() != nullptr)
            {
                const juce::File folder (context.settings.chordPresetFolder);
                if (context.settings.chordPresetFolder.isNotEmpty() && folder.exists())
                    folder.startAsProcess();
            }
            break;
        case 1003:
        {
            FileChooserSeam::Request request;
            request.title = "Select Preset Folder";
            request.start = juce::File().getParentDirectory();
            request.flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories;
            // The chooser answers later, when this window may already be closed, so the callback
            // checks a weak pointer first.
            FileChooserSeam::launch (
                fileChooser,
                request,
                [safe = juce::Component::SafePointer<ChordModeEditPanel> (this)] (const juce::File& chosen)
                {
                    if (safe != nullptr)
                        safe->storeChosenFolder (chosen);
                });
            break;
        }
        default:
            if (id >= firstPresetId)
                loadPresetByIndex (id - firstPresetId);
            break;
    }
}

void ChordModeEditPanel::storeChosenFolder (const juce::File& chosen)
{
    // A cancelled chooser delivers an empty file, and the stored folder must then stay as it is.
    if (chosen.getFullPathName().isEmpty())
        return;
    if (findWindow() != nullptr)
    {
        // presetFolder is not updated here; the next menu or preset step copies it from the
        // settings.
        context.settings.chordPresetFolder = chosen.getFullPathName();
        context.settings.saveSettings();
    }
}

void ChordModeEditPanel::savePreset (int)
{
    // With no folder set the desktop is used, and it stays in presetFolder until a menu or a
    // preset step reads the settings again.
    if (presetFolder.isEmpty())
        presetFolder = juce::File::getSpecialLocation (juce::File::userDesktopDirectory).getFullPathName();
    if (presetFolder.isEmpty() || ! juce::File (presetFolder).exists())
        return;

    FileChooserSeam::Request request;
    request.title = "save preset as...";
    request.start = juce::File (presetFolder);
    request.patterns = "*" + presetExtension;
    request.flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                    | juce::FileBrowserComponent::warnAboutOverwriting;
    FileChooserSeam::launch (fileChooser,
                             request,
                             [safe = juce::Component::SafePointer<ChordModeEditPanel> (this)] (const juce::File& chosen)
                             {
                                 if (safe != nullptr)
                                     safe->writeChosenPreset (chosen);
                             });
}

// Both Save and the file chooser end here. An empty path, a folder without write access or a
// folder that cannot be created ends the call without a message.
void ChordModeEditPanel::writeChosenPreset (const juce::File& chosen)
{
    auto path = chosen.getFullPathName();
    if (path.isEmpty())
        return;

    auto file = juce::File (path);
    const auto folder = file.getParentDirectory();
    if (folder.exists() && ! folder.hasWriteAccess())
        return;
    // The extension is appended, not swapped, so a name with a dot in it, such as "Jazz.v2", is
    // kept whole. An extension that differs only in upper or lower case is accepted.
    if (! file.getFileExtension().equalsIgnoreCase (presetExtension))
        file = juce::File (path + presetExtension);
    if (! folder.createDirectory().wasOk())
        return;

    // The replacing rename needs only the folder's permission; a read-only preset is kept and says so.
    if (PresetFileWriter::isReadOnly (file))
    {
        if (findWindow() != nullptr)
            context.editor.showMessage (PresetFileWriter::readOnlyText);
        return;
    }

    // The new text goes to a temporary file that then replaces the target.
    if (auto xml = createPresetXml (file.getFileNameWithoutExtension()))
        PresetFileWriter::write (*xml, file);
}

// The attributes chordnote1 to chordnote5 hold picker indexes, not MIDI notes: note 60 is written
// as 61 and an empty picker as 0. applyPresetTree() reads them the same way, so changing the
// numbering would shift the notes of existing files.
std::unique_ptr<juce::XmlElement> ChordModeEditPanel::createPresetXml (const juce::String& presetName)
{
    auto xml = std::make_unique<juce::XmlElement> (presetTagFor (presetName));
    xml->setAttribute ("presetname", presetName);
    for (int k = 1; k <= 5; ++k)
        xml->setAttribute ("chordnote" + juce::String (k), getNoteIndex (k - 1));
    return xml;
}

juce::PopupMenu ChordModeEditPanel::buildPresetMenu (bool listWanted, bool commandsWanted)
{
    juce::PopupMenu menu;
    if (findWindow() != nullptr)
        presetFolder = context.settings.chordPresetFolder;

    // Only the list variant scans the folder. The command menu leaves presetPaths as it was, and
    // Save later checks the loaded preset against that list.
    if (listWanted && presetFolder.isNotEmpty())
        scanPresetFolder (menu, presetFolder);

    if (commandsWanted)
    {
        if (listWanted)
            menu.addSeparator();
        menu.addItem (1000, "Save");
        menu.addItem (1001, "Save as...");
        menu.addSeparator();
        menu.addItem (1004, "Initialize");
        menu.addSeparator();
        menu.addItem (1002, "Open Preset Folder");
        menu.addItem (1003, "Set Preset Folder");
    }
    return menu;
}

void ChordModeEditPanel::openPresetList()
{
    auto* window = findWindow();
    // The menu's sizes are fractions of the window, so a window without a size could only give an
    // unusable menu.
    if (window == nullptr || window->getWidth() <= 0 || window->getHeight() <= 0)
        return;

    buildPresetMenu (true, false)
        .showMenuAsync (juce::PopupMenu::Options()
                            .withTargetComponent (&presetButton)
                            .withMousePosition()
                            .withMaximumNumColumns (16)
                            .withMinimumWidth ((int) (0.08 * window->getWidth()))
                            .withStandardItemHeight ((int) (0.023 * window->getWidth())),
                        resultTo (*this, &presetButton));
}

void ChordModeEditPanel::openCommandMenu()
{
    auto* window = findWindow();
    if (window == nullptr || window->getWidth() <= 0 || window->getHeight() <= 0)
        return;

    buildPresetMenu (false, true)
        .showMenuAsync (juce::PopupMenu::Options()
                            .withTargetComponent (&menuButton)
                            .withMousePosition()
                            .withMaximumNumColumns (16)
                            .withMinimumWidth ((int) (0.07 * window->getHeight()))
                            .withStandardItemHeight ((int) (0.03 * window->getHeight())),
                        resultTo (*this, &menuButton));
    // showMenuAsync() returns at once, so this runs while the menu is still open and keeps the
    // button from looking pressed behind it.
    menuButton.setState (juce::Button::buttonNormal);
}

namespace
{
bool isPresetCandidate (const juce::File& file, const juce::String& extension)
{
    // Pipes and devices (or links to them) are no presets: reading one never ends.
    return UntrustedXml::isRegularFile (file) && file.getSize() <= ChordModeEditPanel::maxPresetFileBytes
           && (extension.isEmpty() || file.getFileExtension().equalsIgnoreCase (extension));
}

// A directory listing comes in no guaranteed order, while stepping and menu positions need the
// same order on every scan.
void sortByPath (juce::Array<juce::File>& files)
{
    std::sort (files.begin(),
               files.end(),
               [] (const juce::File& a, const juce::File& b)
               { return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0; });
}

/** Every sub-folder below folder, down to a fixed depth, never through a link. */
void collectFolders (const juce::File& folder, int depth, juce::Array<juce::File>& out)
{
    // The first call passes depth 0 and adds the direct sub-folders, so the deepest folder listed
    // lies maxScanDepth levels below the start.
    if (depth >= ChordModeEditPanel::maxScanDepth)
        return;
    for (const auto& child : folder.findChildFiles (juce::File::findDirectories | juce::File::ignoreHiddenFiles, false))
    {
        // A link may point back to a folder above it, which would list the same folders over and
        // over.
        if (child.isSymbolicLink())
            continue;
        out.add (child);
        collectFolders (child, depth + 1, out);
    }
}

juce::Array<juce::File> presetFilesIn (const juce::File& folder, bool includeHidden, const juce::String& extension)
{
    const int what = juce::File::findFiles | (includeHidden ? 0 : juce::File::ignoreHiddenFiles);
    juce::Array<juce::File> files;
    for (const auto& file : folder.findChildFiles (what, false))
        if (isPresetCandidate (file, extension))
            files.add (file);
    sortByPath (files);
    return files;
}
} // namespace

// Rebuilds presetPaths and fills the menu in the same pass: first one sub-menu per sub-folder,
// nested ones included at the same level, then the folder's own files. Hidden files are listed in
// sub-folders but not in the top folder.
void ChordModeEditPanel::scanPresetFolder (juce::PopupMenu& menu, juce::String folderText)
{
    // Clearing comes before the checks, so a missing folder leaves an empty list and no paths from
    // an earlier scan.
    presetPaths.clear();

    if (folderText.isEmpty())
        return;
    const juce::File folder (folderText);
    if (! folder.exists())
        return;

    juce::Array<juce::File> folders;
    if (! folder.isSymbolicLink())
        collectFolders (folder, 0, folders);
    sortByPath (folders);

    for (const auto& sub : folders)
    {
        juce::PopupMenu subMenu;
        for (const auto& file : presetFilesIn (sub, true, presetExtension))
        {
            // The id must be taken before the path is added, because the current list size is the
            // position the path will get. Two files in a sub-folder and one in the top folder get
            // firstPresetId + 0, + 1 and + 2.
            subMenu.addItem (firstPresetId + presetPaths.size(), file.getFileNameWithoutExtension());
            presetPaths.add (file.getFullPathName());
        }
        menu.addSubMenu (sub.getFileName(), subMenu);
    }

    for (const auto& file : presetFilesIn (folder, false, presetExtension))
    {
        menu.addItem (firstPresetId + presetPaths.size(), file.getFileNameWithoutExtension());
        presetPaths.add (file.getFullPathName());
    }
}

// Moves to the neighbouring preset and wraps at both ends: with three files, next from position 2
// goes to 0 and back from 0 goes to 2.
void ChordModeEditPanel::stepPreset (bool next)
{
    auto* window = findWindow();
    if (window == nullptr)
        return;
    presetFolder = context.settings.chordPresetFolder;

    if (presetFolder.isNotEmpty())
    {
        // The scan is repeated on each step so that added or deleted files count; the menu it
        // fills is thrown away, as only presetPaths is wanted.
        juce::PopupMenu discarded;
        scanPresetFolder (discarded, presetFolder);
    }

    const int n = presetPaths.size();
    if (n == 0)
        return;

    if (currentPresetPath.isEmpty())
    {
        // With no preset loaded, next starts at the first file and back at the last.
        loadPresetByIndex (next ? 0 : n - 1);
        return;
    }

    // A loaded preset that is no longer in the list gives -1, and stepping then restarts at the
    // first file in either direction.
    const int c = presetPaths.indexOf (currentPresetPath);
    if (c < 0)
        loadPresetByIndex (0);
    else if (next)
        loadPresetByIndex (c + 1 < n ? c + 1 : 0);
    else
        loadPresetByIndex (c > 0 ? c - 1 : n - 1);
}

void ChordModeEditPanel::loadPresetByIndex (int index)
{
    // An id from a menu may be older than the current list, so the position is checked before use.
    if (! juce::isPositiveAndBelow (index, presetPaths.size()))
        return;

    const auto path = presetPaths[index];
    const juce::File file (path);
    if (path.isEmpty() || ! file.existsAsFile())
        return;

    // The path is stored before the file is parsed, so stepping can get past an unreadable file.
    // With A, B, C and a broken B, next from A marks B and the following next reaches C.
    currentPresetPath = path;

    auto xml = UntrustedXml::parseFile (file, maxPresetFileBytes);
    if (xml == nullptr)
        return;

    presetButton.setButtonText (file.getFileNameWithoutExtension());
    applyPresetTree (juce::ValueTree::fromXml (*xml));
}

// Sets the pickers from the stored indexes, which also updates the bound block values. A missing
// attribute gives an empty text, which reads as 0 and clears that picker, so no note of the
// previous chord remains.
void ChordModeEditPanel::applyPresetTree (const juce::ValueTree& tree)
{
    for (int k = 1; k <= 5; ++k)
    {
        const auto text = tree.getProperty ("chordnote" + juce::String (k)).toString();
        setNoteIndex (k - 1, text.getIntValue(), juce::sendNotification);
    }
    presetButton.setState (juce::Button::buttonNormal);
}
