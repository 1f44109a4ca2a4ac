#pragma once

/** The command messages the processor posts to its editor (postCommandMessage); the editor's
    handleCommandMessage answers them. */
namespace EditorCommandIds
{
constexpr int rebuildMidiFxRackCommand = 1002;
constexpr int refreshUndoRedoCommand = 1004;
} // namespace EditorCommandIds
