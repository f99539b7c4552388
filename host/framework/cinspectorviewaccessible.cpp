// CInspectorViewAccessible: the view's children in line order and the names of its rows.
#include "cinspectorviewaccessible.h"

#include "cinspectoraccessible.h"
#include "cinspectoratspisignal.h"
#include "cinspectorfocus.h"
#include "cinspectorgroupaccessible.h"
#include "cinspectorrowaccessible.h"
#include "cqtinspectorview.h"
#include "cqtinspectorviewprivate.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QPointer>

// Shows an inspector view to assistive technology as one flat list of children: group headers,
// whose interfaces are made here on demand, and the widgets of the rows. Questions about children
// go through Refresh, which keeps a node list until the tree's generation changes, so an index
// means the same node in NodeAt, IndexOfNode and child. Names and lock reasons are found by
// climbing from a widget to the row that holds it. The static functions work outward instead: they
// put names on widgets, or look up a header here and send focus and expansion events for it.
CInspectorViewAccessible::CInspectorViewAccessible(CQTInspectorView* view)
    : QAccessibleWidget(view, QAccessible::Pane)
    , m_Names(view)
{
}

CInspectorViewAccessible::~CInspectorViewAccessible()
{
    // The headers' interfaces belong to Qt's cache; they are deleted after
    // the event that deletes us, never from inside the cache's own deletion.
    std::vector<QAccessible::Id> ids;
    // Copied out because the queued call runs when this object and its m_Groups are gone.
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

// Walks parents before children and looks into collapsed groups too. Group A with rows a1 and a2,
// followed by row b, gives A, a1, a2, b as children 0 to 3.
static void Collect(const std::vector<CInspectorView::sInspectorElement*>& nodes,
                    std::vector<CInspectorView::sInspectorElement*>& out)
{
    for (CInspectorView::sInspectorElement* node : nodes) {
        if (node->m_Kind == CInspectorView::eGroup) {
            out.push_back(node);
        } else if (node->m_Kind == CInspectorView::eRow) {
            // A row without a widget has no interface to offer, so it gets no index; its children
            // are still walked.
            if (RowQtWidget(static_cast<CInspectorView::sInspectorHolder*>(node)))
                out.push_back(node);
        }
        Collect(node->m_Children, out);
    }
}

// Called from const queries, hence the mutable cache. m_Nodes holds plain pointers into the tree,
// so a change that adds or deletes nodes must also move m_TreeGeneration.
void CInspectorViewAccessible::Refresh() const
{
    const CQTInspectorView* view = View();
    const CQTInspectorViewPrivate* d = CQTInspectorViewPrivate::Of(view);
    // m_Generation starts at 0, so the number alone could not tell a list never filled from a
    // current one.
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

// The order of preference for the name is one set on the widget, then the path of the outer row,
// then the translated word "Inspector". Other kinds of text come from the base class.
QString CInspectorViewAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
        return QAccessibleWidget::text(t);
    // A nested inspector is called after the row that holds it.
    const QString outer = m_Names.OuterPath();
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

// Gives -1 for null and for kinds Collect leaves out, such as deferred nodes.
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
    // Keyed by place and not by node pointer, so an entry stays usable when the tree is rebuilt
    // with new nodes. The third child of the first top-level group has the path {0, 2}.
    std::vector<std::size_t> path = CInspectorGroupAccessible::PathOf(node, View());
    auto it = m_Groups.find(path);
    if (it != m_Groups.end()) {
        // An id can outlast its interface. If Qt no longer knows it, a new header is made below
        // and its id replaces the old one.
        if (QAccessibleInterface* header = QAccessible::accessibleInterface(it->second))
            return header;
    }
    auto* header = new CInspectorGroupAccessible(View(), path);
    // Registering gives the interface to Qt's cache, which owns it from here on; m_Groups keeps
    // just the id.
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(header);
    m_Groups[std::move(path)] = id;
    return header;
}

// An interface with an object can only match a row, found through its widget. One without an
// object is compared with the headers.
int CInspectorViewAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    if (QObject* object = child->object()) {
        // The cast to QWidget below is valid only after this test.
        if (!object->isWidgetType())
            return -1;
        const auto& rows = CQTInspectorViewPrivate::Of(View())->m_Rows;
        auto it = rows.find(static_cast<QWidget*>(object));
        return it == rows.end() ? -1 : IndexOfNode(it->second);
    }
    // childCount() has refreshed m_Nodes, so it can be indexed directly. Asking for child(i) also
    // makes headers that were not asked for before.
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
    // HitTest may return a node that is not in the list; that gives null, not a wrong child.
    const int index = IndexOfNode(node);
    return index < 0 ? nullptr : child(index);
}

QString CInspectorViewAccessible::RowName(const QWidget* row) const
{
    const auto& rows = CQTInspectorViewPrivate::Of(View())->m_Rows;
    // Starts at the widget itself, so both a row and an editor deep inside it lead to the same
    // name. The climb ends at this view, and an empty string means no row was met.
    for (const QWidget* w = row; w; w = CQTInspectorView::TreeParent(w)) {
        auto it = rows.find(w);
        if (it != rows.end())
            return m_Names.NameOf(it->second);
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
        // The nearest reason wins: the row's own, then its group's, then that of the group around
        // it. When none has one, the break below leads to the question about the outer view.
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
    // A screen reader reaches every row: rows not made yet are made now.
    view->BuildAllDeferredRows();
    // Widgets with interfaces of their own (a text field) read the name set on them.
    auto* iface = dynamic_cast<CInspectorViewAccessible*>(QAccessible::queryAccessibleInterface(view));
    // Runs after the deferred rows are built, or they would be missing from m_Rows. A name already
    // set is kept, so calling this again does not overwrite it.
    for (const auto& row : CQTInspectorViewPrivate::Of(view)->m_Rows) {
        auto* widget = const_cast<QWidget*>(row.first);
        // The framework's rows answer their names themselves.
        if (widget->accessibleName().isEmpty() && iface
            && !dynamic_cast<CInspectorRowAccessible*>(QAccessible::queryAccessibleInterface(widget)))
            widget->setAccessibleName(iface->Names().NameOf(row.second));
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
    // Headers have no widget to take the focus, so the view holds it for them. Without a current
    // group no event is sent.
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
    // In this event the state tells which flags changed, not their new values. Both flip on each
    // fold or unfold, so both are set.
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(header, changed);
    CInspectorAccessible::Notify(&event);
    // These carry the new values, always opposite to each other. group can be read here because
    // HeaderOf returns null for a null group.
    CInspectorAtspiSignal::SendState(header, "expanded", group->m_bExpanded);
    CInspectorAtspiSignal::SendState(header, "collapsed", !group->m_bExpanded);
}
