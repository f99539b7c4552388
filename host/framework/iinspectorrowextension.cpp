// IInspectorRowExtension: the base adds nothing to the rows.
#include "iinspectorrowextension.h"

#include <QString>

IInspectorRowExtension::~IInspectorRowExtension() = default;

bool IInspectorRowExtension::HasLabelMark(CInspectorView::sInspectorHolder*, QString*)
{
    return false;
}

void IInspectorRowExtension::PressLabelMark(CInspectorView::sInspectorHolder*) {}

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

QString IInspectorRowExtension::LabelToolTip(CInspectorView::sInspectorHolder*)
{
    return QString();
}

bool IInspectorRowExtension::WheelStep(CInspectorView::sInspectorHolder*, int, Qt::KeyboardModifiers)
{
    return false;
}

void IInspectorRowExtension::ShowContextMenu(CQTInspectorView*, CInspectorView::sInspectorElement*, const QPoint&) {}
