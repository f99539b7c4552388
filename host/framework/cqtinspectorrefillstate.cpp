// CQTInspectorRefillState: remembering and restoring expanded groups, the focused row and the scroll position.
#include "cqtinspectorrefillstate.h"

#include "cinspectordatawidget.h"
#include "cinspectorfocus.h"
#include "cqtinspectorviewprivate.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Separates the state key of a nested view from the key of the row holding it.
constexpr char kNestSeparator = '\x1f';

// Walks the tree in display order and returns the first node whose label path and kind both match,
// so of two rows with the same path the upper one wins. Paths are built as GetLabelPath builds
// them: a child of a top-level node with an empty label gets "/X", not "X", which is why the
// parent is tested along with the prefix.
CInspectorView::sInspectorElement* FindByPath(const std::vector<CInspectorView::sInspectorElement*>& nodes,
                                              const std::string& prefix, char kind, const std::string& wanted)
{
    for (CInspectorView::sInspectorElement* node : nodes) {
        const std::string path = prefix.empty() && !node->m_pParent ? node->m_Label : prefix + '/' + node->m_Label;
        // FocusKey and Restore write just 'G' and 'R', so the nodes that count as 'C' here are
        // passed through on the way to their children.
        const char nodeKind = node->m_Kind == CInspectorView::eGroup ? 'G'
            : node->m_Kind == CInspectorView::eRow                   ? 'R'
                                                                     : 'C';
        if (path == wanted && nodeKind == kind)
            return node;
        // The size test comes first because it makes the index into wanted valid. The '/' test
        // keeps "Li" from being entered for "Light/Colour". Labels may hold a '/' themselves, so a
        // branch that fails does not end the search: the next sibling is tried.
        if (wanted.size() > path.size() && wanted.compare(0, path.size(), path) == 0 && wanted[path.size()] == '/') {
            if (CInspectorView::sInspectorElement* found = FindByPath(node->m_Children, path, kind, wanted))
                return found;
        }
    }
    return nullptr;
}

} // namespace

CQTInspectorRefillState::CQTInspectorRefillState(CQTInspectorViewPrivate* d) : d(d) {}

// Recurses outwards through StateKey, one step per enclosing inspector. For a view inside the row
// "Mesh/Material" of the outermost view the prefix is "Mesh/Material" and the separator, and its
// group "Base" is stored as that prefix followed by "Base". The outermost view gets an empty
// prefix.
std::string CQTInspectorRefillState::StatePrefix() const
{
    // A nested view keys its state below the row that holds it, in the
    // outermost view's memory.
    const QWidget* child = d->q;
    // child trails p by one step, so that when p is an inspector, child is the widget just below
    // it, which is what m_Rows is keyed by.
    for (QWidget* p = CQTInspectorView::TreeParent(d->q); p; child = p, p = CQTInspectorView::TreeParent(p)) {
        if (auto* view = qobject_cast<CQTInspectorView*>(p)) {
            const CQTInspectorViewPrivate* outer = CQTInspectorViewPrivate::Of(view);
            auto it = outer->m_Rows.find(child);
            // Without a row for child, the separator alone still keeps the nested keys apart from
            // the outer view's own.
            if (it == outer->m_Rows.end())
                return outer->m_Refill.StatePrefix() + kNestSeparator;
            return outer->m_Refill.StateKey(it->second) + kNestSeparator;
        }
        // A window ends the search: an inspector beyond it does not count as enclosing this one.
        if (p->isWindow())
            break;
    }
    return std::string();
}

std::string CQTInspectorRefillState::StateKey(const sInspectorElement* node) const
{
    return StatePrefix() + CQTInspectorView::GetLabelPath(node);
}

// Written to the outermost view because a nested view can be deleted with its row during a refill,
// and its own map would go with it. Remember and Restore leave the map alone, so the states last
// over many refills.
void CQTInspectorRefillState::RememberExpanded(const sInspectorElement* group, bool expanded)
{
    CQTInspectorViewPrivate::Of(d->RootView())->m_Refill.m_Expanded[StateKey(group)] = expanded;
}

// The group must already hang below its parent, since the key is read from its parent chain. A
// group without an entry keeps the state it was created with.
void CQTInspectorRefillState::ApplyExpanded(sInspectorElement* group) const
{
    const std::map<std::string, bool>& expanded = CQTInspectorViewPrivate::Of(d->RootView())->m_Refill.m_Expanded;
    auto it = expanded.find(StateKey(group));
    if (it != expanded.end())
        group->m_bExpanded = it->second;
}

