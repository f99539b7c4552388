// CGraphTree: fills the graph tree and finds its items by path.
#include "cgraphtree.h"

#include "cassetstore.h"
#include "cgraph.h"
#include "citempath.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidgetItemIterator>

using namespace torvo::datamodel;

namespace {

const int kPathRole = Qt::UserRole;
const int kCompoundIdRole = Qt::UserRole + 1;

QString TypeName(const TypeAccessor& type)
{
    return QString::fromStdString(type.GetTypeAsString(true));
}

// Asset references are one row in the inspector; their identifier bytes
// are not worth a tree branch.
bool IsAssetReference(const TypeAccessor& type)
{
    return type.IsValid() && type.GetTypeAsString(false) == BuiltinTypes::gAssetRef;
}

QString NodeKindText(const NodeAccessor& node)
{
    switch (node.GetNodeKind()) {
    case NodeAccessor::eSetData:
        return QStringLiteral("set-data node");
    case NodeAccessor::eGetData:
        return QStringLiteral("get-data node");
    default:
        return QStringLiteral("node");
    }
}

QString AssetMark(const CGraph& graph, const QString& compoundId)
{
    const kel4::KELHandle<kel4::CValueAsset> asset
        = graph.GetAssetStore().GetValueAsset(kel4::DbObjectId(compoundId.toStdString()));
    if (!asset.IsValid())
        return QStringLiteral("compound");
    return asset->IsReadOnly() ? QStringLiteral("compound, read-only asset") : QStringLiteral("compound, asset");
}

} // namespace

CGraphTree::CGraphTree(QWidget* parent)
    : QTreeWidget(parent)
{
    setColumnCount(2);
    setHeaderLabels({ QStringLiteral("Item"), QStringLiteral("Type") });
    setUniformRowHeights(true);
    // Ctrl and Shift clicks make a selection, which the inspector edits at once.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    header()->setStretchLastSection(true);
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
}

CGraphTree::~CGraphTree() = default;

QTreeWidgetItem* CGraphTree::AddItem(QTreeWidgetItem* parent, const QString& name, const QString& kind,
                                     const QString& path)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, name);
    item->setText(1, kind);
    if (!path.isEmpty()) {
        item->setData(0, kPathRole, path);
        item->setToolTip(0, path);
        m_byPath.emplace(path, item);
    } else {
        // Libraries and folders only group: there is nothing to inspect.
        item->setFlags(Qt::ItemIsEnabled);
    }
    return item;
}

void CGraphTree::AddPort(QTreeWidgetItem* parent, const PortDescriptorAccessor& port, const QString& parentPath,
                         bool alternate)
{
    const QString path = CItemPath::Join(parentPath, port.GetName());
    QString kind = TypeName(port.GetType());
    if (!port.GetParentPort().IsValid() && !port.IsInput())
        kind += QStringLiteral(", output");
    if (alternate)
        kind += QStringLiteral(", alternate");
    QTreeWidgetItem* item = AddItem(parent, QString::fromStdString(port.GetName()), kind, path);
    if (IsAssetReference(port.GetType()))
        return;
    for (PortDescriptorIterator it = port.GetChildPorts(); !it.IsDone(); it.Next())
        AddPort(item, it.Get(), path, false);
}

void CGraphTree::AddData(QTreeWidgetItem* parent, const DataAccessor& data, const QString& parentPath)
{
    const QString path = CItemPath::Join(parentPath, data.GetDisplayName());
    QTreeWidgetItem* item
        = AddItem(parent, QString::fromStdString(data.GetDisplayName()), TypeName(data.GetDataType()), path);
    if (IsAssetReference(data.GetDataType()))
        return;
    const int members = data.GetNbMembers();
    for (int i = 0; i < members; ++i)
        AddData(item, data.GetMemberAt(i), path);
}

void CGraphTree::AddCompound(QTreeWidgetItem* parent, const CGraph& graph, const ItemAccessor& entry)
{
    const CompoundAccessor compound(entry.GetContent());
    const QString id = QString::fromStdString(entry.GetItemID().GetText());
    const QString path = CItemPath::Join(QString(), compound.GetName());
    QTreeWidgetItem* compoundItem
        = AddItem(parent, QString::fromStdString(compound.GetName()), AssetMark(graph, id), path);
    compoundItem->setData(0, kCompoundIdRole, id);
    for (NodeIterator nodes = compound.GetNodes(); !nodes.IsDone(); nodes.Next()) {
        const NodeAccessor& node = nodes.Get();
        const QString nodePath = CItemPath::Join(path, node.GetName());
        QTreeWidgetItem* nodeItem
            = AddItem(compoundItem, QString::fromStdString(node.GetName()), NodeKindText(node), nodePath);
        for (PortDescriptorIterator ports = node.GetPorts(); !ports.IsDone(); ports.Next())
            AddPort(nodeItem, ports.Get(), nodePath, false);
        for (PortDescriptorIterator ports = node.GetAlternatePorts(); !ports.IsDone(); ports.Next())
            AddPort(nodeItem, ports.Get(), nodePath, true);
    }
    compoundItem->setExpanded(true);
}

