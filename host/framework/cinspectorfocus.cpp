// CInspectorFocus: where keyboard focus can go inside a row.
#include "cinspectorfocus.h"

#include <QApplication>
#include <QWidget>

bool CInspectorFocus::CanTakeFocus(const QWidget* w)
{
    if (!w || w->focusPolicy() == Qt::NoFocus || !w->isEnabled())
        return false;
    return w->isVisibleTo(w->window());
}

QWidget* CInspectorFocus::FocusTarget(QWidget* w)
{
    if (!w || !w->isEnabled() || !w->isVisibleTo(w->window()))
        return nullptr;
    if (CanTakeFocus(w))
        return w;
    for (QObject* child : w->children()) {
        auto* childWidget = qobject_cast<QWidget*>(child);
        if (!childWidget || childWidget->isWindow())
            continue;
        if (QWidget* target = FocusTarget(childWidget))
            return target;
    }
    return nullptr;
}

bool CInspectorFocus::HoldsFocus(const QWidget* w)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && w && (focus == w || w->isAncestorOf(focus));
}
