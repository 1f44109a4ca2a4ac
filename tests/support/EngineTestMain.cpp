#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// The engine's programs need no GUI: a message manager on the main thread, where the tests run, is the
// whole JUCE runtime they use.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    juce::MessageManager::getInstance();
    const auto result = RUN_ALL_TESTS();

    juce::DeletedAtShutdown::deleteAll();
    juce::MessageManager::deleteInstance();
    return result;
}
