// CRowDump: formats groups, containers and rows with types, values and states.
#include "crowdump.h"

#include "crowwalk.h"
#include "cvaluetext.h"

#include "cbooldataelement.h"
#include "cinspectordataelement.h"
#include "cqtenumdatawidget.h"
#include "cqtsimpleboolwidget.h"
#include "cqtsimpledatawidget.h"
#include "cqtsimpletextwidget.h"
#include "csimpledataelement.h"
#include "ctorvobaseelement.h"
#include "ctorvorowoverride.h"
#include "ctorvoselectioncontroller.h"

namespace {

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
    auto* selection = element ? dynamic_cast<CTorvoSelectionController*>(element->GetController()) : nullptr;
    const sSelectionRowState* state = selection ? selection->GetRowState(element) : nullptr;
    if (state && state->m_bMixed) {
        QStringList values;
        for (const std::string& shown : state->m_Values)
            values << CValueText::Quote(QString::fromStdString(shown));
        line += QStringLiteral(" mixed=[") + values.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    if (state && state->m_iOverrides > 0)
        line += QStringLiteral(" override=%1/%2").arg(state->m_iOverrides).arg(state->m_iItems);
    else if (auto* portElement = dynamic_cast<CTorvoBaseElement*>(element)) {
        if (portElement->IsValueOverride())
            line += QStringLiteral(" override");
    }
    if (CTorvoRowOverride::IsOverridden(element))
        line += QStringLiteral(" label-mark");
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
    CInspectorDataWidget* widget = holder->m_pWidget;
    if (auto* data = dynamic_cast<CQTSimpleDataWidget*>(widget)) {
        *value = data->GetDisplayText();
        return true;
    }
    if (auto* choice = dynamic_cast<CQTEnumDataWidget*>(widget)) {
        *value = choice->GetDisplayText();
        *key = QString::fromStdString(choice->GetDataAsString());
        if (*key == *value)
            key->clear();
        return true;
    }
    if (auto* check = dynamic_cast<CQTSimpleBoolWidget*>(widget)) {
        *value = check->IsChecked() ? QStringLiteral("true") : QStringLiteral("false");
        return true;
    }
    if (auto* text = dynamic_cast<CQTSimpleTextWidget*>(widget)) {
        *value = text->GetText();
        return true;
    }
    // A widget of another kind: what the element holds.
    if (auto* simple = dynamic_cast<CSimpleDataElement*>(holder->m_pElement)) {
        *value = QString::fromStdString(simple->GetValueString());
        return true;
    }
    if (auto* boolean = dynamic_cast<CBoolDataElement*>(holder->m_pElement)) {
        *value = boolean->GetValue() ? QStringLiteral("true") : QStringLiteral("false");
        return true;
    }
    return false;
}

QStringList CRowDump::Build(const CInspectorView* view)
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
