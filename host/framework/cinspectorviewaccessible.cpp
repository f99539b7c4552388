// CInspectorViewAccessible: the view's children in line order and the names of its rows.
#include "cinspectorviewaccessible.h"

#include "cinspectorgroupaccessible.h"
#include "cqtinspectorview.h"
#include "cqtinspectorviewprivate.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QPointer>

CInspectorViewAccessible::CInspectorViewAccessible(CQTInspectorView* view)
    : QAccessibleWidget(view, QAccessible::Pane)
{
}

CInspectorViewAccessible::~CInspectorViewAccessible()
{
    // The headers' interfaces belong to Qt's cache; they are deleted after
    // the event that deletes us, never from inside the cache's own deletion.
    std::vector<QAccessible::Id> ids;
    for (const auto& group : m_Groups)
        ids.push_back(group.second);
    if (ids.empty() || !QCoreApplication::instance())
        return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [ids]() {
            for (QAccessible::Id id : ids)
                QAccessible::deleteAccessibleInterface(id);
        },
        Qt::QueuedConnection);
}

CQTInspectorView* CInspectorViewAccessible::View() const
{
    return static_cast<CQTInspectorView*>(widget());
}

static void Collect(const std::vector<CInspectorView::sInspectorElement*>& nodes,
                    std::vector<CInspectorView::sInspectorElement*>& out, std::map<std::string, int>& counts)
{
    for (CInspectorView::sInspectorElement* node : nodes) {
        if (node->m_Kind == CInspectorView::eGroup) {
            out.push_back(node);
        } else if (node->m_Kind == CInspectorView::eRow) {
            auto* holder = static_cast<CInspectorView::sInspectorHolder*>(node);
            if (RowQtWidget(holder)) {
                out.push_back(node);
                ++counts[node->m_Label];
            }
        }
        Collect(node->m_Children, out, counts);
    }
}

void CInspectorViewAccessible::Refresh() const
{
    const CQTInspectorView* view = View();
    const CQTInspectorViewPrivate* d = CQTInspectorViewPrivate::Of(view);
    if (m_bFilled && m_Generation == d->m_TreeGeneration)
        return;
    if (d->IsTearingDown()) {
        // Nodes are being deleted: nothing to walk until the tree is whole again.
        m_bFilled = false;
        m_Nodes.clear();
        m_LabelCounts.clear();
        return;
    }
    m_bFilled = true;
    m_Generation = d->m_TreeGeneration;
    m_Nodes.clear();
    m_LabelCounts.clear();
    Collect(view->GetTopLevel(), m_Nodes, m_LabelCounts);
}

int CInspectorViewAccessible::childCount() const
{
    Refresh();
    return static_cast<int>(m_Nodes.size());
}

CInspectorView::sInspectorElement* CInspectorViewAccessible::NodeAt(int index) const
{
    Refresh();
    if (index < 0 || index >= static_cast<int>(m_Nodes.size()))
        return nullptr;
    return m_Nodes[static_cast<std::size_t>(index)];
}

int CInspectorViewAccessible::IndexOfNode(const CInspectorView::sInspectorElement* node) const
{
    Refresh();
    for (std::size_t i = 0; i < m_Nodes.size(); ++i) {
        if (m_Nodes[i] == node)
            return static_cast<int>(i);
    }
    return -1;
}

QAccessibleInterface* CInspectorViewAccessible::child(int index) const
{
    CInspectorView::sInspectorElement* node = NodeAt(index);
    if (!node)
        return nullptr;
    if (node->m_Kind == CInspectorView::eRow)
        return QAccessible::queryAccessibleInterface(RowQtWidget(static_cast<CInspectorView::sInspectorHolder*>(node)));
    std::vector<std::size_t> path = CInspectorGroupAccessible::PathOf(node, View());
    auto it = m_Groups.find(path);
    if (it != m_Groups.end()) {
        if (QAccessibleInterface* header = QAccessible::accessibleInterface(it->second))
            return header;
    }
    auto* header = new CInspectorGroupAccessible(View(), path);
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(header);
    m_Groups[std::move(path)] = id;
    return header;
}

int CInspectorViewAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    if (QObject* object = child->object()) {
        if (!object->isWidgetType())
            return -1;
        const auto& rows = CQTInspectorViewPrivate::Of(View())->m_Rows;
        auto it = rows.find(static_cast<QWidget*>(object));
        return it == rows.end() ? -1 : IndexOfNode(it->second);
    }
    for (int i = 0; i < childCount(); ++i) {
        const CInspectorView::sInspectorElement* node = m_Nodes[static_cast<std::size_t>(i)];
        if (node->m_Kind == CInspectorView::eGroup && this->child(i) == child)
            return i;
    }
    return -1;
}

QAccessibleInterface* CInspectorViewAccessible::childAt(int x, int y) const
{
    CQTInspectorView* view = View();
    const QPoint local = view->mapFromGlobal(QPoint(x, y));
    CInspectorView::sInspectorElement* node = view->HitTest(local);
    if (!node)
        return nullptr;
    const int index = IndexOfNode(node);
    return index < 0 ? nullptr : child(index);
}

QString CInspectorViewAccessible::NameOf(const CInspectorView::sInspectorElement* node) const
{
    Refresh();
    QString name = QString::fromStdString(node->m_Label);
    auto it = m_LabelCounts.find(node->m_Label);
    if (!node->m_Label.empty() && (it == m_LabelCounts.end() || it->second < 2))
        return name;
    // A repeated (or missing) label takes the labels above it.
    for (const CInspectorView::sInspectorElement* p = node->m_pParent; p; p = p->m_pParent) {
        if (!p->m_Label.empty())
            name = name.isEmpty() ? QString::fromStdString(p->m_Label)
                                  : QString::fromStdString(p->m_Label) + QLatin1String(" / ") + name;
    }
    return name;
}

QString CInspectorViewAccessible::RowName(const QWidget* row) const
{
    const auto& rows = CQTInspectorViewPrivate::Of(View())->m_Rows;
    for (const QWidget* w = row; w; w = CQTInspectorView::TreeParent(w)) {
        auto it = rows.find(w);
        if (it != rows.end())
            return NameOf(it->second);
        if (w == View())
            break;
    }
    return QString();
}

void CInspectorViewAccessible::NameRows(CQTInspectorView* view)
{
    // Widgets with interfaces of their own (a text field) read the name set on them.
    auto* iface = dynamic_cast<CInspectorViewAccessible*>(QAccessible::queryAccessibleInterface(view));
    for (const auto& row : CQTInspectorViewPrivate::Of(view)->m_Rows) {
        auto* widget = const_cast<QWidget*>(row.first);
        if (widget->accessibleName().isEmpty() && iface)
            widget->setAccessibleName(iface->NameOf(row.second));
    }
    view->DirtyView();
}
