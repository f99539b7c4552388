// The open graph: the graph itself, its file and its undo history.
#pragma once

#include <QString>
#include <QUndoStack>

#include <memory>

namespace torvo {
namespace datamodel {
class CGraph;
}
} // namespace torvo
namespace pkf {
namespace fwk {
class CUndoStackCommandManager;
class ICommandManager;
}
} // namespace pkf

class CGraphDocument {
public:
    CGraphDocument();
    // Empties the undo history before the graph goes: commands refer to it.
    ~CGraphDocument();

    // Reads the graph in path; null with error set to the loader's message
    // when it does not load. The caller owns the result.
    static std::unique_ptr<torvo::datamodel::CGraph> Read(const QString& path, QString* error);
    // Drops the open graph and its history, and takes graph, read from path.
    void Replace(std::unique_ptr<torvo::datamodel::CGraph> graph, const QString& path);
    // Writes the graph to path; on success path becomes the document's file
    // and the history is marked clean.
    bool SaveAs(const QString& path, QString* error);
    // Empties the history and drops the graph.
    void Close();

    bool HasGraph() const { return m_graph != nullptr; }
    // The open graph; null when none. Owned by the document.
    torvo::datamodel::CGraph* GetGraph() const { return m_graph.get(); }
    const QString& GetPath() const { return m_path; }
    // The history of every edit of the open graph (owned by the document).
    QUndoStack* GetUndoStack() { return &m_stack; }
    // Records the plug-in's writes on the undo stack.
    pkf::fwk::ICommandManager* GetCommandManager() const;
    bool IsModified() const { return !m_stack.isClean(); }

    CGraphDocument(const CGraphDocument&) = delete;
    CGraphDocument& operator=(const CGraphDocument&) = delete;

private:
    QUndoStack m_stack;
    std::unique_ptr<pkf::fwk::CUndoStackCommandManager> m_manager;
    std::unique_ptr<torvo::datamodel::CGraph> m_graph;
    QString m_path;
};
