#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The processor that createPluginFilter last made on the calling thread, which it then forgets; nullptr
    when there is none. A format wrapper's entry point creates its processor on its own thread within the
    call, so the entry point's caller can take it right after. */
juce::AudioProcessor* takeProcessorCreatedOnThisThread() noexcept;
