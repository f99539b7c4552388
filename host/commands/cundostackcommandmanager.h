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
    void RenameComplexCommand(const std::string& name) override;
    // A step recorded under a gesture key merges into the stack's last done
    // step when that has the same key (QUndoCommand::mergeWith; QUndoStack
    // merges only into the step at its index, and not across a clean
    // state): the step keeps the first step's start and takes the later
    // one's end and name; a merged step that changes nothing leaves the
    // stack. Scopes nest; the outermost key counts.
    void BeginMerging(const std::string& key) override;
    void EndMerging() override;

    QUndoStack* GetStack() const { return m_stack; }
    // True while the stack is undoing or redoing one of our commands.
    bool IsReplaying() const;

    CUndoStackCommandManager(const CUndoStackCommandManager&) = delete;
    CUndoStackCommandManager& operator=(const CUndoStackCommandManager&) = delete;

private:
    void Push(const std::string& name, std::vector<std::unique_ptr<ICommand>> commands);

    QUndoStack* m_stack;
    int m_depth = 0;
    std::string m_groupName;
    std::vector<std::unique_ptr<ICommand>> m_group;
    int m_mergeDepth = 0;
    std::string m_mergeKey;
};

} // namespace fwk
} // namespace pkf
