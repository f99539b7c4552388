// CInspectorRowAccessible: what a screen reader hears of a painted row and what it can do with it.
#include "cinspectorrowaccessible.h"

#include "cinspectoraccessible.h"
#include "cqtinspectorview.h"
#include "cinspectordataelement.h"
#include "cqtenumdatawidget.h"
#include "cqtsimpleboolwidget.h"
#include "cqtsimpledatawidget.h"
#include "iinspectorrowextension.h"

#include <QCoreApplication>

CInspectorRowAccessible::CInspectorRowAccessible(QWidget* widget, eKind kind)
    : QAccessibleWidget(widget, QAccessible::Client)
    , m_Kind(kind)
{
}

QString CInspectorRowAccessible::RemoveOverrideAction()
{
    return QCoreApplication::translate("CInspectorRowAccessible", "Remove override");
}

bool CInspectorRowAccessible::IsReadOnly() const
{
    auto* row = dynamic_cast<CInspectorDataWidget*>(widget());
    CInspectorDataElement* element = row ? row->GetDataElement() : nullptr;
    return element && element->IsReadOnly();
}

QAccessibleInterface* CInspectorRowAccessible::parent() const
{
    // A far row waits in a hidden widget of its own: its parent is still the view.
    if (QWidget* parent = CQTInspectorView::TreeParent(widget()))
        return QAccessible::queryAccessibleInterface(parent);
    return QAccessibleWidget::parent();
}

QAccessible::Role CInspectorRowAccessible::role() const
{
    switch (m_Kind) {
    case eCheckBox:
        return QAccessible::CheckBox;
    case eField: {
        if (IsReadOnly())
            return QAccessible::StaticText;
        CInspectorView::sInspectorHolder* row = nullptr;
        IInspectorRowExtension* hook = IInspectorRowExtension::Of(widget(), &row);
        return hook && hook->IsCount(row) ? QAccessible::SpinBox : QAccessible::EditableText;
    }
    case eChoice:
        return IsReadOnly() ? QAccessible::StaticText : QAccessible::ComboBox;
    }
    return QAccessible::Client;
}

QAccessible::State CInspectorRowAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    const bool readOnly = IsReadOnly();
    state.readOnly = readOnly;
    switch (m_Kind) {
    case eCheckBox:
        state.checkable = true;
        // A partly checked box (a selection whose values differ) is mixed.
        state.checkStateMixed = static_cast<CQTSimpleBoolWidget*>(widget())->IsPartial();
        state.checked = !state.checkStateMixed && static_cast<CQTSimpleBoolWidget*>(widget())->IsChecked();
        break;
    case eField:
        state.editable = !readOnly;
        break;
    case eChoice:
        state.hasPopup = !readOnly;
        state.expanded = static_cast<CQTEnumDataWidget*>(widget())->IsPopupOpen();
        break;
    }
    return state;
}

QString CInspectorRowAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name: {
        const QString name = CInspectorAccessible::RowName(widget());
        return name.isEmpty() ? widget()->accessibleName() : name;
    }
    case QAccessible::Value:
        if (m_Kind == eField)
            return static_cast<CQTSimpleDataWidget*>(widget())->GetDisplayText();
        if (m_Kind == eChoice)
            return static_cast<CQTEnumDataWidget*>(widget())->GetDisplayText();
        return QString();
    case QAccessible::Description: {
        if (!widget()->accessibleDescription().isEmpty())
            return widget()->accessibleDescription();
        CInspectorView::sInspectorHolder* row = nullptr;
        IInspectorRowExtension* hook = IInspectorRowExtension::Of(widget(), &row);
        return hook ? hook->Describe(row) : QString();
    }
    default:
        return QAccessibleWidget::text(t);
    }
}

QStringList CInspectorRowAccessible::actionNames() const
{
    QStringList names;
    if (widget()->isEnabled() && !IsReadOnly()) {
        switch (m_Kind) {
        case eCheckBox:
            names << toggleAction();
            break;
        case eField:
            names << pressAction();
            break;
        case eChoice:
            names << showMenuAction();
            break;
        }
    }
    CInspectorView::sInspectorHolder* row = nullptr;
    IInspectorRowExtension* hook = IInspectorRowExtension::Of(widget(), &row);
    if (hook && hook->CanRemoveOverride(row))
        names << RemoveOverrideAction();
    return names << QAccessibleWidget::actionNames();
}

void CInspectorRowAccessible::doAction(const QString& actionName)
{
    auto* row = dynamic_cast<CInspectorDataWidget*>(widget());
    if (!row || !widget()->isEnabled())
        return;
    if (actionName == RemoveOverrideAction()) {
        CInspectorView::sInspectorHolder* holder = nullptr;
        if (IInspectorRowExtension* hook = IInspectorRowExtension::Of(widget(), &holder))
            hook->RemoveOverride(holder);
        return;
    }
    const bool edit = (m_Kind == eCheckBox && actionName == toggleAction())
        || (m_Kind == eField && actionName == pressAction()) || (m_Kind == eChoice && actionName == showMenuAction());
    if (edit) {
        if (!IsReadOnly())
            row->StartEditing();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QStringList CInspectorRowAccessible::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == RemoveOverrideAction())
        return QStringList() << IInspectorRowExtension::RemoveOverrideKeyText();
    if (actionName == toggleAction() || actionName == showMenuAction())
        return QStringList() << QStringLiteral("Space");
    if (actionName == pressAction())
        return QStringList() << QStringLiteral("F2");
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
