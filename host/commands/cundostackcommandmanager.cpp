// CUndoStackCommandManager: wraps ICommands into QUndoCommands.
#include "cundostackcommandmanager.h"

#include "icommand.h"

#include <QString>
#include <QUndoCommand>
#include <QUndoStack>

namespace pkf {
namespace fwk {

namespace {

int g_replaying = 0;

// One entry on the stack: one command or a named group of them. The commands
// ran already when they were executed, so the first redo() that QUndoStack
// makes on push is skipped.
class CStackEntry final : public QUndoCommand {
public:
    CStackEntry(const std::string& name, std::vector<std::unique_ptr<ICommand>> commands)
        : QUndoCommand(QString::fromStdString(name))
        , m_commands(std::move(commands))
    {
    }
    void redo() override
    {
        if (m_first) {
            m_first = false;
            return;
        }
        ++g_replaying;
        for (auto& command : m_commands)
            command->Redo();
        --g_replaying;
    }
    void undo() override
    {
        ++g_replaying;
        for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it)
            (*it)->Undo();
        --g_replaying;
    }

private:
    std::vector<std::unique_ptr<ICommand>> m_commands;
    bool m_first = true;
};

} // namespace

CUndoStackCommandManager::CUndoStackCommandManager(QUndoStack* stack)
    : m_stack(stack)
{
}

CUndoStackCommandManager::~CUndoStackCommandManager() = default;

bool CUndoStackCommandManager::IsReplaying() const
{
    return g_replaying > 0;
}

void CUndoStackCommandManager::Execute(ICommand* command)
{
    if (!command)
        return;
    std::unique_ptr<ICommand> owned(command);
    owned->Redo();
    if (m_depth > 0) {
        m_group.push_back(std::move(owned));
        return;
    }
    std::string name = owned->GetName();
    std::vector<std::unique_ptr<ICommand>> one;
    one.push_back(std::move(owned));
    if (m_stack)
        m_stack->push(new CStackEntry(name, std::move(one)));
}

void CUndoStackCommandManager::BeginComplexCommand(const std::string& name)
{
    if (m_depth++ == 0)
        m_groupName = name;
}

void CUndoStackCommandManager::EndComplexCommand()
{
    if (m_depth == 0 || --m_depth > 0)
        return;
    if (m_group.empty())
        return;
    if (m_stack)
        m_stack->push(new CStackEntry(m_groupName, std::move(m_group)));
    m_group.clear();
}

} // namespace fwk
} // namespace pkf
