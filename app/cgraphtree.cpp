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

// Builds the rows of the graph tree on demand and finds them by path. Fill makes the library and
// compound rows, and SetLazy marks a row that has more below it. Populate clears that mark and
// makes one level of children, when a row expands or when FindItem walks down a path. AddItem
// records each row that has a path in m_byPath, which lookup, selection and the asset marks rely
// on. Rows keep paths rather than accessors, so Populate resolves them against m_pGraph, which
// must still be alive then.
const int kPathRole = Qt::UserRole;
// Set on compound rows alone; UpdateAssetMarks recognises them by it.
const int kCompoundIdRole = Qt::UserRole + 1;
// What a row has still to make below it (a kind of eLazy), or nothing.
const int kLazyRole = Qt::UserRole + 2;
// The library of a "values" folder, by name.
const int kLibraryRole = Qt::UserRole + 3;

// eNoneLeft must stay 0: a row that was never marked has no data for the role, and toInt() then
// gives 0.
enum eLazy { eNoneLeft = 0, eCompoundNodes, eNodePorts, eSubPorts, eMembers, eLibraryValues };

// A compound or a values folder with at most this many children opens
// expanded when the graph is shown.
const int kExpandedChildren = 1000;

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
    // The asset store is searched with the compound's own item ID, so a compound without a stored
    // asset gets the plain mark.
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
    // Lets the view measure one row instead of all of them, which holds only while every row has
    // the same height.
    setUniformRowHeights(true);
    // Ctrl and Shift clicks make a selection, which the inspector edits at once.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    header()->setStretchLastSection(true);
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
    // setExpanded() raises this signal as well as a click, so rows opened by code are filled the
    // same way.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { Populate(item); });
}

