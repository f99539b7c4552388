// CInspectorFocus: where keyboard focus can go inside a row.
#include "cinspectorfocus.h"

#include "cqtinspectorview.h"

#include <QApplication>
#include <QWidget>

// Finds where keyboard focus can go inside a row. FocusTarget first has RevealFarRows show the
// rows that views keep hidden, then FirstTarget searches depth first; the order matters because
// the search skips hidden branches. Visibility is judged relative to the window, so a window not
// yet shown does not rule its widgets out.
bool CInspectorFocus::CanTakeFocus(const QWidget* w)
{
    if (!w || w->focusPolicy() == Qt::NoFocus || !w->isEnabled())
        return false;
    return w->isVisibleTo(w->window());
}

void CInspectorFocus::RevealFarRows(QWidget* w)
{
    // Climbs on after the first view found, since one inspector view may lie inside a row of
    // another.
    for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) {
        if (auto* view = qobject_cast<CQTInspectorView*>(CQTInspectorView::TreeParent(p)))
            view->RevealRow(p);
    }
}

static QWidget* FirstTarget(QWidget* w)
{
    if (!w->isEnabled() || !w->isVisibleTo(w->window()))
        return nullptr;
    if (CInspectorFocus::CanTakeFocus(w))
        return w;
    for (QObject* child : w->children()) {
        auto* childWidget = qobject_cast<QWidget*>(child);
        // A child that is a window of its own takes focus separately from this row.
        if (!childWidget || childWidget->isWindow())
            continue;
        if (QWidget* target = FirstTarget(childWidget))
            return target;
    }
    return nullptr;
}

QWidget* CInspectorFocus::FocusTarget(QWidget* w)
{
    if (!w || !w->isEnabled())
        return nullptr;
    RevealFarRows(w);
    return FirstTarget(w);
}

bool CInspectorFocus::HoldsFocus(const QWidget* w)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && w && (focus == w || w->isAncestorOf(focus));
}
