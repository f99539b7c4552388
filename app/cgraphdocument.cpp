// CGraphDocument: loading, saving and closing the open graph.
#include "cgraphdocument.h"

#include "cgraph.h"
#include "cgraphfile.h"
#include "cundostackcommandmanager.h"

#include <QFileInfo>

// Keeps one graph, its absolute path and its undo stack in step. Replace and the destructor both
// go through Close, and a successful save marks the stack's present state as the clean one that
// IsModified compares with. The command manager works on a pointer to m_stack, so the stack is
// declared first and is destroyed after it.
CGraphDocument::CGraphDocument()
    : m_manager(new pkf::fwk::CUndoStackCommandManager(&m_stack))
{
}

CGraphDocument::~CGraphDocument()
{
    Close();
}

std::unique_ptr<torvo::datamodel::CGraph> CGraphDocument::Read(const QString& path, QString* error)
{
    std::string message;
    std::unique_ptr<torvo::datamodel::CGraph> graph
        = torvo::datamodel::CGraphFile::Load(QFile::encodeName(path).toStdString(), &message);
    if (!graph) {
        *error = QString::fromStdString(message);
        // A failure without a message still has to give the user some text, so the path is named
        // instead.
        if (error->isEmpty())
            *error = QStringLiteral("%1: cannot be loaded").arg(path);
    }
    return graph;
}

void CGraphDocument::Replace(std::unique_ptr<torvo::datamodel::CGraph> graph, const QString& path)
{
    Close();
    m_graph = std::move(graph);
    // Stored as an absolute path, so a later change of the working directory does not change which
    // file is meant.
    m_path = QFileInfo(path).absoluteFilePath();
}

bool CGraphDocument::SaveAs(const QString& path, QString* error)
{
    if (!m_graph) {
        *error = QStringLiteral("no graph is open");
        return false;
    }
    std::string message;
    if (!torvo::datamodel::CGraphFile::Save(*m_graph, QFile::encodeName(path).toStdString(), &message)) {
        *error = QString::fromStdString(message);
        if (error->isEmpty())
            *error = QStringLiteral("%1: cannot be written").arg(path);
        // A failed write leaves before the path and the clean mark are touched, so the document
        // keeps its old file and its modified state.
        return false;
    }
    m_path = QFileInfo(path).absoluteFilePath();
    m_stack.setClean();
    return true;
}

void CGraphDocument::Close()
{
    m_stack.clear();
    m_graph.reset();
    m_path.clear();
}

pkf::fwk::ICommandManager* CGraphDocument::GetCommandManager() const
{
    return m_manager.get();
}
