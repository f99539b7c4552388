// The host's command manager: every write of the graph goes through one.
#pragma once

#include "torvo_commands_export.h"

#include <string>

namespace pkf {
namespace fwk {

class ICommand;

class TORVO_COMMANDS_EXPORT ICommandManager {
public:
    virtual ~ICommandManager();
    // Takes ownership of command, runs its Redo() once and records it as one
    // undoable step (or as part of the open complex command).
    virtual void Execute(ICommand* command) = 0;
    // Opens a named group: commands executed until the matching
    // EndComplexCommand form one undoable step. Groups nest; only the
    // outermost name is kept. A group that received no command records nothing.
    virtual void BeginComplexCommand(const std::string& name) = 0;
    virtual void EndComplexCommand() = 0;
    // Names the open complex command anew (for a name that carries the
    // value written, known only once written). Default: nothing.
    virtual void RenameComplexCommand(const std::string& name);
    // Steps recorded between BeginMerging and EndMerging belong to the
    // gesture key: a manager may merge such a step into the step before it
    // when that one belongs to the same gesture and is still the last one
    // done, and drop a merged step that changes nothing. Default: nothing.
    virtual void BeginMerging(const std::string& key);
    virtual void EndMerging();
};

// Runs a command for writers that were given no manager: applied at once,
// not undoable, then deleted.
TORVO_COMMANDS_EXPORT void ExecuteCommand(ICommandManager* manager, ICommand* command);

} // namespace fwk
} // namespace pkf
