#pragma once

namespace juce
{
class UndoManager;
}

/** What the processor sets on the editor's parameter attacher, which it keeps alive for the editor. */
class ParamAttacherLink
{
public:
    /** Set once by the processor; edits made through bound controls are undoable through it. */
    juce::UndoManager* undoManager = nullptr;

protected:
    ParamAttacherLink() = default;
    ~ParamAttacherLink() = default;
};
