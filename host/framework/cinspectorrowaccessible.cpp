// CInspectorRowAccessible: what a screen reader hears of a painted row and what it can do with it.
#include "cinspectorrowaccessible.h"

#include "cinspectoraccessible.h"
#include "cinspectorfocus.h"
#include "cqtinspectorview.h"
#include "cinspectordataelement.h"
#include "cqtenumdatawidget.h"
#include "cqtsimpleboolwidget.h"
#include "cinspectorrowtextaccess.h"
#include "cinspectorrowvalueaccess.h"
#include "cqtsimpledatawidget.h"
#include "cqtsimpletextwidget.h"
#include "iinspectorrowextension.h"

#include <QCoreApplication>

// The helpers are made once, by kind: text access for everything but a check box, value access for
// a field alone. Having a helper does not mean offering it; interface_cast decides that on each
// request, since a row can become read-only or lose its bounds later.
CInspectorRowAccessible::CInspectorRowAccessible(QWidget* widget, eKind kind)
    : QAccessibleWidget(widget, QAccessible::Client)
    , m_Kind(kind)
{
    if (kind != eCheckBox)
        m_pText = std::make_unique<CInspectorRowTextAccess>(this);
    if (kind == eField)
        m_pValue = std::make_unique<CInspectorRowValueAccess>(this);
}

CInspectorRowAccessible::~CInspectorRowAccessible() = default;

QString CInspectorRowAccessible::RemoveOverrideAction()
{
    return QCoreApplication::translate("CInspectorRowAccessible", "Remove override");
}

// Any of three things makes the row read-only: a disabled widget, a read-only element, or a lock
// reported for the widget. It is worked out afresh on each call, and the role, state, actions and
// interfaces all depend on it.
bool CInspectorRowAccessible::IsReadOnly() const
{
    auto* row = dynamic_cast<CInspectorDataWidget*>(widget());
    CInspectorDataElement* element = row ? row->GetDataElement() : nullptr;
    return !widget()->isEnabled() || (element && element->IsReadOnly())
        || !CInspectorAccessible::LockOf(widget()).isEmpty();
}

// A field is a number when its row extension can give bounds for it. The bounds themselves are
// thrown away here; only the answer counts.
bool CInspectorRowAccessible::IsNumber() const
{
    double minimum = 0.0, maximum = 0.0;
    CInspectorView::sInspectorHolder* row = nullptr;
    IInspectorRowExtension* hook = m_Kind == eField ? IInspectorRowExtension::Of(widget(), &row) : nullptr;
    return hook && hook->NumberBounds(row, &minimum, &maximum);
}

void* CInspectorRowAccessible::interface_cast(QAccessible::InterfaceType type)
{
    switch (type) {
    case QAccessible::TextInterface:
        // Null for a check box, which has no text helper. Read-only rows keep this interface, so
        // their text can still be read and explored. Each helper is cast to the exact interface
        // type first, because the caller gets a bare void*.
        return static_cast<QAccessibleTextInterface*>(m_pText.get());
    case QAccessible::EditableTextInterface:
        // A choice has a text helper too, but its value is picked from a list, so it never offers
        // editing as text.
        return (m_Kind == eField || m_Kind == eText) && !IsReadOnly()
            ? static_cast<QAccessibleEditableTextInterface*>(m_pText.get())
            : nullptr;
    case QAccessible::ValueInterface:
        // Clients offer a value's Increase and Decrease: a read-only number
        // is read as its text.
        return IsNumber() && !IsReadOnly() ? static_cast<QAccessibleValueInterface*>(m_pValue.get()) : nullptr;
    default:
        return QAccessibleWidget::interface_cast(type);
    }
}

QAccessibleInterface* CInspectorRowAccessible::parent() const
{
    // A far row waits in a hidden widget of its own: its parent is still the view.
    if (QWidget* parent = CQTInspectorView::TreeParent(widget()))
        return QAccessible::queryAccessibleInterface(parent);
    return QAccessibleWidget::parent();
}

// The list counts only while it is open. childCount, child and indexOfChild all go through here
// for a choice, so they agree with one another: one child at index 0 when open, none when closed.
QWidget* CInspectorRowAccessible::Popup() const
{
    auto* choice = m_Kind == eChoice ? static_cast<CQTEnumDataWidget*>(widget()) : nullptr;
    return choice && choice->IsPopupOpen() ? choice->GetPopup() : nullptr;
}

int CInspectorRowAccessible::childCount() const
{
    if (m_Kind == eChoice)
        return Popup() ? 1 : 0;
    return QAccessibleWidget::childCount();
}

QAccessibleInterface* CInspectorRowAccessible::child(int index) const
{
    if (m_Kind == eChoice)
        return index == 0 && Popup() ? QAccessible::queryAccessibleInterface(Popup()) : nullptr;
    return QAccessibleWidget::child(index);
}

int CInspectorRowAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Compared by underlying object, not by interface pointer; any other child answers -1.
    if (m_Kind == eChoice)
        return child && Popup() && child->object() == Popup() ? 0 : -1;
    return QAccessibleWidget::indexOfChild(child);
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
        // A field the extension calls a count is announced as a spin box, other editable fields as
        // a text entry. Read-only rows never get this far and are announced as static text.
        return hook && hook->IsCount(row) ? QAccessible::SpinBox : QAccessible::EditableText;
    }
    case eChoice:
        return IsReadOnly() ? QAccessible::StaticText : QAccessible::ComboBox;
    case eText:
        return IsReadOnly() ? QAccessible::StaticText : QAccessible::EditableText;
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
        // Mixed and checked exclude each other: a partly checked box reports only mixed, whatever
        // its checked flag says.
        state.checked = !state.checkStateMixed && static_cast<CQTSimpleBoolWidget*>(widget())->IsChecked();
        break;
    case eField:
        state.editable = !readOnly;
        break;
    case eChoice:
        // A read-only choice shows as static text, so it must not promise a list.
        state.hasPopup = !readOnly;
        state.expanded = static_cast<CQTEnumDataWidget*>(widget())->IsPopupOpen();
        break;
    case eText:
        state.editable = !readOnly;
        state.multiLine = true;
        break;
    }
    return state;
}

QString CInspectorRowAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name: {
        const QString name = CInspectorAccessible::RowName(widget());
        // The row's name in the inspector comes first; the widget's own accessible name serves
        // only when that is empty.
        return name.isEmpty() ? widget()->accessibleName() : name;
    }
    case QAccessible::Value:
        if (m_Kind == eField)
            return static_cast<CQTSimpleDataWidget*>(widget())->GetDisplayText();
        if (m_Kind == eChoice)
            return static_cast<CQTEnumDataWidget*>(widget())->GetDisplayText();
        if (m_Kind == eText)
            return static_cast<CQTSimpleTextWidget*>(widget())->GetText();
        // A check box has no value text; its state carries the answer.
        return QString();
    case QAccessible::Description: {
        // A description set on the widget wins outright: neither the extension's text nor the
        // read-only note is added to it.
        if (!widget()->accessibleDescription().isEmpty())
            return widget()->accessibleDescription();
        CInspectorView::sInspectorHolder* row = nullptr;
        IInspectorRowExtension* hook = IInspectorRowExtension::Of(widget(), &row);
        QString description = hook ? hook->Describe(row) : QString();
        // A row of a locked group says so, as the lock on its header shows it.
        if (!CInspectorAccessible::LockOf(widget()).isEmpty()) {
            const QString readOnly = QCoreApplication::translate("CInspectorRowAccessible", "read-only");
            // Added only when the extension's text does not already contain it, so it is not read
            // twice. "Inherited" becomes "Inherited, read-only"; an empty text becomes just
            // "read-only", with no leading comma.
            if (!description.contains(readOnly))
                description += (description.isEmpty() ? QString() : QStringLiteral(", ")) + readOnly;
        }
        CInspectorAccessible::DescriptionRead(widget(), description);
        return description;
    }
    default:
        return QAccessibleWidget::text(t);
    }
}

QStringList CInspectorRowAccessible::actionNames() const
{
    QStringList names;
    // One editing action by kind, using Qt's standard names. doAction must accept the same pairs,
    // so a new kind has to be added in both places.
    if (widget()->isEnabled() && !IsReadOnly()) {
        switch (m_Kind) {
        case eCheckBox:
            names << toggleAction();
            break;
        case eField:
        case eText:
            names << pressAction();
            break;
        case eChoice:
            names << showMenuAction();
            break;
        }
    }
    CInspectorView::sInspectorHolder* row = nullptr;
    IInspectorRowExtension* hook = IInspectorRowExtension::Of(widget(), &row);
    // Offered for a row of any kind, but only when the extension says there is an override to
    // remove.
    if (hook && !IsReadOnly() && hook->CanRemoveOverride(row))
        names << RemoveOverrideAction();
    return names << QAccessibleWidget::actionNames();
}

void CInspectorRowAccessible::doAction(const QString& actionName)
{
    // StartEditing belongs to the row class, not to QWidget, hence the cast. A widget that is not
    // a row, or is disabled, ignores every action, those of the base class included.
    auto* row = dynamic_cast<CInspectorDataWidget*>(widget());
    if (!row || !widget()->isEnabled())
        return;
    if (actionName == RemoveOverrideAction()) {
        CInspectorView::sInspectorHolder* holder = nullptr;
        if (IInspectorRowExtension* hook = IInspectorRowExtension::Of(widget(), &holder))
            hook->RemoveOverride(holder);
        return;
    }
    // The action must fit the kind: a press on a check box is not an edit and goes on to the base
    // class.
    const bool edit = (m_Kind == eCheckBox && actionName == toggleAction())
        || ((m_Kind == eField || m_Kind == eText) && actionName == pressAction())
        || (m_Kind == eChoice && actionName == showMenuAction());
    if (edit) {
        // Asked again because a client may act on a list of names it read before the row became
        // read-only.
        if (IsReadOnly())
            return;
        // Editing starts from the row, as from the keyboard: the focus comes
        // back to it when the editor or the list closes.
        if (m_Kind != eCheckBox) {
            // The widget that takes the focus may be a descendant of the row; without one, editing
            // still starts.
            if (QWidget* target = CInspectorFocus::FocusTarget(widget()))
                target->setFocus(Qt::OtherFocusReason);
        }
        row->StartEditing();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

// These keys are information for the client only; nothing is bound here. They must follow the keys
// the rows really handle: CInspectorInPlaceEditor, for one, opens an editor on F2 as well as
// Space.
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