void CGraphTree::SetLazy(QTreeWidgetItem* item, int kind)
{
    item->setData(0, kLazyRole, kind);
    // The row has no children yet, so without this policy it would show no arrow and could not be
    // opened by mouse.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

void CGraphTree::Populate(QTreeWidgetItem* item)
{
    const int kind = item ? item->data(0, kLazyRole).toInt() : eNoneLeft;
    if (kind == eNoneLeft || !m_pGraph)
        return;
    // Cleared before any child is made: a later expansion or lookup then returns early instead of
    // adding the same rows twice.
    item->setData(0, kLazyRole, eNoneLeft);
    // From here the arrow depends on real children, so a row that turns out to be empty loses it.
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    const QString path = GetItemPath(item);
    QString error;
    // A values folder has no path and gets an empty accessor; its case below uses the library name
    // stored on the row instead.
    const UnspecifiedAccessor target
        = path.isEmpty() ? UnspecifiedAccessor() : CItemPath::Resolve(*m_pGraph, path, &error);
    switch (kind) {
    case eCompoundNodes:
        for (NodeIterator nodes = CompoundAccessor(target).GetNodes(); !nodes.IsDone(); nodes.Next()) {
            const NodeAccessor& node = nodes.Get();
            QTreeWidgetItem* nodeItem = AddItem(item, QString::fromStdString(node.GetName()), NodeKindText(node),
                                                CItemPath::Join(path, node.GetName()));
            // An iterator that is done at the start means no ports, so a node with neither kind
            // gets no arrow.
            if (!node.GetPorts().IsDone() || !node.GetAlternatePorts().IsDone())
                SetLazy(nodeItem, eNodePorts);
        }
        break;
    case eNodePorts:
        for (PortDescriptorIterator ports = NodeAccessor(target).GetPorts(); !ports.IsDone(); ports.Next())
            AddPort(item, ports.Get(), path, false);
        for (PortDescriptorIterator ports = NodeAccessor(target).GetAlternatePorts(); !ports.IsDone(); ports.Next())
            AddPort(item, ports.Get(), path, true);
        break;
    case eSubPorts:
        for (PortDescriptorIterator it = PortDescriptorAccessor(target).GetChildPorts(); !it.IsDone(); it.Next())
            AddPort(item, it.Get(), path, false);
        break;
    case eMembers: {
        const DataAccessor data(target);
        const int members = data.GetNbMembers();
        for (int i = 0; i < members; ++i)
            AddData(item, data.GetMemberAt(i), path);
        break;
    }
    case eLibraryValues:
        for (const ItemLibraryAccessor& library : m_pGraph->GetLibraries()) {
            if (QString::fromStdString(library.GetName()) != item->data(0, kLibraryRole).toString())
                continue;
            for (ItemIterator it = library.GetTOC().GetItems(TorvoType::gValue); !it.IsDone(); it.Next()) {
                // The same ownership test as in Fill, so the folder gets the values that Fill
                // counted for it.
                if (it.Get().GetItemLibrary() == library)
                    AddData(item, DataAccessor(it.Get().GetContent()), QLatin1String(CItemPath::kValuesStep));
            }
            break;
        }
        break;
    default:
        break;
    }
}

QTreeWidgetItem* CGraphTree::FindItem(const QString& path)
{
    // Rows already made are answered from the map. Otherwise the parent is found first, by
    // recursion, and then filled: for a compound, node and port path, the compound row is filled
    // to make the node, then the node row to make the port.
    const auto found = m_byPath.find(path);
    if (found != m_byPath.end())
        return found->second;
    // A path of one step has no parent to fill. Compound rows are all made by Fill, so one missing
    // from the map does not exist.
    QStringList steps = CItemPath::Split(path);
    if (steps.size() < 2)
        return nullptr;
    steps.removeLast();
    // A path is at most a few hundred steps deep (the nesting limit of types).
    QTreeWidgetItem* parent = FindItem(CItemPath::JoinSteps(steps));
    // The folders are not in the map, so the recursion finds no parent for a value. The path does
    // not name the library either, so every folder still waiting is filled before the map is
    // searched again.
    if (!parent && steps.size() == 1 && steps.front() == QLatin1String(CItemPath::kValuesStep)) {
        // Values are under a folder of each library.
        for (int i = 0; i < topLevelItemCount(); ++i) {
            for (int j = 0; j < topLevelItem(i)->childCount(); ++j) {
                QTreeWidgetItem* folder = topLevelItem(i)->child(j);
                if (folder->data(0, kLazyRole).toInt() == eLibraryValues)
                    Populate(folder);
            }
        }
        const auto value = m_byPath.find(path);
        return value == m_byPath.end() ? nullptr : value->second;
    }
    if (!parent)
        return nullptr;
    // Does nothing if the parent was filled before; the second search then settles whether the
    // item exists.
    Populate(parent);
    const auto made = m_byPath.find(path);
    return made == m_byPath.end() ? nullptr : made->second;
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
        // emplace keeps the first row of a path. A later row with the same path is still shown,
        // but FindItem returns the first.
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
    // Only a port without a parent port is marked as output; its sub-ports do not repeat the mark.
    if (!port.GetParentPort().IsValid() && !port.IsInput())
        kind += QStringLiteral(", output");
    if (alternate)
        kind += QStringLiteral(", alternate");
    QTreeWidgetItem* item = AddItem(parent, QString::fromStdString(port.GetName()), kind, path);
    if (!IsAssetReference(port.GetType()) && !port.GetChildPorts().IsDone())
        SetLazy(item, eSubPorts);
}

void CGraphTree::AddData(QTreeWidgetItem* parent, const DataAccessor& data, const QString& parentPath)
{
    const QString path = CItemPath::Join(parentPath, data.GetDisplayName());
    QTreeWidgetItem* item
        = AddItem(parent, QString::fromStdString(data.GetDisplayName()), TypeName(data.GetDataType()), path);
    // Members are only counted here; their rows wait for Populate.
    if (!IsAssetReference(data.GetDataType()) && data.GetNbMembers() > 0)
        SetLazy(item, eMembers);
}

void CGraphTree::AddCompound(QTreeWidgetItem* parent, const CGraph& graph, const ItemAccessor& entry)
{
    const CompoundAccessor compound(entry.GetContent());
    const QString id = QString::fromStdString(entry.GetItemID().GetText());
    const QString path = CItemPath::Join(QString(), compound.GetName());
    QTreeWidgetItem* compoundItem
        = AddItem(parent, QString::fromStdString(compound.GetName()), AssetMark(graph, id), path);
    compoundItem->setData(0, kCompoundIdRole, id);
    SetLazy(compoundItem, eCompoundNodes);
    // The limit is inclusive: a compound with 1000 nodes opens expanded, one with 1001 stays
    // closed until it is asked for.
    if (compound.GetNodes().GetCount() <= static_cast<std::size_t>(kExpandedChildren)) {
        // Filled first, so the expansion signal that follows finds nothing left to make.
        Populate(compoundItem);
        compoundItem->setExpanded(true);
    }
}

void CGraphTree::Fill(const CGraph* graph)
{
    clear();
    // clear() deletes the rows, so the pointers in the map are stale. Left in place, they would
    // also win over the new rows, since emplace does not replace an entry.
    m_byPath.clear();
    m_pGraph = graph;
    if (!graph)
        return;

    for (const ItemLibraryAccessor& library : graph->GetLibraries()) {
        if (library == graph->GetBuiltinLibrary())
            continue; // types only: nothing to inspect
        QTreeWidgetItem* libraryItem
            = AddItem(nullptr, QString::fromStdString(library.GetName()), QStringLiteral("library"), QString());
        QTreeWidgetItem* valuesItem = nullptr;
        int values = 0;

        for (ItemIterator it = library.GetTOC().GetItems(nullptr); !it.IsDone(); it.Next()) {
            const ItemAccessor& entry = it.Get();
            if (!(entry.GetItemLibrary() == library))
                continue;
            const std::string itemType = entry.GetItemType();
            if (itemType == TorvoType::gCompound) {
                AddCompound(libraryItem, *graph, entry);
            } else if (itemType == TorvoType::gValue) {
                // The folder is made at the first value, so a library without values shows none.
                if (!valuesItem) {
                    valuesItem = AddItem(libraryItem, QLatin1String(CItemPath::kValuesStep),
                                         QStringLiteral("data values"), QString());
                    valuesItem->setData(0, kLibraryRole, QString::fromStdString(library.GetName()));
                    SetLazy(valuesItem, eLibraryValues);
                }
                // Counts values without making their rows, so that a large folder can stay closed
                // at no cost.
                ++values;
            }
        }
        if (valuesItem && values <= kExpandedChildren) {
            Populate(valuesItem);
            valuesItem->setExpanded(true);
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
        // Rows other than compounds have no ID and give an empty string here.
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
    // The first path that has a row becomes the current item, even when earlier paths in the list
    // were not found.
    QTreeWidgetItem* first = nullptr;
    bool all = true;
    for (const QString& path : paths) {
        QTreeWidgetItem* found = FindItem(path);
        if (!found) {
            all = false;
            continue;
        }
        // Opens every ancestor, since a row inside a closed parent would be selected but not
        // visible.
        for (QTreeWidgetItem* up = found->parent(); up; up = up->parent())
            up->setExpanded(true);
        const QModelIndex index = indexFromItem(found);
        selection.select(index, index);
        if (!first)
            first = found;
    }
    // Reached when no path was found and also for an empty list; both clear the selection and
    // answer false.
    if (!first) {
        clearSelection();
        return false;
    }
    // NoUpdate moves the current item without touching the selection, leaving the next call as the
    // single selection change.
    selectionModel()->setCurrentIndex(indexFromItem(first), QItemSelectionModel::NoUpdate);
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollToItem(first);
    return all;
}

QStringList CGraphTree::GetSelectedPaths() const
{
    QStringList paths;
    QTreeWidgetItem* current = currentItem();
    // The current item can be unselected, for instance after a Ctrl click on it, and is then left
    // out.
    if (current && current->isSelected() && !GetItemPath(current).isEmpty())
        paths << GetItemPath(current);
    // The iterator takes a non-const tree; the loop only reads from it.
    for (QTreeWidgetItemIterator it(const_cast<CGraphTree*>(this), QTreeWidgetItemIterator::Selected); *it; ++it) {
        const QString path = GetItemPath(*it);
        // The current item was handled above, so skipping it here keeps it from being listed
        // twice.
        if (*it != current && !path.isEmpty())
            paths << path;
    }
    return paths;
}

void CGraphTree::keyPressEvent(QKeyEvent* event)
{
    QTreeWidgetItem* current = currentItem();
    // Without a current item there are no siblings to choose from, so the base class handles the
    // key.
    if (!event->matches(QKeySequence::SelectAll) || !current) {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    QTreeWidgetItem* parent = current->parent();
    const int count = parent ? parent->childCount() : topLevelItemCount();
    QItemSelection selection;
    for (int index = 0; index < count; ++index) {
        QTreeWidgetItem* sibling = parent ? parent->child(index) : topLevelItem(index);
        // Siblings without a path, such as a values folder beside compounds, are left out because
        // they cannot be inspected.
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
