#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Starts a drag of files out of the plug-in window into another program.

    By default it hands over to juce::DragAndDropContainer::performExternalDragDropOfFiles. That call
    needs a real mouse gesture from the windowing system (on Linux an XDND session), so tests put a
    starter of their own in its place and see what would have been dragged. Message thread only. */
class ExternalFileDrag
{
public:
    using Starter = std::function<bool (const juce::StringArray& files,
                                        bool canMoveFiles,
                                        juce::Component* source,
                                        std::function<void()> onDone)>;

    /** Starts the drag through the current starter; returns what it returns. */
    static bool start (const juce::StringArray& files,
                       bool canMoveFiles,
                       juce::Component* source,
                       std::function<void()> onDone);

    /** Replaces the starter; an empty one puts JUCE's drag back. */
    static void setStarter (Starter newStarter);
};
