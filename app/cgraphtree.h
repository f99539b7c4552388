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
// library rows and the "values" folders carry none.
class CGraphTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit CGraphTree(QWidget* parent = nullptr);
    ~CGraphTree() override;

    // Rebuilds the tree from graph (empty for null). The graph is read now only.
    void Fill(const torvo::datamodel::CGraph* graph);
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
    QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, const QString& name, const QString& kind, const QString& path);
    // A port and, below it, its sub-ports.
    void AddPort(QTreeWidgetItem* parent, const torvo::datamodel::PortDescriptorAccessor& port,
                 const QString& parentPath, bool alternate);
    // A data value and, below it, its members.
    void AddData(QTreeWidgetItem* parent, const torvo::datamodel::DataAccessor& data, const QString& parentPath);
    // A compound of graph (entry is its table entry) with its nodes and their ports.
    void AddCompound(QTreeWidgetItem* parent, const torvo::datamodel::CGraph& graph,
                     const torvo::datamodel::ItemAccessor& entry);
    std::map<QString, QTreeWidgetItem*> m_byPath;
};
