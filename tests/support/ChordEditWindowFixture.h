#pragma once

#include "chord_scale_ui/ChordModeEditPanel.h"
#include "support/EditorRig.h"

#include <array>

/** A step's chord-note edit window as its chord panel shows it: in a call-out box over the editor,
    0.82 of its width by 0.4 of its height, editing five note Values of block 3. */
struct ChordEditWindowFixture
{
    static constexpr int block = 3;

    explicit ChordEditWindowFixture (EditorRig& rigToUse) : rig (rigToUse)
    {
        // The step's chord-note parameters at 0: "-", item id 1.
        for (auto& v : values)
            v = 1;
    }

    ChordModeEditPanel& open()
    {
        auto& editor = rig.isOpen() ? rig.editor() : rig.open();
        auto panel = std::make_unique<ChordModeEditPanel> (editor.context,
                                                           owner,
                                                           values[0],
                                                           values[1],
                                                           values[2],
                                                           values[3],
                                                           values[4],
                                                           block,
                                                           juce::Colour (0xff88c03d));
        panel->setSize ((int) (editor.getWidth() * 0.82), (int) (editor.getHeight() * 0.4));
        window = panel.get();
        juce::CallOutBox::launchAsynchronously (std::move (panel), { 500, 600, 40, 20 }, &editor);
        rig.settle();
        return *window;
    }

    /** The item index each picker holds (0 "-", n + 1 note n). */
    std::array<int, 5> indexes() const
    {
        std::array<int, 5> result {};
        for (int i = 0; i < 5; ++i)
            result[(size_t) i] = window->getNoteIndex (i);
        return result;
    }

    /** MIDI notes in the pickers, -1 for "-". */
    std::array<int, 5> notes() const
    {
        auto result = indexes();
        for (auto& x : result)
            x = x - 1;
        return result;
    }

    void setNotes (const std::array<int, 5>& notes)
    {
        for (int i = 0; i < 5; ++i)
            window->setNoteIndex (i, notes[(size_t) i] + 1, juce::sendNotificationSync);
    }

    EditorRig& rig;
    ChordModePanelBase owner;
    std::array<juce::Value, 5> values;
    juce::Component::SafePointer<ChordModeEditPanel> window;
};
