#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "lookandfeel/KvCLAF_PresetButton.h"
#include "lookandfeel/KvGuiBase.h"
#include "ui_common/EditorContext.h"

/** The top bar: the plug-in menu, the preset name (which opens the preset menu), previous and next
    preset, Save, Save As, Undo and Redo, drawn as one segmented row. It keeps no preset logic: each
    button asks the editor through the context it is handed; Undo and Redo go to the processor's
    commands. Laid out in design units. Message thread only.
*/
class MenuPanel
    : public KvGuiBase
    , public juce::Value::Listener
{
public:
    explicit MenuPanel (EditorContext& context);
    ~MenuPanel() override;

    /** Shows the given preset name Value on the preset button from now on. */
    void setPresetNameValue (juce::Value presetName);

    /** The Save button's question: "Overwrite" or "Save as new". */
    void openOverWritePresetWndw();

    /** 0 overwrites the current preset, 1 saves a new one. */
    void handleMenuResult (int index) override;
    void valueChanged (juce::Value& value) override;
    void resized() override;

    juce::SharedResourcePointer<KvCLAF_PresetButton> buttonStyle;
    juce::Array<juce::Rectangle<int>> slots;
    juce::Label presetNameLabel;
    juce::TextButton menuButton, presetButton, prevButton, nextButton, saveButton, saveAsButton, undoButton, redoButton;

private:
    EditorContext& context;

    void setUpButton (juce::TextButton& button,
                      const juce::String& caption,
                      const juce::String& componentId,
                      const juce::String& tooltip,
                      int connectedEdges);
    void undoOrRedo (bool undo);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MenuPanel)
};
