// IInspectorRowExtras: the one installed object and the removal key's text.
#include "iinspectorrowextras.h"

#include <QHelpEvent>
#include <QKeySequence>
#include <QToolTip>
#include <QWidget>

namespace {
// Holds one process-wide pointer, null until Install() sets it; the framework reads it through
// Get(). A second Install() replaces it and deletes nothing.
IInspectorRowExtras* g_pExtras = nullptr;
}

IInspectorRowExtras::~IInspectorRowExtras() = default;

bool IInspectorRowExtras::NumberBounds(QWidget* /*row*/, double* /*minimum*/, double* /*maximum*/)
{
    return false;
}

IInspectorRowExtras* IInspectorRowExtras::Get()
{
    return g_pExtras;
}

void IInspectorRowExtras::Install(IInspectorRowExtras* extras)
{
    g_pExtras = extras;
}

QString IInspectorRowExtras::RemoveOverrideKeyText()
{
    return QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText);
}

bool IInspectorRowExtras::ShowMarkToolTip(QWidget* row, const QHelpEvent* event)
{
    // With nothing installed the tip is empty and takes the same false path as a position off the
    // mark.
    const QString tip = g_pExtras ? g_pExtras->MarkToolTip(row, event->pos()) : QString();
    if (tip.isEmpty())
        return false;
    QToolTip::showText(event->globalPos(), tip, row);
    return true;
}
