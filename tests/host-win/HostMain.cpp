#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// One JUCE runtime for the whole test program, its message loop on the main thread where the tests
// run, as in a host.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
    return result;
}
