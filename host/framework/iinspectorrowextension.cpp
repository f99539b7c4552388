// IInspectorRowExtension: the base adds nothing to the rows.
#include "iinspectorrowextension.h"

#include "cqtinspectorview.h"

#include <QKeySequence>

// Gives neutral answers to the hooks, so an extension overrides just those it needs: questions
// return false, an empty text or no badge, and actions do nothing. Of() leads from a row's widget
// to the enclosing view, the row in it and the view's extension. The key texts come from Qt in the
// platform's notation.
IInspectorRowExtension::~IInspectorRowExtension() = default;

bool IInspectorRowExtension::HasLabelMark(CInspectorView::sInspectorHolder*, QString*)
{
    return false;
}

void IInspectorRowExtension::PressLabelMark(CInspectorView::sInspectorHolder*) {}

bool IInspectorRowExtension::CanRemoveOverride(CInspectorView::sInspectorHolder*)
{
    return false;
}

bool IInspectorRowExtension::RemoveOverride(CInspectorView::sInspectorHolder*)
{
    return false;
}

QString IInspectorRowExtension::Describe(CInspectorView::sInspectorHolder*)
{
    return QString();
}

bool IInspectorRowExtension::IsCount(CInspectorView::sInspectorHolder*)
{
    return false;
}

// The bounds stay untouched, so values the caller set beforehand survive a false answer.
bool IInspectorRowExtension::NumberBounds(CInspectorView::sInspectorHolder* /*row*/, double* /*minimum*/,
                                          double* /*maximum*/)
{
    return false;
}

bool IInspectorRowExtension::IsWholeNumber(CInspectorView::sInspectorHolder*)
{
    return false;
}

bool IInspectorRowExtension::CanScrub(CInspectorView::sInspectorHolder*)
{
    return false;
}

bool IInspectorRowExtension::BeginScrub(CInspectorView::sInspectorHolder*)
{
    return false;
}

void IInspectorRowExtension::Scrub(CInspectorView::sInspectorHolder*, int, Qt::KeyboardModifiers) {}

void IInspectorRowExtension::EndScrub(CInspectorView::sInspectorHolder*, bool) {}

QString IInspectorRowExtension::LabelToolTip(CInspectorView::sInspectorElement*)
{
    return QString();
}

bool IInspectorRowExtension::WheelStep(CInspectorView::sInspectorHolder*, int, Qt::KeyboardModifiers)
{
    return false;
}

void IInspectorRowExtension::ShowContextMenu(CQTInspectorView*, CInspectorView::sInspectorElement*, const QPoint&) {}

IInspectorRowExtension* IInspectorRowExtension::Of(const QWidget* rowWidget, CInspectorView::sInspectorHolder** row)
{
    // The cast gives null when the tree parent is missing or is no CQTInspectorView; both results
    // are then null.
    auto* view = qobject_cast<CQTInspectorView*>(CQTInspectorView::TreeParent(rowWidget));
    *row = view ? view->FindRowOfWidget(rowWidget) : nullptr;
    IInspectorRowExtension* extension = *row ? view->GetRowExtension() : nullptr;
    // A row without an extension counts as no row, so the result and *row are null together and a
    // caller may test either.
    if (!extension)
        *row = nullptr;
    return extension;
}

IInspectorRowExtension::eLabelBadge IInspectorRowExtension::GetLabelBadge(CInspectorView::sInspectorHolder*)
{
    return eNoBadge;
}

bool IInspectorRowExtension::CanResetToDefault(CInspectorView::sInspectorHolder*)
{
    return false;
}

bool IInspectorRowExtension::ResetToDefault(CInspectorView::sInspectorHolder*)
{
    return false;
}

QString IInspectorRowExtension::ResetToDefaultKeyText()
{
    // NativeText must be asked for, since toString() defaults to the portable notation.
    return QKeySequence(Qt::Key_Backspace).toString(QKeySequence::NativeText);
}

QString IInspectorRowExtension::RemoveOverrideKeyText()
{
    return QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText);
}
