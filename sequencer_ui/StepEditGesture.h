#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class PatternCommands;

/** One user gesture on a lane of step controls bound to host parameters (a press and the drag after it,
    a wheel turn): one undo step however many steps it sets. The lane's attachments begin no transaction
    of their own; begin() commits the parameter edits still pending to the step before and begins the
    gesture's, end() commits the gesture's edits into it. Both run inside the processor's state edit: of
    the commands handed over, else of the parameter state's processor when it takes commands. Message
    thread. */
class StepEditGesture
{
public:
    void setState (juce::AudioProcessorValueTreeState* stateToUse) noexcept;
    void setCommands (PatternCommands* commandsToUse) noexcept { commands = commandsToUse; }

    void begin();
    void end();

private:
    void commitPendingEdits (bool thenBegin);
    PatternCommands* commandTarget() const noexcept { return commands != nullptr ? commands : stateCommands; }

    juce::AudioProcessorValueTreeState* state = nullptr;
    PatternCommands* commands = nullptr;
    PatternCommands* stateCommands = nullptr;
};
