// CQTInspectorView: what a refill keeps - expanded groups, the focused row, the scroll position.
#include "cqtinspectorview.h"

#include "cinspectordatawidget.h"
#include "cinspectorfocus.h"
#include "cqtinspectorview_p.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Depth-first search that rebuilds each node's label path on the way down. For wanted "A/B",
// top-level "A" does not match but is a prefix followed by '/', so its children are searched with
// prefix "A" and "B" completes the path. With duplicate paths of one kind, the first in tree order
// wins.
CInspectorView::sInspectorElement* FindByPath(const std::vector<CInspectorView::sInspectorElement*>& nodes,
                                              const std::string& prefix, char kind, const std::string& wanted)
{
    for (CInspectorView::sInspectorElement* node : nodes) {
        // The parent test matters for an empty-labelled top node: its children also get an empty
        // prefix, yet their paths must begin with '/'.
        const std::string path = prefix.empty() && !node->m_pParent ? node->m_Label : prefix + '/' + node->m_Label;
        const char nodeKind = node->m_Kind == CInspectorView::eGroup ? 'G'
            : node->m_Kind == CInspectorView::eRow                   ? 'R'
                                                                     : 'C';
        if (path == wanted && nodeKind == kind)
            return node;
        // The '/' test keeps "Sp" from being entered for "Speed/X". A label may itself contain
        // '/', so a branch that fails does not end the search; its siblings are still tried.
        if (wanted.size() > path.size() && wanted.compare(0, path.size(), path) == 0 && wanted[path.size()] == '/') {
            if (CInspectorView::sInspectorElement* found = FindByPath(node->m_Children, path, kind, wanted))
                return found;
        }
    }
    return nullptr;
}

} // namespace

std::string CQTInspectorView::StatePrefix() const
{
    // A nested view keys its state below the row that holds it, in the
    // outermost view's memory.
    const QWidget* child = this;
    // child trails p by one step, so at the enclosing view it is the widget that m_Rows is
    // searched for.
    for (QWidget* p = TreeParent(this); p; child = p, p = TreeParent(p)) {
        if (auto* view = qobject_cast<CQTInspectorView*>(p)) {
            auto it = view->m_pLayout->m_Rows.find(child);
            if (it == view->m_pLayout->m_Rows.end())
                return view->StatePrefix() + kNestSeparator;
            return view->StateKey(it->second) + kNestSeparator;
        }
        if (p->isWindow())
            break;
    }
    return std::string();
}

std::string CQTInspectorView::StateKey(const sInspectorElement* node) const
{
    return StatePrefix() + GetLabelPath(node);
}

// Builds a key relative to this view: 'G' or 'R', then the label path. Focus on row "Size" of an
// inspector nested in row "A/B" gives "RA/B", the separator, then "RSize". Empty means there is
// nothing to return to.
std::string CQTInspectorView::FocusKey() const
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return std::string();
    if (focus == this)
        return m_pCurrentGroup ? 'G' + GetLabelPath(m_pCurrentGroup) : std::string();
    sInspectorHolder* holder = RowOf(focus);
    if (!holder)
        return std::string();
    std::string key = 'R' + GetLabelPath(holder);
    const QWidget* rowWidget = RowQtWidget(holder);
    const CQTInspectorView* inner = nullptr;
    // Climbing overwrites inner, leaving the outermost view inside the row; its own FocusKey call
    // covers deeper nesting.
    for (const QWidget* w = focus; w && w != rowWidget; w = w->parentWidget()) {
        if (auto* view = qobject_cast<const CQTInspectorView*>(w))
            inner = view;
    }
    if (inner) {
        const std::string innerKey = inner->FocusKey();
        if (!innerKey.empty())
            key += kNestSeparator + innerKey;
    }
    return key;
}

CInspectorView::sInspectorElement* CQTInspectorView::FindByPath(const std::string& key) const
{
    if (key.empty())
        return nullptr;
    return ::FindByPath(m_TopLevel, std::string(), key[0], key.substr(1));
}

bool CQTInspectorView::RestoreFocusKey(const std::string& key)
{
    const std::size_t nest = key.find(kNestSeparator);
    sInspectorElement* node = FindByPath(key.substr(0, nest));
    if (!node)
        return false;
    if (node->m_Kind == eGroup) {
        FocusHeader(node);
        return true;
    }
    auto* holder = static_cast<sInspectorHolder*>(node);
    QWidget* rowWidget = RowQtWidget(holder);
    if (nest != std::string::npos && rowWidget) {
        for (CQTInspectorView* inner : rowWidget->findChildren<CQTInspectorView*>()) {
            // findChildren also returns views nested deeper, which the ParentView test leaves to
            // the recursion. If no inner view can restore its part, the row itself takes the focus
            // below.
            if (inner->ParentView() == this && inner->RestoreFocusKey(key.substr(nest + 1)))
                return true;
        }
    }
    QWidget* target = RowTarget(holder);
    if (!target)
        return false;
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

// Must run while the old rows still exist, since the key is read from the live tree.
void CQTInspectorView::RememberState()
{
    // A second clear before the rebuild keeps what the first one remembered.
    if (m_TopLevel.empty() && m_bStructureChanged)
        return;
    const QWidget* focus = QApplication::focusWidget();
    m_bHadFocus = focus && (focus == this || RowOf(focus));
    m_FocusPath = m_bHadFocus ? FocusKey() : std::string();
    if (QScrollArea* area = HostScrollArea()) {
        m_bScrollSaved = true;
        m_SavedScrollX = area->horizontalScrollBar()->value();
        m_SavedScrollY = area->verticalScrollBar()->value();
    }
}

void CQTInspectorView::RestoreState()
{
    m_bRestoring = true;
    const QWidget* focus = QApplication::focusWidget();
    // Focus that has meanwhile moved outside this view is left alone.
    if (m_bHadFocus && (!focus || focus == this || isAncestorOf(focus))) {
        bool restored = !m_FocusPath.empty() && RestoreFocusKey(m_FocusPath);
        // The row is gone: the nearest group above it that came back.
        std::string path = m_FocusPath.substr(0, m_FocusPath.find(kNestSeparator));
        if (!path.empty())
            path.erase(0, 1);
        // If "RA/B/C" is not restored, this tries "GA/B", then "GA", and stops when no '/' is
        // left.
        while (!restored && !path.empty()) {
            const std::size_t slash = path.rfind('/');
            if (slash == std::string::npos)
                break;
            path.resize(slash);
            restored = RestoreFocusKey('G' + path);
        }
        // Nothing of it came back: the inspector keeps the focus.
        if (!restored && QApplication::focusWidget() != this)
            setFocus(Qt::OtherFocusReason);
    }
    // The remembered state serves one restore, so a later call without RememberState moves neither
    // focus nor scroll.
    m_bHadFocus = false;
    m_FocusPath.clear();
    if (m_bScrollSaved) {
        m_bScrollSaved = false;
        if (QScrollArea* area = HostScrollArea()) {
            // setValue clamps to the bar's current range, so shorter content ends up scrolled to
            // its end.
            area->horizontalScrollBar()->setValue(m_SavedScrollX);
            area->verticalScrollBar()->setValue(m_SavedScrollY);
        }
    }
    m_bRestoring = false;
}