// Builds the key that RestoreFocusKey reads: 'G' or 'R', the label path, and for a focus inside a
// nested view the separator and that view's own key. "RMat", separator, "RBase" means row "Base"
// of the inspector inside row "Mat". Empty means that nothing here can be named.
std::string CQTInspectorRefillState::FocusKey() const
{
    const CQTInspectorView* q = d->q;
    const QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return std::string();
    if (focus == q) {
        const sInspectorElement* group = d->m_Keyboard.CurrentGroup();
        return group ? 'G' + CQTInspectorView::GetLabelPath(group) : std::string();
    }
    CInspectorView::sInspectorHolder* holder = d->RowOf(focus);
    if (!holder)
        return std::string();
    std::string key = 'R' + CQTInspectorView::GetLabelPath(holder);
    const QWidget* rowWidget = RowQtWidget(holder);
    const CQTInspectorView* inner = nullptr;
    // The walk goes on up to the row widget, so inner ends as the nested view closest to it; views
    // deeper down are covered by that view's own FocusKey call.
    for (const QWidget* w = focus; w && w != rowWidget; w = w->parentWidget()) {
        if (auto* view = qobject_cast<const CQTInspectorView*>(w))
            inner = view;
    }
    if (inner) {
        const std::string innerKey = CQTInspectorViewPrivate::Of(inner)->m_Refill.FocusKey();
        if (!innerKey.empty())
            key += kNestSeparator + innerKey;
    }
    return key;
}

CInspectorView::sInspectorElement* CQTInspectorRefillState::FindByPath(const std::string& key) const
{
    // substr(1) below would throw on an empty key.
    if (key.empty())
        return nullptr;
    // The "::" is needed: inside the class the member's name hides the function above.
    return ::FindByPath(d->q->GetTopLevel(), std::string(), key[0], key.substr(1));
}