void CGraphTree::Fill(const CGraph* graph)
{
    clear();
    m_byPath.clear();
    if (!graph)
        return;

    for (const ItemLibraryAccessor& library : graph->GetLibraries()) {
        if (library == graph->GetBuiltinLibrary())
            continue; // types only: nothing to inspect
        QTreeWidgetItem* libraryItem
            = AddItem(nullptr, QString::fromStdString(library.GetName()), QStringLiteral("library"), QString());
        QTreeWidgetItem* valuesItem = nullptr;

        for (ItemIterator it = library.GetTOC().GetItems(nullptr); !it.IsDone(); it.Next()) {
            const ItemAccessor& entry = it.Get();
            if (!(entry.GetItemLibrary() == library))
                continue;
            const std::string itemType = entry.GetItemType();
            if (itemType == TorvoType::gCompound) {
                AddCompound(libraryItem, *graph, entry);
            } else if (itemType == TorvoType::gValue) {
                if (!valuesItem)
                    valuesItem = AddItem(libraryItem, QLatin1String(CItemPath::kValuesStep),
                                         QStringLiteral("data values"), QString());
                AddData(valuesItem, DataAccessor(entry.GetContent()), QLatin1String(CItemPath::kValuesStep));
                valuesItem->setExpanded(true);
            }
        }
        libraryItem->setExpanded(true);
    }
    resizeColumnToContents(0);
}

void CGraphTree::UpdateAssetMarks(const CGraph* graph)
{
    if (!graph)
        return;
    for (const auto& entry : m_byPath) {
        const QString id = entry.second->data(0, kCompoundIdRole).toString();
        if (!id.isEmpty())
            entry.second->setText(1, AssetMark(*graph, id));
    }
}

bool CGraphTree::SelectPath(const QString& path)
{
    return SelectPaths(QStringList(path));
}

bool CGraphTree::SelectPaths(const QStringList& paths)
{
    // One change of the selection: the inspector fills once.
    QItemSelection selection;
    QTreeWidgetItem* first = nullptr;
    bool all = true;
    for (const QString& path : paths) {
        const auto found = m_byPath.find(path);
        if (found == m_byPath.end()) {
            all = false;
            continue;
        }
        for (QTreeWidgetItem* up = found->second->parent(); up; up = up->parent())
            up->setExpanded(true);
        const QModelIndex index = indexFromItem(found->second);
        selection.select(index, index);
        if (!first)
            first = found->second;
    }
    if (!first) {
        clearSelection();
        return false;
    }
    selectionModel()->setCurrentIndex(indexFromItem(first), QItemSelectionModel::NoUpdate);
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollToItem(first);
    return all;
}

QStringList CGraphTree::GetSelectedPaths() const
{
    QStringList paths;
    QTreeWidgetItem* current = currentItem();
    if (current && current->isSelected() && !GetItemPath(current).isEmpty())
        paths << GetItemPath(current);
    for (QTreeWidgetItemIterator it(const_cast<CGraphTree*>(this), QTreeWidgetItemIterator::Selected); *it; ++it) {
        const QString path = GetItemPath(*it);
        if (*it != current && !path.isEmpty())
            paths << path;
    }
    return paths;
}

void CGraphTree::keyPressEvent(QKeyEvent* event)
{
    QTreeWidgetItem* current = currentItem();
    if (!event->matches(QKeySequence::SelectAll) || !current) {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    QTreeWidgetItem* parent = current->parent();
    const int count = parent ? parent->childCount() : topLevelItemCount();
    QItemSelection selection;
    for (int index = 0; index < count; ++index) {
        QTreeWidgetItem* sibling = parent ? parent->child(index) : topLevelItem(index);
        if (!GetItemPath(sibling).isEmpty()) {
            const QModelIndex at = indexFromItem(sibling);
            selection.select(at, at);
        }
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    event->accept();
}

QString CGraphTree::GetItemPath(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kPathRole).toString() : QString();
}
