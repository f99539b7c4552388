// A command manager that records commands on a QUndoStack.
#pragma once

#include "icommandmanager.h"
#include "torvo_commands_export.h"

#include <memory>
#include <vector>

class QUndoStack;

namespace pkf {
namespace fwk {

class TORVO_COMMANDS_EXPORT CUndoStackCommandManager : public ICommandManager {
public:
    // The stack is not owned and must outlive the manager.
    explicit CUndoStackCommandManager(QUndoStack* stack);
    ~CUndoStackCommandManager() override;

    void Execute(ICommand* command) override;
    void BeginComplexCommand(const std::string& name) override;
    void EndComplexCommand() override;

    QUndoStack* GetStack() const { return m_stack; }
    // True while the stack is undoing or redoing one of our commands.
    bool IsReplaying() const;

    CUndoStackCommandManager(const CUndoStackCommandManager&) = delete;
    CUndoStackCommandManager& operator=(const CUndoStackCommandManager&) = delete;

private:
    QUndoStack* m_stack;
    int m_depth = 0;
    std::string m_groupName;
    std::vector<std::unique_ptr<ICommand>> m_group;
};

} // namespace fwk
} // namespace pkf
