// Scope guard that groups every write made while it lives into one named command.
#pragma once

#include "torvo_commands_export.h"

#include <string>

namespace pkf {
namespace fwk {

class ICommandManager;

class TORVO_COMMANDS_EXPORT ApplicationComplexCommandMaker {
public:
    // Opens the group on manager (nothing happens with a null manager).
    ApplicationComplexCommandMaker(ICommandManager* manager, const char* name);
    // Closes the group.
    ~ApplicationComplexCommandMaker();
    // Names the group anew (ICommandManager::RenameComplexCommand).
    void SetName(const std::string& name);

    ApplicationComplexCommandMaker(const ApplicationComplexCommandMaker&) = delete;
    ApplicationComplexCommandMaker& operator=(const ApplicationComplexCommandMaker&) = delete;

private:
    ICommandManager* m_manager;
};

} // namespace fwk
} // namespace pkf
