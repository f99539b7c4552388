// CInspectorGroupAccessible: a group header's role, expanded state and fold action.
#include "cinspectorgroupaccessible.h"

#include "cinspectorstyle.h"
#include "cqtinspectorview.h"
#include "cqtinspectorviewprivate.h"
#include "iinspectorrowextension.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>

// Only the view and the path are kept, never a group pointer. Each answer about the group starts
// with Group(), which walks the path again, so the object may outlive a refill. A path names a
// place: if a refill puts another group there, this object speaks for that one.
CInspectorGroupAccessible::CInspectorGroupAccessible(CQTInspectorView* view, std::vector<std::size_t> path)
    : m_pView(view)
    , m_Path(std::move(path))
{
}

// Each index picks a child one level further down: {2, 0} is the first child of the third
// top-level node. An index past the end of its level, an empty path or a node that is not a group
// gives null, so a stale path is refused rather than followed.
CInspectorView::sInspectorElement* CInspectorGroupAccessible::Find(const CQTInspectorView* view,
                                                                   const std::vector<std::size_t>& path)
{
    if (!view || path.empty())
        return nullptr;
    const std::vector<CInspectorView::sInspectorElement*>* level = &view->GetTopLevel();
    CInspectorView::sInspectorElement* node = nullptr;
    for (std::size_t index : path) {
        if (index >= level->size())
            return nullptr;
        node = (*level)[index];
        level = &node->m_Children;
    }
    return node && node->m_Kind == CInspectorView::eGroup ? node : nullptr;
}

