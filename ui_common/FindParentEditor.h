#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class OrvexoAudioProcessorEditor;

/** The nearest parent of the component that is the plug-in editor, or null when it is not inside one. */
OrvexoAudioProcessorEditor* findParentEditor (juce::Component* component);
