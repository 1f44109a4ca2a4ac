#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "support/XDisplayGuard.h"

#if ORVEXO_TEST_INSTALLS_EDITOR
    #include "processor/EditorFactory.h"
#endif

// One JUCE runtime for the whole test program; the message manager lives on the main thread, where the
// tests run, so components and timers behave as in a host.
int main (int argc, char** argv)
{
    prepareXlibForThreads();
    testing::InitGoogleTest (&argc, argv);

#if ORVEXO_TEST_INSTALLS_EDITOR
    // As the plug-in's entry point does, before any processor is built.
    installOrvexoEditor();
#endif

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
    return result;
}