// Climbs from node to the top, noting its index among its siblings at each level, then reverses
// the list. The first child of the third top-level node collects 0, then 2, and comes out as {2,
// 0}. A null node gives an empty path, which Find refuses.
std::vector<std::size_t> CInspectorGroupAccessible::PathOf(const CInspectorView::sInspectorElement* node,
                                                           const CQTInspectorView* view)
{
    std::vector<std::size_t> path;
    for (; node; node = node->m_pParent) {
        const std::vector<CInspectorView::sInspectorElement*>& siblings =
            node->m_pParent ? node->m_pParent->m_Children : view->GetTopLevel();
        const auto it = std::find(siblings.begin(), siblings.end(), node);
        // For a node missing from its siblings this is the list's size, an index Find rejects as
        // out of range.
        path.push_back(static_cast<std::size_t>(it - siblings.begin()));
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// Names what the action would do from the given state, so an expanded group offers Collapse. The
// name is translated: callers must compare against this function's result, not a fixed word.
QString CInspectorGroupAccessible::ExpandAction(bool expanded)
{
    return expanded ? QCoreApplication::translate("CInspectorGroupAccessible", "Collapse")
                    : QCoreApplication::translate("CInspectorGroupAccessible", "Expand");
}

CInspectorView::sInspectorElement* CInspectorGroupAccessible::Group() const
{
    return Find(m_pView, m_Path);
}

bool CInspectorGroupAccessible::isValid() const
{
    return Group() != nullptr;
}

QObject* CInspectorGroupAccessible::object() const
{
    return nullptr;
}

QWindow* CInspectorGroupAccessible::window() const
{
    // Null as well while the view's window has no native handle yet.
    return m_pView ? m_pView->window()->windowHandle() : nullptr;
}

QAccessibleInterface* CInspectorGroupAccessible::parent() const
{
    return m_pView ? QAccessible::queryAccessibleInterface(m_pView.data()) : nullptr;
}

QAccessibleInterface* CInspectorGroupAccessible::child(int /*index*/) const
{
    return nullptr;
}

int CInspectorGroupAccessible::childCount() const
{
    return 0;
}

int CInspectorGroupAccessible::indexOfChild(const QAccessibleInterface* /*child*/) const
{
    return -1;
}

QAccessibleInterface* CInspectorGroupAccessible::childAt(int /*x*/, int /*y*/) const
{
    return nullptr;
}

QString CInspectorGroupAccessible::text(QAccessible::Text t) const
{
    const CInspectorView::sInspectorElement* group = Group();
    if (!group)
        return QString();
    switch (t) {
    case QAccessible::Name:
        return QString::fromStdString(group->m_Label);
    case QAccessible::Description: {
        // The parts are joined into one line, as in "group, collapsed, reason. First line. Second
        // line".
        QString description = group->m_bExpanded
            ? QCoreApplication::translate("CInspectorGroupAccessible", "group, expanded")
            : QCoreApplication::translate("CInspectorGroupAccessible", "group, collapsed");
        // The lock drawn on the header, with its tooltip's reason.
        if (!group->m_LockReason.empty())
            description += QStringLiteral(", ") + QString::fromStdString(group->m_LockReason);
        // Then what the header's tooltip says the group stands for, its lines as sentences.
        IInspectorRowExtension* extension = m_pView ? m_pView->GetRowExtension() : nullptr;
        const QString about = extension ? extension->LabelToolTip(Group()) : QString();
        for (const QString& line : about.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString sentence = line.trimmed();
            // A line's own full stop is dropped because the next separator brings one: "Sets the
            // size." and "Per item." become ". Sets the size. Per item".
            description += QStringLiteral(". ") + (sentence.endsWith(QLatin1Char('.')) ? sentence.chopped(1) : sentence);
        }
        return description;
    }
    default:
        return QString();
    }
}

void CInspectorGroupAccessible::setText(QAccessible::Text /*t*/, const QString& /*text*/) {}

QRect CInspectorGroupAccessible::rect() const
{
    const CInspectorView::sInspectorElement* group = Group();
    if (!group || !m_pView)
        return QRect();
    // The header alone, one row high and as wide as the view; the rows under it are not included.
    // The group's position is in view coordinates, while accessibility clients expect screen
    // coordinates.
    const QRect local(0, group->m_Y, m_pView->width(), CInspectorStyle::RowHeight(m_pView));
    return QRect(m_pView->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::Role CInspectorGroupAccessible::role() const
{
    return QAccessible::TreeItem;
}

QAccessible::State CInspectorGroupAccessible::state() const
{
    QAccessible::State state;
    const CInspectorView::sInspectorElement* group = Group();
    // The group can vanish between two questions; the client then hears an invalid state instead
    // of stale flags.
    if (!group || !m_pView) {
        state.invalid = true;
        return state;
    }
    state.expandable = true;
    state.expanded = group->m_bExpanded;
    state.collapsed = !group->m_bExpanded;
    state.focusable = true;
    // The keyboard focus itself belongs to the view, so a header counts as focused only when the
    // view has it and its keyboard handling names this group as current.
    state.focused = m_pView->hasFocus() && CQTInspectorViewPrivate::Of(m_pView)->m_Keyboard.CurrentGroup() == group;
    state.invisible = !m_pView->isVisible();
    // Starts at the parent: a folded group still shows its own header, but a folded ancestor at
    // any height hides it.
    for (const CInspectorView::sInspectorElement* p = group->m_pParent; p; p = p->m_pParent)
        state.invisible = state.invisible || (p->m_Kind == CInspectorView::eGroup && !p->m_bExpanded);
    state.disabled = !m_pView->isEnabled();
    return state;
}

void* CInspectorGroupAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast must come before the conversion to void*: the action interface is a second base
    // class, and its address differs from that of this object's first base.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList CInspectorGroupAccessible::actionNames() const
{
    const CInspectorView::sInspectorElement* group = Group();
    if (!group)
        return QStringList();
    return QStringList() << ExpandAction(group->m_bExpanded) << setFocusAction();
}

void CInspectorGroupAccessible::doAction(const QString& actionName)
{
    CInspectorView::sInspectorElement* group = Group();
    if (!group || !m_pView)
        return;
    // Expand and Collapse are matched against the present state, so a late Expand on a group that
    // is already open does nothing. The toggle action is accepted too, although actionNames does
    // not list it, and works from either state.
    if (actionName == ExpandAction(group->m_bExpanded) || actionName == toggleAction())
        m_pView->SetGroupExpanded(group, !group->m_bExpanded);
    else if (actionName == setFocusAction())
        CQTInspectorViewPrivate::Of(m_pView)->m_Keyboard.FocusHeader(group);
}

QStringList CInspectorGroupAccessible::keyBindingsForAction(const QString& actionName) const
{
    const CInspectorView::sInspectorElement* group = Group();
    // Only the action that fits the present state has a key: Left for an open group, Right for a
    // folded one.
    if (group && actionName == ExpandAction(group->m_bExpanded))
        return QStringList() << QString::fromLatin1(group->m_bExpanded ? "Left" : "Right");
    return QStringList();
}
