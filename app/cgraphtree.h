// The tree of the open graph: libraries, compounds, nodes, ports and data values.
#pragma once

#include "torvodatamodel.h"

#include <QString>
#include <QTreeWidget>

#include <map>

namespace torvo {
namespace datamodel {
class CGraph;
}
} // namespace torvo

// Every item that can be inspected carries its path (CItemPath form); the
// library rows and the "values" folders carry none. Rows are made when their
// parent is first expanded or a path asks for them, so that the tree of a
// graph of millions of ports costs the rows shown, not one row per port.
class CGraphTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit CGraphTree(QWidget* parent = nullptr);
    ~CGraphTree() override;

    // Rebuilds the tree from graph (empty for null). graph must stay until the
    // next Fill: the rows below a parent are read from it when it is expanded.
    void Fill(const torvo::datamodel::CGraph* graph);
    // The row of the item with that path, made (with its parents) if need
    // be; null when there is none.
    QTreeWidgetItem* FindItem(const QString& path);
    // Makes the item with that path current (expanding its parents); false
    // when there is none.
    bool SelectPath(const QString& path);
    // Selects the items with those paths, the first one current; false when
    // one of them has no item (the others are selected all the same).
    bool SelectPaths(const QStringList& paths);
    // The paths of the selected items: the current item's first, then the
    // others in tree order.
    QStringList GetSelectedPaths() const;
    // Updates the read-only mark of the compounds from graph's asset store.
    void UpdateAssetMarks(const torvo::datamodel::CGraph* graph);

    static QString GetItemPath(const QTreeWidgetItem* item);

protected:
    // Ctrl+A selects the current item and its siblings (the nodes of a
    // compound, the ports of a node), not the whole tree.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Makes the rows below item once, on its first expansion or lookup.
    void Populate(QTreeWidgetItem* item);
    // Marks item as having rows still to make below it.
    static void SetLazy(QTreeWidgetItem* item, int kind);
    QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, const QString& name, const QString& kind, const QString& path);
    // A port (its sub-ports come with its expansion).
    void AddPort(QTreeWidgetItem* parent, const torvo::datamodel::PortDescriptorAccessor& port,
                 const QString& parentPath, bool alternate);
    // A data value (its members come with its expansion).
    void AddData(QTreeWidgetItem* parent, const torvo::datamodel::DataAccessor& data, const QString& parentPath);
    // A compound of graph (entry is its table entry); its nodes come with its expansion.
    void AddCompound(QTreeWidgetItem* parent, const torvo::datamodel::CGraph& graph,
                     const torvo::datamodel::ItemAccessor& entry);
    std::map<QString, QTreeWidgetItem*> m_byPath;
    const torvo::datamodel::CGraph* m_pGraph = nullptr;
};
