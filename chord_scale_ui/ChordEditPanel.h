#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "ChordEditMenuPanel.h"
#include "ChordOctButton.h"
#include "ChordPoolPanel.h"
#include "ChordRootSelPanel.h"
#include "InvButton.h"
#include "lookandfeel/AniButton.h"
#include "lookandfeel/AniSlider.h"
#include "lookandfeel/KvCLAF_CornerLabel.h"
#include "lookandfeel/KvCLAF_FlatButton.h"
#include "lookandfeel/KvCLAF_SizeBox.h"
#include "ui_common/EditorContext.h"

#include <memory>
#include <vector>

/** The chord pool window's content: the twenty chord tiles above, then the root key, octave,
    inversion and audition velocity (the chord-pool host parameters "Z_k", "Z_l", "Z_m", "Z_n") with
    their titles, and the hint line at the bottom. */
class ChordEditPanel : public KvGuiBase
{
public:
    explicit ChordEditPanel (EditorContext& context);
    ~ChordEditPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The chord type's notes on the selected root, octave and inversion, ascending, padded with -1 to
        five entries. chordType must be 0..19. */
    void getChordNotes (std::vector<int>& notes, int chordType);

    /** Asks the processor to audition the chord type on its next audio block. */
    void previewChord (int chordType);

    /** The twenty chord-type names, ids 1..20 in the table's order, in two columns of ten. */
    juce::PopupMenu buildChordPrevMenu() const;

    /** Shows buildChordPrevMenu() at the pointer, only while the editor has a size; the chosen id n
        auditions chord type n - 1 through previewChord(). */
    void openChordPrevMenu();

    static constexpr const char* hintText =
        "*Drag and drops a chord item onto target pitch step,  Double-click to preview";

    juce::Colour backgroundColour;
    ChordPoolPanel poolPanel;
    ChordRootSelPanel rootSelector;
    ChordOctButton octaveSelector;
    InvButton inversionSelector;
    AniSlider velocityKnob;
    juce::Label cornerLabel;
    juce::DrawablePath textShape;
    juce::DrawablePath lineShape;

    // Two children the layout never sizes, so they stay out of sight: the "Drop Here" button, which
    // opens the audition menu, and the chord-set buttons.
    AniButton dropHereButton;
    ChordEditMenuPanel menuPanel;

private:
    EditorContext& context;
    juce::SharedResourcePointer<SharedTable> table;
    juce::SharedResourcePointer<KvCLAF_SizeBox> knobStyle;
    juce::SharedResourcePointer<KvCLAF_CornerLabel> cornerStyle;
    juce::SharedResourcePointer<KvCLAF_FlatButton> flatButtonStyle;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> velocityAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChordEditPanel)
};
