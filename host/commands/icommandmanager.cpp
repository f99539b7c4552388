// Out-of-line parts of ICommandManager.
#include "icommandmanager.h"

#include "icommand.h"

namespace pkf {
namespace fwk {

ICommandManager::~ICommandManager() = default;

void ICommandManager::RenameComplexCommand(const std::string&)
{
}

void ICommandManager::BeginMerging(const std::string&)
{
}

void ICommandManager::EndMerging()
{
}

void ExecuteCommand(ICommandManager* manager, ICommand* command)
{
    // A null command is dropped before the manager is consulted, so Execute never receives null
    // from here.
    if (!command)
        return;
    if (manager) {
        // Execute takes ownership and runs Redo itself, so falling through would apply the command
        // twice and delete it under the manager.
        manager->Execute(command);
        return;
    }
    command->Redo();
    delete command;
}

} // namespace fwk
} // namespace pkf
