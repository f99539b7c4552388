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

    // The merge of the steps of one gesture (wheel notches, arrow steps):
    // true when later changes exactly what this command changes, so that
    // MergeWith can take it over. Default: never.
    virtual bool CanMergeWith(const ICommand& later) const;
    // Takes over later's end state and name; only after CanMergeWith(later).
    virtual void MergeWith(const ICommand& later);
    // True when Redo would leave everything as Undo leaves it (steps that
    // came back to where they started). Default: false.
    virtual bool ChangesNothing() const;
};

} // namespace fwk
} // namespace pkf
