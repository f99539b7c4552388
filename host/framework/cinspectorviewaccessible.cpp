// CInspectorViewAccessible: the view's children in line order and the names of its rows.
#include "cinspectorviewaccessible.h"

#include "cinspectoraccessible.h"
#include "cinspectoratspisignal.h"
#include "cinspectorfocus.h"
#include "cinspectorgroupaccessible.h"
#include "cinspectorrowaccessible.h"
#include "cqtinspectorview.h"
#include "cqtinspectorviewprivate.h"
#include "iinspectorrowextension.h"

#include <QAccessible>
#include <QApplication>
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
                    std::vector<CInspectorView::sInspectorElement*>& out)
{
    for (CInspectorView::sInspectorElement* node : nodes) {
        if (node->m_Kind == CInspectorView::eGroup) {
            out.push_back(node);
        } else if (node->m_Kind == CInspectorView::eRow) {
            if (RowQtWidget(static_cast<CInspectorView::sInspectorHolder*>(node)))
                out.push_back(node);
        }
        Collect(node->m_Children, out);
    }
}

// What a row is called before any path: its label; a cell of a single line
// and a count row also say the line or group they belong to ("offset x").
static QString OwnName(const CInspectorView::sInspectorElement* node)
{
    QString name = QString::fromStdString(node->m_Label);
    const CInspectorView::sInspectorElement* parent = node->m_pParent;
    if (!parent || parent->m_Label.empty() || node->m_Kind != CInspectorView::eRow)
        return name;
    bool joins = parent->m_Kind == CInspectorView::eSingleLineContainer;
    if (!joins) {
        auto* holder = const_cast<CInspectorView::sInspectorHolder*>(static_cast<const CInspectorView::sInspectorHolder*>(node));
        CInspectorView::sInspectorHolder* found = nullptr;
        IInspectorRowExtension* extension = IInspectorRowExtension::Of(RowQtWidget(holder), &found);
        joins = extension && found == holder && extension->IsCount(holder);
    }
    if (!joins)
        return name;
    const QString line = QString::fromStdString(parent->m_Label);
    return name.isEmpty() ? line : line + QLatin1Char(' ') + name;
}

// The view of a nested inspector inside row widget, or null.
static CQTInspectorView* NestedView(QWidget* widget)
{
    if (!widget)
        return nullptr;
    if (auto* view = qobject_cast<CQTInspectorView*>(widget))
        return view;
    return widget->findChild<CQTInspectorView*>();
}

void CInspectorViewAccessible::CountNodes(const std::vector<CInspectorView::sInspectorElement*>& nodes,
                                          std::map<QString, int>& counts, CountedViews& counted)
{
    for (CInspectorView::sInspectorElement* node : nodes) {
        if (node->m_Kind == CInspectorView::eRow) {
            QWidget* widget = RowQtWidget(static_cast<CInspectorView::sInspectorHolder*>(node));
            if (CQTInspectorView* nested = NestedView(widget))
                CountView(nested, counts, counted);
            else if (widget)
                ++counts[OwnName(node)];
        }
        CountNodes(node->m_Children, counts, counted);
    }
}

void CInspectorViewAccessible::CountView(const CQTInspectorView* view, std::map<QString, int>& counts,
                                         CountedViews& counted)
{
    const CQTInspectorViewPrivate* d = CQTInspectorViewPrivate::Of(view);
    if (d->IsTearingDown())
        return;
    counted.emplace_back(const_cast<CQTInspectorView*>(view), d->m_TreeGeneration);
    CountNodes(view->GetTopLevel(), counts, counted);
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
        return;
    }
    m_bFilled = true;
    m_Generation = d->m_TreeGeneration;
    m_Nodes.clear();
    Collect(view->GetTopLevel(), m_Nodes);
}

CInspectorViewAccessible* CInspectorViewAccessible::Root() const
{
    CQTInspectorView* root = View();
    while (CQTInspectorView* outer = CInspectorAccessible::ViewOf(root))
        root = outer;
    if (root == View())
        return const_cast<CInspectorViewAccessible*>(this);
    auto* iface = dynamic_cast<CInspectorViewAccessible*>(QAccessible::queryAccessibleInterface(root));
    return iface ? iface : const_cast<CInspectorViewAccessible*>(this);
}

void CInspectorViewAccessible::RefreshCounts() const
{
    bool stale = m_Counted.empty();
    for (const auto& counted : m_Counted)
        stale = stale || !counted.first || CQTInspectorViewPrivate::Of(counted.first)->m_TreeGeneration != counted.second;
    if (!stale)
        return;
    m_NameCounts.clear();
    m_Counted.clear();
    CountView(View(), m_NameCounts, m_Counted);
}

int CInspectorViewAccessible::CountOf(const QString& name) const
{
    CInspectorViewAccessible* root = Root();
    root->RefreshCounts();
    auto it = root->m_NameCounts.find(name);
    return it == root->m_NameCounts.end() ? 0 : it->second;
}