// Handles the part of the key before the first separator and hands the rest to the nested view. On
// false the caller looks for a group higher up.
bool CQTInspectorRefillState::RestoreFocusKey(const std::string& key)
{
    const std::size_t nest = key.find(kNestSeparator);
    sInspectorElement* node = FindByPath(key.substr(0, nest));
    if (!node)
        return false;
    if (node->m_Kind == CInspectorView::eGroup) {
        d->m_Keyboard.FocusHeader(node);
        return true;
    }
    auto* holder = static_cast<CInspectorView::sInspectorHolder*>(node);
    QWidget* rowWidget = RowQtWidget(holder);
    if (nest != std::string::npos && rowWidget) {
        // findChildren also returns views nested deeper, which know nothing of this part of the
        // key; the ParentView test leaves those directly inside this one. If none of them finds
        // its node, the row's own target gets the focus below.
        for (CQTInspectorView* inner : rowWidget->findChildren<CQTInspectorView*>()) {
            CQTInspectorViewPrivate* innerD = CQTInspectorViewPrivate::Of(inner);
            if (innerD->ParentView() == d->q && innerD->m_Refill.RestoreFocusKey(key.substr(nest + 1)))
                return true;
        }
    }
    QWidget* target = CQTInspectorViewPrivate::RowTarget(holder);
    if (!target)
        return false;
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

// Must run while the old tree and its focus still exist: RemoveAll calls it before it closes
// editors, hides the view and deletes the rows.
void CQTInspectorRefillState::Remember()
{
    // A second clear before the rebuild keeps what the first one remembered.
    if (d->q->GetTopLevel().empty() && d->m_Layout.StructureChanged())
        return;
    const QWidget* focus = QApplication::focusWidget();
    m_bHadFocus = focus && (focus == d->q || d->RowOf(focus));
    m_FocusPath = m_bHadFocus ? FocusKey() : std::string();
    const sInspectorElement* focused = m_bHadFocus ? d->m_Keyboard.FocusedNode() : nullptr;
    // The old height is where MakeRememberedRows starts looking for the row.
    m_FocusY = focused ? focused->m_Y : 0;
    // Cleared here because RememberTopLine may return early, and a line from an earlier refill
    // must not serve as the anchor.
    m_TopPath.clear();
    if (QScrollArea* area = d->HostScrollArea()) {
        m_bScrollSaved = true;
        m_SavedScrollX = area->horizontalScrollBar()->value();
        m_SavedScrollY = area->verticalScrollBar()->value();
        RememberTopLine(area);
    }
}

void CQTInspectorRefillState::RememberTopLine(QScrollArea* area)
{
    const CQTInspectorLayout& layout = d->m_Layout;
    // With a stale layout the line positions can't be relied on; Restore then falls back to the
    // plain scroll value.
    if (layout.IsDirty() || !area->widget())
        return;
    const int viewTop = d->q->mapTo(area->widget(), QPoint()).y();
    // Turns the scroll value into view coordinates: scrolled to 500 with the view starting at 40,
    // the top of what is seen is at 460. A line at 470 is then remembered with an offset of 10.
    const int top = m_SavedScrollY - viewTop;
    const std::vector<CQTInspectorLayout::sLine>& lines = layout.Lines();
    const auto it = layout.FirstLineBelow(top);
    if (it == lines.end())
        return;
    m_TopPath = CQTInspectorView::GetLabelPath(it->m_pNode);
    m_TopY = it->m_Y;
    m_TopOffset = it->m_Y - top;
}

void CQTInspectorRefillState::MakeRememberedRows()
{
    if (!d->q->HasDeferredRows())
        return;
    // Rows of a nested view are not in this tree, so the search is for the outer row that holds
    // them.
    const std::string focusPath = m_FocusPath.substr(0, m_FocusPath.find(kNestSeparator));
    if (!focusPath.empty())
        d->m_Deferred.BuildToward(m_FocusY, [this, &focusPath]() { return FindByPath(focusPath) != nullptr; });
    if (!m_TopPath.empty()) {
        d->m_Deferred.BuildToward(m_TopY, [this]() {
            return CQTInspectorView::FindLabelPath(d->q->GetTopLevel(), m_TopPath) != nullptr;
        });
    }
}

// Reverses RememberTopLine: if the line with offset 10 now lies at 630 in a view starting at 40,
// the value is 40 + 630 - 10 = 660. On false, value is left as it was, which Restore relies on.
bool CQTInspectorRefillState::AnchoredScroll(int& value) const
{
    QScrollArea* area = d->HostScrollArea();
    const sInspectorElement* line =
        m_TopPath.empty() ? nullptr : CQTInspectorView::FindLabelPath(d->q->GetTopLevel(), m_TopPath);
    if (!area || !area->widget() || !line)
        return false;
    value = d->q->mapTo(area->widget(), QPoint(0, line->m_Y)).y() - m_TopOffset;
    return true;
}

// Runs after each structural layout, also when rows were merely added; without a Remember before
// it the saved flags are down, and focus and scroll stay where they are.
void CQTInspectorRefillState::Restore()
{
    CQTInspectorView* q = d->q;
    m_bRestoring = true;
    if (m_bScrollSaved)
        MakeRememberedRows();
    const QWidget* focus = QApplication::focusWidget();
    // The focus goes back only if it is nowhere or still inside this view; a widget elsewhere that
    // got it meanwhile keeps it.
    if (m_bHadFocus && (!focus || focus == q || q->isAncestorOf(focus))) {
        bool restored = !m_FocusPath.empty() && RestoreFocusKey(m_FocusPath);
        // The row is gone: the nearest group above it that came back.
        std::string path = m_FocusPath.substr(0, m_FocusPath.find(kNestSeparator));
        if (!path.empty())
            path.erase(0, 1);
        // For "Scene/Light/Colour" this tries the group "Scene/Light", then "Scene", and stops
        // when no '/' is left.
        while (!restored && !path.empty()) {
            const std::size_t slash = path.rfind('/');
            if (slash == std::string::npos)
                break;
            path.resize(slash);
            restored = RestoreFocusKey('G' + path);
        }
        // Nothing of it came back: the inspector keeps the focus.
        if (!restored && QApplication::focusWidget() != q)
            q->setFocus(Qt::OtherFocusReason);
    }
    m_bHadFocus = false;
    m_FocusPath.clear();
    if (m_bScrollSaved) {
        m_bScrollSaved = false;
        if (QScrollArea* area = d->HostScrollArea()) {
            int scrollY = m_SavedScrollY;
            AnchoredScroll(scrollY);
            // The bars clamp to their range, so the rebuilt content must have its size by now.
            // They are set after the focus, so that these values stand.
            area->horizontalScrollBar()->setValue(m_SavedScrollX);
            area->verticalScrollBar()->setValue(scrollY);
        }
    }
    m_TopPath.clear();
    m_bRestoring = false;
}

// A second call while hidden does nothing, which keeps the focus widget noted by the first.
void CQTInspectorRefillState::HideWhileRebuilding(bool rowsGo)
{
    CQTInspectorView* q = d->q;
    if (!q->isVisible() || m_bHiddenForRebuild)
        return;
    // Rows that stay keep an edit in progress: taking their focus would end it.
    if (!rowsGo && CInspectorFocus::HoldsFocus(q) && QApplication::focusWidget() != q)
        return;
    // The view stays hidden until the next layout: rows shown one by one in a
    // shown view cost Qt a walk over all of them each (the widget under the
    // mouse, the repaint of each), while children shown with their parent
    // cost nothing of the kind. The focus is dropped first so that hiding does
    // not send it on to another widget; the layout gives it back.
    if (CInspectorFocus::HoldsFocus(q)) {
        // A QPointer, since the widget may be deleted with its row before the view is shown again.
        m_pRefocus = QApplication::focusWidget();
        m_pRefocus->clearFocus();
    }
    m_bHiddenForRebuild = true;
    q->hide();
}

// The noted widget gets the focus back only after a change that kept the rows, such as unfolding a
// large group, and only if nothing else has taken it.
void CQTInspectorRefillState::ShowAfterRebuild(bool structural)
{
    if (!m_bHiddenForRebuild)
        return;
    m_bHiddenForRebuild = false;
    d->q->show();
    // After a refill Restore finds the focused row again by its labels.
    if (!structural && m_pRefocus && !QApplication::focusWidget())
        m_pRefocus->setFocus(Qt::OtherFocusReason);
    m_pRefocus = nullptr;
}
