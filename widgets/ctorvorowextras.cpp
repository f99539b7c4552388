// CTorvoRowExtras: describing rows and removing overrides for the framework's accessibility and keys.
#include "ctorvorowextras.h"

#include "cinspectordataelement.h"
#include "cinspectordatawidget.h"
#include "ctorvobaseelement.h"
#include "ctorvoboolwidget.h"
#include "ctorvorowmodel.h"
#include "torvooverridemark.h"

#include <QCoreApplication>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace {

CInspectorDataElement* ElementOf(QWidget* row)
{
    auto* widget = dynamic_cast<CInspectorDataWidget*>(row);
    return widget ? widget->GetDataElement() : nullptr;
}

QRect MarkRect(QWidget* row)
{
    const int left = qobject_cast<CTorvoBoolWidget*>(row) ? 20 : row->width() - TorvoOverrideMark::kSize;
    return QRect(left, 0, TorvoOverrideMark::kSize, TorvoOverrideMark::kSize);
}

} // namespace

void CTorvoRowExtras::Install()
{
    static CTorvoRowExtras extras;
    if (IInspectorRowExtras::Get() != &extras)
        IInspectorRowExtras::Install(&extras);
}

CTorvoRowExtras::~CTorvoRowExtras()
{
    if (IInspectorRowExtras::Get() == this)
        IInspectorRowExtras::Install(nullptr);
}

QString CTorvoRowExtras::Describe(QWidget* row)
{
    const CTorvoRowModel model(ElementOf(row));
    const QString type = QString::fromStdString(model.GetTypeText());
    if (!model.IsPortBound())
        return type;
    const QString state = model.IsOverridden() ? QCoreApplication::translate("CTorvoRowExtras", "overridden")
                                               : QCoreApplication::translate("CTorvoRowExtras", "not overridden");
    return type.isEmpty() ? state : type + QLatin1String(", ") + state;
}

bool CTorvoRowExtras::HasOverride(QWidget* row)
{
    return CTorvoRowModel(ElementOf(row)).IsOverridden();
}

bool CTorvoRowExtras::RemoveOverride(QWidget* row)
{
    // A read-only row changes nothing, whichever way the removal is asked for.
    CTorvoRowModel model(ElementOf(row));
    if (!model.CanRemoveOverride())
        return false;
    QPointer<QWidget> self(row);
    model.RemoveOverride();
    if (self)
        self->update();
    return true;
}

QString CTorvoRowExtras::MarkToolTip(QWidget* row, const QPoint& pos)
{
    auto* widget = dynamic_cast<CInspectorDataWidget*>(row);
    auto* element = widget ? dynamic_cast<CTorvoBaseElement*>(widget->GetDataElement()) : nullptr;
    if (!element || !element->IsValueOverride() || !MarkRect(row).contains(pos))
        return QString();
    return MarkText(QString::fromStdString(CTorvoRowModel(widget->GetDataElement()).GetOwnValueText()));
}

bool CTorvoRowExtras::IsCount(QWidget* row)
{
    return CTorvoRowModel(ElementOf(row)).GetKind() == CTorvoRowModel::eCount;
}

QString CTorvoRowExtras::MarkText(const QString& ownValue)
{
    const QString what = ownValue.isEmpty()
        ? QCoreApplication::translate("CTorvoRowExtras", "Remove override")
        : QCoreApplication::translate("CTorvoRowExtras", "Remove override: the node's own value is %1").arg(ownValue);
    return what + QLatin1Char('\n')
        + QCoreApplication::translate("CTorvoRowExtras", "Shortcut: %1").arg(RemoveOverrideKeyText());
}
