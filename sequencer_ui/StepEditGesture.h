#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class PatternCommands;

/** One user gesture on a lane of step controls bound to host parameters (a press and the drag after it,
    a wheel turn): one undo step however many steps it sets. The lane's attachments begin no transaction
    of their own; begin() commits the parameter edits still pending to the step before and begins the
    gesture's, end() commits the gesture's edits into it. Both run inside the processor's state edit once
    the commands are handed over. Message thread. */
class StepEditGesture
{
public:
    void setState (juce::AudioProcessorValueTreeState* stateToUse) noexcept { state = stateToUse; }
    void setCommands (PatternCommands* commandsToUse) noexcept { commands = commandsToUse; }

    void begin();
    void end();

    /** Writes the parameter values the state has not yet written into its tree, as it does on its own
        timer: into the undo manager's current transaction. Message thread. */
    static void flushParameterValues (juce::AudioProcessorValueTreeState& state);

private:
    void commitPendingEdits (bool thenBegin);

    juce::AudioProcessorValueTreeState* state = nullptr;
    PatternCommands* commands = nullptr;
};
