// CUndoStackCommandManager: wraps ICommands into QUndoCommands.
#include "cundostackcommandmanager.h"

#include "icommand.h"

#include <QString>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>

namespace pkf {
namespace fwk {

namespace {

int g_replaying = 0;

// The id of the entries recorded under a gesture key; QUndoStack asks
// mergeWith only of entries with equal ids.
const int kGestureId = 1;

// One entry on the stack: one command or a named group of them. The commands
// ran already when they were executed, so the first redo() that QUndoStack
// makes on push is skipped.
class CStackEntry final : public QUndoCommand {
public:
    CStackEntry(const std::string& name, std::vector<std::unique_ptr<ICommand>> commands, std::string key)
        : QUndoCommand(QString::fromStdString(name))
        , m_commands(std::move(commands))
        , m_key(std::move(key))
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
    int id() const override { return m_key.empty() ? -1 : kGestureId; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* later = dynamic_cast<const CStackEntry*>(other);
        if (!later || later->m_key != m_key || m_key.empty())
            return false;
        if (CanMergeEach(*later)) {
            // The same items again: each command takes the later end state.
            for (std::size_t index = 0; index < m_commands.size(); ++index)
                m_commands[index]->MergeWith(*later->m_commands[index]);
        } else {
            // Other items: the later commands run after these. The later
            // entry is deleted once merged; its commands are moved here.
            auto& moved = const_cast<CStackEntry*>(later)->m_commands;
            for (auto& command : moved)
                m_commands.push_back(std::move(command));
            moved.clear();
        }
        setText(later->text());
        setObsolete(ChangesNothing());
        return true;
    }

private:
    bool CanMergeEach(const CStackEntry& later) const
    {
        if (later.m_commands.size() != m_commands.size())
            return false;
        for (std::size_t index = 0; index < m_commands.size(); ++index) {
            if (!m_commands[index]->CanMergeWith(*later.m_commands[index]))
                return false;
        }
        return true;
    }
    bool ChangesNothing() const
    {
        return std::all_of(m_commands.begin(), m_commands.end(),
                           [](const std::unique_ptr<ICommand>& command) { return command->ChangesNothing(); });
    }

    std::vector<std::unique_ptr<ICommand>> m_commands;
    std::string m_key;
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
    Push(name, std::move(one));
}

void CUndoStackCommandManager::Push(const std::string& name, std::vector<std::unique_ptr<ICommand>> commands)
{
    if (m_stack)
        m_stack->push(new CStackEntry(name, std::move(commands), m_mergeDepth > 0 ? m_mergeKey : std::string()));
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
    Push(m_groupName, std::move(m_group));
    m_group.clear();
}

void CUndoStackCommandManager::RenameComplexCommand(const std::string& name)
{
    if (m_depth > 0)
        m_groupName = name;
}

void CUndoStackCommandManager::BeginMerging(const std::string& key)
{
    if (m_mergeDepth++ == 0)
        m_mergeKey = key;
}

void CUndoStackCommandManager::EndMerging()
{
    if (m_mergeDepth > 0 && --m_mergeDepth == 0)
        m_mergeKey.clear();
}

} // namespace fwk
} // namespace pkf
