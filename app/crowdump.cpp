// CRowDump: formats groups, containers and rows with types, values and states.
#include "crowdump.h"

#include "crowwalk.h"
#include "cvaluetext.h"

#include "cinspectordataelement.h"
#include "cinspectordatawidget.h"
#include "ctorvorowmodel.h"

#include <QWidget>

namespace {

// Turns an inspector's tree into indented text, one line per group, container or row. Build takes
// the flat list from CRowWalk::Collect, where nesting and depth are already worked out, and passes
// entries that have a holder to RowLine. RowLine appends the value and then the state words in a
// fixed order, getting the value from GetShownValue, which asks the widget first and the element
// only as a fallback. CRowEditor and CRowMenu call GetShownValue too, so changing the text it
// returns also changes when an edit counts as unchanged and what gets copied.
QString TypeText(const char* type)
{
    return type && *type ? QString::fromLatin1(type) : QStringLiteral("-");
}

QString RowLine(CInspectorView::sInspectorHolder* holder)
{
    CInspectorDataElement* element = holder->m_pElement;
    CInspectorDataWidget* widget = holder->m_pWidget;
    QString line = QStringLiteral("row %1 element=%2 widget=%3")
                       .arg(CValueText::Quote(holder->m_Label), TypeText(element ? element->GetType() : nullptr),
                            TypeText(widget ? widget->GetType() : nullptr));
    QString value;
    QString key;
    if (CRowDump::GetShownValue(holder, &value, &key)) {
        line += QStringLiteral(" value=") + CValueText::Quote(value);
        if (!key.isEmpty())
            line += QStringLiteral(" key=") + CValueText::Quote(key);
    }
    const CTorvoRowModel model(element);
    if (model.IsMixed()) {
        QStringList values;
        for (const std::string& shown : model.GetMixedValues())
            values << CValueText::Quote(QString::fromStdString(shown));
        line += QStringLiteral(" mixed=[") + values.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    const int overrides = model.GetOverrideCount();
    if (overrides > 0 && model.GetItemCount() > 1)
        line += QStringLiteral(" override=%1/%2").arg(overrides).arg(model.GetItemCount());
    else if (overrides > 0)
        line += QStringLiteral(" override");
    // The label column marks every overridden row.
    if (overrides > 0)
        line += QStringLiteral(" label-mark");
    // Where the port's value comes from: a connection, or the port is an output.
    const std::string source = model.GetSourceText();
    if (!source.empty())
        line += QStringLiteral(" source=") + CValueText::Quote(QString::fromStdString(source));
    else if (model.IsOutput())
        line += QStringLiteral(" output");
    if (widget) {
        if (QWidget* qwidget = widget->GetQWidget()) {
            if (!qwidget->isEnabled())
                line += QStringLiteral(" disabled");
        }
    }
    if (element && element->IsReadOnly())
        line += QStringLiteral(" read-only");
    return line;
}

} // namespace

bool CRowDump::GetShownValue(CInspectorView::sInspectorHolder* holder, QString* value, QString* key)
{
    key->clear();
    const CTorvoRowModel model(holder ? holder->m_pElement : nullptr);
    const CTorvoRowModel::eKind kind = model.GetKind();
    if (kind == CTorvoRowModel::eNoValue || kind == CTorvoRowModel::eNested)
        return false;
    *value = QString::fromStdString(model.GetShownText());
    *key = QString::fromStdString(model.GetShownKey());
    if (*key == *value)
        key->clear();
    return true;
}

QStringList CRowDump::Build(CInspectorView* view)
{
    QStringList lines;
    for (const CRowWalk::sEntry& entry : CRowWalk::Collect(view)) {
        const QString indent(entry.m_Depth * 2, QLatin1Char(' '));
        const CInspectorView::sInspectorElement* element = entry.m_pElement;
        if (entry.m_pHolder) {
            lines << indent + RowLine(entry.m_pHolder);
        } else if (element->m_Kind == CInspectorView::eSingleLineContainer) {
            lines << indent + QStringLiteral("line ") + CValueText::Quote(element->m_Label);
        } else {
            QString line = indent + QStringLiteral("group ") + CValueText::Quote(element->m_Label);
            if (!element->m_bExpanded)
                line += QStringLiteral(" collapsed");
            lines << line;
        }
    }
    return lines;
}
