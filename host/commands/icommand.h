// One undoable change, as the command manager records it.
#pragma once

#include "torvo_commands_export.h"

#include <string>

namespace pkf {
namespace fwk {

class TORVO_COMMANDS_EXPORT ICommand {
public:
    virtual ~ICommand();
    // Applies the change (first time and every redo).
    virtual void Redo() = 0;
    // Reverts exactly what Redo applied.
    virtual void Undo() = 0;
    // Text shown in undo menus and histories.
    virtual std::string GetName() const = 0;
};

} // namespace fwk
} // namespace pkf
