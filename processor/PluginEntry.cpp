#include "processor/OrvexoAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new OrvexoAudioProcessor(); }