QString CInspectorViewAccessible::OuterPath() const
{
    CQTInspectorView* outer = CInspectorAccessible::ViewOf(View());
    auto* iface = outer ? dynamic_cast<CInspectorViewAccessible*>(QAccessible::queryAccessibleInterface(outer)) : nullptr;
    if (!iface)
        return QString();
    const auto& rows = CQTInspectorViewPrivate::Of(outer)->m_Rows;
    for (const QWidget* w = View(); w && w != outer; w = CQTInspectorView::TreeParent(w)) {
        auto it = rows.find(w);
        if (it == rows.end())
            continue;
        QStringList labels;
        for (const CInspectorView::sInspectorElement* p = it->second; p; p = p->m_pParent) {
            if (!p->m_Label.empty())
                labels.prepend(QString::fromStdString(p->m_Label));
        }
        const QString above = iface->OuterPath();
        if (!above.isEmpty())
            labels.prepend(above);
        return labels.join(QLatin1String(" / "));
    }
    return QString();
}

QString CInspectorViewAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
        return QAccessibleWidget::text(t);
    // A nested inspector is called after the row that holds it.
    const QString outer = OuterPath();
    return outer.isEmpty() ? QCoreApplication::translate("CInspectorViewAccessible", "Inspector") : outer;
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
    const QString own = OwnName(node);
    if (!own.isEmpty() && CountOf(own) < 2)
        return own;
    // A repeated (or missing) name takes the labels above it, up through
    // the views around this one.
    QStringList labels;
    if (!own.isEmpty())
        labels << own;
    const CInspectorView::sInspectorElement* p = node->m_pParent;
    // A cell's or count's name holds its line's or group's label already.
    if (p && own != QString::fromStdString(node->m_Label))
        p = p->m_pParent;
    for (; p; p = p->m_pParent) {
        if (!p->m_Label.empty())
            labels.prepend(QString::fromStdString(p->m_Label));
    }
    const QString outer = OuterPath();
    if (!outer.isEmpty())
        labels.prepend(outer);
    return labels.join(QLatin1String(" / "));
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

QString CInspectorViewAccessible::LockOf(const QWidget* row) const
{
    const auto& rows = CQTInspectorViewPrivate::Of(View())->m_Rows;
    for (const QWidget* w = row; w && w != View(); w = CQTInspectorView::TreeParent(w)) {
        auto it = rows.find(w);
        if (it == rows.end())
            continue;
        for (const CInspectorView::sInspectorElement* p = it->second; p; p = p->m_pParent) {
            if (!p->m_LockReason.empty())
                return QString::fromStdString(p->m_LockReason);
        }
        break;
    }
    // A nested inspector inside a locked group of the view around it.
    return CInspectorAccessible::LockOf(View());
}

void CInspectorViewAccessible::NameRows(CQTInspectorView* view)
{
    // Widgets with interfaces of their own (a text field) read the name set on them.
    auto* iface = dynamic_cast<CInspectorViewAccessible*>(QAccessible::queryAccessibleInterface(view));
    for (const auto& row : CQTInspectorViewPrivate::Of(view)->m_Rows) {
        auto* widget = const_cast<QWidget*>(row.first);
        // The framework's rows answer their names themselves.
        if (widget->accessibleName().isEmpty() && iface
            && !dynamic_cast<CInspectorRowAccessible*>(QAccessible::queryAccessibleInterface(widget)))
            widget->setAccessibleName(iface->NameOf(row.second));
    }
    view->DirtyView();
}

QAccessibleInterface* CInspectorViewAccessible::HeaderOf(const CInspectorView::sInspectorElement* group) const
{
    const int index = group && group->m_Kind == CInspectorView::eGroup ? IndexOfNode(group) : -1;
    return index < 0 ? nullptr : child(index);
}

void CInspectorViewAccessible::NotifyFocus(CQTInspectorView* view)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    if (focus == view) {
        auto* iface = dynamic_cast<CInspectorViewAccessible*>(QAccessible::queryAccessibleInterface(view));
        QAccessibleInterface* header = iface ? iface->HeaderOf(CQTInspectorViewPrivate::Of(view)->m_Keyboard.CurrentGroup()) : nullptr;
        if (header) {
            QAccessibleEvent event(header, QAccessible::Focus);
            CInspectorAccessible::Notify(&event);
        }
        return;
    }
    // Only a row the focus went on to from this view, not one elsewhere.
    if (!CInspectorFocus::HoldsFocus(view) && CInspectorAccessible::ViewOf(focus) != view)
        return;
    QAccessibleEvent event(focus, QAccessible::Focus);
    CInspectorAccessible::Notify(&event);
}

void CInspectorViewAccessible::NotifyExpanded(CQTInspectorView* view, const CInspectorView::sInspectorElement* group)
{
    auto* iface = dynamic_cast<CInspectorViewAccessible*>(QAccessible::queryAccessibleInterface(view));
    QAccessibleInterface* header = iface ? iface->HeaderOf(group) : nullptr;
    if (!header)
        return;
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(header, changed);
    CInspectorAccessible::Notify(&event);
    CInspectorAtspiSignal::SendState(header, "expanded", group->m_bExpanded);
    CInspectorAtspiSignal::SendState(header, "collapsed", !group->m_bExpanded);
}
