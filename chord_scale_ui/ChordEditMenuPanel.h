#pragma once

#include "lookandfeel/KvCLAF_ChordEditMenu.h"
#include "lookandfeel/KvCLAF_PresetButton.h"
#include "lookandfeel/KvGuiBase.h"

struct EditorContext;

/** A "Menu" and a "Preset" button for chord sets ("*.chordset" files). No chord-set file is read or
    written anywhere yet: "Menu" only finds the editor and the pointer, "Preset" does nothing. The
    chord pool window holds one but never gives it a size. */
class ChordEditMenuPanel : public KvGuiBase
{
public:
    ChordEditMenuPanel();
    ~ChordEditMenuPanel() override;

    /** The window the menu would open over; set by the owner when it builds the panel. */
    void setContext (EditorContext& context);

    /** "Menu" on the left half, "Preset" on the right half. */
    void resized() override;

    /** What a click on "Menu" does: looks up the editor and the pointer's position, nothing more. */
    void openMenu();

    const juce::String extension { ".chordset" };

    juce::TextButton menuButton;
    juce::TextButton presetButton;

private:
    EditorContext* context = nullptr;
    juce::SharedResourcePointer<KvCLAF_PresetButton> buttonStyle;
    juce::SharedResourcePointer<KvCLAF_ChordEditMenu> menuStyle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChordEditMenuPanel)
};
